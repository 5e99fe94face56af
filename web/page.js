// The page around the game: the game's WebAssembly module reading its keys and writing its lines
// to an xterm.js terminal; a board of tiles drawn from the last board it wrote, with the goal and
// the count beside it; on-screen keys for touch screens, the end in the page's own words, new
// games and a settings row.
"use strict";

(() => {
  // The longest line the game writes is 62 characters; its start screen takes 15 lines.
  const kColumns = 62;
  const kRows = 24;

  // The bytes the terminal sends for these keys, so that a button does exactly what its key does.
  const kKeyBytes = {up: "\x1b[A", down: "\x1b[B", right: "\x1b[C", left: "\x1b[D", esc: "\x1b", hint: "h"};
  // What a tap on the board sends to answer the prompt after the success text: Enter's byte.
  const kAnyKey = "\r";

  // The game's module and the tables kept in the browser, begun before this script (page_start.js).
  const {gameModule, tableStore, buildsTables} = globalThis.pageStart;

  // The terminal is made only when the page first shows it or is idle (openTerminalWhenIdle): its
  // script (xterm.js) stands in the page as text, some 340 KB that the browsers would otherwise
  // compile (25 to 35 ms) before this script, while the game's start, its first board and the
  // tables kept in the browser wait. Then it runs as a module from a blob: address. Until the
  // terminal is there, the page keeps what the game writes for it; the board of tiles never
  // needs it, it reads the game's output itself.
  let terminal = null;
  let terminalMade = null;
  let unwritten = [];
  const hook = {terminal: null, exitStatus: null, firstBoardAt: null, makeTerminal: () => makeTerminal().then(() => true)};
  window.verschiebepuzzle = hook;

  function runTerminalScript() {
    const address = URL.createObjectURL(new Blob([element("terminal-script").textContent], {type: "text/javascript"}));
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.type = "module";
      script.src = address;
      script.onload = resolve;
      script.onerror = reject;
      document.head.append(script);
    }).finally(() => URL.revokeObjectURL(address));
  }

  function makeTerminal() {
    terminalMade ??= runTerminalScript().then(() => {
      terminal = new Terminal({
        cols: kColumns,
        rows: kRows,
        // The game writes bare line ends, as it does to a terminal that turns each into CR LF.
        convertEol: true,
        // The page says each board in words (announceOutput); the terminal's own reading would
        // repeat it character by character. Off, the terminal also keeps every key it sends from
        // the browser (with it on, Firefox takes F6 to its address bar).
        screenReaderMode: false,
        cursorBlink: false,
      });
      Terminal.strings.promptLabel = "Spiel: Pfeiltasten verschieben einen Buchstaben in die Leerstelle, Esc beendet";
      terminal.onData((data) => toGame(data));
      // Tab and Shift+Tab take the focus on to the next control and back, out of the terminal: the
      // game has no use for Tab.
      terminal.attachCustomKeyEventHandler((event) => event.key !== "Tab");
      for (const bytes of unwritten) {
        terminal.write(bytes);
      }
      unwritten = [];
      hook.terminal = terminal;
      return terminal;
    });
    return terminalMade;
  }

  // Calls back once the events that are waiting now have run: a message to the page itself, which
  // comes back at once. Chromium paints its frames between such messages; Firefox paints none
  // while they follow one another (one frame in 67 to 84 ms, the game's work between them
  // included). So the page watches its frames while the game works, and where none came for a
  // frame's time, a timer of a millisecond lets one in instead of the message. A hidden page
  // paints no frames at all and its timers wait a second: there the message alone.
  const kFrameMs = 16;
  const eventsChannel = new MessageChannel();
  const afterEventsQueue = [];
  const runNextAfterEvents = () => afterEventsQueue.shift()();
  eventsChannel.port1.onmessage = runNextAfterEvents;
  let lastFrameAt = performance.now();
  let lastAskedAt = lastFrameAt;
  let watchingFrames = false;
  function watchFrames() {
    lastFrameAt = performance.now();
    watchingFrames = lastFrameAt - lastAskedAt < 10 * kFrameMs;  // until the game has stopped working
    if (watchingFrames) {
      requestAnimationFrame(watchFrames);
    }
  }
  function afterEvents(callback) {
    afterEventsQueue.push(callback);
    lastAskedAt = performance.now();
    if (!watchingFrames) {
      watchingFrames = true;
      lastFrameAt = lastAskedAt;
      requestAnimationFrame(watchFrames);
    }
    if (!document.hidden && lastAskedAt - lastFrameAt >= kFrameMs) {
      lastFrameAt = lastAskedAt;  // one timer for the frame that is due
      setTimeout(runNextAfterEvents, 1);
    } else {
      eventsChannel.port2.postMessage(null);
    }
  }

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
    // A wait of no time, the game's look at the keys while it works, lets the page run its events
    // first: a message to the page itself, which comes back at once, where a timer asked for again
    // and again from its own callback waits at least 4 ms each time (the HTML standard's clamp).
    receive(capacity, waitMs) {
      if (this.bytes.length > 0) {
        return Promise.resolve(this.take(capacity));
      }
      if (waitMs === 0) {
        return new Promise((resolve) => {
          afterEvents(() => resolve(this.take(capacity)));
        });
      }
      openTerminalWhenIdle();  // the game waits for a key: its work is done for now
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

  // The game's standard output and error, piece by piece as it writes them; what one run of the
  // game writes before it waits goes to the terminal, to the board of tiles and to the live
  // region in one piece.
  class OutputWriter {
    constructor(game) {
      this.game = game;
      this.pending = [];
    }

    put(bytes) {
      if (this.pending.length === 0) {
        queueMicrotask(() => this.flush());
      }
      this.pending.push(bytes);
    }

    flush() {
      if (this.pending.length === 0) {
        return;
      }
      const all = new Uint8Array(this.pending.reduce((sum, bytes) => sum + bytes.length, 0));
      let at = 0;
      for (const bytes of this.pending) {
        all.set(bytes, at);
        at += bytes.length;
      }
      this.pending = [];
      if (this.game !== currentGame) {
        return;  // a game the page has left for a new one
      }
      if (terminal) {
        terminal.write(all);
      } else {
        unwritten.push(all);
      }
      const pieces = readOutput(new TextDecoder().decode(all));
      const solvedBefore = this.game.solvedIn !== null;
      const replaying = this.game.replaying !== null;
      followGame(this.game, pieces);
      // The win's figures with the game's words for it.
      const result = !solvedBefore && this.game.solvedIn !== null ? [this.game.result] : [];
      if (!replaying) {
        announce([spokenOutput(pieces), ...result].join(" "));
      }
    }
  }

  // The game's options as the page's address gives them: ?game=4711&hints is --game=4711 --hints.
  // Each name becomes a long option, so that a wrong one ends the game with its usage error, as on
  // the command line. No argument of a command line holds a NUL, and the game would take one (%00)
  // as its argument's end: ?game=12%00x would play game 12. It goes to the game as U+FFFD, as a
  // byte that starts no character does.
  function gameArguments(query) {
    return [...new URLSearchParams(query)].map(([name, value]) => (value === "" ? `--${name}` : `--${name}=${value}`))
      .map((argument) => argument.replaceAll("\0", "\uFFFD"));
  }

  // A query from its names and values, a name without a value as the name alone (?hints, not ?hints=).
  function queryOf(entries) {
    return entries.map(([name, value]) => (value === "" ? name : `${name}=${encodeURIComponent(value)}`)).join("&");
  }

  const utf8 = new TextEncoder();
  const element = (id) => document.getElementById(id);
  const terminalBox = element("terminal");
  const transcript = element("transcript");
  const announcement = element("announcement");
  const layout = document.querySelector("main");  // its grid sizes the board and goal by --n
  const boardBox = element("board");
  const goalBox = element("goal");
  const movesText = element("moves");
  const clockShown = element("clock");
  const resultText = element("result");
  const deviceHelp = element("device-help");
  const shortestText = element("shortest");
  const endText = element("end-text");
  const advice = element("advice");
  const newGameButton = element("new-game");
  const againButton = element("again");
  const hintsSetting = element("hints-setting");
  const sizeSetting = element("size-setting");
  const levelSetting = element("level-setting");
  const quitButton = element("quit");
  const confirmDialog = element("confirm");
  const keyButtons = [...document.querySelectorAll("#keys button")];
  const hintButton = document.querySelector('#keys [data-key="hint"]');
  const preparingText = element("preparing");
  const gameLink = element("game-link");
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
  const wideScreen = matchMedia("(min-width: 64rem) and (min-height: 36rem)");  // as in page.css
  let keyboard = null;  // the running game's, null between games
  let currentGame = null;  // what the page knows of the game on screen

  // The largest font up to 18 px with which the game's columns fit the terminal's box, so that a
  // phone shows whole lines rather than a part of them; none while the terminal is folded away.
  function fitFontSize() {
    const style = getComputedStyle(terminalBox);
    const width = terminalBox.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    if (width <= 0) {
      return terminal.options.fontSize;
    }
    const measure = document.createElement("canvas").getContext("2d");
    measure.font = `100px ${terminal.options.fontFamily}`;
    const cellWidthPerFontPixel = measure.measureText("W").width / 100;
    return Math.max(6, Math.min(18, Math.floor((2 * width) / (kColumns * cellWidthPerFontPixel)) / 2));
  }

  // A board row as the game writes it: a space before each cell, a letter or the gap.
  const kBoardLine = /^( [a-z ])+$/;

  // The cells of the lines that form a board of their own count of rows and columns, with the
  // first letters of the alphabet and one gap, row by row; null for any other lines.
  function boardCells(lines) {
    const size = lines.length;
    if (size < 2 || !lines.every((line) => kBoardLine.test(line) && line.length === 2 * size)) {
      return null;
    }
    const cells = lines.flatMap((line) => [...line].filter((_, at) => at % 2 === 1));
    const letters = [...Array(size * size - 1)].map((_, at) => String.fromCharCode(97 + at)).join("");
    return [...cells].sort().join("") === ` ${letters}` ? cells : null;
  }

  // What the game wrote in one go (the start screen, a board, the success text and the pause's
  // prompt), as its lines and boards: {line} or {board: {size, cells}}.
  function readOutput(text) {
    const lines = text.split("\n").map((line) => line.replace(/\r$/, ""));
    const pieces = [];
    for (let at = 0; at < lines.length; ++at) {
      const size = lines[at].length / 2;
      const cells = Number.isInteger(size) ? boardCells(lines.slice(at, at + size)) : null;
      if (cells) {
        pieces.push({board: {size, cells}});
        at += size - 1;
      } else {
        pieces.push({line: lines[at]});
      }
    }
    return pieces;
  }

  const cellName = (cell) => (cell === " " ? "Leerstelle" : cell);

  // A board's cells in German words, row by row, the gap named.
  function boardInWords({size, cells}) {
    const rows = [...Array(size)].map((_, row) => {
      const words = cells.slice(size * row, size * row + size).map(cellName);
      return `Zeile ${row + 1}: ${words.join(", ")}.`;
    });
    return rows.join(" ");
  }

  // The game writes German without umlauts and ß, as a terminal without UTF-8 shows it; the page
  // says its words with them.
  const kUmlauts = Object.fromEntries(("Druecken Drücken Groesse Größe Kuerzeste Kürzeste kuerzesten kürzesten " +
      "Loesung Lösung Luecke Lücke aendern ändern duerfen dürfen koennen können laesst lässt liessen ließen " +
      "muessten müssten naechste nächste schliessen schließen ueber über ueberzaehliges überzähliges " +
      "ungueltige ungültige ungueltiger ungültiger waehlt wählt zulaesst zulässt").split(" ")
    .flatMap((word, at, words) => (at % 2 === 0 ? [[word, words[at + 1]]] : [])));
  const withUmlauts = (text) => text.replace(/[A-Za-z]+/g, (word) => kUmlauts[word] ?? word);

  // What a screen reader says for what the game wrote in one go: its lines, each board in words.
  function spokenOutput(pieces) {
    const spoken = [];
    for (const {board, line} of pieces) {
      if (board) {
        spoken.push(boardInWords(board));
      } else if (line.trim() !== "") {
        const text = withUmlauts(line.trim());
        spoken.push(/[.:!?]$/.test(text) ? text : `${text}.`);
      }
    }
    return spoken.join(" ");
  }

  // Says the text once, in the page's one live region; nothing when there is nothing to say.
  function announce(text) {
    if (text !== "") {
      announcement.textContent = text;
    }
  }

  const slidesInWords = (count) => `${count} ${count === 1 ? "Zug" : "Züge"}`;
  const slidesInDative = (count) => `${count} ${count === 1 ? "Zug" : "Zügen"}`;

  // A time on the clock as minutes and seconds (hours, minutes and seconds from an hour on).
  function clockText(ms) {
    const seconds = Math.floor(ms / 1000);
    const [hours, minutes] = [Math.floor(seconds / 3600), Math.floor(seconds / 60) % 60];
    const two = (count) => String(count).padStart(2, "0");
    return hours > 0 ? `${hours}:${two(minutes)}:${two(seconds % 60)}` : `${minutes}:${two(seconds % 60)}`;
  }

  // The game's clock: from the first slide to the win.
  function playedMs(game) {
    if (game.startedAt === null) {
      return 0;
    }
    return (game.solvedAt ?? performance.now()) - game.startedAt;
  }
  function showClock() {
    clockShown.textContent = `Zeit: ${clockText(currentGame ? playedMs(currentGame) : 0)}`;
  }
  setInterval(() => {
    if (currentGame?.startedAt !== null && currentGame?.solvedAt === null && keyboard) {
      showClock();
    }
  }, 250);

  // Follows what the game wrote: its first board is the goal, each one after it the board in play;
  // the count of slides is the count of boards since the start; the length of the shortest
  // solution and the success text come from their lines.
  function followGame(game, pieces) {
    for (const {board, line} of pieces) {
      if (board && !game.goal) {
        game.goal = board;
        drawGoal(board);
      } else if (board) {
        const before = game.board;
        game.board = board;
        game.slides = before ? game.slides + 1 : 0;
        if (game.slides === 1 && game.startedAt === null) {
          game.startedAt = performance.now();
        }
        if (before) {
          game.made += kSlideLetters[arrowForCell(before, board.cells.indexOf(" "))];
        }
        drawBoard(board, before, game.replaying !== null);
        if (!game.options?.hints) {
          showHintsReady();  // a board at a distance: the tables it waited for are there
        }
        if (game.replaying) {
          replayKept(game);
        }
        keepGame(game);
        movesText.textContent = `Züge: ${game.slides}`;
        if (hook.firstBoardAt === null) {
          hook.firstBoardAt = performance.now();
        }
      } else {
        const shortest = /^Kuerzeste Loesung: (\d+) Schritte? \(/.exec(line);
        const some = /^Eine Loesung in (\d+) Schritt(?:en)? \(/.exec(line);
        const success = /^Gratulation! Sie haben das Ziel in (\d+) Schritten erreicht\.$/.exec(line);
        const usage = /^verschiebepuzzle: (.+)$/.exec(line);
        if (usage && game.usageError === null) {
          game.usageError = usage[1];
        }
        if (shortest || some) {
          game.solution = {length: Number((shortest ?? some)[1]), shortest: Boolean(shortest)};
          showLengths(game);
        } else if (success) {
          game.solvedIn = Number(success[1]);
          showSolved(game);
        }
      }
    }
  }

  // With hints: the length of the solution the hints follow, from the game's line, and the slides
  // left on it, which the game tells after the start board and after every slide. On 5x5 the game
  // knows a good solution, not the shortest, and the page says so.
  function showLengths(game) {
    if (game.solution === null) {
      return;
    }
    showHintsReady();
    const toGo = game.slidesToGo === null ? "" : `, noch ${game.slidesToGo}`;
    const what = game.solution.shortest ? "Kürzeste Lösung" : "Eine Lösung";
    shortestText.textContent = `${what}: ${slidesInWords(game.solution.length)}${toGo}`;
    shortestText.hidden = false;
  }

  function drawGoal({size, cells}) {
    sizeSetting.value = String(size);
    levelAsSize();
    layout.style.setProperty("--n", size);
    goalBox.replaceChildren(...cells.map((cell) => {
      const span = document.createElement("span");
      span.textContent = cell;
      span.className = cell === " " ? "gap" : "";
      return span;
    }));
    goalBox.setAttribute("aria-label", `Ziel: ${boardInWords({size, cells})}`);
  }

  // The board's tiles, one button per cell in reading order, each named by its letter and place.
  // The tile that slid comes from its old place (no motion when the player asks for less); the
  // focus, on the tile that slid, follows it.
  function drawBoard({size, cells}, before, still = false) {
    if (boardBox.children.length !== cells.length) {
      layout.style.setProperty("--n", size);
      boardBox.replaceChildren(...cells.map((_, at) => {
        const tile = document.createElement("button");
        tile.type = "button";
        tile.dataset.cell = at;
        return tile;
      }));
    }
    const tiles = [...boardBox.children];
    cells.forEach((cell, at) => {
      const tile = tiles[at];
      tile.textContent = cell === " " ? "" : cell;
      tile.className = cell === " " ? "tile gap" : "tile";
      tile.setAttribute("aria-label", `${cellName(cell)}, Zeile ${Math.floor(at / size) + 1}, Spalte ${(at % size) + 1}`);
    });
    if (!before || before.size !== size) {
      return;
    }
    const from = cells.indexOf(" ");  // where the tile was: the gap now
    const to = before.cells.indexOf(" ");
    if (from === to) {
      return;
    }
    if (document.activeElement === tiles[from]) {
      tiles[to].focus({preventScroll: true});
    }
    if (!reducedMotion.matches && !still) {
      const rows = Math.floor(from / size) - Math.floor(to / size);
      const columns = (from % size) - (to % size);
      // 100% of a tile and the board's gap between two tiles (page.css).
      const offset = (count) => `calc(${count} * (100% + 4px))`;
      tiles[to].animate([{transform: `translate(${offset(columns)}, ${offset(rows)})`}, {transform: "none"}],
                        {duration: 110, easing: "ease-out"});
    }
  }

  // The key that slides the tile in the cell into the gap, or null: a tile not beside the gap,
  // the gap itself. The key names the way the tile moves: towards the gap.
  function arrowForCell(board, cell) {
    const {size, cells} = board;
    const blank = cells.indexOf(" ");
    const toGap = [Math.floor(blank / size) - Math.floor(cell / size), (blank % size) - (cell % size)];
    const arrows = {"-1,0": "up", "1,0": "down", "0,-1": "left", "0,1": "right"};
    return arrows[toGap.join()] ?? null;
  }

  // The last board the game showed, as the terminal holds it: the buffer line of its top row and
  // the board. Null when the game has written something else since (its end).
  function terminalBoard() {
    // The board is the last lines the game wrote, or, with hints, the lines above the length line
    // that comes after the start board.
    const buffer = terminal.buffer.active;
    let last = buffer.length - 1;
    for (let tries = 0; tries < 2; ++tries, --last) {
      while (last >= 0 && buffer.getLine(last).translateToString(true) === "") {
        --last;
      }
      const shown = boardEndingAt(last);
      if (shown) {
        return shown;
      }
    }
    return null;
  }

  function boardEndingAt(last) {
    const buffer = terminal.buffer.active;
    const width = buffer.getLine(Math.max(0, last))?.translateToString(true).length ?? 0;
    const size = Math.ceil(width / 2);
    const lines = [];
    for (let y = Math.max(0, last - size + 1); y <= last; ++y) {
      // The gap's trailing spaces may be trimmed.
      lines.push(buffer.getLine(y).translateToString(true).padEnd(2 * size));
    }
    const cells = boardCells(lines);
    return cells ? {top: last - size + 1, board: {size, cells}} : null;
  }

  // The key that slides the letter in the terminal's cell under the pointer into the gap, or null:
  // a letter not beside the gap, the gap itself, anything off the current board.
  function arrowForTerminalTap(clientX, clientY) {
    if (!terminal) {
      return null;
    }
    const shown = terminalBoard();
    const screenElement = terminalBox.querySelector(".xterm-screen");  // none before the terminal is open
    if (!shown || !screenElement) {
      return null;
    }
    const {size} = shown.board;
    // The screen's element is the terminal's rows and columns of equal cells.
    const screen = screenElement.getBoundingClientRect();
    const x = ((clientX - screen.left) / screen.width) * terminal.cols;
    const y = ((clientY - screen.top) / screen.height) * terminal.rows;
    const row = terminal.buffer.active.viewportY + Math.floor(y) - shown.top;
    // A cell's letter stands in the terminal's columns 1, 3, 5 ...; each reaches halfway to the next.
    const column = Math.floor((x - 0.5) / 2);
    if (y < 0 || row < 0 || row >= size || column < 0 || column >= size) {
      return null;
    }
    return arrowForCell(shown.board, row * size + column);
  }

  // A swipe's key: the way the finger went, along the longer of its two axes.
  function arrowForSwipe(dx, dy) {
    if (Math.abs(dx) > Math.abs(dy)) {
      return dx > 0 ? "right" : "left";
    }
    return dy > 0 ? "down" : "up";
  }

  // The page's own keys for the game go in as the terminal's input, as if typed there: the terminal
  // then shows the game's echo at once rather than in its next frame, as it does for its own keys.
  // Before the page has made its terminal they go to the game straight away.
  function send(bytes) {
    if (keyboard && terminal) {
      terminal.input(bytes);
    } else {
      toGame(bytes);
    }
  }

  // Every key for the game comes through here; with hints, the page counts the Tipps among them
  // (each h or H makes one slide of the solution) until the board is solved.
  function toGame(bytes) {
    if (!keyboard) {
      return;
    }
    const game = currentGame;
    if (game.options?.hints && game.solvedIn === null) {
      game.hintsTaken += [...bytes].filter((byte) => byte === "h" || byte === "H").length;
    }
    keyboard.push(utf8.encode(bytes));
  }

  // What a tap on the board's cell, or a swipe on the board, sends: after the success text, the
  // key that answers its prompt; otherwise the arrow that slides the tile, if any.
  function sendForBoard(arrowOf) {
    if (!currentGame?.board) {
      return;
    }
    if (currentGame.solvedIn !== null) {
      send(kAnyKey);
      return;
    }
    const arrow = arrowOf(currentGame.board);
    if (arrow) {
      send(kKeyBytes[arrow]);
    }
  }

  // Taps and clicks on a letter beside the gap and swipes (touch and pen) send the key that slides
  // it, on the board of tiles and on the terminal. A finger there never scrolls, zooms or goes back
  // a page (page.css: touch-action) and brings up no on-screen keyboard: no focus, no mouse events.
  function listenForTapsAndSwipes(area, onTap, onSwipe) {
    const kTapSlopPx = 10;  // moved at most this far: a tap
    const kSwipeMinPx = 30;  // moved at least this far: a swipe
    let start = null;
    area.addEventListener("pointerdown", (event) => {
      if (!event.isPrimary || event.button !== 0) {
        return;
      }
      start = {pointer: event.pointerId, x: event.clientX, y: event.clientY};
      if (event.pointerType !== "mouse") {
        event.preventDefault();
      }
    });
    area.addEventListener("pointercancel", () => {
      start = null;
    });
    area.addEventListener("pointerup", (event) => {
      if (start?.pointer !== event.pointerId) {
        return;
      }
      const {x, y} = start;
      const [dx, dy] = [event.clientX - x, event.clientY - y];
      start = null;
      const distance = Math.hypot(dx, dy);
      if (distance <= kTapSlopPx) {
        onTap(x, y);  // where the finger came down, however it slipped
      } else if (distance >= kSwipeMinPx && event.pointerType !== "mouse") {
        onSwipe(arrowForSwipe(dx, dy));
      }
    });
    // xterm.js would scroll its lines under a moving finger, a browser without touch-action the
    // page; here the finger is for the game.
    area.addEventListener("touchstart", (event) => event.stopPropagation(), {capture: true});
    area.addEventListener("touchmove", (event) => {
      event.stopPropagation();
      event.preventDefault();
    }, {capture: true, passive: false});
  }

  // The cell under the point by the board's rows and columns, not by the tile there: a tile still
  // on its way from its last slide stands partly in another cell.
  function tapOnBoard(x, y) {
    sendForBoard((board) => {
      const box = boardBox.getBoundingClientRect();
      const row = Math.floor(((y - box.top) / box.height) * board.size);
      const column = Math.floor(((x - box.left) / box.width) * board.size);
      const inside = row >= 0 && row < board.size && column >= 0 && column < board.size;
      return inside ? arrowForCell(board, row * board.size + column) : null;
    });
  }

  function tapOnTerminal(x, y) {
    const arrow = arrowForTerminalTap(x, y);
    if (arrow) {
      send(kKeyBytes[arrow]);
    }
  }

  // A tile activated by its keys (Enter, Space) or by a screen reader: the pointer's own clicks
  // came in as taps already (or as a drag that is none). A click on the board keeps the focus
  // where it is, as the on-screen keys do.
  let lastBoardPointerUp = -Infinity;
  boardBox.addEventListener("pointerup", (event) => {
    lastBoardPointerUp = event.timeStamp;
  });
  boardBox.addEventListener("mousedown", (event) => event.preventDefault());
  boardBox.addEventListener("click", (event) => {
    const tile = event.target.closest(".tile");
    if (!tile || (event.detail !== 0 && event.timeStamp - lastBoardPointerUp < 1000)) {
      return;
    }
    sendForBoard((board) => arrowForCell(board, Number(tile.dataset.cell)));
  });

  // Keys typed anywhere but in the terminal (which sends its own) go to the game as the terminal
  // would send them: the arrows, Esc, and characters; Enter and Space where they press no control.
  function bytesForKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) {
      return null;
    }
    const named = {ArrowUp: "up", ArrowDown: "down", ArrowLeft: "left", ArrowRight: "right", Escape: "esc"};
    if (event.target.closest?.("select") && event.key !== "Escape") {
      return null;  // the keys of a list choose in it
    }
    if (named[event.key]) {
      return kKeyBytes[named[event.key]];
    }
    if (event.key.length !== 1 && event.key !== "Enter") {
      return null;
    }
    if (event.target.closest?.("button, summary, input, a") && (event.key === "Enter" || event.key === " ")) {
      return null;
    }
    return event.key === "Enter" ? "\r" : event.key;
  }
  document.addEventListener("keydown", (event) => {
    if (!keyboard || terminalBox.contains(event.target) || confirmDialog.open) {
      return;
    }
    const bytes = bytesForKey(event);
    if (bytes !== null) {
      event.preventDefault();
      send(bytes);
    }
  });

  // The served site (the page with an app manifest, over http or https) keeps its files for
  // playing offline; the page opened from a file has nothing to register.
  function registerServiceWorker() {
    const served = location.protocol === "https:" || location.protocol === "http:";
    if (served && document.querySelector('link[rel="manifest"]') && navigator.serviceWorker) {
      navigator.serviceWorker.register("service-worker.js");
    }
  }

  // The page's own short help, for the device in hand: tap and swipe on a touch screen, the arrow
  // keys and Esc on a keyboard, both where there are both.
  const touch = matchMedia("(any-pointer: coarse)").matches || navigator.maxTouchPoints > 0;
  const keys = matchMedia("(any-pointer: fine)").matches || !touch;
  function showDeviceHelp() {
    const words = [];
    if (touch) {
      words.push("Tippen Sie auf einen Buchstaben neben der Leerstelle oder wischen Sie über das Feld, " +
                 "um ihn zu verschieben.");
    }
    if (keys) {
      words.push("Die Pfeiltasten verschieben einen Buchstaben in die Leerstelle, Esc beendet das Spiel.");
    }
    deviceHelp.textContent = words.join(" ");
  }

  // What the game took from its options, as it tells the page before its start screen: whether h
  // gives hints (then the Tipp button shows and the setting is on), the query that plays this game
  // again, and its number, also the clock's. The address becomes the query that plays this board,
  // so that it always names the game on screen; the link and "Nochmal" use it. A help, a version or
  // a usage error tells nothing: the page then offers neither.
  function showGame(game, {hints, replay, game: number}) {
    if (game !== currentGame) {
      return;
    }
    // A game the clock chose is named by its number: that query plays the same board again.
    game.options = {hints, replay: replay !== "" ? replay : `game=${number}`};
    hintButton.hidden = !hints;
    // The larger boards' tables take seconds to build on a first visit: meanwhile the page says so,
    // and Tipp waits; a 4x4 start at a distance waits for them too, for its board.
    if (game.solution === null && game.board === null && buildsTables(game.query)) {
      preparingText.textContent = hints ? "Tipps werden vorbereitet …" : "Das Spiel wird vorbereitet …";
      preparingText.hidden = false;
      hintButton.disabled = true;
    }
    showSettings();
    const address = new URL(window.location.href);
    address.search = `?${game.options.replay}`;
    history.replaceState(null, "", address.href);
    gameLink.querySelector("a").href = address.href;
    gameLink.hidden = false;
  }

  function showHintsReady() {
    if (!preparingText.hidden) {
      preparingText.hidden = true;
      hintButton.disabled = false;
    }
  }

  // The settings row shows the game on screen: its size, its level, and whether it gives hints.
  function showSettings() {
    if (currentGame?.goal) {
      sizeSetting.value = String(currentGame.goal.size);
    }
    if (currentGame?.options) {
      const {replay} = currentGame.options;
      hintsSetting.checked = currentGame.options.hints;
      sizeSetting.value = new URLSearchParams(replay).get("size") ?? String(currentGame.goal?.size ?? 3);
      showLevel(levelOf(Number(sizeSetting.value), distanceOf(replay)));
    }
    levelAsSize();
  }

  // The levels: each an exact length of the start board's shortest solution, by size; on 5x5, whose
  // boards the game starts at no distance, only Zufällig (no distance: the game's own boards).
  const kLevels = {3: {Leicht: 8, Mittel: 16, Schwer: 24}, 4: {Leicht: 20, Mittel: 35, Schwer: 50}};
  function distanceOf(query) {
    const value = new URLSearchParams(query).get("distance");
    return value === null ? null : Number(value);
  }
  // The level's name for the distance on the size: "" for none, null for a distance of no level.
  function levelOf(size, distance) {
    if (distance === null) {
      return "";
    }
    return Object.entries(kLevels[size] ?? {}).find(([, slides]) => slides === distance)?.[0] ?? null;
  }
  function levelKind(size, distance) {
    const level = levelOf(size, distance);
    return level === "" ? null : level ?? `Abstand:${distance}`;
  }
  // A distance from the address that is no level shows as itself, an option of its own.
  function showLevel(level) {
    levelSetting.querySelector("option.other")?.remove();
    if (level === null) {
      const distance = distanceOf(currentGame.options.replay);
      levelSetting.append(Object.assign(document.createElement("option"),
                                        {value: "other", className: "other", textContent: `Abstand ${distance}`}));
      levelSetting.value = "other";
    } else {
      levelSetting.value = level;
    }
  }
  // On 5x5 the level is Zufällig, and the control is disabled.
  function levelAsSize() {
    const largest = sizeSetting.value === "5";
    if (largest) {
      levelSetting.value = "";
    }
    levelSetting.disabled = largest;
  }

  // The options the game took, as a query's names and values; none after a usage error.
  function takenOptions() {
    return [...new URLSearchParams(currentGame?.options?.replay ?? "")];
  }

  // A new board: the options the game took, but for its number or position, so that the clock
  // chooses, with the size and hints of the settings row (which show those of the game on screen
  // until the player changes them; a position's size is its count of rows).
  function newGameQuery() {
    const options = takenOptions().filter(([name]) => !["game", "board", "size", "hints", "distance"].includes(name));
    if (sizeSetting.value !== "3") {
      options.unshift(["size", sizeSetting.value]);
    }
    const level = kLevels[sizeSetting.value]?.[levelSetting.value];
    const kept = levelSetting.value === "other" ? distanceOf(currentGame?.options?.replay ?? "") : null;
    if (level !== undefined || kept !== null) {
      options.push(["distance", String(level ?? kept)]);
    }
    if (hintsSetting.checked) {
      options.push(["hints", ""]);
    }
    return queryOf(options);
  }

  // Whether leaving the game on screen throws away something the player did: it runs, and it has
  // slides made and not yet solved.
  function gameInProgress() {
    return keyboard !== null && currentGame?.slides > 0 && currentGame.solvedIn === null;
  }

  // The page's own question, in a dialog of its own: true for the answer `yes`, false for
  // Weiterspielen, Esc or a close.
  function askFirst(question, yes) {
    element("confirm-text").textContent = question;
    element("confirm-yes").textContent = yes;
    confirmDialog.returnValue = "";
    confirmDialog.showModal();
    element("confirm-no").focus();
    return new Promise((resolve) => {
      confirmDialog.addEventListener("close", () => resolve(confirmDialog.returnValue === "yes"), {once: true});
    });
  }
  element("confirm-yes").addEventListener("click", () => confirmDialog.close("yes"));
  element("confirm-no").addEventListener("click", () => confirmDialog.close("no"));

  // Leaves the game on screen for the query's: at once while nothing would be lost, otherwise once
  // the player says so; the settings row goes back to the game on screen when the player says no.
  // A solved game's pause is answered first.
  async function changeGame(query, question, yes) {
    if (gameInProgress() && !(await askFirst(`${question} Das laufende Spiel (${slidesInWords(currentGame.slides)}) endet dann.`, yes))) {
      showSettings();
      return;
    }
    startAfterPause(query);
  }

  // Ends the game as Esc does, once the player says so when a game is in progress.
  async function quitGame() {
    if (gameInProgress() && !(await askFirst(`Das laufende Spiel (${slidesInWords(currentGame.slides)}) beenden?`, "Beenden"))) {
      return;
    }
    send(kKeyBytes.esc);
  }

  // The link to the game on screen, to the system's share sheet where there is one, otherwise to
  // the clipboard; the page stays where it is either way.
  async function shareLink(url) {
    if (navigator.share) {
      try {
        await navigator.share({title: document.title, url});
        return;
      } catch (error) {
        if (error.name === "AbortError") {
          return;  // the player closed the share sheet
        }
      }
    }
    try {
      await navigator.clipboard.writeText(url);
      announce("Der Link zu diesem Spiel ist kopiert.");
    } catch {
      announce(`Der Link zu diesem Spiel: ${url}`);
    }
  }

  // The game on screen with hints on or off.
  function queryWithHints(hints) {
    const options = takenOptions().filter(([name]) => name !== "hints");
    return queryOf(hints ? [...options, ["hints", ""]] : options);
  }


  function startGame(query, kept = null) {
    terminal?.reset();
    unwritten = [];
    hook.exitStatus = null;
    const game = {goal: null, board: null, slides: 0, solvedIn: null, options: null, solution: null, slidesToGo: null,
                  startedAt: null, solvedAt: null, hintsTaken: 0, result: "", made: "", replaying: kept, query,
                  usageError: null};
    if (!kept) {
      forgetGame();
    }
    currentGame = game;
    for (const [box, children] of [[boardBox, []], [goalBox, []]]) {
      box.replaceChildren(...children);
    }
    boardBox.classList.remove("done");
    movesText.textContent = "Züge: 0";
    showClock();
    resultText.textContent = "";
    nextQuery = null;
    showDeviceHelp();
    shortestText.hidden = true;
    preparingText.hidden = true;
    endText.textContent = "";
    advice.hidden = true;
    announcement.textContent = "";
    againButton.hidden = true;
    quitButton.hidden = false;
    quitButton.disabled = false;
    hintButton.hidden = true;
    gameLink.hidden = true;
    for (const button of keyButtons) {
      button.disabled = false;
    }
    const gameKeyboard = new KeyQueue();
    const writer = new OutputWriter(game);
    keyboard = gameKeyboard;
    // The tables, where the game needs them, known or on their way: it waits for them itself.
    const tables = buildsTables(query) ? tableStore.prepare(query) : {};
    gameModule.then((wasmBinary) => {
      if (game !== currentGame) {
        return;  // another game started while the module was being unpacked
      }
      createVerschiebepuzzle({
        wasmBinary,
        arguments: gameArguments(query),
        keyboard: gameKeyboard,
        writeOutput: (stream, bytes) => writer.put(bytes),
        onGame: (options) => showGame(game, options),
        keptTables: tables,
        keepTables: (name, bytes) => tableStore.keep(name, bytes),
        tableSetComing: (name, waitMs) => tableStore.arrival(name, waitMs),
        tableSetRefused: (name) => tableStore.refused(name),
        onSlidesToGo: (slides) => {
          game.slidesToGo = slides;
          showLengths(game);
        },
        onExit: (status) => {
          writer.flush();
          if (game === currentGame) {
            endGame(game, status);
          }
        },
      });
    }, (error) => {
      endText.textContent = `Dieser Browser kann das Spiel nicht laden: ${error.message}`;
    });
    // The focus on the board of tiles on a wide screen, where the page sends the keys it gets; not
    // on a phone, where a focused control can bring up the on-screen keyboard.
    if (wideScreen.matches) {
      boardBox.focus({preventScroll: true});
    }
  }

  // The game in progress, kept for this tab: its query, every slide in the order made (as the
  // arrows that make them: u, d, l, r), the Tipps among them and the time on its clock. It is
  // played back into a fresh game, as keys, when the page comes back; the game draws every board.
  const kGameKey = "verschiebepuzzle-laufendes-spiel";
  const kSlideLetters = {up: "u", down: "d", left: "l", right: "r"};
  const kLetterSlides = Object.fromEntries(Object.entries(kSlideLetters).map(([arrow, letter]) => [letter, arrow]));
  function keepGame(game) {
    if (game === currentGame && game.options && game.slides > 0 && game.solvedIn === null && !game.replaying) {
      storage.write("sessionStorage", kGameKey, {query: game.options.replay, made: game.made,
                                                 hintsTaken: game.hintsTaken, ms: playedMs(game)});
    }
  }
  function forgetGame() {
    storage.write("sessionStorage", kGameKey, null);
  }
  for (const type of ["visibilitychange", "pagehide"]) {
    window.addEventListener(type, () => {
      if ((type === "pagehide" || document.visibilityState === "hidden") && currentGame && keyboard) {
        keepGame(currentGame);  // the time up to now
      }
    });
  }

  // Plays the kept game's slides into the fresh one once its start board is there; once the game
  // has made them all, its clock and count of Tipps go on from where they were.
  function replayKept(game) {
    const {made} = game.replaying;
    if (game.slides === 0) {
      keyboard?.push(utf8.encode([...made].map((letter) => kKeyBytes[kLetterSlides[letter]]).join("")));
    }
    if (game.made.length >= made.length) {
      game.startedAt = performance.now() - game.replaying.ms;
      game.hintsTaken = game.replaying.hintsTaken;
      game.replaying = null;
      showClock();
      announce(`Das Spiel geht weiter, nach ${slidesInDative(game.slides)}. ${boardInWords(game.board)}`);
    }
  }

  // The bests, kept in the browser: for each kind of game (its size; a game helped by Tipp apart)
  // the fewest slides and the shortest time, in whole seconds as the clock shows them. Where the
  // browser keeps nothing (storage refused, or full), the game plays on all the same.
  const kRecordsKey = "verschiebepuzzle-bestleistungen";
  const storage = {
    read(area, key) {
      try {
        return JSON.parse(window[area].getItem(key)) ?? null;
      } catch {
        return null;
      }
    },
    write(area, key, value) {
      try {
        if (value === null) {
          window[area].removeItem(key);
        } else {
          window[area].setItem(key, JSON.stringify(value));
        }
        return true;
      } catch {
        return false;
      }
    },
  };
  let recordsKept = true;

  // A kind's key: the size, the level (a distance of no level as "Abstand:N"), "Tipps" when helped.
  const kindOf = (game) => [game.goal.size, levelKind(game.goal.size, distanceOf(game.options?.replay ?? "")),
                            game.hintsTaken > 0 ? "Tipps" : null].filter((part) => part !== null).join(" ");
  function kindInWords(kind) {
    const [size, ...rest] = kind.split(" ");
    const level = rest.find((part) => part !== "Tipps");
    const levelWords = level === undefined ? "" : level.startsWith("Abstand:") ? `, Abstand ${level.slice(8)}`
                                                                                 : ` ${level}`;
    return `${size}×${size}${levelWords}${rest.includes("Tipps") ? " mit Tipps" : ""}`;
  }

  // The solved game against the best of its kind; the better figures kept. Returns the words for it.
  function keepRecord(game) {
    const records = storage.read("localStorage", kRecordsKey) ?? {};
    const kind = kindOf(game);
    const seconds = Math.floor(playedMs(game) / 1000);
    const best = records[kind];
    const fewer = !best || game.solvedIn < best.slides;
    const faster = !best || seconds < best.seconds;
    records[kind] = {slides: fewer ? game.solvedIn : best.slides, seconds: faster ? seconds : best.seconds};
    recordsKept = storage.write("localStorage", kRecordsKey, records);
    showRecords(records);
    const which = kindInWords(kind);
    if (!best) {
      return `Erste Bestleistung auf ${which}.`;
    }
    if (fewer || faster) {
      const what = fewer && faster ? "Züge und Zeit" : fewer ? "Züge" : "Zeit";
      return `Neue Bestleistung auf ${which}: ${what}.`;
    }
    return `Bestleistung auf ${which}: ${slidesInWords(best.slides)}, ${clockText(best.seconds * 1000)}.`;
  }

  function showRecords(records = storage.read("localStorage", kRecordsKey) ?? {}) {
    const kinds = Object.keys(records).sort();
    const lines = kinds.map((kind) => `${kindInWords(kind)}: ${slidesInWords(records[kind].slides)}, ${clockText(records[kind].seconds * 1000)}.`);
    if (!recordsKept) {
      lines.push("Dieser Browser behält keine Bestleistungen; das Spiel geht trotzdem.");
    }
    element("records-text").textContent = lines.length > 0 ? lines.join(" ") : "Noch keine Bestleistungen.";
    element("clear-records").disabled = kinds.length === 0;
  }

  element("clear-records").addEventListener("click", async () => {
    if (await askFirst("Alle Bestleistungen löschen?", "Löschen")) {
      recordsKept = storage.write("localStorage", kRecordsKey, null);
      showRecords({});
    }
  });

  // What ends the game's pause after the win, in the words of the device in hand.
  function pauseWords() {
    if (touch && keys) {
      return "Ein Tippen oder Klick auf das Feld oder eine Taste beendet das Spiel.";
    }
    return touch ? "Ein Tippen auf das Feld beendet das Spiel." : "Ein Klick auf das Feld oder eine Taste beendet das Spiel.";
  }

  // Solved: the result at once, the clock stopped, the arrows with nothing more to slide, and the
  // offer of the next game, whose buttons answer the game's pause themselves; the tiles celebrate
  // (not for a player who asks for less motion).
  function showSolved(game) {
    game.solvedAt = performance.now();
    forgetGame();
    showClock();
    for (const button of keyButtons) {
      button.disabled = true;
    }
    boardBox.classList.add("done");
    const details = [];
    if (game.solution) {
      const what = game.solution.shortest ? "Kürzeste Lösung" : "Die Lösung der Tipps";
      details.push(`${what}: ${slidesInWords(game.solution.length)}.`);
    }
    if (game.options?.hints) {
      details.push(game.hintsTaken === 0 ? "Ohne Tipps." : `Davon Tipps: ${Math.min(game.hintsTaken, game.solvedIn)}.`);
    }
    if (game.solvedIn > 0) {
      details.push(keepRecord(game));  // not a start on the goal
    }
    game.solvedText = `Gelöst in ${slidesInDative(game.solvedIn)}, Zeit ${clockText(playedMs(game))}.`;
    game.result = [game.solvedText, ...details].join(" ");
    endText.textContent = game.solvedText;
    resultText.textContent = details.join(" ");
    deviceHelp.textContent = pauseWords();
    quitButton.hidden = true;
    againButton.hidden = game.options === null;
    if (!reducedMotion.matches) {
      [...boardBox.children].forEach((tile, at) => {
        tile.animate([{transform: "none"}, {transform: "translateY(-12%) scale(1.06)"}, {transform: "none"}],
                     {duration: 360, delay: 40 * at, easing: "ease-in-out"});
      });
    }
  }

  // The next game, once the game on screen has ended: a button offered at the win answers the
  // game's pause, and the game's end starts it.
  let nextQuery = null;
  function startAfterPause(query) {
    if (keyboard && currentGame.solvedIn !== null) {
      nextQuery = query;
      send(kAnyKey);
    } else {
      startGame(query);
    }
  }

  // What was wrong with the address, in the page's words beside the game's: the name and value
  // the game's usage error quotes (an option as --name, or a value), as the game shows them (each
  // control or format character as ?, a NUL as U+FFFD, as the page hands it over).
  function wrongInAddress(game) {
    const reason = withUmlauts(game.usageError ?? "ein Fehler");
    const shown = (text) => text.replaceAll("\0", "\uFFFD").replace(/[\p{Cc}\p{Cf}]/gu, "?");
    const quoted = [...reason.matchAll(/'([^']*)'/g)].map(([, text]) => text);
    const entries = [...new URLSearchParams(game.query)].map(([name, value]) => [shown(name), shown(value)]);
    const named = entries.find(([name, value]) => quoted.some((text) => (text.startsWith("--")
      ? text.startsWith(`--${name}`) : value !== "" && text === value)));
    const what = named ? `„${named[1] === "" ? named[0] : `${named[0]}=${named[1]}`}“` : "eine Angabe";
    return `In der Adresse ist ${what} falsch: ${reason}.`;
  }

  // The end in the page's own words, with the offer of a new board and of the same one again. A
  // usage error (the game's status 64) comes from the address: the page says which names it knows,
  // and a new game starts without the address's options. Without a board (a help, a version, a
  // usage error), the terminal opens to show the game's text.
  function endGame(game, status) {
    keyboard = null;
    preparingText.hidden = true;
    forgetGame();
    hook.exitStatus = status;
    for (const button of keyButtons) {
      button.disabled = true;
    }
    if (status === 64) {
      endText.textContent = `Beendet: ${wrongInAddress(game)}`;
      advice.hidden = false;
    } else {
      endText.textContent = game.solvedIn !== null ? game.solvedText : "Beendet.";
    }
    if (nextQuery !== null) {
      startGame(nextQuery);
      return;
    }
    showDeviceHelp();
    if (!game.board && !transcript.open) {
      openedByPage = true;
      transcript.open = true;
    }
    announce([endText.textContent, resultText.textContent].join(" ").trim());
    quitButton.hidden = true;
    againButton.hidden = game.options === null;
    newGameButton.focus();
  }

  for (const button of keyButtons) {
    // The focus stays where it is: in the terminal for the keyboard, away from it on a touch
    // screen, where the terminal's focus would bring up the on-screen keyboard.
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => send(kKeyBytes[button.dataset.key]));
  }
  quitButton.addEventListener("mousedown", (event) => event.preventDefault());
  quitButton.addEventListener("click", quitGame);
  newGameButton.addEventListener("click", () => changeGame(newGameQuery(), "Ein neues Spiel beginnen?", "Neues Spiel"));
  againButton.addEventListener("click", () => startAfterPause(currentGame.options.replay));
  hintsSetting.addEventListener("change", () => changeGame(queryWithHints(hintsSetting.checked),
    hintsSetting.checked ? "Dieses Spiel mit Tipps neu beginnen?" : "Dieses Spiel ohne Tipps neu beginnen?",
    "Neu beginnen"));
  sizeSetting.addEventListener("change", () => {
    if (levelSetting.value === "other") {
      levelSetting.value = "";  // a distance of no level may be out of the new size's reach
    }
    levelAsSize();
    changeGame(newGameQuery(), `Ein neues Spiel auf ${sizeSetting.value}×${sizeSetting.value} beginnen?`, "Neues Spiel");
  });
  levelSetting.addEventListener("change", () => changeGame(newGameQuery(),
    `Ein neues Spiel „${levelSetting.selectedOptions[0].textContent}“ beginnen?`, "Neues Spiel"));
  gameLink.querySelector("a").addEventListener("click", (event) => {
    event.preventDefault();
    shareLink(event.currentTarget.href);
  });
  const fitTerminal = () => {
    if (terminal) {
      terminal.options.fontSize = fitFontSize();
    }
  };
  window.addEventListener("resize", fitTerminal);
  // Opened by the player, the game's text comes into view below the board; opened by the page
  // (a help, a usage error), the page stays where it is, with its title and Neues Spiel.
  let openedByPage = false;
  transcript.addEventListener("toggle", () => {
    const byPlayer = transcript.open && !openedByPage;
    openedByPage = false;
    openTerminal().then(() => {
      fitTerminal();
      terminal.refresh(0, terminal.rows - 1);
      if (byPlayer) {
        terminalBox.scrollIntoView({block: "nearest"});
      }
    }, () => {});  // no terminal: the board of tiles plays on
  });

  // Folded at every size: the board is the page; one click opens the game's text below it. The
  // terminal and its screen (some 18 ms more) are made only when the game first waits for a key,
  // once the page is idle, not while the game works on its first board or its hints; or when the
  // text is opened before.
  let terminalOpened = null;
  function openTerminal() {
    terminalOpened ??= makeTerminal().then(() => {
      fitTerminal();
      terminal.open(terminalBox);
    });
    return terminalOpened;
  }
  let terminalOpening = false;
  function openTerminalWhenIdle() {
    if (terminalOpening) {
      return;
    }
    terminalOpening = true;
    const open = () => openTerminal().catch(() => {});  // no terminal: the board of tiles plays on
    if (window.requestIdleCallback) {
      requestIdleCallback(open);
    } else {
      setTimeout(open, 100);
    }
  }
  listenForTapsAndSwipes(terminalBox, tapOnTerminal, (arrow) => send(kKeyBytes[arrow]));
  listenForTapsAndSwipes(boardBox, tapOnBoard, (arrow) => sendForBoard(() => arrow));
  showDeviceHelp();
  showRecords();
  registerServiceWorker();
  // A game in progress when the page was left (a reload, a tab the phone dropped) comes back for
  // the same address; any other address starts its own game.
  const kept = storage.read("sessionStorage", kGameKey);
  const address = window.location.search.replace(/^\?/, "");
  startGame(window.location.search, kept?.query === address && kept.made !== "" ? kept : null);
})();
