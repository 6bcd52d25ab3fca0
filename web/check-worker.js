// CHECK in the page: a second copy of the program, without a window, plays a player's stage
// with the autoplay bot on each seed in turn and posts each seed's end to the page (see
// src/app/WebStageChecker.cpp). The page sends one job: the program's and its wasm's
// addresses under this build's id, the stage code and the number of seeds.
self.onmessage = function(message) {
  var job = message.data;
  self.Module = {
    locateFile: function() { return job.wasm; },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    postRun: [function() {
      try {
        // Seeds 1 to N, as the desktop's check plays them.
        for (var seed = 1; seed <= job.seeds; ++seed) {
          var frames = self.Module.ccall('brickstorm_check_seed', 'number', ['string', 'number'], [job.code, seed]);
          if (frames < -1) {
            self.postMessage({ error: 'the stage code was refused' });
            return;
          }
          self.postMessage({ frames: frames });
        }
      } catch (e) {
        self.postMessage({ error: String(e) });
      }
    }],
    onAbort: function(what) { self.postMessage({ error: 'the program stopped: ' + what }); }
  };
  importScripts(job.program);
};
