// Opens the page in a headless Chromium of its own, for the browser tests and the measurements.
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {pathToFileURL} from "node:url";
import {execFileSync} from "node:child_process";

import puppeteer from "puppeteer-core";

// The system's chromium: CHROMIUM names it, otherwise the first of the usual names on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH; set CHROMIUM to its path");
}

// A browser with an empty profile of its own, nothing that reaches out to the network by itself.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "verschiebepuzzle-chromium-"));
  const args = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");  // Chromium's sandbox refuses to run as root
  }
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args, timeout: 60000});
  const close = async () => {
    const child = browser.process();
    try {
      await browser.close();
    } finally {
      if (child && child.exitCode === null && child.signalCode === null) {
        child.kill("SIGKILL");  // by its own id, should it not have ended with close()
      }
      rmSync(profile, {recursive: true, force: true});
    }
  };
  return {browser, close};
}

export function pageUrl(path) {
  return pathToFileURL(resolve(path)).href;
}

// The terminal's lines from the top of its scrollback as the game wrote them: a space written
// stays, a cell never written ends the line.
export function terminalLines(page) {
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
