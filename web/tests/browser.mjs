// Opens the page in a headless browser of its own, Chromium or Firefox, for the browser tests and
// the measurements.
import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {pathToFileURL} from "node:url";
import {execFileSync} from "node:child_process";
import {after, before} from "node:test";

import puppeteer from "puppeteer-core";

// The two engines the page is played in. VERSCHIEBEPUZZLE_BROWSER picks one for a test run
// (chromium unless it says firefox); CHROMIUM and FIREFOX name the executables, otherwise the
// first of the usual names on PATH.
export const kEngines = ["chromium", "firefox"];
export const engine = process.env.VERSCHIEBEPUZZLE_BROWSER ?? "chromium";
if (!kEngines.includes(engine)) {
  throw new Error(`VERSCHIEBEPUZZLE_BROWSER is ${engine}, not one of ${kEngines.join(", ")}`);
}

const kExecutables = {
  chromium: {variable: "CHROMIUM", names: ["chromium", "chromium-browser", "google-chrome"]},
  firefox: {variable: "FIREFOX", names: ["firefox-esr", "firefox"]},
};

function executablePath(which) {
  const {variable, names} = kExecutables[which];
  if (process.env[variable]) {
    return process.env[variable];
  }
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error(`no ${which} on PATH; set ${variable} to its path`);
}

// How each engine starts with an empty profile of its own and nothing that reaches out to the
// network by itself; with reducedMotion, as the system's setting for less motion makes it start.
// Firefox is driven over WebDriver BiDi, Chromium over its DevTools protocol.
function launchOptions(which, profile, {reducedMotion = false} = {}) {
  if (which === "firefox") {
    return {
      browser: "firefox",
      userDataDir: profile,
      extraPrefsFirefox: {
        // The page's clock to the microsecond, as Chromium's, for the measurements.
        "privacy.reduceTimerPrecision": false,
        // No probes for a captive portal or the connection (puppeteer's prefs turn off the rest).
        "network.captive-portal-service.enabled": false,
        "network.connectivity-service.enabled": false,
        ...(reducedMotion ? {"ui.prefersReducedMotion": 1} : {}),
      },
    };
  }
  const args = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    ...(reducedMotion ? ["--force-prefers-reduced-motion"] : []),
  ];
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");  // Chromium's sandbox refuses to run as root
  }
  return {args};
}

// Starts the engine (the one this run is for unless named) and returns it with a close() that
// ends it, by its own id should closing not end it, and removes its folder. Each launch has a
// folder of its own with the profile and the home the browser sees: Firefox refuses to run as
// root in a home that another user owns, as a container job's HOME (/github/home, the runner's
// user's) is, and neither browser then writes into the user's home.
export async function launchBrowser(which = engine, settings = {}) {
  const folder = mkdtempSync(join(tmpdir(), `verschiebepuzzle-${which}-`));
  const profile = join(folder, "profile");
  const home = join(folder, "home");
  mkdirSync(profile);
  mkdirSync(home);
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: executablePath(which), headless: true, timeout: 60000, env: {...process.env, HOME: home},
      ...launchOptions(which, profile, settings),
    });
  } catch (error) {
    rmSync(folder, {recursive: true, force: true});  // a browser that did not start leaves nothing behind
    throw error;
  }
  if (which === "firefox") {
    await orientationFromTheViewportWhereTheEngineHasNoOverride(browser);
  }
  const close = async () => {
    const child = browser.process();
    try {
      await browser.close();
    } finally {
      if (child && child.exitCode === null && child.signalCode === null) {
        child.kill("SIGKILL");  // by its own id, should it not have ended with close()
      }
      rmSync(folder, {recursive: true, force: true});
    }
  };
  return {browser, close};
}

// Over WebDriver BiDi, puppeteer's setViewport sets the screen's orientation too, with
// emulation.setScreenOrientationOverride, portrait unless the viewport says isLandscape; an engine
// without that command (Firefox 140 ESR, Debian 12's main archive) answers "unknown command", and
// every setViewport would fail. The page asks nothing of the screen's orientation: its landscape
// layout is the media query (orientation: landscape), which follows the viewport alone, landscape
// where it is wider than high. So where the engine lacks the command, the override is left out, said
// once on standard error, and the viewport's orientation is checked against its width and height.
// The wrapper goes on puppeteer's class for a page's browsing context, reached through the first
// page's frame (puppeteer-core 24.43.1, as web/package-lock.json pins it).
async function orientationFromTheViewportWhereTheEngineHasNoOverride(browser) {
  const [first] = await browser.pages();
  const context = first.mainFrame().browsingContext;
  const type = Object.getPrototypeOf(context);
  if (!context || typeof type.setScreenOrientationOverride !== "function") {
    throw new Error("puppeteer's browsing context has no setScreenOrientationOverride: see browser.mjs");
  }
  if (type.setScreenOrientationOverride.leftOutWhereUnknown) {
    return;  // wrapped by an earlier launch
  }
  const setOverride = type.setScreenOrientationOverride;
  const wrapped = async function (orientation) {
    try {
      return await setOverride.call(this, orientation);
    } catch (error) {
      if (!String(error?.message).includes("unknown command")) {
        throw error;
      }
      if (!wrapped.said) {
        wrapped.said = true;
        const version = await browser.version();
        process.stderr.write(`${version} lacks emulation.setScreenOrientationOverride: the tests leave it ` +
            "out, and the page's orientation comes from the viewport's width and height alone.\n");
      }
      wrapped.leftOut = true;
      return undefined;
    }
  };
  wrapped.leftOutWhereUnknown = true;
  type.setScreenOrientationOverride = wrapped;
}

// Sets the page's viewport, and where the engine had no orientation override, checks that the page
// sees landscape exactly where the viewport is wider than high.
export async function setViewport(page, viewport) {
  await page.setViewport(viewport);
  const type = Object.getPrototypeOf(page.mainFrame().browsingContext ?? {});
  if (type?.setScreenOrientationOverride?.leftOut) {
    const landscape = await page.evaluate(() => matchMedia("(orientation: landscape)").matches);
    if (landscape !== viewport.width > viewport.height) {
      throw new Error(`viewport ${viewport.width}x${viewport.height}: the page sees ${landscape ? "landscape" : "portrait"}`);
    }
  }
}

// One browser for all the tests of a test file: started before the first, ended after the last.
// Returns how to get it, once started.
export function useBrowser() {
  let launched;
  before(async () => {
    launched = await launchBrowser();
  });
  after(async () => {
    await launched?.close();
  });
  return () => launched.browser;
}

export function pageUrl(path) {
  return pathToFileURL(resolve(path)).href;
}

// The terminal's lines from the top of its scrollback as the game wrote them: a space written
// stays, a cell never written ends the line. The page makes its terminal once it is idle, or when
// its text is opened, and then writes it all the game wrote before; here it is made at once.
export async function terminalLines(page) {
  await page.evaluate(() => window.verschiebepuzzle.makeTerminal());
  return page.evaluate(() => {
    const terminal = window.verschiebepuzzle.terminal;
    const buffer = terminal.buffer.active;
    const lines = [];
    for (let y = 0; y < buffer.length; ++y) {
      const line = buffer.getLine(y);
      let text = "";
      for (let x = 0; x < terminal.cols; ++x) {
        const chars = line.getCell(x).getChars();
        if (chars === "") {
          break;
        }
        text += chars;
      }
      lines.push(text);
    }
    while (lines.length > 0 && lines[lines.length - 1] === "") {
      lines.pop();
    }
    return lines;
  });
}
