// The page's side of the game, run before main: the saved directory loaded from IndexedDB, the
// tab's claim on it (Web Locks), the arguments (a script from the address), and the storage that
// each save reaches.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var SAVED = '/orvandel';
  var DB_STORE = 'FILE_DATA';
  var inBrowser = typeof window !== 'undefined';
  Module.orvandelLocks = Module.orvandelLocks || {};

  // Arguments: the saved directory, then a script given in the address (?script=lines), then any
  // the embedding page set.
  var args = ['--data-dir', SAVED];
  // The game's 100 % is for a mouse; a finger needs controls of 44 CSS pixels, which the text at
  // 165 % gives them. The player's own Ctrl + and - still apply on a keyboard.
  if (inBrowser && window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    args = args.concat(['--scale', '165']);
  } else {
    args = args.concat(['--scale', '100']);
  }
  var script = inBrowser ? new URLSearchParams(window.location.search).get('script') : null;
  var given = Module.arguments || [];
  Module.arguments = args;
  if (script !== null) Module.arguments = Module.arguments.concat(['--script', '/orvandel-script.txt']);
  Module.arguments = Module.arguments.concat(given);

  function notice(title, text) {
    if (Module.calledRun && Module.ccall) {
      Module.ccall('orvandel_host_notice', null, ['string', 'string'], [title, text]);
    } else {
      (Module.orvandelEarlyNotices = Module.orvandelEarlyNotices || []).push([title, text]);
    }
  }
  Module.orvandelNotice = notice;

  // Every file under the saved directory, with what was last written of it.
  var written = {};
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

  var failedBefore = false;
  var previousSync = 0;
  Module.orvandelStorage = {
    db: null,
    timings: [],  // of the last syncs, in ms: until the writes were handed over, and until committed
    // Writes what changed under the saved directory; false when the last attempt failed (a full
    // quota), so that the save reports it while the game keeps what it has.
    sync: function (path) {
      if (!this.db || path.indexOf(SAVED + '/') !== 0) return true;
      var syncStarted = performance.now(), lastSync = previousSync;
      previousSync = Date.now();
      var now = walk(SAVED, {});
      var tx;
      try {
        tx = this.db.transaction([DB_STORE], 'readwrite');
      } catch (e) {
        failedBefore = true;
        return false;
      }
      var store = tx.objectStore(DB_STORE);
      var pending = {};
      for (var p in now) {
        var stat = now[p];
        var stamp = stat.mtime.getTime() + ':' + stat.size + ':' + stat.mode;
        // A write within the same millisecond as the last sync leaves the same stamp: such a file
        // is written again.
        if (written[p] === stamp && stat.mtime.getTime() < lastSync - 1) continue;
        var entry = {timestamp: stat.mtime, mode: stat.mode};
        if (FS.isFile(stat.mode)) entry.contents = FS.readFile(p);
        store.put(entry, p);
        pending[p] = stamp;
      }
      for (var old in written) {
        if (!(old in now)) {
          store.delete(old);
          pending[old] = null;
        }
      }
      var self = this;
      var started = performance.now(), issued = started - syncStarted;
      tx.oncomplete = function () {
        self.timings.push({issued: issued, committed: performance.now() - syncStarted});
        if (self.timings.length > 1000) self.timings.shift();
        for (var q in pending) {
          if (pending[q] === null) delete written[q];
          else written[q] = pending[q];
        }
        if (failedBefore) failedBefore = false;
        self.checkRoom();
      };
      tx.onabort = tx.onerror = function (e) {
        if (!failedBefore) {
          notice('Saving is not possible',
                 'The browser refused to keep the game (' + ((tx.error && tx.error.name) || 'an error') +
                 '): its storage for this page may be full. The game plays on and tries again at every ' +
                 'save; what was saved before is kept.');
        }
        failedBefore = true;
        if (e && e.preventDefault) e.preventDefault();
      };
      if (tx.commit) tx.commit();
      return !failedBefore;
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

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_CONFIG_HOME = SAVED + '/config';
    if (script !== null) FS.writeFile('/orvandel-script.txt', script);
    FS.mkdir(SAVED);
    if (!inBrowser || typeof indexedDB === 'undefined') return;
    FS.mount(IDBFS, {}, SAVED);
    addRunDependency('orvandel-saved');
    FS.syncfs(true, function (err) {
      // A store that cannot be read is never written over: this game then runs unsaved.
      if (err) {
        console.error('The saved game could not be read from the browser: ' + err);
        notice('The saved game could not be read',
               'The browser\'s storage for this page could not be read (' + err + '). It is left as it is, ' +
               'and this game is not saved. Reload the page to try again.');
      }
      var db = IDBFS.dbs[SAVED];
      Module.orvandelStorage.db = err ? null : db || null;
      var loaded = walk(SAVED, {});
      for (var p in loaded) {
        var s = loaded[p];
        written[p] = s.mtime.getTime() + ':' + s.size + ':' + s.mode;
      }
      removeRunDependency('orvandel-saved');
    });
    // One tab at a time saves: the lock is held until the tab closes.
    if (navigator.locks && navigator.locks.request) {
      addRunDependency('orvandel-lock');
      navigator.locks.request('orvandel:' + SAVED, {ifAvailable: true}, function (lock) {
        Module.orvandelLocks[SAVED] = !!lock;
        removeRunDependency('orvandel-lock');
        if (lock) return new Promise(function () {});
      });
    }
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persisted().then(function (already) {
        return already || navigator.storage.persist();
      }).then(function (granted) {
        if (!granted) {
          notice('The browser may clear this game',
                 'The browser did not promise to keep this page\'s storage, so the saved game may be ' +
                 'cleared when space runs short. Install the page to the home screen, or export the ' +
                 'save from the menu now and then.');
        }
      }).catch(function () {});
    }
  });
  // A hidden tab may be ended by the browser without another frame: the game is saved first.
  function saveNow() {
    if (Module.calledRun && Module.ccall) Module.ccall('orvandel_save_now', 'number', [], []);
  }
  if (inBrowser) {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') saveNow();
    });
    window.addEventListener('pagehide', saveNow);
  }

  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    var early = Module.orvandelEarlyNotices || [];
    Module.orvandelEarlyNotices = [];
    early.forEach(function (n) { notice(n[0], n[1]); });
  });
})();
