// A library for emscripten's linker: the game's standard output and error reach the page as the C
// library writes them, each piece at once and with no file system in between. The page's
// writeOutput(stream, bytes) gets them: stream 1 or 2, the bytes as a copy.
mergeInto(LibraryManager.library, {
  fd_write: function(fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var start = HEAPU32[(iov + 8 * i) >> 2];
      var length = HEAPU32[(iov + 8 * i + 4) >> 2];
      Module["writeOutput"](fd, HEAPU8.slice(start, start + length));
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
