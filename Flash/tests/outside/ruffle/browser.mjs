// Keeps one Chromium for the Ruffle checks of a test pass: starting one
// costs over 3 s of processor time, and the checks of several programs
// share it, each in a page of its own.
//
// node browser.mjs <chromium> <served folder>
// writes the browser's address to <served folder>/browser-endpoint once it
// listens, and closes the browser on SIGTERM or after two hours at most.
// check.mjs starts a browser of its own when none is there.
import { readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { endpointPath, launchBrowser } from "./launch.mjs";

const [chromium, root] = process.argv.slice(2);
const endpoint = endpointPath(root);
rmSync(endpoint, { force: true });
const browser = await launchBrowser(chromium);
// Only its own address: a browser started after it may have written one.
function forget() {
  try {
    if (readFileSync(endpoint, "utf8") === browser.wsEndpoint()) rmSync(endpoint, { force: true });
  } catch {}
}
let ending = false;
async function end() {
  if (ending) return;
  ending = true;
  forget();
  await browser.close().catch(() => {});
  process.exit(0);
}
process.on("SIGTERM", end);
process.on("SIGINT", end);
// A pass that was interrupted never stops it: it ends by itself.
setTimeout(end, 2 * 60 * 60 * 1000);
browser.on("disconnected", () => {
  if (ending) return;
  forget();
  process.exit(1);
});
writeFileSync(`${endpoint}.new`, browser.wsEndpoint());
renameSync(`${endpoint}.new`, endpoint);
