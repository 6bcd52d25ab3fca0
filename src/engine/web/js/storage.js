// The saved data folder. Where the browser has IndexedDB it is an IDBFS mount: the game's own
// file writes land in memory and flush() copies them out. Where there is none, or what earlier
// visits saved cannot be read, the game plays on in a folder in memory and says that its
// progress cannot be saved (writing there would only put defaults over the saved progress).
// A flush can fail, or never answer at all: a full disk aborts IndexedDB's transaction and
// IDBFS waits for ever. So every flush is let go on an abort, an error or a time limit, the
// note is shown, and the next flush (WebApp asks every few seconds) tries again; the note goes
// once one succeeds.
//
// The database is open only while a load or a flush runs, and a page put away for the back
// button aborts what it has under way there: the browser freezes such a page as it is, and
// WebKit's frozen page held the database for as long as it was kept, so the next page of the
// site waited for ever to read it.
//
// A write-back needs several turns of the browser's event loop, which a page that is closed or
// reloaded no longer gets: what the game saved as it left (its pause, the resume snapshot)
// never reached IndexedDB. So whenever the page is hidden, the files whose contents changed
// since the last write-back are also kept at once in localStorage (the journal, written as the page goes,
// as localStorage is), and the next start puts them back into the folder before the game
// reads it; a write-back that reaches IndexedDB after the journal was written removes it.
//
// One saved file that cannot be read does not stop the others: it is reported once, left in
// IndexedDB as it was (a flush does not delete it), and replaced when the game writes that
// file again.
Module['brickstormStorage'] = {
  persistent: false,  // false until IndexedDB has answered, and for good in memory-only play
  busy: false,        // a flush is under way
  again: false,       // asked for again while busy: one more pass after the running one
  flushes: 0,         // flushes that reached IndexedDB
  failures: 0,
  error: null,        // why saving does not work right now (null when it does)
  unreadable: {},     // saved files that could not be read, by path: why
  openTimeoutMs: 8000,
  flushTimeoutMs: 5000,
  journalKey: 'brickstorm-unsaved',
  journalFileBytes: 512 * 1024,    // a file larger than this is left to the write-back
  journalBytes: 2 * 1024 * 1024,   // the journal's files together
  journaled: 0,                    // files the last journal held
  restored: 0                      // files the journal put back at this start
};

(function() {
  var storage = Module['brickstormStorage'];
  var mount = null;
  var path = null;
  var attempt = 0;
  var endFlush = null;  // ends the running flush with an error
  var transactions = [];  // under way on the open connection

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

  function describe(error) {
    if (error && error.name) return error.name + (error.message ? ': ' + error.message : '');
    return String(error || 'unknown error');
  }

  // A forced close (the player clearing the site's data) or an abort must lead to a fresh
  // connection, and an abort must end the flush it belongs to.
  function watchDatabase(db) {
    var begin = db.transaction;
    db.transaction = function() {
      var transaction = begin.apply(db, arguments);
      transactions.push(transaction);
      function ended() { transactions = transactions.filter(function(t) { return t !== transaction; }); }
      transaction.addEventListener('complete', ended);
      transaction.addEventListener('abort', ended);
      return transaction;
    };
    db.addEventListener('abort', function(e) {
      var error = e.target && e.target.error;
      if (endFlush && !(e.target && e.target.brickstormPutAway)) endFlush(error ? describe(error) : 'the save was aborted');
    });
    db.addEventListener('close', function() { if (IDBFS.dbs[path] === db) delete IDBFS.dbs[path]; });
  }

  // After every load and flush, whether it ended, failed or was let go: one still running on it
  // then fails on its own, as every use of the connection is guarded.
  function closeDatabase() {
    var db = IDBFS.dbs[path];
    if (!db) return;
    delete IDBFS.dbs[path];
    db.close();
  }

  // Why a record read from IndexedDB is not a file or folder IDBFS could have written.
  function badEntry(entry) {
    if (!entry || typeof entry !== 'object') return 'no saved entry';
    if (!(entry.timestamp instanceof Date) || !isFinite(entry.timestamp.getTime())) return 'no valid time';
    if (typeof entry.mode !== 'number') return 'no valid mode';
    if (FS.isDir(entry.mode)) return null;
    if (!FS.isFile(entry.mode)) return 'neither a file nor a folder';
    return ArrayBuffer.isView(entry.contents) ? null : 'no file contents';
  }

  function leaveUnreadable(file, why) {
    if (file in storage.unreadable) return;
    storage.unreadable[file] = why;
    console.warn('brickstorm: a saved file cannot be read and is kept as it was until the game writes it again: ' +
                 file + ' (' + why + ')');
  }

  function timeOf(date) { return date instanceof Date ? date.getTime() : NaN; }

  // IDBFS's own reconcile stops at the first record it cannot load, so one bad record turned
  // saving off, and every flush deletes from IndexedDB what the folder lacks, the records it
  // could not load among them. This one reads every record on its own and keeps the bad ones.
  // `src` and `dst` are IDBFS's sets: the folder's ('local') and IndexedDB's ('remote').
  function reconcile(src, dst, callback) {
    var loading = dst.type === 'local';
    var create = Object.keys(src.entries).filter(function(key) {
      var there = dst.entries[key];
      return !there || timeOf(src.entries[key].timestamp) !== timeOf(there.timestamp);
    }).sort();  // folders before the files inside them
    var remove = Object.keys(dst.entries).filter(function(key) {
      return !src.entries[key] && (loading || !(key in storage.unreadable));
    }).sort().reverse();  // files before their folders
    if (!create.length && !remove.length) return callback(null);

    var failure = null;
    var transaction;
    try {
      transaction = (loading ? src.db : dst.db).transaction([IDBFS.DB_STORE_NAME], loading ? 'readonly' : 'readwrite');
    } catch (e) {
      return callback(e);
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    function fail(error) { if (failure === null) failure = describe(error); }
    // A request's own error is kept and stops the transaction from aborting over it.
    function request(make, succeeded, refused) {
      var req;
      try { req = make(); } catch (e) { refused(e); return; }
      req.onsuccess = function() { succeeded(req.result); };
      req.onerror = function(e) { e.preventDefault(); refused(req.error); };
    }
    transaction.oncomplete = function() {
      if (failure !== null) return callback(failure);
      if (!loading) {
        create.forEach(function(file) {
          if (!(file in storage.unreadable)) return;
          delete storage.unreadable[file];
          console.log('brickstorm: the saved file that could not be read is saved again: ' + file);
        });
      }
      callback(null);
    };
    transaction.onabort = function() { callback(transaction.error ? describe(transaction.error) : 'the save was aborted'); };

    create.forEach(function(file) {
      if (loading) {
        request(function() { return store.get(file); }, function(entry) {
          var why = badEntry(entry);
          if (!why) IDBFS.storeLocalEntry(file, entry, function(e) { if (e) why = describe(e); });
          if (why) leaveUnreadable(file, why);
        }, function(error) { leaveUnreadable(file, describe(error)); });
      } else {
        IDBFS.loadLocalEntry(file, function(e, entry) {
          if (e) return fail(e);
          request(function() { return store.put(entry, file); }, function() {}, fail);
        });
      }
    });
    remove.forEach(function(file) {
      if (loading) IDBFS.removeLocalEntry(file, function(e) { if (e) fail(e); });
      else request(function() { return store.delete(file); }, function() {}, fail);
    });
  }

  // Our database handling over IDBFS's: every connection watched, and our reconcile.
  function adaptIDBFS() {
    if (IDBFS.brickstormAdapted) return;
    IDBFS.brickstormAdapted = true;
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function(name, callback) {
      getDB(name, function(err, db) {
        if (db && !db.brickstormWatched) { db.brickstormWatched = true; watchDatabase(db); }
        callback(err, db);
      });
    };
    IDBFS.reconcile = reconcile;
  }

  // The page goes into the back/forward cache (pagehide with `persisted`; page.js's own
  // pagehide has just asked for the last flush). What is under way is aborted and the flush
  // starts again on a connection of its own once the page is shown again; a page that is not
  // kept is left to finish as it can. Firefox never answers a connection asked for as the page
  // is put away (the flush page.js has just begun), so nothing is asked for until then.
  var flushWhenShown = false;
  function putAway(event) {
    if (!event.persisted) return;
    transactions.forEach(function(t) {
      t.brickstormPutAway = true;
      try { t.abort(); } catch (e) { /* already finishing */ }
    });
    transactions = [];
    closeDatabase();
    if (!storage.busy) return;
    attempt++;  // the aborted flush's answer, when it comes, is let go
    endFlush = null;
    storage.busy = false;
    storage.again = false;
    flushWhenShown = true;
  }
  function broughtBack(event) {
    if (!event.persisted || !flushWhenShown) return;
    flushWhenShown = false;
    storage.flush();
  }
  if (typeof window !== 'undefined') {
    window.addEventListener('pagehide', putAway);
    window.addEventListener('pageshow', broughtBack);
  }

  // --- The journal of what the last write-back did not take -------------------------------------
  var flushed = null;    // file -> a digest of its contents, as IndexedDB holds them
  var journalStamp = 0;  // journals written by this page

  // The length and two FNV-1a hashes of the bytes: a file whose digest is the one written back
  // has the contents written back. (The game writes every save file again at each pause, so
  // the files' times tell little.)
  function digest(bytes) {
    var a = 0x811c9dc5, b = 0x01000193;
    for (var i = 0; i < bytes.length; i++) {
      a = Math.imul(a ^ bytes[i], 0x01000193) >>> 0;
      b = Math.imul(b ^ bytes[i], 0x01000197) >>> 0;
    }
    return bytes.length + ':' + a + ':' + b;
  }

  // Every file under the data folder, by its path inside it, with the digest of its contents.
  function folderFiles() {
    var files = {};
    function walk(dir, prefix) {
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var full = dir + '/' + name;
        var stat = FS.stat(full);
        if (FS.isDir(stat.mode)) walk(full, prefix + name + '/');
        else if (FS.isFile(stat.mode)) files[prefix + name] = digest(FS.readFile(full));
      });
    }
    walk(path, '');
    return files;
  }

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function dropJournal() {
    try { localStorage.removeItem(storage.journalKey); } catch (e) { /* nothing kept there */ }
  }

  // From WebApp as the page is hidden, after the game's pause saved and before the write-back.
  storage.journal = function() {
    if (!storage.persistent || flushed === null) return;
    var now = folderFiles();
    var files = {};
    var count = 0;
    var bytes = 0;
    Object.keys(now).forEach(function(file) {
      if (flushed[file] === now[file]) return;
      var contents = FS.readFile(path + '/' + file);
      if (contents.length > storage.journalFileBytes || bytes + contents.length > storage.journalBytes) return;
      files[file] = toBase64(contents);
      bytes += contents.length;
      count++;
    });
    Object.keys(flushed).forEach(function(file) {
      if (!(file in now)) { files[file] = null; count++; }
    });
    storage.journaled = count;
    if (!count) { dropJournal(); return; }
    try {
      localStorage.setItem(storage.journalKey, JSON.stringify({ version: 1, folder: path, files: files }));
      journalStamp++;
    } catch (e) {
      console.warn('brickstorm: what the game saved last is not kept for a page that closes: ' + describe(e));
    }
  };

  var FILE_PART = /^[A-Za-z0-9_][A-Za-z0-9_.-]{0,63}$/;
  var BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

  // Why a journal from localStorage is not one this page writes; null when it is.
  function badJournal(journal) {
    if (!journal || typeof journal !== 'object' || journal.version !== 1) return 'not a journal of this page';
    if (journal.folder !== path) return 'of another folder';
    if (!journal.files || typeof journal.files !== 'object' || Array.isArray(journal.files)) return 'no files';
    var names = Object.keys(journal.files);
    if (names.length > 1000) return 'more files than the game writes';
    var total = 0;
    for (var i = 0; i < names.length; i++) {
      var name = names[i];
      var contents = journal.files[name];
      if (name.split('/').some(function(part) { return !FILE_PART.test(part); })) return 'a file name the game does not write';
      if (contents === null) continue;
      if (typeof contents !== 'string' || contents.length % 4 !== 0 || !BASE64.test(contents)) return 'contents that are not base64';
      var size = contents.length / 4 * 3;
      if (size > storage.journalFileBytes + 2) return 'a file larger than the journal takes';
      total += size;
    }
    return total > storage.journalBytes + 2 * names.length ? 'more than the journal takes' : null;
  }

  // At the start, once IndexedDB's files are in the folder: the journal's go over them.
  function restoreJournal() {
    flushed = folderFiles();
    var text = null;
    try { text = localStorage.getItem(storage.journalKey); } catch (e) { text = null; }
    if (text === null) return;
    var journal = null;
    try { journal = JSON.parse(text); } catch (e) { journal = null; }
    var why = badJournal(journal);
    if (why) {
      console.warn('brickstorm: the files the last visit left unsaved cannot be read and are ignored: ' + why);
      dropJournal();
      return;
    }
    var names = Object.keys(journal.files);
    names.forEach(function(name) {
      var full = path + '/' + name;
      var contents = journal.files[name];
      if (contents === null) {
        try { FS.unlink(full); } catch (e) { /* already gone */ }
        return;
      }
      var folder = full.substring(0, full.lastIndexOf('/'));
      if (folder !== path) FS.mkdirTree(folder);
      FS.writeFile(full, fromBase64(contents));
    });
    storage.restored = names.length;
    console.log('brickstorm: what the last visit saved as it closed is back (' + names.length +
                (names.length === 1 ? ' file)' : ' files)'));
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
      adaptIDBFS();
      try { FS.mkdir(folder); } catch (e) { /* already there */ }
      mount = FS.mount(IDBFS, {}, folder).mount;
    } catch (e) {
      failed(e);
      answer(false);
      return;
    }
    // An answer that comes after the time limit goes into the mount that is no longer used.
    var timer = setTimeout(function() {
      if (answered) return;
      failed('IndexedDB did not answer');
      closeDatabase();
      answer(false);
    }, storage.openTimeoutMs);
    function loaded(err) {
      if (answered) return;
      clearTimeout(timer);
      closeDatabase();
      if (err) failed(err);
      else restoreJournal();
      answer(!err);
    }
    try {
      IDBFS.syncfs(mount, true, loaded);
    } catch (e) {
      loaded(e);
    }
  };

  storage.flush = function() {
    if (!storage.persistent) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    var mine = ++attempt;
    var timer = null;
    var taken = folderFiles();  // what this write-back takes, as IDBFS reads the folder now
    var journalsBefore = journalStamp;
    function done(err) {
      if (mine !== attempt || !storage.busy) return;  // already let go
      clearTimeout(timer);
      closeDatabase();
      endFlush = null;
      storage.busy = false;
      if (err) {
        failed(err);
        storage.again = false;  // the next scheduled flush is the retry
        return;
      }
      storage.flushes++;
      flushed = taken;
      if (journalStamp === journalsBefore) dropJournal();
      if (storage.error !== null) { storage.error = null; showNote(); }
      if (storage.again) { storage.again = false; storage.flush(); }
    }
    timer = setTimeout(function() { done('IndexedDB did not answer in ' + storage.flushTimeoutMs + ' ms'); },
                       storage.flushTimeoutMs);
    endFlush = function(why) { done(why || 'the save failed'); };
    try {
      IDBFS.syncfs(mount, false, done);
    } catch (e) {
      done(e);
    }
  };
})();
