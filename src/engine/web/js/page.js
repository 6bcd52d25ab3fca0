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

// The phone's screen: kept on while a stage is played (WebPlatform::keepScreenAwake), and held
// in portrait once the game is installed (the manifest asks for it, and not every browser
// applies the manifest's orientation).
Module['brickstormScreen'] = { wanted: false, lock: null, pending: false, error: null, orientation: 'not installed' };
(function() {
  if (typeof document === 'undefined') return;
  var state = Module['brickstormScreen'];
  // The browser gives the lock up by itself while the page is hidden; it is asked for again
  // when the page is back, if play still wants it.
  function sync() {
    if (state.wanted && !state.lock && !state.pending && document.visibilityState === 'visible') {
      if (!navigator.wakeLock) { state.error = 'this browser has no Screen Wake Lock'; return; }
      state.pending = true;
      navigator.wakeLock.request('screen').then(function(lock) {
        state.pending = false;
        state.error = null;
        state.lock = lock;
        lock.addEventListener('release', function() { if (state.lock === lock) state.lock = null; });
        sync();  // play may have stopped meanwhile
      }, function(e) {
        state.pending = false;
        state.error = e.name + ': ' + e.message;
      });
    } else if (!state.wanted && state.lock) {
      var lock = state.lock;
      state.lock = null;
      lock.release().catch(function() {});
    }
  }
  state.keepAwake = function(awake) { state.wanted = awake; sync(); };
  document.addEventListener('visibilitychange', sync);

  function installed() {
    return ['fullscreen', 'standalone'].some(function(mode) {
      return window.matchMedia && window.matchMedia('(display-mode: ' + mode + ')').matches;
    });
  }
  // A browser tab may not lock the orientation (it rejects outside full screen); an installed
  // game or a full-screen page may.
  function lockPortrait() {
    if (!installed() && !document.fullscreenElement) return;
    if (!screen.orientation || !screen.orientation.lock) { state.orientation = 'unsupported'; return; }
    state.orientation = 'asked';
    screen.orientation.lock('portrait').then(function() { state.orientation = 'locked'; },
                                             function(e) { state.orientation = e.name; });
  }
  lockPortrait();
  document.addEventListener('fullscreenchange', lockPortrait);
})();

// The engine reads the safe-area insets again on every resize of the window; they can also
// change with the window keeping its size (the browser's bars coming and going in full screen,
// a cut-out after a turn that kept the size), and the game would then go on with the old ones.
// The probe's padding is the insets, so a change of its size is told as a resize.
(function() {
  if (typeof document === 'undefined' || typeof ResizeObserver === 'undefined') return;
  function watch() {
    var probe = document.getElementById('safe-area-probe');
    if (!probe) return;
    var seen = null;
    new ResizeObserver(function() {
      var style = getComputedStyle(probe);
      var insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].join(' ');
      if (seen !== null && insets !== seen) window.dispatchEvent(new Event('resize'));
      seen = insets;
    }).observe(probe, { box: 'border-box' });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', watch);
  else watch();
})();

(function() {
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function unlock() {
    var audio = Module['brickstormAudio'];
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio.ctx) audio.ctx = new Context();
    // A browser that cannot start the sound yet (no output, or not counting this gesture)
    // leaves the promise waiting, and rejects it when the page goes: not an error of the page.
    if (audio.ctx.state !== 'running') audio.ctx.resume().catch(function() {});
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
