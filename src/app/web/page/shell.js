// The page's side of the game, run before main: the arguments (a script from the address), the
// tab's claim on the saved directory (Web Locks), the browser's promise to keep it, and saving when
// the page is hidden. The directory itself is kept by storage.js.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var SAVED = '/orvandel';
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

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_CONFIG_HOME = SAVED + '/config';
    if (script !== null) FS.writeFile('/orvandel-script.txt', script);
    if (!inBrowser) return;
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
