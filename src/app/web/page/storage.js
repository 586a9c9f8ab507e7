// The saved directory (/orvandel) kept in the browser's IndexedDB, block by block. It is read whole
// into memory before the game starts; a save that waits for the disk (SQLite's fsync) writes what
// changed since the last one, in one transaction committed at once, so a tab closed right after a
// save keeps it and a failed one leaves the last in place. Only the blocks that changed are
// written: a save adds a few pages to the store's journal, and folding the journal into the store
// rewrites only the store's pages it changed, not the whole file.
//
// In the database '/orvandel', object store FILE_DATA: under a file's path {timestamp, mode, size,
// blockSize}, and under PATH#N its Nth block (a Uint8Array); a directory is {timestamp, mode}. A
// record with the whole file as `contents` (as the page's first version kept files) is read too.
(function () {
  var SAVED = '/orvandel';
  var DB_VERSION = 21;
  var STORE = 'FILE_DATA';
  // Under the size the browser keeps apart from its database (64 KiB in Chromium), and a multiple
  // of the store's pages.
  var BLOCK = 16384;
  // SQLite's index of the journal is rebuilt from the journal at every start; its file is not
  // even up to date here (it lives in a memory map).
  var NOT_KEPT = /-shm$/;
  var inBrowser = typeof window !== 'undefined';

  function notice(title, text) { if (Module.orvandelNotice) Module.orvandelNotice(title, text); }

  function walk(path, out) {
    var names = FS.readdir(path);
    for (var i = 0; i < names.length; i++) {
      if (names[i] === '.' || names[i] === '..') continue;
      var child = path + '/' + names[i];
      var stat = FS.stat(child);
      out[child] = stat;
      if (FS.isDir(stat.mode)) walk(child, out);
    }
    return out;
  }
  function stampOf(stat) { return stat.mtime.getTime() + ':' + stat.size + ':' + stat.mode; }
  function same(a, b) {
    if (a.length !== b.length) return false;
    var words = a.length >> 2;
    if (a.byteOffset % 4 === 0 && b.byteOffset % 4 === 0 && words > 0) {
      var x = new Int32Array(a.buffer, a.byteOffset, words), y = new Int32Array(b.buffer, b.byteOffset, words);
      for (var i = 0; i < words; i++) if (x[i] !== y[i]) return false;
    } else {
      words = 0;
    }
    for (var j = words * 4; j < a.length; j++) if (a[j] !== b[j]) return false;
    return true;
  }

  function openDatabase(done) {
    var request;
    try {
      request = indexedDB.open(SAVED, DB_VERSION);
    } catch (e) {
      return done(e, null);
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      if (!db.objectStoreNames.contains(STORE)) {
        db.createObjectStore(STORE).createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    request.onsuccess = function () { done(null, request.result); };
    request.onerror = function () { done(request.error || new Error('the database would not open'), null); };
  }

  // What the database is known to hold, by path: {dir: true} or {mode, size, stamp, blocks} (blocks
  // null for a file kept whole).
  var kept = {};
  // The database was taken away and opened anew: the next save empties it and writes every file,
  // so that nothing it held before (a file since removed, a journal since folded) is read back.
  var whole = false;
  var failedBefore = false;
  var previousSync = 0;
  var storage = Module.orvandelStorage = {
    db: null,
    gone: false,  // the browser took the database away, and it is not open again yet
    reopening: false,
    // Of the last syncs: ms until the writes were handed over and until committed, bytes written.
    timings: [],

    // Every record into the files of the saved directory; an error (a block missing, a record of
    // no known shape) leaves the database as it is and loads nothing.
    load: function (db, done) {
      var tx = db.transaction([STORE], 'readonly');
      var store = tx.objectStore(STORE);
      var keysRequest = store.getAllKeys(), valuesRequest = store.getAll();
      tx.onabort = tx.onerror = function () { done(tx.error || new Error('the database could not be read')); };
      tx.oncomplete = function () {
        var keys = keysRequest.result, values = valuesRequest.result, records = {}, i;
        for (i = 0; i < keys.length; i++) records[keys[i]] = values[i];
        try {
          var paths = Object.keys(records).filter(function (k) {
            var v = records[k];
            return typeof k === 'string' && v && !ArrayBuffer.isView(v) && typeof v.mode === 'number';
          }).sort();
          var files = {};
          paths.forEach(function (p) {
            if (p.indexOf(SAVED + '/') !== 0) throw new Error('a record outside the saved directory: ' + p);
            var entry = records[p];
            if (NOT_KEPT.test(p)) return;
            if (FS.isDir(entry.mode)) {
              files[p] = {dir: true};
              return;
            }
            var bytes;
            if (entry.contents !== undefined) {
              bytes = entry.contents instanceof Uint8Array ? entry.contents : new Uint8Array(entry.contents);
            } else {
              var size = entry.size, block = entry.blockSize;
              if (!(size >= 0) || !(block > 0)) throw new Error(p + ' has no size');
              bytes = new Uint8Array(size);
              var count = Math.ceil(size / block);
              for (var b = 0; b < count; b++) {
                var piece = records[p + '#' + b];
                var length = Math.min(block, size - b * block);
                if (!ArrayBuffer.isView(piece) || piece.length !== length) throw new Error(p + ' misses its block ' + b);
                bytes.set(piece, b * block);
              }
            }
            files[p] = {entry: entry, bytes: bytes};
          });
          // Only once every file is whole does any of it become the saved directory.
          paths.forEach(function (p) {
            var f = files[p];
            if (!f) {
              kept[p] = {blocks: null};  // a record of an earlier page, removed at the next save
              return;
            }
            if (f.dir) {
              FS.mkdirTree(p);
              kept[p] = {dir: true};
              return;
            }
            FS.mkdirTree(p.slice(0, p.lastIndexOf('/')));
            FS.writeFile(p, f.bytes);
            FS.chmod(p, f.entry.mode);
            var time = new Date(f.entry.timestamp).getTime();
            FS.utime(p, time, time);
            // A file kept whole is written block by block, all of it, when it next changes.
            kept[p] = {mode: f.entry.mode, size: f.bytes.length, stamp: stampOf(FS.stat(p)),
                       blocks: f.entry.contents === undefined ? blocksOf(f.bytes, f.entry.blockSize) : null};
          });
        } catch (e) {
          return done(e);
        }
        done(null);
      };
    },

    // Writes what changed under the saved directory; false when the last attempt failed (a full
    // quota, a store the browser took away), so that the save reports it while the game keeps what
    // it has and tries again at the next.
    sync: function (path) {
      if (path.indexOf(SAVED + '/') !== 0) return true;
      if (this.gone) {
        this.reopen();
        return false;
      }
      if (!this.db) return true;  // a store that could not be read: this game is not saved, as told
      var syncStarted = performance.now(), lastSync = previousSync;
      previousSync = Date.now();
      var now = walk(SAVED, {});
      var tx;
      try {
        tx = this.db.transaction([STORE], 'readwrite');
      } catch (e) {
        this.lost(e);
        return false;
      }
      var store = tx.objectStore(STORE);
      var sent = {}, written = 0, emptied = whole;
      if (emptied) store.clear();
      for (var p in now) {
        if (NOT_KEPT.test(p)) continue;
        var stat = now[p], before = kept[p];
        if (FS.isDir(stat.mode)) {
          if (!before || !before.dir) {
            store.put({timestamp: stat.mtime, mode: stat.mode}, p);
            sent[p] = {dir: true};
          }
          continue;
        }
        var stamp = stampOf(stat);
        // A write within the same millisecond as the last sync leaves the same stamp: such a file
        // is looked at again.
        if (before && before.stamp === stamp && stat.mtime.getTime() < lastSync - 1) continue;
        var bytes = FS.readFile(p);
        var oldBlocks = before && before.blocks;
        var count = Math.ceil(bytes.length / BLOCK), blocks = [], changed = !before || !oldBlocks;
        for (var b = 0; b < count; b++) {
          var piece = bytes.subarray(b * BLOCK, Math.min(bytes.length, (b + 1) * BLOCK));
          if (oldBlocks && b < oldBlocks.length && same(oldBlocks[b], piece)) {
            blocks.push(oldBlocks[b]);
            continue;
          }
          var copy = piece.slice();
          store.put(copy, p + '#' + b);
          written += copy.length;
          blocks.push(copy);
          changed = true;
        }
        for (b = count; oldBlocks && b < oldBlocks.length; b++) store.delete(p + '#' + b);
        if (changed || !before || before.size !== bytes.length || before.mode !== stat.mode) {
          store.put({timestamp: stat.mtime, mode: stat.mode, size: bytes.length, blockSize: BLOCK}, p);
        }
        sent[p] = {mode: stat.mode, size: bytes.length, stamp: stamp, blocks: blocks};
      }
      for (var gone in kept) {
        if (gone in now && !NOT_KEPT.test(gone)) continue;
        store.delete(gone);
        var old = kept[gone];
        for (b = 0; old.blocks && b < old.blocks.length; b++) store.delete(gone + '#' + b);
        sent[gone] = null;
      }
      var self = this, issued = performance.now() - syncStarted, db = this.db;
      tx.oncomplete = function () {
        self.timings.push({issued: issued, committed: performance.now() - syncStarted, bytes: written});
        if (self.timings.length > 1000) self.timings.shift();
        if (db !== self.db) return;  // written to a database since taken away
        for (var q in sent) {
          if (sent[q] === null) delete kept[q];
          else kept[q] = sent[q];
        }
        failedBefore = false;
        if (emptied) whole = false;
        self.checkRoom();
      };
      tx.onabort = tx.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        console.warn('IndexedDB refused a save: ' + ((tx.error && tx.error.name) || 'an error') + ', ' + written + ' bytes');
        if (db !== self.db) return;
        if (!failedBefore) {
          notice('Saving is not possible',
                 'The browser refused to keep the game (' + ((tx.error && tx.error.name) || 'an error') +
                 '): its storage for this page may be full. The game plays on and tries again at every ' +
                 'save; what was saved before is kept.');
        }
        failedBefore = true;
      };
      if (tx.commit) tx.commit();
      return !failedBefore;
    },

    // The browser closed the database under the page (it cleared the page's storage, to make room
    // or at the player's word): what it held may be gone. The game in memory is kept, and saved
    // again whole into a new database at its next save, never block by block over nothing. Until
    // the database opens again every save fails, and the next tries to open it.
    lost: function (why) {
      if (this.gone) return;
      var old = this.db;
      this.db = null;
      this.gone = true;
      failedBefore = true;
      kept = {};
      whole = true;
      if (old) {
        try { old.close(); } catch (e) {}
      }
      console.warn('The browser closed the saved game\'s storage: ' + why);
      // A tab that plays a copy (another tab saves the game) has nothing of its own to save again.
      if (Module.orvandelLocks && Module.orvandelLocks[SAVED] === false) return this.reopen();
      notice('The browser cleared the saved game',
             'The browser removed what it kept of this game, as it may when space runs short. The game ' +
             'you are playing is not lost: it is saved again whole at its next save. Export it from the ' +
             'menu to keep a copy of your own.');
      this.reopen();
    },
    reopen: function () {
      if (this.reopening) return;
      this.reopening = true;
      var self = this;
      openDatabase(function (err, db) {
        self.reopening = false;
        if (err) return console.warn('The saved game\'s storage does not open yet: ' + err);
        self.watch(db);
        self.db = db;
        self.gone = false;
      });
    },

    watch: function (db) {
      var self = this;
      db.onclose = function () { if (self.db === db) self.lost('closed'); };
      // Another page of this site deleting or upgrading the database.
      db.onversionchange = function () {
        db.close();
        if (self.db === db) self.lost('deleted');
      };
    },

    checkRoom: function () {
      if (this.toldFull || !navigator.storage || !navigator.storage.estimate) return;
      var self = this;
      navigator.storage.estimate().then(function (e) {
        if (e.quota && e.usage / e.quota > 0.9 && !self.toldFull) {
          self.toldFull = true;
          notice('Storage nearly full',
                 'The browser has nearly no room left for this page. Saving may soon fail; free some ' +
                 'space in the browser\'s site settings.');
        }
      });
    },
  };

  function blocksOf(bytes, size) {
    var blocks = [];
    for (var at = 0; at < bytes.length; at += size) blocks.push(bytes.slice(at, Math.min(bytes.length, at + size)));
    return blocks;
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVED);
    if (!inBrowser || typeof indexedDB === 'undefined') return;
    addRunDependency('orvandel-saved');
    var loaded = function (err) {
      // A store that cannot be read is never written over: this game then runs unsaved.
      if (err) {
        console.error('The saved game could not be read from the browser: ' + err);
        notice('The saved game could not be read',
               'The browser\'s storage for this page could not be read (' + err + '). It is left as it is, ' +
               'and this game is not saved. Reload the page to try again.');
      }
      removeRunDependency('orvandel-saved');
    };
    openDatabase(function (err, db) {
      if (err) return loaded(err);
      storage.load(db, function (loadError) {
        if (loadError) {
          db.close();
          return loaded(loadError);
        }
        storage.watch(db);
        storage.db = db;
        loaded(null);
      });
    });
  });
})();
