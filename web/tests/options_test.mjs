// The page's address as the game's command line, in headless Chromium or Firefox: a game number
// gives the board the clock gives at that second, a wrong option ends with the usage error, hints
// come with a button, and the page links to the game once its number is known.
//
//   node --test web/tests/options_test.mjs   (VERSCHIEBEPUZZLE_PAGE names the page, browser.mjs the browser)
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {pageUrl, terminalLines, useBrowser} from "./browser.mjs";
import {eventually, kPausePrompt, waitForExit} from "./game.mjs";

const kPage = process.env.VERSCHIEBEPUZZLE_PAGE ?? "build/web/verschiebepuzzle.html";
const kStartCaption = "Dies ist der Anfang:";

const browser = useBrowser();

// Opens the page with this address's query, the clock set to the start of the given second.
async function open(query, seconds) {
  const page = await browser().newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.evaluateOnNewDocument((at) => {
    const shift = Date.now() - at * 1000;
    const realNow = Date.now;
    Date.now = () => realNow() - shift;
  }, seconds);
  await page.goto(pageUrl(kPage) + query);
  return {page, errors, lines: () => terminalLines(page)};
}

// The three lines of the start board, once the page shows them.
async function startBoard(game) {
  const lines = await eventually("the start board", async () => {
    const now = await game.lines();
    const at = now.indexOf(kStartCaption);
    return at >= 0 && now.length >= at + 4 ? now : null;
  });
  const at = lines.indexOf(kStartCaption);
  return {lines, board: lines.slice(at + 1, at + 4)};
}

function linkOf(page) {
  return page.evaluate(() => {
    const link = document.getElementById("game-link");
    return link.hidden ? null : {text: link.textContent, href: link.querySelector("a").href};
  });
}

describe("the address's options", () => {
  test("?game=N starts the board the page without options starts at second N, and links to it", async () => {
    const second = 1797626722;
    const classic = await open("", second);
    const {lines: classicLines, board} = await startBoard(classic);
    assert.equal(classicLines.includes(`Spiel Nummer ${second}`), false);
    assert.equal(await linkOf(classic.page), null, "no number, no link");
    await classic.page.close();

    const numbered = await open(`?game=${second}`, 4711);  // another clock
    const {lines, board: numberedBoard} = await startBoard(numbered);
    assert.deepEqual(numberedBoard, board);
    const at = lines.indexOf(kStartCaption);
    assert.deepEqual(lines.slice(at - 2, at), [`Spiel Nummer ${second}`, ""]);
    assert.deepEqual(await linkOf(numbered.page), {text: "Link zu diesem Spiel", href: `${pageUrl(kPage)}?game=${second}`});
    assert.equal(await numbered.page.$eval('#keys [data-key="hint"]', (button) => button.hidden), true);
    await numbered.page.keyboard.press("Escape");
    assert.equal(await waitForExit(numbered.page), 0);
    assert.deepEqual(numbered.errors, []);
    await numbered.page.close();
  });

  const usage = [
    {query: "?game=12x", status: 64,
     lines: ["verschiebepuzzle: ungueltige Spielnummer '12x' (nur Ziffern)",
             "'verschiebepuzzle --help' zeigt alle Optionen."]},
    {query: "?game", status: 64,
     lines: ["verschiebepuzzle: Option '--game' erfordert ein Argument", "'verschiebepuzzle --help' zeigt alle Optionen."]},
    {query: "?tipps", status: 64,
     lines: ["verschiebepuzzle: unbekannte Option '--tipps'", "'verschiebepuzzle --help' zeigt alle Optionen."]},
    {query: "?help", status: 0, lines: ["Aufruf: verschiebepuzzle [OPTION]\u2026"]},
  ];
  for (const {query, status, lines} of usage) {
    test(`${query} shows what the command line would write, and the status`, async () => {
      const game = await open(query, 1);
      assert.equal(await waitForExit(game.page), status);
      const shown = await eventually("the text", async () => {
        const now = await game.lines();
        return now.length >= lines.length ? now : null;
      });
      assert.deepEqual(shown.slice(0, lines.length), lines);
      assert.equal(await game.page.$eval("#end-text", (end) => end.textContent),
                   `Das Spiel ist beendet (Exit-Status ${status}).`);
      assert.equal(await linkOf(game.page), null);
      assert.deepEqual(game.errors, []);
      await game.page.close();
    });
  }

  test("?hints&game=1: the Tipp button makes the slides of a shortest solution to the goal", async () => {
    const game = await open("?hints&game=1", 99);
    const {lines} = await startBoard(game);
    const lengthLine = await eventually("the shortest solution's length", async () => {
      const now = await game.lines();
      return now.find((line) => line.startsWith("Kuerzeste Loesung: "));
    });
    const shortest = Number(/^Kuerzeste Loesung: (\d+) Schritte \(Taste h: der naechste davon\)$/.exec(lengthLine)[1]);
    assert.ok(shortest > 0, lengthLine);
    assert.deepEqual(await linkOf(game.page), {text: "Link zu diesem Spiel", href: `${pageUrl(kPage)}?game=1&hints`});
    assert.ok(lines.includes("Spiel Nummer 1"));
    for (let click = 0; click < shortest; ++click) {
      await game.page.click('#keys [data-key="hint"]');
    }
    const end = await eventually("the success text and the pause", async () => {
      const now = await game.lines();
      return now.at(-1) === kPausePrompt ? now : null;
    });
    assert.deepEqual(end.slice(-8), [
      " a b c", " d e f", " g h  ", "",
      `Gratulation! Sie haben das Ziel in ${shortest} Schritten erreicht.`,
      `Kuerzeste Loesung: ${shortest} Schritte, Ihre Loesung: ${shortest} Schritte.`, "", kPausePrompt,
    ]);
    await game.page.keyboard.press("KeyQ");
    assert.equal(await waitForExit(game.page), 0);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
});
