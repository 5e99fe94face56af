// Boards of 4x4 and 5x5 on the page, in headless Chromium or Firefox: a numbered game's board, a
// position from the address (and a wrong one's usage error), taps and swipes on the larger boards,
// and hints that the game works out while the page goes on answering keys.
//
//   node --test web/tests/sizes_test.mjs   (VERSCHIEBEPUZZLE_PAGE names the page, browser.mjs the browser)
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {pageUrl, setViewport, terminalLines, useBrowser} from "./browser.mjs";
import {eventually, kPhone, waitForExit} from "./game.mjs";

const kPage = process.env.VERSCHIEBEPUZZLE_PAGE ?? "build/web/verschiebepuzzle.html";
const kStartCaption = "Dies ist der Anfang:";

const browser = useBrowser();

// Installed before the page's script: for every key and pointer event, how long after its
// creation the page's first listener ran, and whether the page showed the solution's length by
// then. That stays short only while the game's work lets the page run.
function watchResponsiveness() {
  const delays = [];
  window.eventDelays = delays;
  for (const type of ["keydown", "pointerup"]) {
    document.addEventListener(type, (event) => {
      const lengthShown = document.getElementById("shortest")?.hidden === false;
      delays.push({type, ms: performance.now() - event.timeStamp, lengthShown});
    }, true);
  }
}

// Each visit in a browser context of its own, with storage of its own (so that no test finds the
// tables another kept), unless it is a later visit in the same one.
async function open(query, viewport = kPhone, context = null, beforeThePage = null) {
  context ??= await browser().createBrowserContext();
  const page = await context.newPage();
  await setViewport(page, viewport);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(watchResponsiveness);
  if (beforeThePage) {
    await page.evaluateOnNewDocument(beforeThePage);
  }
  await page.goto(pageUrl(kPage) + query);
  return {page, context, errors, lines: () => terminalLines(page)};
}

// The lines of the last board on the screen, of `size` rows, once there are `count` boards since
// the start board (the start board is the first).
async function boardAfter(game, size, count = 1) {
  return eventually(`board ${count} of the game`, async () => {
    const lines = await game.lines();
    const at = lines.indexOf(kStartCaption);
    if (at < 0) {
      return null;
    }
    const boards = [];
    for (let y = at + 1; y + size <= lines.length; ++y) {
      const rows = lines.slice(y, y + size);
      if (rows.every((row) => row.length === 2 * size && /^( [a-z ])+$/.test(row) && row.trim() !== "")) {
        boards.push(rows);
        y += size - 1;
      }
    }
    return boards.length >= count ? boards[count - 1] : null;
  }, 10000);
}

// The board of tiles as rows of letters, the gap a space.
function tileRows(page) {
  return page.evaluate(() => {
    const tiles = [...document.querySelectorAll("#board .tile")].map((tile) => tile.textContent || " ");
    const size = Math.round(Math.sqrt(tiles.length));
    return [...Array(size)].map((_, row) => tiles.slice(row * size, row * size + size).map((cell) => ` ${cell}`).join(""));
  });
}

// The middle of the tile in the cell, on the screen.
function cellCentre(page, cell) {
  return page.evaluate((at) => {
    const box = document.querySelectorAll("#board .tile")[at].getBoundingClientRect();
    return {x: box.left + box.width / 2, y: box.top + box.height / 2};
  }, cell);
}

async function swipe(page, {x, y}, [dx, dy]) {
  await page.touchscreen.touchStart(x, y);
  await page.touchscreen.touchMove(x + dx / 2, y + dy / 2);
  await page.touchscreen.touchMove(x + dx, y + dy);
  await page.touchscreen.touchEnd();
}

// Rows of a board, as the game writes them, from rows of letters and "_" for the gap.
const rowsOf = (...rows) => rows.map((row) => [...row].map((cell) => ` ${cell === "_" ? " " : cell}`).join(""));

describe("larger boards and positions", () => {
  // The 4x4 board of game 4711 is the same on every platform (the game's own tests pin it); a
  // position plays as given. Then a tap on a tile beside the gap and a swipe on another each slide
  // it once, towards the gap (cells in reading order from 0).
  const kStarts = [
    {query: "?size=4&game=4711", caption: "Spiel Nummer 4711, Groesse 4", start: rowsOf("ibnc", "ljfk", "_gad", "hemo"),
     tap: {cell: 4, after: rowsOf("ibnc", "_jfk", "lgad", "hemo")},
     swipe: {cell: 5, move: [-60, 0], after: rowsOf("ibnc", "j_fk", "lgad", "hemo")}},
    {query: "?board=deb/gaf/hc_", caption: "Stellung deb/gaf/hc_", start: rowsOf("deb", "gaf", "hc_"),
     tap: {cell: 7, after: rowsOf("deb", "gaf", "h_c")},
     swipe: {cell: 4, move: [0, 60], after: rowsOf("deb", "g_f", "hac")}},
    {query: "?board=abcde/fghij/klmno/pqrst/uv_wx", caption: "Stellung abcde/fghij/klmno/pqrst/uv_wx",
     start: rowsOf("abcde", "fghij", "klmno", "pqrst", "uv_wx"),
     tap: {cell: 23, after: rowsOf("abcde", "fghij", "klmno", "pqrst", "uvw_x")},
     swipe: {cell: 24, move: [-60, 0], after: rowsOf("abcde", "fghij", "klmno", "pqrst", "uvwx_")}},
  ];
  for (const {query, caption, start, tap, swipe: swiped} of kStarts) {
    test(`${query}: its start board in the terminal and in tiles, then a tap and a swipe`, async () => {
      const size = start.length;
      const game = await open(query);
      assert.deepEqual(await boardAfter(game, size), start);
      const lines = await game.lines();
      assert.equal(lines[lines.indexOf(kStartCaption) - 2], caption);
      assert.deepEqual(await tileRows(game.page), start);

      const tapped = await cellCentre(game.page, tap.cell);
      await game.page.touchscreen.tap(tapped.x, tapped.y);
      assert.deepEqual(await boardAfter(game, size, 2), tap.after, "after the tap");
      await swipe(game.page, await cellCentre(game.page, swiped.cell), swiped.move);
      assert.deepEqual(await boardAfter(game, size, 3), swiped.after, "after the swipe");
      assert.deepEqual(await tileRows(game.page), swiped.after);
      assert.deepEqual(game.errors, []);
      await game.page.close();
    });
  }

  // Neues Spiel after a position: a board the clock chooses, of the position's size, with hints
  // as before.
  test("?board= of 5x5 with hints, then Neues Spiel: a new 5x5 board", async () => {
    const game = await open("?board=abcde/fghij/klmno/pqrst/uv_wx&hints");
    await boardAfter(game, 5);
    await game.page.keyboard.press("Escape");
    assert.equal(await waitForExit(game.page), 0);
    await game.page.click("#new-game");
    await eventually("the new game's address", async () =>
      /^\?game=\d+&size=5&hints$/.test(await game.page.evaluate(() => window.location.search)));
    const lines = await eventually("the new start board", async () => {
      const now = await game.lines();
      return now.includes(kStartCaption) ? now : null;
    });
    assert.match(lines[lines.indexOf(kStartCaption) - 2], /^Spiel Nummer \d+, Groesse 5$/);
    await game.page.close();
  });

  // A position that one swap of two letters makes from the goal is out of reach of slides (the
  // parity of the permutation, Johnson and Story 1879): the game's usage error, the page's advice.
  test("?board= with a position out of reach: the usage error and the page's advice", async () => {
    const game = await open("?board=edb/gaf/hc_");
    assert.equal(await waitForExit(game.page), 64);
    const lines = await eventually("the usage error", async () => {
      const now = await game.lines();
      return now.length >= 2 ? now : null;
    });
    assert.match(lines.join(""), /^verschiebepuzzle: Stellung 'edb\/gaf\/hc_' unerreichbar/);
    assert.equal(await game.page.$eval("#advice", (advice) => !advice.hidden), true);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
});

describe("hints on larger boards, worked out while the page answers", () => {
  // The tables for 4x4 take seconds to build in WebAssembly. Meanwhile the page handles keys and
  // taps at once (Shift and a tap on the gap, which send the game nothing); an arrow key
  // typed then is played once they are built, after the length line; then h slides a tile of a
  // shortest solution.
  test("?size=4&game=4711&hints: the page answers during the build, then the length, then h", async () => {
    const game = await open("?size=4&game=4711&hints");
    const start = await boardAfter(game, 4);
    assert.deepEqual(start, rowsOf("ibnc", "ljfk", "_gad", "hemo"));
    const lengthShown = () => game.page.$eval("#shortest", (line) => !line.hidden);
    assert.equal(await lengthShown(), false, "the tables are still being built");
    const preparing = () => game.page.evaluate(() => ({
      said: !document.getElementById("preparing").hidden,
      tippDisabled: document.querySelector('#keys [data-key="hint"]').disabled,
    }));
    assert.deepEqual(await preparing(), {said: true, tippDisabled: true});
    await game.page.keyboard.press("ArrowDown");
    const gap = await cellCentre(game.page, 8);
    while (!(await lengthShown())) {
      await game.page.keyboard.press("Shift");
      await game.page.touchscreen.tap(gap.x, gap.y);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const delays = await game.page.evaluate(() => window.eventDelays);
    const meanwhile = delays.filter(({lengthShown: shown}) => !shown);
    assert.ok(meanwhile.filter(({type}) => type === "pointerup").length >= 3, JSON.stringify(delays));
    // The goal is 100 ms (bench/web_bench.mjs measures it); twice that on a loaded machine.
    const slowest = Math.max(...meanwhile.map(({ms}) => ms));
    assert.ok(slowest < 200, `an event waited ${slowest.toFixed(0)} ms for the page: ${JSON.stringify(meanwhile)}`);
    const lengthText = await game.page.$eval("#shortest", (line) => line.textContent);
    const [, length] = /^Kürzeste Lösung: (\d+)/.exec(lengthText);
    assert.deepEqual(await preparing(), {said: false, tippDisabled: false});

    const lines = await game.lines();
    const lengthAt = lines.findIndex((line) => line.startsWith("Kuerzeste Loesung: "));
    assert.equal(lines[lengthAt], `Kuerzeste Loesung: ${length} Schritte (Taste h: der naechste davon)`);
    const afterKey = rowsOf("ibnc", "_jfk", "lgad", "hemo");  // l slid down into the gap
    assert.deepEqual(lines.slice(lengthAt + 2, lengthAt + 6), afterKey,
                     "the key typed during the build, played after the length line");

    await game.page.keyboard.press("h");
    const hinted = await boardAfter(game, 4, 3);
    const moved = hinted.join("").split("").filter((cell, at) => cell !== afterKey.join("")[at]).length;
    assert.equal(moved, 2, "h slides one tile");
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test("Esc while the tables are built ends the game at once", async () => {
    const game = await open("?size=4&game=4711&hints");
    await boardAfter(game, 4);
    const pressedAt = Date.now();
    await game.page.keyboard.press("Escape");
    assert.equal(await waitForExit(game.page), 0);
    const tookMs = Date.now() - pressedAt;
    assert.ok(tookMs < 1000, `ended ${tookMs} ms after Esc`);
    assert.equal(await game.page.$eval("#end-text", (text) => text.textContent), "Beendet.");
    assert.equal((await game.lines()).some((line) => line.startsWith("Kuerzeste Loesung")), false);
    await game.page.close();
  });

  // On 5x5 the hints follow a good solution, not a shortest one, and the page says so.
  test("?size=5&game=4711&hints: the page names a solution's length, not the shortest", async () => {
    const game = await open("?size=5&game=4711&hints");
    const lengthText = await eventually("the length line", () => game.page.$eval("#shortest",
      (line) => (line.hidden ? null : line.textContent)), 60000);
    const lines = await game.lines();
    const [, length] = /^Eine Loesung in (\d+) Schritten \(Taste h: der naechste davon\)$/
      .exec(lines.find((line) => line.startsWith("Eine Loesung in ")));
    assert.equal(lengthText, `Eine Lösung: ${length} Züge, noch ${length}`);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
});

// The tables built on a first visit are kept in the browser's storage: a later visit has its hints
// at once; a stored set that does not check out is built again, in the page's workers, and
// replaces the damaged one.
describe("hints' tables kept in the browser", () => {
  const countWorkers = () => {
    const PageWorker = window.Worker;
    window.workersStarted = 0;
    window.Worker = class extends PageWorker {
      constructor(...settings) {
        super(...settings);
        ++window.workersStarted;
      }
    };
  };
  const storedSet = (page, name = "4x4") => page.evaluate((setName) => new Promise((resolve, reject) => {
    const request = indexedDB.open("verschiebepuzzle");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const get = request.result.transaction("tables").objectStore("tables").get(setName);
      get.onsuccess = async () => {
        const set = get.result ? new Uint8Array(await get.result.arrayBuffer()) : null;
        resolve(set ? [...set.subarray(0, 64), set[set.length >> 1], set.length] : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), name);
  const damageStoredSet = (page) => page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open("verschiebepuzzle");
    request.onsuccess = () => {
      const store = request.result.transaction("tables", "readwrite").objectStore("tables");
      const get = store.get("4x4");
      get.onsuccess = async () => {
        const damaged = new Uint8Array(await get.result.arrayBuffer());
        damaged[damaged.length >> 1] ^= 1;
        const again = request.result.transaction("tables", "readwrite").objectStore("tables");
        again.put(new Blob([damaged]), "4x4").onsuccess = () => resolve();
      };
    };
    request.onerror = () => reject(request.error);
  }));
  const lengthLineIn = async (game) => {
    const openedAt = Date.now();
    const text = await eventually("the length line", () => game.page.$eval("#shortest",
      (line) => (line.hidden ? null : line.textContent)), 60000);
    assert.match(text, /^Kürzeste Lösung: 48\b/);
    return Date.now() - openedAt;
  };

  test("a second visit reads the tables; a damaged stored set is built again", async () => {
    const first = await open("?size=4&game=4711&hints");
    const built = await lengthLineIn(first);
    const stored = await eventually("the stored tables", () => storedSet(first.page), 10000);
    await first.page.close();

    const second = await open("?size=4&game=4711&hints", kPhone, first.context);
    const read = await lengthLineIn(second);
    assert.ok(read < built / 3, `the second visit took ${read} ms to its length line, the first ${built} ms`);
    await damageStoredSet(second.page);
    await second.page.close();

    const third = await open("?size=4&game=4711&hints", kPhone, first.context, countWorkers);
    await lengthLineIn(third);
    assert.equal(await third.page.evaluate(() => window.workersStarted), 2);
    assert.deepEqual(await eventually("the set stored again", async () => {
      const again = await storedSet(third.page);
      return JSON.stringify(again) === JSON.stringify(stored) ? again : null;
    }, 10000), stored);
    assert.deepEqual([...first.errors, ...second.errors, ...third.errors], []);
    await third.page.close();
    await first.context.close();
  });

  // On a first visit the page's workers build the sets while the game starts; where the page
  // cannot start a worker, the game builds them itself. Either way the same tables.
  test("the sets built in workers are the ones the game builds where there are none", async () => {
    const noWorkers = () => {
      window.Worker = undefined;
    };
    const sets = async (game) => Promise.all(["4x4", "4x4rest"].map((name) =>
      eventually(`the stored set ${name}`, () => storedSet(game.page, name), 10000)));
    const inWorkers = await open("?size=4&game=4711&hints", kPhone, null, countWorkers);
    await lengthLineIn(inWorkers);
    assert.equal(await inWorkers.page.evaluate(() => window.workersStarted), 2);
    const fromWorkers = await sets(inWorkers);
    const byTheGame = await open("?size=4&game=4711&hints", kPhone, null, noWorkers);
    await lengthLineIn(byTheGame);
    assert.deepEqual(await sets(byTheGame), fromWorkers);
    assert.deepEqual([...inWorkers.errors, ...byTheGame.errors], []);
    await inWorkers.context.close();
    await byTheGame.context.close();
  });
});
