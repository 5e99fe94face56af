// Plays the page in headless Chromium or Firefox as a player does, with real key events and
// clicks: the start screen line by line, every slide predicted from the board on the screen, the
// keys that must change nothing, the end by Esc and by solving, and the page around the terminal.
//
//   node --test web/tests/play_test.mjs   (VERSCHIEBEPUZZLE_PAGE names the page, browser.mjs the browser)
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {pageUrl, useBrowser} from "./browser.mjs";
import {
  eventually, exitStatus, kArrows, kDesktop, kGoal, kPausePrompt, kPhone, kSeed, kSeedBoard, kSeedLeavingGoal,
  kStartScreen, openGame as openGameAt, openTranscript, parseBoard, picture, slide, solve, waitForExit, waitInPage,
} from "./game.mjs";

const kPage = process.env.VERSCHIEBEPUZZLE_PAGE ?? "build/web/verschiebepuzzle.html";
const browser = useBrowser();

const kStartBoards = {[kSeed]: kSeedBoard, [kSeedLeavingGoal]: kGoal};

// Opens the page with the clock set to the start of the given second, so the game is seeded with
// it, and waits for the complete start screen; records every request and policy violation. With a
// keyboard the game's text is then opened and the keys go to the terminal, which sends them as a
// terminal does.
async function openGame(seedSeconds = kSeed, viewport = kDesktop, {inTerminal = true} = {}) {
  const game = await openGameAt(browser(), pageUrl(kPage), viewport, seedSeconds, kStartBoards[seedSeconds]);
  if (inTerminal && !viewport.hasTouch) {
    await openTranscript(game.page);
    await game.page.evaluate(() => window.verschiebepuzzle.terminal.focus());
  }
  return game;
}

// Presses the key (or does what `act` does) and checks what the game writes for it: the board
// after the predicted slide, or nothing at all. Nothing is told from a slow game by the slide
// that follows: its picture must come straight after the last one.
async function expectKey(game, act, arrow, label) {
  const before = await game.lines();
  await act();
  const next = arrow ? slide(game.board, arrow) : null;
  let expected = before;
  if (next === null) {
    const probe = kArrows.find((key) => slide(game.board, key));
    await game.page.keyboard.press(probe);
    game.board = slide(game.board, probe);
    expected = [...before, "", ...picture(game.board)];
    label += ` (changed nothing; then ${probe})`;
  } else {
    game.board = next;
    expected = [...before, "", ...picture(next)];
  }
  const lines = await eventually(label, async () => {
    const now = await game.lines();
    return now.length >= expected.length ? now : null;
  });
  assert.deepEqual(lines, expected, label);
  assert.equal(await exitStatus(game.page), null, `${label}: the game goes on`);
}

describe("the page", () => {
  test("shows the title, the goal and the start board of the second it opened in", async () => {
    const game = await openGame();
    assert.deepEqual(await game.lines(), [...kStartScreen, ...picture(kSeedBoard)]);
    const cursor = await game.page.evaluate(() => {
      const buffer = window.verschiebepuzzle.terminal.buffer.active;
      return [buffer.baseY + buffer.cursorY, buffer.cursorX];
    });
    assert.deepEqual(cursor, [kStartScreen.length + 4, 0], "an empty line under the start board");
    await game.page.close();
  });

  // The page makes its terminal once it is idle or its text is opened; a page that is never idle
  // plays all the same, and the terminal made later holds every line the game wrote before.
  test("plays before it has made its terminal, which then shows all the game wrote", async () => {
    const game = await openGameAt(browser(), pageUrl(kPage), kDesktop, kSeed, kSeedBoard, {idle: false});
    await waitInPage(game.page, "the first board of tiles", () => window.verschiebepuzzle.firstBoardAt !== null);
    const arrow = kArrows.find((key) => slide(kSeedBoard, key));
    await game.page.keyboard.press(arrow);
    await waitInPage(game.page, "the slide on the board of tiles",
                     () => document.getElementById("moves").textContent === "Züge: 1");
    assert.equal(await game.page.evaluate(() => window.verschiebepuzzle.terminal), null, "no terminal yet");
    assert.deepEqual(await game.lines(), [...kStartScreen, ...picture(kSeedBoard), "", ...picture(slide(kSeedBoard, arrow))]);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test("is German, focused on the board of tiles, loads nothing else", async () => {
    const game = await openGame(kSeed, kDesktop, {inTerminal: false});
    const page = await game.page.evaluate(() => ({
      lang: document.documentElement.lang,
      focused: document.activeElement === document.getElementById("board"),
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content,
      violations: window.policyViolations,
      reloads: performance.getEntriesByType("navigation").map((entry) => entry.type),
    }));
    assert.equal(page.lang, "de");
    assert.ok(page.focused, "the board has the focus");
    assert.match(page.policy, /default-src 'none'/);
    assert.deepEqual(page.violations, []);
    // Chromium reports the page's own request, Firefox none for a file; the terminal's script comes
    // from the page itself, at a blob: address.
    const own = (url) => url.startsWith("data:") || url.startsWith("blob:") || url === pageUrl(kPage);
    assert.deepEqual(game.requests.filter((url) => !own(url)), []);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
});

describe("keys", () => {
  test("each cursor key, with and without Shift, slides as predicted or changes nothing", async () => {
    const game = await openGame();
    const runs = [...kArrows, ...kArrows, "ArrowRight", "ArrowRight", "ArrowDown", "ArrowDown", "ArrowUp", "ArrowUp"];
    for (const shift of [false, true]) {
      for (const arrow of runs) {
        const label = shift ? `Shift+${arrow}` : arrow;
        await expectKey(game, async () => {
          if (shift) {
            await game.page.keyboard.down("Shift");
          }
          await game.page.keyboard.press(arrow);
          if (shift) {
            await game.page.keyboard.up("Shift");
          }
        }, arrow, label);
      }
    }
    await game.page.close();
  });

  test("Ctrl and Alt with cursor keys, F1 to F12, Home, End, Ins, Del, letters, Enter, Tab change nothing", async () => {
    const game = await openGame();
    const chords = [];
    for (const modifier of ["Control", "Alt"]) {
      for (const arrow of kArrows) {
        chords.push([modifier, arrow]);
      }
    }
    for (let number = 1; number <= 12; ++number) {
      chords.push([`F${number}`]);
    }
    chords.push(["Home"], ["End"], ["Insert"], ["Delete"], ["PageUp"], ["PageDown"], ["KeyA"], ["KeyZ"],
                ["Shift", "KeyQ"], ["Digit7"], [" "], ["Enter"], ["Tab"], ["Backspace"], ["Control", "KeyC"],
                ["Control", "KeyZ"]);
    for (const chord of chords) {
      await expectKey(game, async () => {
        for (const key of chord) {
          await game.page.keyboard.down(key);
        }
        for (const key of [...chord].reverse()) {
          await game.page.keyboard.up(key);
        }
      }, null, chord.join("+"));
    }
    await game.page.close();
  });

  test("Esc ends the game with status 0, says so and offers a new one without reloading", async () => {
    const game = await openGame();
    await game.page.evaluate(() => {
      window.sameDocument = true;
    });
    const before = await game.lines();
    await game.page.keyboard.press("Escape");
    assert.equal(await waitForExit(game.page), 0);
    assert.deepEqual(await game.lines(), before, "nothing more written");
    const end = await game.page.evaluate(() => ({
      text: document.getElementById("end-text").textContent,
      offer: !document.getElementById("new-game").hidden,
      sameDocument: window.sameDocument,
    }));
    assert.deepEqual(end, {text: "Beendet.", offer: true, sameDocument: true});

    await game.page.keyboard.press("ArrowUp");  // the finished game reads no more keys
    await game.page.click("#keys [data-key=left]");
    assert.deepEqual(await game.lines(), before);

    await game.page.click("#new-game");
    await eventually("a new start screen", async () => (await game.lines()).length === kStartScreen.length + 3);
    const lines = await game.lines();
    assert.deepEqual(lines.slice(0, kStartScreen.length), kStartScreen);
    const fresh = await game.page.evaluate(() => ({
      status: window.verschiebepuzzle.exitStatus,
      text: document.getElementById("end-text").textContent,
      focused: document.activeElement === document.getElementById("board"),
      sameDocument: window.sameDocument,
    }));
    assert.deepEqual(fresh, {status: null, text: "", focused: true, sameDocument: true});
    game.board = parseBoard(lines.slice(-3));
    const arrow = kArrows.find((key) => slide(game.board, key));
    await expectKey(game, () => game.page.keyboard.press(arrow), arrow, `${arrow} in the new game`);
    await game.page.close();
  });
});

describe("solving", () => {
  const cases = [
    {name: "a full solve", seed: kSeed, finish: (board) => solve(board), steps: solve(kSeedBoard).length},
    {name: "a start on the goal, ended by a letter", seed: kSeedLeavingGoal, finish: () => ["KeyX"], steps: 0},
  ];
  for (const {name, seed, finish, steps} of cases) {
    for (const pauseKey of ["KeyQ", "ArrowUp", "Escape"]) {
      test(`${name}: the success text, the pause, and status 0 after ${pauseKey}`, async () => {
        const game = await openGame(seed);
        for (const key of finish(game.board)) {
          await game.page.keyboard.press(key);
        }
        const success = `Gratulation! Sie haben das Ziel in ${steps} Schritten erreicht.`;
        const lines = await eventually("the pause's prompt", async () => {
          const now = await game.lines();
          return now.at(-1) === kPausePrompt ? now : null;
        });
        assert.deepEqual(lines.slice(-7), [...picture(kGoal), "", success, "", kPausePrompt]);
        await new Promise((resolve) => setTimeout(resolve, 100));
        assert.equal(await exitStatus(game.page), null, "the pause waits for a key");
        await game.page.keyboard.press(pauseKey);
        assert.equal(await waitForExit(game.page), 0);
        assert.deepEqual((await game.lines()).slice(-1), [kPausePrompt], "the line end after the key");
        assert.deepEqual(game.errors, []);
        await game.page.close();
      });
    }
  }
});

describe("the on-screen keys", () => {
  const ways = [
    {via: "click", viewport: kDesktop},
    {via: "tap", viewport: kPhone},
  ];
  for (const {via, viewport} of ways) {
    test(`slide as their cursor keys do, and Beenden ends the game once asked (${via})`, async () => {
      const game = await openGame(kSeed, viewport);
      const press = (name) => (via === "tap" ? game.page.tap(`#keys [data-key=${name}]`)
                                             : game.page.click(`#keys [data-key=${name}]`));
      const buttons = {ArrowUp: "up", ArrowDown: "down", ArrowLeft: "left", ArrowRight: "right"};
      for (const arrow of ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "ArrowRight", "ArrowDown", "ArrowUp"]) {
        await expectKey(game, () => press(buttons[arrow]), arrow, `${via} on ${arrow}`);
      }
      // In the terminal opened with a keyboard; on a phone, where the terminal is folded and its
      // focus would bring up the on-screen keyboard, nowhere.
      const focused = await game.page.evaluate(() => document.activeElement === (
          document.getElementById("transcript").open ? window.verschiebepuzzle.terminal.textarea : document.body));
      assert.ok(focused, "the button leaves the focus where it was");
      // Ending stands apart from the arrows and asks first: the game goes on after Weiterspielen.
      const before = await game.lines();
      const end = (selector) => (via === "tap" ? game.page.tap(selector) : game.page.click(selector));
      await end("#quit");
      await end("#confirm-no");
      assert.equal(await exitStatus(game.page), null, "Weiterspielen: the game goes on");
      await end("#quit");
      await end("#confirm-yes");
      assert.equal(await waitForExit(game.page), 0);
      assert.deepEqual(await game.lines(), before);
      await game.page.close();
    });
  }
});
