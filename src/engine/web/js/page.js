// Page glue that must run inside the browser's own event handlers: the audio context may
// only be started from a user gesture, and pagehide is the last moment to save.
Module['brickstormAudio'] = { ctx: null, buffers: {}, started: 0 };

// brickstorm.js defines Module.ccall and the exports long before the program is compiled
// and instantiated; a call in between dies inside the runtime. The program sets this once
// the game is built (see WebMain.cpp), and everything the page calls into waits for it.
Module['brickstormReady'] = false;
// One line of the scenario language for the page's own scripts and the developer console.
// Nothing feeds it from the address, the network or messages; see docs/web.md.
Module['brickstormDebug'] = function(line) {
  if (!Module['brickstormReady']) return 'ERROR the game is still loading\n';
  return Module['ccall']('brickstorm_debug', 'string', ['string'], [String(line)]);
};
(function() {
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function unlock() {
    var audio = Module['brickstormAudio'];
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio.ctx) audio.ctx = new Context();
    if (audio.ctx.state !== 'running') audio.ctx.resume();
    // Some phones only unlock once a sound has started inside the gesture: a silent one.
    var source = audio.ctx.createBufferSource();
    source.buffer = audio.ctx.createBuffer(1, 1, 22050);
    source.connect(audio.ctx.destination);
    source.start(0);
    audio.ctx.onstatechange = function() {
      if (audio.ctx.state === 'running') events.forEach(function(e) { window.removeEventListener(e, unlock, true); });
    };
  }
  if (typeof window !== 'undefined') {
    events.forEach(function(e) { window.addEventListener(e, unlock, true); });
    window.addEventListener('pagehide', function() {
      if (Module['brickstormReady']) Module['_brickstorm_web_page_hidden']();
    });
  }
})();
