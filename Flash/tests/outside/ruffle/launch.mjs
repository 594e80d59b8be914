// How the Ruffle checks start Chromium, and where a browser started once for
// a whole test pass (browser.mjs) leaves its address for them.
import { join } from "node:path";
import puppeteer from "puppeteer-core";

// Ruffle draws on a 2D canvas: no GPU is needed. Its WebAssembly runs in
// V8's baseline compiler only, which compiles it at once; the optimising
// tier would compile most of it again in the background for the few seconds
// a movie plays (a quarter of a run's processor time, the same results).
export function launchBrowser(chromium) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--disable-dev-shm-usage", "--mute-audio", "--disable-gpu", "--js-flags=--liftoff-only"],
  });
}

export function endpointPath(root) {
  return join(root, "browser-endpoint");
}
