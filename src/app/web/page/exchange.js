// How a saved game leaves the page and comes back in: a download, the browser's file chooser (or a
// file dropped onto the page), and a box over the game to copy a code from or paste one into. What
// the player hands over is written to one file and given to the game's import view.
(function () {
  if (typeof window === 'undefined') return;
  var INCOMING = '/orvandel-incoming';
  // No export is larger; the game refuses a larger file by its size without reading it whole.
  var LARGEST = 32 * 1024 * 1024;

  function deliver(bytes, from) {
    FS.writeFile(INCOMING, bytes);
    Module.ccall('orvandel_import', null, ['string', 'string'], [INCOMING, from]);
  }
  function deliverFile(file) {
    file.slice(0, LARGEST + 1).arrayBuffer().then(function (buffer) {
      deliver(new Uint8Array(buffer), file.name);
    }, function (e) {
      deliver(new Uint8Array(0), file.name + ' (' + e + ')');
    });
  }

  // The box: a title, the code, a line of what happened, and its buttons.
  var box = null;
  function makeBox() {
    box = document.createElement('dialog');
    box.id = 'exchange';
    box.innerHTML = '<p class="title"></p><textarea spellcheck="false" autocapitalize="off" ' +
      'autocomplete="off" autocorrect="off"></textarea><p class="note"></p><div class="buttons">' +
      '<button type="button" class="copy">Copy</button><button type="button" class="import">Import</button>' +
      '<button type="button" class="close">Close</button></div>';
    // Typing in the box is the box's: the game's keys (and the browser's defaults it stops) stay out.
    ['keydown', 'keyup', 'keypress'].forEach(function (type) {
      box.addEventListener(type, function (e) { e.stopPropagation(); });
    });
    box.querySelector('.close').addEventListener('click', function () { box.close(); });
    box.querySelector('.copy').addEventListener('click', function () {
      copy(box.querySelector('textarea').value);
    });
    box.querySelector('.import').addEventListener('click', function () {
      var text = box.querySelector('textarea').value;
      box.close();
      deliver(new TextEncoder().encode(text), 'The pasted code');
    });
    document.body.appendChild(box);
    return box;
  }
  function openBox(mode, title, text) {
    var b = box || makeBox();
    b.className = mode;
    b.querySelector('.title').textContent = title;
    var area = b.querySelector('textarea');
    area.value = text;
    area.readOnly = mode === 'show';
    b.querySelector('.note').textContent = '';
    b.querySelector('.close').textContent = mode === 'show' ? 'Close' : 'Cancel';
    if (!b.open) b.showModal();
    area.focus();
    if (mode === 'show') area.select();
    return b;
  }
  function copy(text) {
    var note = box.querySelector('.note');
    var done = function () { note.textContent = 'Copied to the clipboard.'; };
    var byHand = function () {
      box.querySelector('textarea').select();
      note.textContent = document.execCommand && document.execCommand('copy') ? 'Copied to the clipboard.'
        : 'The browser would not copy it: select the code and copy it.';
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).then(done, byHand);
    else byHand();
  }

  Module.orvandelExchange = {
    download: function (name, bytes) {
      try {
        var url = URL.createObjectURL(new Blob([bytes], {type: 'application/json'}));
        var a = document.createElement('a');
        a.href = url;
        a.download = name;
        a.style.display = 'none';
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        return true;
      } catch (e) {
        console.warn('No download: ' + e);
        return false;
      }
    },
    showCode: function (code) {
      openBox('show', 'The code of your game. Paste it into Import save on any Orvandel to play it there.', code);
      copy(code);
    },
    askForCode: function () {
      openBox('paste', 'Paste the code of a game exported before.', '');
    },
    // The browser opens its chooser only in answer to the player's tap, which the game's frame
    // after it still is.
    chooseFile: function () {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.json,application/json,text/plain';
      input.addEventListener('change', function () {
        if (input.files && input.files[0]) deliverFile(input.files[0]);
      });
      input.click();
    },
  };

  // A file dropped onto the page, as onto the desktop's window.
  window.addEventListener('dragover', function (e) { e.preventDefault(); });
  window.addEventListener('drop', function (e) {
    e.preventDefault();
    var files = e.dataTransfer && e.dataTransfer.files;
    if (files && files[0] && Module.calledRun) deliverFile(files[0]);
  });
})();
