// The page's replays. Every attempt the game records is kept in an IndexedDB database of its
// own (never the save files' one): the latest KEEP_COUNT, at most KEEP_BYTES together. The
// REPLAYS button over the main menu lists them, each to watch or to save as a file ("SAVE
// REPLAY", a download); a replay file is opened with the file picker there or by dropping it
// on the page. Watching one starts the page again as a page of its own for it (the game on
// a folder in memory at the replay's screen, as `brickstorm --replay` opens a window of its
// own), and its END starts the player's game again.
//
// Every replay is read by the game's own reader before it is kept or watched
// (brickstorm_web_check_replay), and once more by the page that plays it; what the database
// hands back is checked for its shape and size first.
Module['brickstormReplays'] = {
  KEEP_COUNT: 5,
  KEEP_BYTES: 16 * 1024 * 1024,
  MAX_FILE_BYTES: 15304576,  // Replay::MAX_FILE_BYTES, the largest replay the game writes
  kept: 0,                   // attempts kept in this visit
  watching: false,           // this page plays a replay
  lastSaved: null,           // the file name of the last SAVE REPLAY
  note: ''                   // the sheet's last message
};

(function() {
  if (typeof window === 'undefined') return;
  var replays = Module['brickstormReplays'];
  var DB_NAME = 'brickstorm-replays';
  var ATTEMPTS = 'attempts';
  var OPENED = 'opened';        // the one replay a page is about to watch
  var WATCH_MARK = 'brickstorm-watch';
  var LABEL_MAX = 80;
  var elements = {};

  function warn(text) { console.warn('brickstorm: ' + text); }

  function describe(error) {
    if (error && error.name) return error.name + (error.message ? ': ' + error.message : '');
    return String(error || 'unknown error');
  }

  // Opens the database for one piece of work and closes it after, so it is never held while
  // the page is frozen or gone.
  function withStore(store, mode, work, done) {
    var request;
    try {
      request = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      done(describe(e));
      return;
    }
    request.onupgradeneeded = function() {
      var db = request.result;
      if (!db.objectStoreNames.contains(ATTEMPTS)) db.createObjectStore(ATTEMPTS, { autoIncrement: true });
      if (!db.objectStoreNames.contains(OPENED)) db.createObjectStore(OPENED);
    };
    request.onerror = function() { done(describe(request.error)); };
    request.onsuccess = function() {
      var db = request.result;
      var result;
      var transaction;
      try {
        transaction = db.transaction([store], mode);
      } catch (e) {
        db.close();
        done(describe(e));
        return;
      }
      transaction.oncomplete = function() { db.close(); done(null, result); };
      transaction.onabort = function() { db.close(); done(describe(transaction.error)); };
      work(transaction.objectStore(store), function(value) { result = value; });
    };
  }

  // Why a record from the database is not one this page kept; null when it is.
  function badRecord(record) {
    if (!record || typeof record !== 'object') return 'not a record';
    if (!ArrayBuffer.isView(record.bytes) || !(record.bytes instanceof Uint8Array)) return 'no bytes';
    if (record.bytes.length === 0 || record.bytes.length > replays.MAX_FILE_BYTES) return 'a size no replay has';
    if (typeof record.time !== 'number' || !isFinite(record.time)) return 'no time';
    if (record.label !== undefined && (typeof record.label !== 'string' || record.label.length > LABEL_MAX)) return 'a bad label';
    if (record.frames !== undefined && !(Number.isInteger(record.frames) && record.frames >= 0 && record.frames <= 216000)) {
      return 'a frame count no replay has';
    }
    return null;
  }

  // The kept attempts, oldest first, with their keys; unreadable ones are named once and left out.
  var reported = {};
  function readAttempts(done) {
    withStore(ATTEMPTS, 'readonly', function(store, result) {
      var found = [];
      var cursor = store.openCursor();
      cursor.onsuccess = function() {
        var at = cursor.result;
        if (!at) { result(found); return; }
        var why = badRecord(at.value);
        if (why === null) found.push({ key: at.key, record: at.value });
        else if (!reported[at.key]) { reported[at.key] = true; warn('a kept replay cannot be read and is left out: ' + why); }
        at.continue();
      };
    }, function(error, found) { done(error, found || []); });
  }

  // Drops the oldest until the latest KEEP_COUNT are left within KEEP_BYTES (the newest stays).
  function prune(done) {
    readAttempts(function(error, found) {
      if (error) { done(error); return; }
      var drop = [];
      var count = found.length;
      var bytes = found.reduce(function(sum, a) { return sum + a.record.bytes.length; }, 0);
      for (var i = 0; i < found.length - 1 && (count > replays.KEEP_COUNT || bytes > replays.KEEP_BYTES); i++) {
        drop.push(found[i].key);
        count--;
        bytes -= found[i].record.bytes.length;
      }
      if (!drop.length) { done(null); return; }
      withStore(ATTEMPTS, 'readwrite', function(store) {
        drop.forEach(function(key) { store.delete(key); });
      }, done);
    });
  }

  // From the game (WebPlayReplays) as an attempt ends: its bytes, its stage, frames and hash.
  replays.keep = function(bytes, meta) {
    var record = { time: Date.now(), bytes: bytes, label: String(meta.label).slice(0, LABEL_MAX), frames: meta.frames,
                   hash: meta.hash };
    withStore(ATTEMPTS, 'readwrite', function(store) { store.add(record); }, function(error) {
      if (error) { warn('the replay of the last attempt cannot be kept: ' + error); return; }
      replays.kept++;
      prune(function(e) {
        if (e) warn('the oldest replays cannot be removed: ' + e);
        if (elements.sheet && !elements.sheet.hidden) showList();
      });
    });
  };

  // The bytes to the program, which reads them; '' when it plays them, else why not.
  function checkInProgram(bytes) {
    if (bytes.length > replays.MAX_FILE_BYTES) return 'it is larger than the largest replay the game writes';
    var at = Module['_brickstorm_web_inbox'](bytes.length);
    if (!at) return 'there is no room for it';
    HEAPU8.set(bytes, at);
    return Module['ccall']('brickstorm_web_check_replay', 'string', [], []);
  }

  function say(text) {
    replays.note = text;
    if (elements.note) elements.note.textContent = text;
  }

  // Keeps the replay for the page that plays it, then starts that page.
  function watch(bytes) {
    var why = checkInProgram(bytes);
    if (why) { say('This replay cannot be played: ' + why); return; }
    withStore(OPENED, 'readwrite', function(store) { store.put({ time: Date.now(), bytes: bytes }, 'replay'); },
      function(error) {
        if (error) { say('This replay cannot be opened here: ' + error); return; }
        try {
          sessionStorage.setItem(WATCH_MARK, '1');
        } catch (e) {
          say('This browser keeps nothing for a moment, so the replay cannot be opened: ' + describe(e));
          return;
        }
        location.reload();
      });
  }

  function openFile(file) {
    if (!file) return;
    if (file.size > replays.MAX_FILE_BYTES) {
      say('This replay cannot be played: it is larger than the largest replay the game writes');
      return;
    }
    file.arrayBuffer().then(function(buffer) { watch(new Uint8Array(buffer)); },
                            function(e) { say('The file cannot be read: ' + describe(e)); });
  }

  function fileName(time) {
    var d = new Date(time);
    var two = function(n) { return (n < 10 ? '0' : '') + n; };
    return 'brickstorm-' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + '-' +
           two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.replay';
  }

  function download(record) {
    var url = URL.createObjectURL(new Blob([record.bytes], { type: 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = fileName(record.time);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    replays.lastSaved = link.download;
  }

  function duration(frames) {
    var seconds = Math.round((frames || 0) / 60);
    return Math.floor(seconds / 60) + ':' + (seconds % 60 < 10 ? '0' : '') + (seconds % 60);
  }

  function button(text, className, onPress) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    if (className) b.className = className;
    b.addEventListener('click', function(e) { e.stopPropagation(); onPress(); });
    return b;
  }

  function showList() {
    readAttempts(function(error, found) {
      var list = elements.list;
      list.textContent = '';
      if (error) { say('The kept replays cannot be read: ' + error); return; }
      if (!found.length) {
        var empty = document.createElement('p');
        empty.textContent = 'No attempts yet: every stage played is kept here.';
        list.appendChild(empty);
      }
      found.slice().reverse().forEach(function(attempt) {
        var record = attempt.record;
        var item = document.createElement('div');
        item.className = 'replay-item';
        var title = document.createElement('div');
        title.className = 'replay-title';
        title.textContent = record.label || 'A STAGE';
        var detail = document.createElement('div');
        detail.className = 'replay-detail';
        detail.textContent = duration(record.frames) + '  ·  ' + Math.ceil(record.bytes.length / 1024) + ' KB  ·  ' +
                             new Date(record.time).toLocaleString();
        var actions = document.createElement('div');
        actions.className = 'replay-actions';
        actions.appendChild(button('WATCH', 'replay-watch', function() { watch(record.bytes); }));
        actions.appendChild(button('SAVE REPLAY', 'replay-save', function() { download(record); }));
        item.appendChild(title);
        item.appendChild(detail);
        item.appendChild(actions);
        list.appendChild(item);
      });
    });
  }

  function openSheet() {
    say('');
    elements.sheet.hidden = false;
    elements.close.focus();
    showList();
  }

  replays.showButton = function(shown) {
    if (elements.button) elements.button.hidden = !shown || replays.watching;
    if (!shown && elements.sheet) elements.sheet.hidden = true;
  };

  // Called by the program before the game starts: whether this page was started to watch a
  // replay. Its bytes then go to the program, which starts the game for it.
  replays.takeWatch = function() {
    var marked = null;
    try {
      marked = sessionStorage.getItem(WATCH_MARK);
      sessionStorage.removeItem(WATCH_MARK);
    } catch (e) { marked = null; }
    if (!marked) return false;
    replays.watching = true;
    document.documentElement.classList.add('watching');
    function hand(record, why) {
      if (why) warn('the replay to watch cannot be read: ' + why);
      var bytes = why ? new Uint8Array(0) : record.bytes;
      var at = Module['_brickstorm_web_inbox'](bytes.length);
      if (at) HEAPU8.set(bytes, at);
      Module['_brickstorm_web_watch']();
    }
    withStore(OPENED, 'readwrite', function(store, result) {
      var get = store.get('replay');
      get.onsuccess = function() { result(get.result); store.delete('replay'); };
    }, function(error, record) {
      if (error) { hand(null, error); return; }
      hand(record, badRecord(record));
    });
    return true;
  };

  replays.viewerState = function(paused, ended) {
    if (!elements.pause) return;
    elements.pause.textContent = paused ? 'GO ON' : 'PAUSE';
    elements.pause.disabled = ended;
    elements.step.disabled = ended || !paused;
    elements.slower.disabled = elements.faster.disabled = ended;
  };

  replays.leaveViewer = function() { location.reload(); };

  function control(which) { Module['_brickstorm_web_replay_control'](which); }

  function build() {
    var body = document.body;
    elements.button = button('REPLAYS', '', openSheet);
    elements.button.id = 'replays-button';
    elements.button.hidden = true;

    var sheet = document.createElement('div');
    sheet.id = 'replays-sheet';
    sheet.hidden = true;
    var head = document.createElement('div');
    head.className = 'replays-head';
    var title = document.createElement('h2');
    title.textContent = 'REPLAYS';
    head.appendChild(title);
    elements.close = button('CLOSE', 'replays-close', function() { sheet.hidden = true; });
    head.appendChild(elements.close);
    var about = document.createElement('p');
    about.textContent = 'The last ' + replays.KEEP_COUNT + ' attempts are kept in this browser.';
    elements.list = document.createElement('div');
    elements.list.className = 'replays-list';
    elements.note = document.createElement('p');
    elements.note.className = 'replays-note';
    elements.picker = document.createElement('input');
    elements.picker.type = 'file';
    elements.picker.hidden = true;
    elements.picker.addEventListener('change', function() {
      openFile(elements.picker.files[0]);
      elements.picker.value = '';
    });
    var open = button('OPEN A REPLAY FILE', 'replays-open', function() { elements.picker.click(); });
    var hint = document.createElement('p');
    hint.textContent = 'Or drop a replay file on the page.';
    [head, about, elements.list, elements.note, open, hint, elements.picker].forEach(function(e) { sheet.appendChild(e); });
    elements.sheet = sheet;

    var bar = document.createElement('div');
    bar.id = 'replay-bar';
    elements.pause = button('PAUSE', '', function() { control(0); });
    elements.step = button('STEP', '', function() { control(1); });
    elements.slower = button('SLOWER', '', function() { control(2); });
    elements.faster = button('FASTER', '', function() { control(3); });
    [elements.pause, elements.step, elements.slower, elements.faster,
     button('END', '', function() { control(4); })].forEach(function(b) { bar.appendChild(b); });
    elements.step.disabled = true;

    [elements.button, sheet, bar].forEach(function(e) { body.appendChild(e); });

    // A replay file dropped anywhere on the page is opened, as from the picker.
    window.addEventListener('dragover', function(e) { if (!replays.watching) e.preventDefault(); });
    window.addEventListener('drop', function(e) {
      if (replays.watching) return;
      e.preventDefault();
      var files = e.dataTransfer && e.dataTransfer.files;
      if (files && files.length) { openSheet(); openFile(files[0]); }
    });
  }
  // While the list is open the keys are the page's (Tab, Enter and Space on its buttons,
  // Escape closes it), not the game's under it: registered now, before the program adds its
  // own listener as it starts. Releases go through, so no key the game saw pressed stays held.
  window.addEventListener('keydown', function(e) {
    if (!elements.sheet || elements.sheet.hidden) return;
    e.stopImmediatePropagation();
    if (e.key === 'Escape') elements.sheet.hidden = true;
  }, true);

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', build);
  else build();
})();
