// The page's start: the Module object brickstorm.js fills in, the program's download, and
// the service worker. Kept out of index.html so that the page's policy can forbid inline
// scripts altogether.
var BRICKSTORM_BUILD = (function(script) {
  return { id: script.dataset.build, wasm: script.dataset.wasm, wasmIntegrity: script.dataset.wasmIntegrity };
})(document.currentScript);

function brickstormStatus(text) {
  var status = document.getElementById('status');
  if (status) status.textContent = text;
}

// A program that fails to load is most likely a server caught half-way through an update,
// or a stale copy of this page: one fresh start a minute is tried before giving up.
function brickstormLoadFailed(what) {
  console.warn('brickstorm: the program did not load: ' + what);
  var key = 'brickstorm-load-retry';
  var retry = false;
  try {  // a browser with storage switched off throws here, and then gets no retry
    retry = Date.now() - Number(sessionStorage.getItem(key) || 0) > 60000;
    if (retry) sessionStorage.setItem(key, String(Date.now()));
  } catch (e) { retry = false; }
  if (retry) {
    brickstormStatus('Updating…');
    // Refreshes the browser's copy of the page, whose scripts name the program to load.
    fetch('index.html', { cache: 'reload' }).catch(function() {}).then(function() { location.reload(); });
    return;
  }
  brickstormStatus('Brickstorm could not be loaded. Check the connection and reload the page.');
}

var Module = {
  brickstormBuild: BRICKSTORM_BUILD.id,
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  onBrickstormReady: function() {
    var status = document.getElementById('status');
    if (status) status.remove();
  },
  onAbort: function(what) {
    brickstormStatus('Brickstorm stopped: ' + what);
  },
  // The program comes with the hash this page was built with, whatever cache it comes
  // through: the old program can never start with new scripts, nor the other way round.
  instantiateWasm: function(imports, receiveInstance) {
    fetch(BRICKSTORM_BUILD.wasm, { integrity: BRICKSTORM_BUILD.wasmIntegrity, credentials: 'same-origin' })
      .then(function(response) {
        if (!response.ok) throw new Error(BRICKSTORM_BUILD.wasm + ': HTTP ' + response.status);
        var spare = response.clone();
        // Compiling while downloading needs the server to say application/wasm.
        return WebAssembly.instantiateStreaming(response, imports).catch(function() {
          return spare.arrayBuffer().then(function(bytes) { return WebAssembly.instantiate(bytes, imports); });
        });
      })
      .then(function(result) { receiveInstance(result.instance, result.module); },
            function(e) { brickstormLoadFailed(String(e)); });
    return {};
  }
};

document.getElementById('canvas').addEventListener('contextmenu', function(e) { e.preventDefault(); });
// A script refused by its hash (or not found) fires an error on its element, which reaches the
// window only while capturing.
window.addEventListener('error', function(e) {
  if (e.target && e.target.tagName === 'SCRIPT') brickstormLoadFailed('script ' + e.target.src);
}, true);

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  // The worker's script always comes from the server, so a new version is seen at once.
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function(registration) {
    // An installed game may stay open for days: look for a new version whenever it comes back
    // to the front, to be installed for the next start.
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'visible') registration.update().catch(function() {});
    });
  }).catch(function(e) { console.warn('offline play unavailable: ' + e); });
}
