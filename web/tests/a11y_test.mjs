// What a screen reader is given: every piece the game writes said once, in German words, in the
// page's one live region, read from the browser's accessibility tree; the controls' German names.
//
//   node --test web/tests/a11y_test.mjs   (VERSCHIEBEPUZZLE_PAGE names the page, browser.mjs the browser)
import assert from "node:assert/strict";
import {test} from "node:test";

import {engine, pageUrl, useBrowser} from "./browser.mjs";
import {eventually, kDesktop, kGoal, kSeedBoard, kSeedLeavingGoal, openGame, slide} from "./game.mjs";

const kPage = process.env.VERSCHIEBEPUZZLE_PAGE ?? "build/web/verschiebepuzzle.html";

const kIntroduction = "Buchstaben-Verschiebepuzzle. Verschieben eines Feldes in die Leerstelle mit den " +
    "Pfeiltasten. Beenden des Spiels mit Esc. Sie sollen das folgende Muster durch verschieben erreichen: " +
    "Zeile 1: a, b, c. Zeile 2: d, e, f. Zeile 3: g, h, Leerstelle.";
const kEnd = "Das Spiel ist beendet (Exit-Status 0).";

function inWords(board) {
  return [0, 3, 6].map((at, row) => `Zeile ${row + 1}: ${[...board.slice(at, at + 3)].map(
      (cell) => (cell === " " ? "Leerstelle" : cell)).join(", ")}.`).join(" ");
}

const browser = useBrowser();

// The live region's text as the accessibility tree has it. Chromium gives the tree itself;
// Firefox, over WebDriver BiDi, only finds nodes in it by role and name.
async function spoken(page) {
  const region = await page.$('::-p-aria([role="status"])');
  if (engine === "chromium") {
    const node = await page.accessibility.snapshot({root: region, interestingOnly: false});
    assert.equal(node.live, "assertive");
    return (node.children ?? []).map((child) => child.name).join("");
  }
  return region.evaluate((element) => element.textContent);
}

// Opens the game, with the live region's text from then on and each change of it recorded in the page.
async function openListenedGame(seed, board) {
  const game = await openGame(browser(), pageUrl(kPage), kDesktop, seed, board);
  await game.page.evaluate(() => {
    const region = document.querySelector('[role="status"]');
    window.announcements = [region.textContent];
    new MutationObserver(() => window.announcements.push(region.textContent)).observe(
        region, {childList: true, characterData: true, subtree: true});
  });
  return game;
}

// Presses the key and waits until the live region says `text` (the same text again when null).
async function expectSaid(game, key, text, label) {
  const before = await spoken(game.page);
  await game.page.keyboard.press(key);
  if (text === null) {
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal(await spoken(game.page), before, label);
    return;
  }
  await eventually(label, async () => (await spoken(game.page)) === text);
}

test("the start screen, each board, the end: each said once, the boards row by row in words", async () => {
  const game = await openListenedGame();
  const start = `${kIntroduction} Dies ist der Anfang: Zeile 1: g, c, d. Zeile 2: h, b, f. Zeile 3: e, Leerstelle, a.`;
  assert.equal(await spoken(game.page), start);
  const board = slide(kSeedBoard, "ArrowDown");
  await expectSaid(game, "ArrowDown", inWords(board), "a slide");
  await expectSaid(game, "KeyX", null, "a key without a slide");
  await expectSaid(game, "Escape", kEnd, "Esc");
  assert.deepEqual(await game.page.evaluate(() => window.announcements), [start, inWords(board), kEnd]);
  await game.page.close();
});

test("the success text with the pause's prompt, then the end: each said once", async () => {
  const game = await openListenedGame(kSeedLeavingGoal, kGoal);
  const start = `${kIntroduction} Dies ist der Anfang: ${inWords(kGoal)}`;
  const success = "Gratulation! Sie haben das Ziel in 0 Schritten erreicht. Druecken Sie eine beliebige Taste . . .";
  await expectSaid(game, "KeyX", success, "the success");
  await expectSaid(game, "KeyQ", kEnd, "the key after the pause");
  assert.deepEqual(await game.page.evaluate(() => window.announcements), [start, success, kEnd]);
  await game.page.close();
});

test("the controls have German names, and the live region is the page's only one", async () => {
  const game = await openGame(browser(), pageUrl(kPage));
  const named = [
    ["textbox", "Spiel: Pfeiltasten verschieben einen Buchstaben in die Leerstelle, Esc beendet"],
    ["group", "Spiel"], ["group", "Tasten"], ["button", "Pfeil hoch"], ["button", "Pfeil links"],
    ["button", "Pfeil runter"], ["button", "Pfeil rechts"], ["button", "Esc: Spiel beenden"],
  ];
  for (const [role, name] of named) {
    assert.ok(await game.page.$(`::-p-aria([name="${name}"][role="${role}"])`), `${role} "${name}"`);
  }
  const liveRegions = await game.page.evaluate(() => document.querySelectorAll(
      '[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"], [role="log"]').length);
  assert.equal(liveRegions, 1, "xterm.js's own reading stays off");
  await game.page.close();
});
