// Measures the web page in headless Chromium and in headless Firefox: from opening the page to the
// first board of tiles (also with hints on 3x3) and to the complete start screen in the terminal
// (which the page makes once it is idle, folded away), from a key's event to its board in the
// terminal, from a tap on a tile to its board in the tiles (the game's echo) and on to the frame
// that paints it, from opening a 4x4 game with hints to its length line, from
// opening a 4x4 game at a distance to its first board, and the size of what the page loads, gzipped.
//
//   node bench/web_bench.mjs [build/web/verschiebepuzzle.html]   (CHROMIUM and FIREFOX name the browsers)
//
// Times are taken inside the page, on its own clock: the start from the navigation's start, a key
// from its keydown event up to the moment the terminal has taken in the game's last line, a tap
// from its pointerup event's time (the page acts on it; the browser may hand the event over a
// frame later) and from the page's listener up to the tiles' change, and from there to the next
// animation frame.
import {readFileSync} from "node:fs";
import {gunzipSync, gzipSync} from "node:zlib";

import {kEngines, launchBrowser, pageUrl} from "../web/tests/browser.mjs";

const kPage = process.argv[2] ?? "build/web/verschiebepuzzle.html";
const kOpenings = 21;
const kSlides = 300;
const kTaps = 100;
const kHintOpenings = 5;
// BENCH_HINTS_ONLY=1 measures the hints' tables alone, BENCH_HINT_SIZES=4 only on 4x4;
// BENCH_DISTANCES_ONLY=1 the starts at a distance alone.
const kHintsOnly = process.env.BENCH_HINTS_ONLY === "1";
const kDistancesOnly = process.env.BENCH_DISTANCES_ONLY === "1";
const kDistanceGames = 10;
const kDistances = [0, 10, 20, 30, 40, 45, 50, 52, 54, 56, 58, 60];
const kHintSizes = (process.env.BENCH_HINT_SIZES ?? "4,5").split(",").map(Number);
const kPhone = {width: 390, height: 844, isMobile: true, hasTouch: true};
// A desktop's screen, the terminal opened under the board (folded, its lines wait for a frame).
const kDesktop = {width: 1280, height: 800};

// Installed before the page's script: notes when the terminal holds the whole start screen, and
// how long after each keydown the next board has arrived.
function instrument() {
  const kStartScreenEnd = 15;  // the cursor's line once the empty line under the start board is out
  const marks = {startScreen: null, echoes: [], tapEchoes: [], handledEchoes: [], paints: []};
  window.benchMarks = marks;
  let keyAt = null;
  document.addEventListener("keydown", (event) => {
    keyAt = event.timeStamp;
  }, true);
  let tapAt = null;
  let handledAt = null;
  document.addEventListener("pointerup", (event) => {
    tapAt = event.timeStamp;
    handledAt = performance.now();
  }, true);
  document.addEventListener("DOMContentLoaded", () => {
    new MutationObserver(() => {
      if (tapAt === null) {
        return;
      }
      const echo = performance.now();
      marks.tapEchoes.push(echo - tapAt);
      marks.handledEchoes.push(echo - handledAt);
      tapAt = null;
      requestAnimationFrame(() => marks.paints.push(performance.now() - echo));
    }).observe(document.getElementById("board"), {childList: true, subtree: true, characterData: true});
  });
  // Every board goes out in one write: the first write after a key is its echo.
  const watch = (terminal) => {
    const buffer = () => terminal.buffer.active;
    terminal.onWriteParsed(() => {
      if (marks.startScreen === null) {
        if (buffer().baseY + buffer().cursorY >= kStartScreenEnd) {
          marks.startScreen = performance.now();
        }
      } else if (keyAt !== null) {
        marks.echoes.push(performance.now() - keyAt);
        keyAt = null;
      }
    });
  };
  // The page's hook, and on it the terminal once the page has made it.
  let hook;
  Object.defineProperty(window, "verschiebepuzzle", {
    configurable: true,
    get: () => hook,
    set: (value) => {
      hook = value;
      let terminal = value.terminal;
      Object.defineProperty(value, "terminal", {
        configurable: true,
        enumerable: true,
        get: () => terminal,
        set: (made) => {
          terminal = made;
          watch(made);
        },
      });
      if (terminal) {
        watch(terminal);
      }
    },
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

async function openPage(browser, viewport = null, query = "") {
  const page = await browser.newPage();
  if (viewport) {
    await page.setViewport(viewport);
  }
  await page.evaluateOnNewDocument(instrument);
  await page.goto(`${pageUrl(kPage)}${query}`);
  await page.waitForFunction(() => window.benchMarks.startScreen !== null && window.verschiebepuzzle.firstBoardAt !== null,
                             {timeout: 10000});
  return page;
}

// The classic game's start, and the first board of the 3x3 game with hints (its table is built
// after the start board).
async function measureStart(browser) {
  const times = {startScreen: [], firstBoard: [], firstBoardWithHints: []};
  for (let i = 0; i < kOpenings; ++i) {
    for (const query of ["", "?hints"]) {
      const page = await openPage(browser, null, query);
      const {startScreen, firstBoard} = await page.evaluate(() => ({
        startScreen: window.benchMarks.startScreen, firstBoard: window.verschiebepuzzle.firstBoardAt,
      }));
      if (query === "") {
        times.startScreen.push(startScreen);
        times.firstBoard.push(firstBoard);
      } else {
        times.firstBoardWithHints.push(firstBoard);
      }
      await page.close();
    }
  }
  return times;
}

// Taps on the tile beside the gap, on a phone's screen, back and forth between two cells.
async function measureTaps(browser) {
  const page = await openPage(browser, kPhone);
  for (let i = 0; i < kTaps; ++i) {
    const point = await page.evaluate(() => {
      const tiles = [...document.querySelectorAll("#board .tile")];
      const size = Math.round(Math.sqrt(tiles.length));
      const blank = tiles.findIndex((tile) => tile.textContent === "");
      const cell = blank >= size ? blank - size : blank + size;  // above the gap, or below it in the top row
      const box = document.getElementById("board").getBoundingClientRect();
      return {x: box.left + ((cell % size) + 0.5) * box.width / size,
              y: box.top + (Math.floor(cell / size) + 0.5) * box.height / size};
    });
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForFunction((count) => window.benchMarks.paints.length >= count, {timeout: 5000}, i + 1);
  }
  const {tapEchoes, handledEchoes, paints} = await page.evaluate(() => window.benchMarks);
  await page.close();
  return {tapEchoes, handledEchoes, paints};
}

// Slides one letter back and forth: every key is a slide that is made, so every key has an echo.
async function measureEcho(browser) {
  const page = await openPage(browser, kDesktop);
  await page.click("#transcript summary");
  // The start board's rows are the terminal's lines 11 to 13; its cells sit at columns 1, 3 and 5.
  const blankRow = await page.evaluate(() => {
    const buffer = window.verschiebepuzzle.terminal.buffer.active;
    return [11, 12, 13].findIndex((y) => [1, 3, 5].some((x) => buffer.getLine(y).getCell(x).getChars() === " "));
  });
  const pair = blankRow < 2 ? ["ArrowUp", "ArrowDown"] : ["ArrowDown", "ArrowUp"];
  for (let i = 0; i < kSlides; ++i) {
    await page.keyboard.press(pair[i % 2]);
    await page.waitForFunction((count) => window.benchMarks.echoes.length >= count, {timeout: 5000}, i + 1);
  }
  const echoes = await page.evaluate(() => window.benchMarks.echoes);
  await page.close();
  return echoes;
}

// With hints on 4x4 and 5x5 the game first builds its tables, letting the page run now and then:
// from opening the page to its line with the solution's length; from the first board of tiles to
// that line, the longest wait of a timer that asks to run every 5 ms, the longest gap between two
// frames (requestAnimationFrame), and the longest wait of a tap (on the goal, which slides
// nothing) from its event's time to the page's listener.
function watchHints() {
  const marks = {lengthAt: null, longestGap: 0, longestFrameGap: 0, tapWaits: []};
  window.hintMarks = marks;
  const building = () => window.verschiebepuzzle?.firstBoardAt != null && marks.lengthAt === null;
  let last = performance.now();
  const timer = setInterval(() => {
    const now = performance.now();
    const firstBoardAt = window.verschiebepuzzle?.firstBoardAt;
    if (firstBoardAt != null && last >= firstBoardAt) {
      marks.longestGap = Math.max(marks.longestGap, now - last);
    }
    last = now;
    if (document.getElementById("shortest")?.hidden === false) {
      marks.lengthAt = now;
      clearInterval(timer);
    }
  }, 5);
  let lastFrame = null;
  const frame = (now) => {
    if (building()) {
      if (lastFrame !== null) {
        marks.longestFrameGap = Math.max(marks.longestFrameGap, now - lastFrame);
      }
      lastFrame = now;
    }
    if (marks.lengthAt === null) {
      requestAnimationFrame(frame);
    }
  };
  requestAnimationFrame(frame);
  document.addEventListener("pointerdown", (event) => {
    if (building()) {
      marks.tapWaits.push(performance.now() - event.timeStamp);
    }
  }, true);
}

// Taps on the goal every 100 ms until the length line is there.
async function tapMeanwhile(page) {
  for (;;) {
    const state = await page.evaluate(() => {
      const box = document.getElementById("goal").getBoundingClientRect();
      return {done: window.hintMarks.lengthAt !== null, ready: window.verschiebepuzzle?.firstBoardAt != null,
              x: box.left + box.width / 2, y: box.top + box.height / 2};
    });
    if (state.done) {
      return;
    }
    if (state.ready && state.x > 0) {
      await page.mouse.click(state.x, state.y);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The sets of tables that a game of each size keeps, as the page names them (page_start.js).
const kTableSetsOfSize = {4: ["4x4", "4x4rest"], 5: ["4x4", "4x4rest", "5x5"]};

// In the page: whether its storage holds every one of these sets.
function allStored(names) {
  return new Promise((resolve) => {
    const request = indexedDB.open("verschiebepuzzle");
    request.onerror = () => resolve(false);
    request.onsuccess = () => {
      const store = request.result.transaction("tables").objectStore("tables");
      Promise.all(names.map((name) => new Promise((counted) => {
        const count = store.count(name);
        count.onsuccess = () => counted(count.result === 1);
        count.onerror = () => counted(false);
      }))).then((stored) => resolve(stored.every(Boolean)));
    };
  });
}

// Each first visit in a browser context of its own, whose storage holds no tables yet; the second
// visit in the same context reads the tables the first kept.
async function measureHints(browser, size) {
  const times = {length: [], longestGap: [], longestFrameGap: [], longestTapWait: [], keptLength: []};
  const openToLengthLine = async (context) => {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(watchHints);
    await page.goto(`${pageUrl(kPage)}?size=${size}&game=4711&hints`);
    await tapMeanwhile(page);
    const marks = await page.evaluate(() => window.hintMarks);
    // The page stores the tables it built in the background: the next visit finds them once stored.
    await page.waitForFunction(allStored, {timeout: 60000, polling: 50}, kTableSetsOfSize[size]);
    await page.close();
    return marks;
  };
  for (let i = 0; i < kHintOpenings; ++i) {
    const context = await browser.createBrowserContext();
    const {lengthAt, longestGap, longestFrameGap, tapWaits} = await openToLengthLine(context);
    times.length.push(lengthAt);
    times.longestGap.push(longestGap);
    times.longestFrameGap.push(longestFrameGap);
    times.longestTapWait.push(Math.max(0, ...tapWaits));
    times.keptLength.push((await openToLengthLine(context)).lengthAt);
    await context.close();
  }
  return times;
}

// Starts on 4x4 at a distance, with the tables kept: for each distance the games 1 to
// kDistanceGames, from opening the page to its first board of tiles, less the median of the same
// at distance 0, whose start reads the tables too and searches nothing.
async function measureDistances(browser) {
  const context = await browser.createBrowserContext();
  const open = async (query) => {
    const page = await context.newPage();
    await page.goto(`${pageUrl(kPage)}${query}`);
    await page.waitForFunction(() => window.verschiebepuzzle?.firstBoardAt != null, {timeout: 60000, polling: 20});
    const at = await page.evaluate(() => window.verschiebepuzzle.firstBoardAt);
    await page.close();
    return at;
  };
  const page = await context.newPage();  // builds the tables and keeps them, in the background
  await page.goto(`${pageUrl(kPage)}?size=4&distance=0&game=1`);
  await page.waitForFunction(allStored, {timeout: 60000, polling: 50}, kTableSetsOfSize[4]);
  await page.close();
  const times = new Map(kDistances.map((distance) => [distance, []]));
  for (const distance of kDistances) {
    for (let game = 1; game <= kDistanceGames; ++game) {
      times.get(distance).push(await open(`?size=4&distance=${distance}&game=${game}`));
    }
  }
  await context.close();
  const base = median(times.get(0));
  return {base, times: new Map([...times].map(([distance, values]) => [distance, values.map((value) => value - base)]))};
}

// The page's parts: the game's module, gzipped in Base64 in a data block of its own; the game's
// script beside it; the page's own, which hooks the page up for tests, and the part of it that
// begins before the rest (page_start.js); the rest is xterm.js (as text, run when needed).
function sizes() {
  const html = readFileSync(kPage, "utf8");
  const packed = html.match(/<script type="application\/gzip" id="game-module">([A-Za-z0-9+/=]+)<\/script>/)[1];
  const wasm = gunzipSync(Buffer.from(packed, "base64"));
  const scripts = [...html.matchAll(/<script(?: type="(?:module|text\/plain)")?(?: id="[\w-]+")?>([\s\S]*?)<\/script>/g)]
      .map((match) => match[1]);
  const game = scripts.find((script) => script.includes("var createVerschiebepuzzle"));
  const own = scripts.filter((script) => script.includes("window.verschiebepuzzle =") ||
                                        script.includes("var pageStart =")).join("");
  const xterm = scripts.filter((script) => !script.includes("var createVerschiebepuzzle") &&
                                          !script.includes("window.verschiebepuzzle =") &&
                                          !script.includes("var pageStart =")).join("");
  const gzipped = (data) => gzipSync(data, {level: 9}).length;
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  return {
    "page as loaded": `${kib(html.length)}, gzipped ${kib(gzipped(html))}`,
    "WebAssembly module": `${kib(wasm.length)}, gzipped ${kib(gzipped(wasm))}`,
    "module as packed in the page (gzip, Base64)": `${kib(packed.length)}, gzipped ${kib(gzipped(packed))}`,
    "xterm.js": `gzipped ${kib(gzipped(xterm))}`,
    "game's script": `gzipped ${kib(gzipped(game))}`,
    "page's own script": `gzipped ${kib(gzipped(own))}`,
  };
}

const ms = (value) => `${value.toFixed(2)} ms`;
for (const engine of kEngines) {
  const {browser, close} = await launchBrowser(engine);
  try {
    console.log(`${engine} ${(await browser.version()).replace(/^\D*/, "")}`);
    const spread = (values) => `median ${ms(median(values))}, 95th percentile ${ms(percentile(values, 0.95))}, ` +
        `slowest ${ms(Math.max(...values))}`;
    if (kDistancesOnly) {
      const {base, times} = await measureDistances(browser);
      console.log(`  4x4 start at a distance, tables kept, ${kDistanceGames} games each, beyond distance 0's` +
                  ` ${ms(base)} to the first board:`);
      for (const [distance, values] of times) {
        console.log(`    ${distance}: ${spread(values)}`);
      }
      continue;
    }
    if (!kHintsOnly) {
      const start = await measureStart(browser);
      const echoes = await measureEcho(browser);
      const {tapEchoes, handledEchoes, paints} = await measureTaps(browser);
      for (const [what, times] of [["first board of tiles", start.firstBoard],
                                   ["first board of tiles with hints (?hints, 3x3)", start.firstBoardWithHints],
                                   ["complete start screen in the terminal, made once the page is idle", start.startScreen]]) {
        console.log(`  Open to ${what} (median of ${kOpenings}): ${ms(median(times))}` +
                    ` (fastest ${ms(Math.min(...times))}, slowest ${ms(Math.max(...times))})`);
      }
      console.log(`  Key to echo (${kSlides} slides): ${spread(echoes)}`);
      console.log(`  Tap on a tile to its echo in the tiles (${kTaps} taps): ${spread(tapEchoes)}`);
      console.log(`    of which from the page's pointerup listener on: ${spread(handledEchoes)}`);
      console.log(`  Echo in the tiles to the next frame (${kTaps} taps): ${spread(paints)}`);
    }
    const range = (values) => `median ${ms(median(values))} (fastest ${ms(Math.min(...values))}, ` +
        `slowest ${ms(Math.max(...values))})`;
    for (const size of kHintSizes) {
      const hints = await measureHints(browser, size);
      console.log(`  Open to the ${size}x${size} length line (?size=${size}&game=4711&hints, ${kHintOpenings} first visits): ` +
                  range(hints.length));
      console.log(`    meanwhile, longest wait of a 5 ms timer: ${range(hints.longestGap)}`);
      console.log(`    longest gap between frames: ${range(hints.longestFrameGap)}`);
      console.log(`    longest wait of a tap: ${range(hints.longestTapWait)}`);
      console.log(`    the same, second visit, with the tables kept: ${range(hints.keptLength)}`);
    }
  } finally {
    await close();
  }
}
for (const [what, size] of Object.entries(sizes())) {
  console.log(`${what}: ${size}`);
}
