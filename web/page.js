// The page around the game: an xterm.js terminal, the game's WebAssembly module reading its keys
// and writing its lines there, on-screen keys for touch screens and the message at the end.
"use strict";

(() => {
  // The longest line the game writes is 62 characters; its start screen takes 15 lines.
  const kColumns = 62;
  const kRows = 24;

  // The bytes the terminal sends for these keys, so that a button does exactly what its key does.
  const kKeyBytes = {up: "\x1b[A", down: "\x1b[B", right: "\x1b[C", left: "\x1b[D", esc: "\x1b"};

  const terminal = new Terminal({
    cols: kColumns,
    rows: kRows,
    // The game writes bare line ends, as it does to a terminal that turns each into CR LF.
    convertEol: true,
    screenReaderMode: true,
    cursorBlink: false,
  });
  const hook = {terminal, exitStatus: null};
  window.verschiebepuzzle = hook;

  // Keys typed while the game runs, as bytes, waiting for the game to ask for them.
  class KeyQueue {
    constructor() {
      this.bytes = [];
      this.wake = null;
    }

    push(bytes) {
      this.bytes.push(...bytes);
      if (this.wake) {
        this.wake();
      }
    }

    // Up to `capacity` bytes, as soon as there are any; none when waitMs (not negative) passes first.
    receive(capacity, waitMs) {
      if (this.bytes.length > 0) {
        return Promise.resolve(this.take(capacity));
      }
      return new Promise((resolve) => {
        const timer = waitMs >= 0 ? setTimeout(() => this.settle(resolve, capacity), waitMs) : null;
        this.wake = () => {
          clearTimeout(timer);
          this.settle(resolve, capacity);
        };
      });
    }

    settle(resolve, capacity) {
      this.wake = null;
      resolve(this.take(capacity));
    }

    take(capacity) {
      return Uint8Array.from(this.bytes.splice(0, capacity));
    }
  }

  // The game's standard output and error, byte by byte; what one run of the game writes before it
  // waits goes to the terminal in one piece.
  class TerminalWriter {
    constructor() {
      this.pending = [];
    }

    put(byte) {
      if (this.pending.length === 0) {
        queueMicrotask(() => this.flush());
      }
      this.pending.push(byte);
    }

    flush() {
      if (this.pending.length > 0) {
        terminal.write(Uint8Array.from(this.pending));
        this.pending = [];
      }
    }
  }

  const utf8 = new TextEncoder();
  const endText = document.getElementById("end-text");
  const newGameButton = document.getElementById("new-game");
  let keyboard = null;  // the running game's, null between games

  // The largest font up to 18 px with which the game's columns fit the terminal's box, so that a
  // phone shows whole lines rather than a part of them.
  function fitFontSize() {
    const box = document.getElementById("terminal");
    const style = getComputedStyle(box);
    const width = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const measure = document.createElement("canvas").getContext("2d");
    measure.font = `100px ${terminal.options.fontFamily}`;
    const cellWidthPerFontPixel = measure.measureText("W").width / 100;
    return Math.max(6, Math.min(18, Math.floor((2 * width) / (kColumns * cellWidthPerFontPixel)) / 2));
  }

  function startGame() {
    terminal.reset();
    hook.exitStatus = null;
    endText.textContent = "";
    newGameButton.hidden = true;
    const gameKeyboard = new KeyQueue();
    const writer = new TerminalWriter();
    keyboard = gameKeyboard;
    createVerschiebepuzzle({
      keyboard: gameKeyboard,
      preRun: [(module) => module.FS.init(() => null, (byte) => writer.put(byte), (byte) => writer.put(byte))],
      onExit: (status) => {
        writer.flush();
        endGame(status);
      },
    });
    terminal.focus();
  }

  function endGame(status) {
    keyboard = null;
    hook.exitStatus = status;
    endText.textContent = `Das Spiel ist beendet (Exit-Status ${status}).`;
    newGameButton.hidden = false;
    newGameButton.focus();
  }

  terminal.onData((data) => keyboard?.push(utf8.encode(data)));

  for (const button of document.querySelectorAll("#keys button")) {
    // The focus stays where it is: in the terminal for the keyboard, away from it on a touch
    // screen, where the terminal's focus would bring up the on-screen keyboard.
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => keyboard?.push(utf8.encode(kKeyBytes[button.dataset.key])));
  }
  newGameButton.addEventListener("click", startGame);
  // The runtime ends the game by throwing its ExitStatus out of the wait for the last key, after
  // onExit has had the status: the end of the game, not an error.
  window.addEventListener("unhandledrejection", (event) => {
    if (event.reason?.name === "ExitStatus") {
      event.preventDefault();
    }
  });
  window.addEventListener("resize", () => {
    terminal.options.fontSize = fitFontSize();
  });

  terminal.options.fontSize = fitFontSize();
  terminal.open(document.getElementById("terminal"));
  startGame();
})();
