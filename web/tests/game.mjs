// What the browser tests of taps, swipes, announcements and the served site share: a game opened
// at a known second, the board predicted for a key, and one action checked against the board the
// game writes for it.
import assert from "node:assert/strict";

import {terminalLines} from "./browser.mjs";

// The second 1 scrambles to g c d / h b f / e _ a, as the game's own tests know.
export const kSeed = 1;
export const kSeedBoard = "gcdhbfe a";
export const kPhone = {width: 360, height: 740, isMobile: true, hasTouch: true};
export const kDesktop = {width: 1024, height: 768};

export function picture(board) {
  return [0, 3, 6].map((row) => [...board.slice(row, row + 3)].map((cell) => ` ${cell}`).join(""));
}

// Where the blank goes for each cursor key: the key names the way the letter moves, so the blank
// takes the place of the letter on the other side.
const kBlankStep = {ArrowUp: [1, 0], ArrowDown: [-1, 0], ArrowLeft: [0, 1], ArrowRight: [0, -1]};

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

// Opens the page at the url with the clock set to the start of the second `seed`, whose start
// board the caller knows, and waits for it on the screen. Every load of the page, reloads too,
// starts in that second and records the policy's violations in window.policyViolations.
export async function openGame(browser, url, viewport = kDesktop, seed = kSeed, board = kSeedBoard) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.evaluateOnNewDocument((seconds) => {
    const shift = Date.now() - seconds * 1000;
    const realNow = Date.now;
    Date.now = () => realNow() - shift;
    window.policyViolations = [];
    document.addEventListener("securitypolicyviolation", (event) => {
      window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  }, seed);
  await page.goto(url);
  const game = {page, errors, lines: () => terminalLines(page)};
  await waitForStartScreen(game, board);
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
  const arrow = Object.keys(kBlankStep).find((key) => slide(game.board, key));
  return expectSlide(game, () => game.page.keyboard.press(arrow), arrow, `then ${arrow}: no other board before it`);
}
