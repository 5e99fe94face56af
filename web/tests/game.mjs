// What the browser tests share: a game opened at a known second, the board predicted for a key,
// and one action checked against the board the game writes for it.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";

import {setViewport, terminalLines} from "./browser.mjs";

// Seeds whose boards the game's own tests know: 1 scrambles to g c d / h b f / e _ a, and 1288's
// scramble ends on the goal again.
export const kSeed = 1;
export const kSeedLeavingGoal = 1288;
export const kGoal = "abcdefgh ";

// The start screen of seed 1 that the game's own tests compare with: its lines up to the start
// board (kStartScreen), the board's three lines, an empty line.
const kSeedScreen = readFileSync(new URL("../../tests/start_screen_seed_1.txt", import.meta.url), "utf8")
  .split("\n");
export const kStartScreen = kSeedScreen.slice(0, -5);
export const kSeedBoard = parseBoard(kSeedScreen.slice(-5, -2));

export const kPausePrompt = "Druecken Sie eine beliebige Taste . . . ";

export const kPhone = {width: 360, height: 740, isMobile: true, hasTouch: true};
export const kPortrait = {width: 390, height: 844, isMobile: true, hasTouch: true};
export const kLandscape = {width: 844, height: 390, isMobile: true, hasTouch: true};
export const kDesktop = {width: 1024, height: 768};

export function picture(board) {
  return [0, 3, 6].map((row) => [...board.slice(row, row + 3)].map((cell) => ` ${cell}`).join(""));
}

// The board that the three lines of a picture show.
export function parseBoard(lines) {
  return lines.map((line) => [1, 3, 5].map((at) => line[at]).join("")).join("");
}

// Where the blank goes for each cursor key: the key names the way the letter moves, so the blank
// takes the place of the letter on the other side.
const kBlankStep = {ArrowUp: [1, 0], ArrowDown: [-1, 0], ArrowLeft: [0, 1], ArrowRight: [0, -1]};
export const kArrows = Object.keys(kBlankStep);

// The board after the key's slide, or null when the slide would leave the board.
export function slide(board, arrow) {
  const blank = board.indexOf(" ");
  const [rowStep, columnStep] = kBlankStep[arrow];
  const row = Math.floor(blank / 3) + rowStep;
  const column = (blank % 3) + columnStep;
  if (row < 0 || row > 2 || column < 0 || column > 2) {
    return null;
  }
  const cells = [...board];
  [cells[blank], cells[row * 3 + column]] = [cells[row * 3 + column], cells[blank]];
  return cells.join("");
}

// The shortest run of cursor keys from the board to the goal, breadth first over the positions.
export function solve(board) {
  const cameFrom = new Map([[board, null]]);
  const queue = [board];
  for (let at = 0; at < queue.length; ++at) {
    const current = queue[at];
    if (current === kGoal) {
      const keys = [];
      for (let step = cameFrom.get(current); step; step = cameFrom.get(step.board)) {
        keys.unshift(step.arrow);
      }
      return keys;
    }
    for (const arrow of kArrows) {
      const next = slide(current, arrow);
      if (next !== null && !cameFrom.has(next)) {
        cameFrom.set(next, {board: current, arrow});
        queue.push(next);
      }
    }
  }
  throw new Error(`no way from ${board} to the goal`);
}

export async function eventually(what, condition, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

// Waits until the condition, run in the page, holds. Not page.waitForFunction: puppeteer makes its
// poller in the page with Function(), which the page's policy refuses; Firefox 140 ESR applies that
// policy to what WebDriver BiDi runs there (Firefox 153 and Chromium do not), while a plain
// evaluate passes in every engine.
export function waitInPage(page, what, condition, timeoutMs = 30000) {
  return eventually(what, () => page.evaluate(condition), timeoutMs);
}

export function exitStatus(page) {
  return page.evaluate(() => window.verschiebepuzzle.exitStatus);
}

export async function waitForExit(page) {
  await waitInPage(page, "the game's end", () => window.verschiebepuzzle.exitStatus !== null, 5000);
  return exitStatus(page);
}

// Opens the page at the url with the clock set to the start of the second `seed`, whose start
// board the caller knows, and waits for it on the screen. Every load of the page, reloads too,
// starts in that second and records the policy's violations in window.policyViolations; the
// game it returns keeps the page's requests and errors. With `idle` false the page never hears
// that it is idle, and the game is returned as soon as the page is loaded.
export async function openGame(browser, url, viewport = kDesktop, seed = kSeed, board = kSeedBoard, {idle = true} = {}) {
  const page = await browser.newPage();
  await setViewport(page, viewport);
  const requests = [];
  const errors = [];
  page.on("request", (request) => requests.push(request.url()));
  page.on("pageerror", (error) => errors.push(error.message));
  await page.evaluateOnNewDocument((seconds, idle) => {
    const shift = Date.now() - seconds * 1000;
    const realNow = Date.now;
    Date.now = () => realNow() - shift;
    window.policyViolations = [];
    document.addEventListener("securitypolicyviolation", (event) => {
      window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
    if (!idle) {
      window.requestIdleCallback = () => 0;
    }
  }, seed, idle);
  await page.goto(url);
  const game = {page, requests, errors, lines: () => terminalLines(page)};
  if (idle) {
    await waitForStartScreen(game, board);
  }
  return game;
}

// Waits for the start screen with the board on it, and expects it and nothing more from then on.
export async function waitForStartScreen(game, board) {
  const startBoard = ["Dies ist der Anfang:", ...picture(board)];
  game.board = board;
  game.expected = await eventually("the start screen", async () => {
    const lines = await game.lines();
    return lines.slice(-4).join() === startBoard.join() ? lines : null;
  });
}

// Does what `act` does and checks the whole screen against every board expected so far: the
// board after the slide of the arrow key, or, for no arrow or one that slides nothing, no new
// one. A board written for nothing is caught by the next check at the latest, and by
// expectNoMoreBoards after the last one.
export async function expectSlide(game, act, arrow, label) {
  await act();
  const next = arrow ? slide(game.board, arrow) : null;
  if (next !== null) {
    game.board = next;
    game.expected.push("", ...picture(next));
  }
  const lines = await eventually(label, async () => {
    const now = await game.lines();
    return now.length >= game.expected.length ? now : null;
  });
  assert.deepEqual(lines, game.expected, label);
}

// A key that slides, whose board must come straight after the last one expected.
export function expectNoMoreBoards(game) {
  const arrow = kArrows.find((key) => slide(game.board, key));
  return expectSlide(game, () => game.page.keyboard.press(arrow), arrow, `then ${arrow}: no other board before it`);
}

// Opens the game's text, folded under the board at every size, with a click on its fold, and
// waits until the terminal has fitted its font to its box (the fold's toggle event).
export async function openTranscript(page) {
  await page.click("#transcript summary");
  await waitInPage(page, "the terminal open", () => document.getElementById("transcript").open &&
    document.querySelector(".xterm-screen")?.getBoundingClientRect().width > 300);
}
