// Measures the web page in headless Chromium and in headless Firefox: from opening the page to the
// complete start screen, from a key's event to its board in the terminal, and the size of what
// the page loads, gzipped.
//
//   node bench/web_bench.mjs [build/web/verschiebepuzzle.html]   (CHROMIUM and FIREFOX name the browsers)
//
// Times are taken inside the page, on its own clock: the start from the navigation's start, a key
// from its keydown event, each up to the moment the terminal has taken in the game's last line.
import {readFileSync} from "node:fs";
import {gzipSync} from "node:zlib";

import {kEngines, launchBrowser, pageUrl} from "../web/tests/browser.mjs";

const kPage = process.argv[2] ?? "build/web/verschiebepuzzle.html";
const kOpenings = 21;
const kSlides = 300;

// Installed before the page's script: notes when the terminal holds the whole start screen, and
// how long after each keydown the next board has arrived.
function instrument() {
  const kStartScreenEnd = 15;  // the cursor's line once the empty line under the start board is out
  const marks = {startScreen: null, echoes: []};
  window.benchMarks = marks;
  let keyAt = null;
  document.addEventListener("keydown", (event) => {
    keyAt = event.timeStamp;
  }, true);
  let hook;
  Object.defineProperty(window, "verschiebepuzzle", {
    configurable: true,
    get: () => hook,
    set: (value) => {
      hook = value;
      const buffer = () => value.terminal.buffer.active;
      // Every board goes out in one write: the first write after a key is its echo.
      value.terminal.onWriteParsed(() => {
        if (marks.startScreen === null) {
          if (buffer().baseY + buffer().cursorY >= kStartScreenEnd) {
            marks.startScreen = performance.now();
          }
        } else if (keyAt !== null) {
          marks.echoes.push(performance.now() - keyAt);
          keyAt = null;
        }
      });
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

async function openPage(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.goto(pageUrl(kPage));
  await page.waitForFunction(() => window.benchMarks.startScreen !== null, {timeout: 10000});
  return page;
}

async function measureStart(browser) {
  const times = [];
  for (let i = 0; i < kOpenings; ++i) {
    const page = await openPage(browser);
    times.push(await page.evaluate(() => window.benchMarks.startScreen));
    await page.close();
  }
  return times;
}

// Slides one letter back and forth: every key is a slide that is made, so every key has an echo.
async function measureEcho(browser) {
  const page = await openPage(browser);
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

// The page's scripts told apart by what they hold: the game's carries the module, the page's own
// hooks the page up for tests, the rest is xterm.js.
function sizes() {
  const html = readFileSync(kPage, "utf8");
  const wasmBase64 = html.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/)[1];
  const wasm = Buffer.from(wasmBase64, "base64");
  const scripts = [...html.matchAll(/<script[^>]*>([\s\S]*?)<\/script>/g)].map((match) => match[1]);
  const game = scripts.find((script) => script.includes(wasmBase64));
  const own = scripts.find((script) => script.includes("window.verschiebepuzzle ="));
  const xterm = scripts.filter((script) => script !== game && script !== own).join("");
  const gzipped = (data) => gzipSync(data, {level: 9}).length;
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  return {
    "page as loaded": `${kib(html.length)}, gzipped ${kib(gzipped(html))}`,
    "WebAssembly module": `${kib(wasm.length)}, gzipped ${kib(gzipped(wasm))}`,
    "xterm.js": `gzipped ${kib(gzipped(xterm))}`,
    "game's script with the module inlined": `gzipped ${kib(gzipped(game))}`,
    "game's script without the module": `gzipped ${kib(gzipped(game.replace(wasmBase64, "")))}`,
    "page's own script": `gzipped ${kib(gzipped(own))}`,
  };
}

const ms = (value) => `${value.toFixed(2)} ms`;
for (const engine of kEngines) {
  const {browser, close} = await launchBrowser(engine);
  try {
    const start = await measureStart(browser);
    const echoes = await measureEcho(browser);
    console.log(`${engine} ${(await browser.version()).replace(/^\D*/, "")}`);
    console.log(`  Open to complete start screen (median of ${kOpenings}): ${ms(median(start))}` +
                ` (fastest ${ms(Math.min(...start))}, slowest ${ms(Math.max(...start))})`);
    console.log(`  Key to echo (${kSlides} slides): median ${ms(median(echoes))}, 95th percentile ` +
                `${ms(percentile(echoes, 0.95))}, slowest ${ms(Math.max(...echoes))}`);
  } finally {
    await close();
  }
}
for (const [what, size] of Object.entries(sizes())) {
  console.log(`${what}: ${size}`);
}
