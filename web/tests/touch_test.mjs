// Plays the page's terminal with a finger and a mouse: taps and clicks on the board's cells in the
// terminal, swipes over it, on a phone-sized page that could scroll, and never does. The board of
// tiles has its own taps and swipes (tiles_test.mjs).
//
//   node --test web/tests/touch_test.mjs   (VERSCHIEBEPUZZLE_PAGE names the page, browser.mjs the browser)
import assert from "node:assert/strict";
import {test} from "node:test";

import {pageUrl, setViewport, useBrowser} from "./browser.mjs";
import {
  eventually, expectNoMoreBoards, expectSlide, kArrows, kDesktop, kPhone, openGame, openTranscript, parseBoard, picture, slide, waitInPage,
} from "./game.mjs";

const kPage = process.env.VERSCHIEBEPUZZLE_PAGE ?? "build/web/verschiebepuzzle.html";
// Shorter than the page, so that a swipe that scrolled would show.
const kShortPhone = {...kPhone, height: 420};
const kGoalLine = 6;  // the goal picture's top row in the terminal

const browser = useBrowser();

// The point in the page at the middle of the terminal's cell, by buffer line and column.
function pointAt(page, line, column) {
  return page.evaluate((line, column) => {
    const terminal = window.verschiebepuzzle.terminal;
    const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
    const row = line - terminal.buffer.active.viewportY;
    return {
      x: screen.left + ((column + 0.5) * screen.width) / terminal.cols,
      y: screen.top + ((row + 0.5) * screen.height) / terminal.rows,
    };
  }, line, column);
}

// The buffer line of the current board's top row: the last three lines the game wrote.
async function boardTop(game) {
  return (await game.lines()).length - 3;
}

// A cell of the current board, by its row and column, or beside the gap.
function cellAt(row, column) {
  return async (game) => ({line: (await boardTop(game)) + row, column: 2 * column + 1});
}
function besideGap(rowStep, columnStep) {
  return (game) => {
    const blank = game.board.indexOf(" ");
    return cellAt(Math.floor(blank / 3) + rowStep, (blank % 3) + columnStep)(game);
  };
}

// Swipes need not start on the board: anywhere over the terminal; here a little above the board,
// so that a swipe down stays on the screen with the terminal at its bottom.
const kMiddle = async (game) => ({line: (await boardTop(game)) - 2, column: 31});

// The opened transcript fits its font to its width in a later task (its toggle event): on a loaded
// machine the terminal is wide before it has its final height, and a page measured then would seem
// to scroll by a pixel on the first tap. So: the terminal's box and the page's height the same over
// two measurements 100 ms apart.
async function waitForSteadyLayout(page) {
  const layout = () => page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const {width, height} = document.querySelector(".xterm-screen").getBoundingClientRect();
      resolve(`${width}x${height} in ${document.documentElement.scrollHeight}`);
    }));
  }));
  for (let before = await layout(); ;) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    const now = await layout();
    if (now === before) return;
    before = now;
  }
}

function tap(page, {x, y}) {
  return page.touchscreen.tap(x, y);
}
async function drag(page, {x, y}, dx, dy) {
  await page.touchscreen.touchStart(x, y);
  await page.touchscreen.touchMove(x + dx / 2, y + dy / 2);
  await page.touchscreen.touchMove(x + dx, y + dy);
  await page.touchscreen.touchEnd();
}

// In this order from the start board g c d / h b f / e _ a: first what slides nothing, while the
// goal and the title are still on the screen, then each slide leaves the gap where the next needs it.
const kCases = [
  {what: "tap on the goal's h beside its gap", at: () => ({line: kGoalLine + 2, column: 3}), arrow: null},
  {what: "tap on the title", at: () => ({line: 0, column: 3}), arrow: null},
  {what: "tap right of the board", at: async (game) => ({line: (await boardTop(game)) + 1, column: 8}), arrow: null},
  {what: "tap on a letter two cells from the gap", at: cellAt(0, 1), arrow: null},
  {what: "tap on the gap", at: besideGap(0, 0), arrow: null},
  {what: "tap on the letter above the gap", at: besideGap(-1, 0), arrow: "ArrowDown"},
  {what: "tap on the letter below the gap", at: besideGap(1, 0), arrow: "ArrowUp"},
  {what: "tap on the letter left of the gap", at: besideGap(0, -1), arrow: "ArrowRight"},
  {what: "tap on the letter right of the gap", at: besideGap(0, 1), arrow: "ArrowLeft"},
  {what: "tap that slips 6 px down on the letter left of the gap", at: besideGap(0, -1), arrow: "ArrowRight",
   act: (page, point) => drag(page, point, 0, 6)},
  {what: "click on the letter right of the gap", at: besideGap(0, 1), arrow: "ArrowLeft",
   act: (page, {x, y}) => page.mouse.click(x, y)},
  {what: "swipe down", at: kMiddle, arrow: "ArrowDown", act: (page, point) => drag(page, point, 0, 60)},
  {what: "swipe up", at: kMiddle, arrow: "ArrowUp", act: (page, point) => drag(page, point, 0, -60)},
  {what: "swipe right", at: kMiddle, arrow: "ArrowRight", act: (page, point) => drag(page, point, 60, 0)},
  {what: "swipe left", at: kMiddle, arrow: "ArrowLeft", act: (page, point) => drag(page, point, -60, 0)},
];

test("taps and clicks slide the letter beside the gap, swipes slide once, nothing scrolls", async () => {
  const game = await openGame(browser(), pageUrl(kPage), kShortPhone);
  // Folded on a phone: one tap opens it.
  assert.equal(await game.page.$eval("#transcript", (details) => details.open), false);
  await game.page.tap("#transcript summary");
  await waitInPage(game.page, "the terminal open", () => document.querySelector(".xterm-screen")?.getBoundingClientRect().width > 300);
  await waitForSteadyLayout(game.page);
  await game.page.$eval("#terminal", (box) => box.scrollIntoView({block: "end"}));
  const scrollable = await game.page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight);
  assert.ok(scrollable, "the page is taller than the screen");
  const scroll = () => game.page.evaluate(() => {
    const buffer = window.verschiebepuzzle.terminal.buffer.active;
    return {page: [window.scrollX, window.scrollY], terminalAtBottom: buffer.viewportY === buffer.baseY};
  });
  const still = await scroll();
  for (const {what, at, arrow, act = tap} of kCases) {
    await expectSlide(game, async () => {
      const {line, column} = await at(game);
      await act(game.page, await pointAt(game.page, line, column));
    }, arrow, what);
    assert.deepEqual(await scroll(), still, `${what}: nothing scrolled`);
  }
  await expectNoMoreBoards(game);
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

test("with hints, a click on the start board in the terminal slides, though the length line is under it", async () => {
  const page = await browser().newPage();
  await setViewport(page, kDesktop);
  await page.goto(`${pageUrl(kPage)}?game=1&hints`);
  await openTranscript(page);
  const lines = () => page.evaluate(() => {
    const buffer = window.verschiebepuzzle.terminal.buffer.active;
    return [...Array(buffer.length).keys()].map((y) => buffer.getLine(y).translateToString(true));
  });
  const lengthLine = await eventually("the length line", async () => {
    const at = (await lines()).findIndex((line) => line.startsWith("Kuerzeste Loesung: "));
    return at >= 0 ? at : null;
  });
  const screen = await lines();
  let boardEnd = lengthLine - 1;
  while (screen[boardEnd] === "") {
    --boardEnd;
  }
  const boardTop = boardEnd - 2;
  const start = parseBoard(screen.slice(boardTop, boardEnd + 1).map((line) => line.padEnd(6)));
  const arrow = kArrows.find((key) => slide(start, key));
  // The letter that the arrow slides: beside the gap, on the side the arrow comes from.
  const moved = [...start].findIndex((cell, at) => slide(start, arrow)[at] === " ");
  const {x, y} = await pointAt(page, boardTop + Math.floor(moved / 3), 2 * (moved % 3) + 1);
  await page.mouse.click(x, y);
  await eventually("the board after the click", async () => {
    const now = await lines();
    const last = now.findLastIndex((line) => line !== "");
    return now.slice(last - 2, last + 1).map((line) => line.padEnd(6)).join() === picture(slide(start, arrow)).join() || null;
  });
  await page.close();
});
