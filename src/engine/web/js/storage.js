// The saved data folder. Where the browser has IndexedDB it is an IDBFS mount: the game's own
// file writes land in memory and flush() copies them out. Where there is none, or what earlier
// visits saved cannot be read, the game plays on in a folder in memory and says that its
// progress cannot be saved (writing there would only put defaults over the saved progress).
// A flush can fail, or never answer at all: a full disk aborts IndexedDB's transaction and
// IDBFS waits for ever. So every flush is let go on an abort, an error or a time limit, the
// note is shown, and the next flush (WebApp asks every few seconds) tries again; the note goes
// once one succeeds.
Module['brickstormStorage'] = {
  persistent: false,  // false until IndexedDB has answered, and for good in memory-only play
  busy: false,        // a flush is under way
  again: false,       // asked for again while busy: one more pass after the running one
  flushes: 0,         // flushes that reached IndexedDB
  failures: 0,
  error: null,        // why saving does not work right now (null when it does)
  openTimeoutMs: 8000,
  flushTimeoutMs: 5000
};

(function() {
  var storage = Module['brickstormStorage'];
  var mount = null;
  var path = null;
  var attempt = 0;
  var endFlush = null;  // ends the running flush with an error

  function showNote() {
    if (typeof document === 'undefined') return;
    var note = document.getElementById('storage-note');
    if (note) note.hidden = storage.error === null;
  }

  function failed(why) {
    storage.error = String(why);
    storage.failures++;
    console.warn('brickstorm: progress cannot be saved: ' + storage.error);
    showNote();
  }

  function hasIndexedDB() {
    try { return typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) { return false; }
  }

  // IDBFS keeps its open database; a forced close (the player clearing the site's data) or an
  // abort must lead to a fresh one, and an abort must end the flush it belongs to.
  function watchDatabase() {
    var db = IDBFS.dbs[path];
    if (!db || db.brickstormWatched) return;
    db.brickstormWatched = true;
    db.addEventListener('abort', function(e) {
      var t = e.target;
      var error = t && t.error;
      if (endFlush) endFlush(error ? error.name + (error.message ? ': ' + error.message : '') : 'the save was aborted');
    });
    db.addEventListener('close', function() { delete IDBFS.dbs[path]; });
  }

  // Calls back once, with whether `folder` is kept (else the game is to play in memoryFolder).
  storage.start = function(folder, memoryFolder, ready) {
    var answered = false;
    function answer(persistent) {
      if (answered) return;
      answered = true;
      storage.persistent = persistent;
      if (!persistent) { try { FS.mkdir(memoryFolder); } catch (e) { /* already there */ } }
      ready(persistent);
    }
    if (!hasIndexedDB()) {
      failed('this browser has no IndexedDB');
      answer(false);
      return;
    }
    path = folder;
    try {
      try { FS.mkdir(folder); } catch (e) { /* already there */ }
      mount = FS.mount(IDBFS, {}, folder).mount;
    } catch (e) {
      failed(e);
      answer(false);
      return;
    }
    // An answer that comes after the time limit goes into the mount that is no longer used.
    var timer = setTimeout(function() { failed('IndexedDB did not answer'); answer(false); }, storage.openTimeoutMs);
    try {
      IDBFS.syncfs(mount, true, function(err) {
        clearTimeout(timer);
        if (err) { failed(err); answer(false); return; }
        answer(true);
      });
    } catch (e) {
      clearTimeout(timer);
      failed(e);
      answer(false);
    }
  };

  storage.flush = function() {
    if (!storage.persistent) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    var mine = ++attempt;
    var timer = null;
    function done(err) {
      if (mine !== attempt || !storage.busy) return;  // already let go
      clearTimeout(timer);
      endFlush = null;
      storage.busy = false;
      if (err) {
        failed(err);
        storage.again = false;  // the next scheduled flush is the retry
        return;
      }
      storage.flushes++;
      if (storage.error !== null) { storage.error = null; showNote(); }
      if (storage.again) { storage.again = false; storage.flush(); }
    }
    timer = setTimeout(function() { done('IndexedDB did not answer in ' + storage.flushTimeoutMs + ' ms'); },
                       storage.flushTimeoutMs);
    endFlush = function(why) { done(why || 'the save failed'); };
    try {
      watchDatabase();
      IDBFS.syncfs(mount, false, done);
    } catch (e) {
      done(e);
    }
  };
})();
