// The site served from 127.0.0.1 by a server of the test's own: the first visit installs its
// service worker and shows it installable as an app; with the server ended and the browser
// offline, a reload still starts the game and a key still slides.
//
//   node --test web/tests/offline_test.mjs   (VERSCHIEBEPUZZLE_SITE names the site's folder)
import assert from "node:assert/strict";
import {readFile} from "node:fs/promises";
import {createServer} from "node:http";
import {extname, join} from "node:path";
import {test} from "node:test";

import {useBrowser} from "./browser.mjs";
import {expectSlide, kSeedBoard, openGame, waitForStartScreen} from "./game.mjs";

const kSite = process.env.VERSCHIEBEPUZZLE_SITE ?? "build/web/site";
const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

const browser = useBrowser();

// Serves the site's files on a free port of 127.0.0.1 and counts the requests.
async function serveSite() {
  const requests = [];
  const server = createServer(async (request, response) => {
    requests.push(request.url);
    const path = new URL(request.url, "http://localhost").pathname;
    const file = path === "/" ? "index.html" : path.slice(1);
    try {
      const body = await readFile(join(kSite, file));
      response.writeHead(200, {"Content-Type": kTypes[extname(file)] ?? "application/octet-stream"});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const close = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
  return {url: `http://127.0.0.1:${server.address().port}/`, requests, close};
}

test("the served site installs, keeps its files, and plays with the network gone", async () => {
  const server = await serveSite();
  let game;
  try {
    game = await openGame(browser(), server.url);
    // Active, and in charge of the page that registered it.
    await game.page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === "activated" &&
                                                 navigator.serviceWorker.controller !== null, {timeout: 5000});
    const script = await game.page.evaluate(() => new URL(navigator.serviceWorker.controller.scriptURL).pathname);
    assert.equal(script, "/service-worker.js");

    const session = await game.page.createCDPSession();
    const {installabilityErrors} = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "installable as an app");
    const {url: manifestUrl} = await session.send("Page.getAppManifest");
    assert.equal(manifestUrl, `${server.url}manifest.webmanifest`);
  } finally {
    await server.close();
  }
  // The page, the service worker and the files it keeps, and nothing else.
  assert.deepEqual([...new Set(server.requests)].sort(), ["/", "/icon-192.png", "/icon-512.png", "/index.html",
                                                          "/manifest.webmanifest", "/service-worker.js"]);

  await game.page.setOfflineMode(true);
  await game.page.reload();
  await waitForStartScreen(game, kSeedBoard);
  await expectSlide(game, () => game.page.keyboard.press("ArrowDown"), "ArrowDown", "a slide offline");
  assert.deepEqual(await game.page.evaluate(() => window.policyViolations), []);
  assert.deepEqual(game.errors, []);
  await game.page.close();
});
