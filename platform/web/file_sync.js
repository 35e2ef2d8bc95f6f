// The game's fsync in the page returns at once: the page itself keeps the
// browser's store in step with the game directory (at the next wait, and
// when the page is left). The toolchain's own fsync waits for the store in
// the middle of a save, and a save made while the page is being left
// cannot wait.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return 0;
  },
});
