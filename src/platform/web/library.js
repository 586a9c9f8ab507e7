// The store's writes reach the browser's storage when SQLite asks the disk to keep them: its fsync
// (it syncs with fsync, having no fdatasync of its own here) writes what changed in the saved
// directory since the last sync to IndexedDB (src/app/web/page/storage.js), in one transaction that
// is committed at once, so a tab closed right after a save keeps it.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes the browser's audio at the first tap through these.
  orvandel_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  orvandel_audio_deps: function() {},

  fd_sync__deps: ['$FS'],
  fd_sync: function(fd) {
    var stream = FS.getStream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    if (!Module.orvandelStorage) return 0;
    return Module.orvandelStorage.sync(stream.path) ? 0 : {{{ cDefine('EIO') }}};
  },
});
