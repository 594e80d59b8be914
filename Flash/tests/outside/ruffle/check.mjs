// Loads each movie into Ruffle in one headless Chromium run and writes what
// Ruffle saw as JSON: console errors, the metadata Ruffle read, and the
// colours of the pixels asked for.
//
// node check.mjs <chromium> <served folder> <requests.json> <results.json>
// Each request: { "movie": "movies/a.swf", "width": 200, "height": 200,
//                 "pixels": [[x, y], ...], "waitMs": 1500 }
// The movies play one after another in one page, each in a player of its
// own: the page and Ruffle's code load once. The pixels are read once Ruffle
// has drawn them (opaque, and the same in reads a few frames apart), at most
// waitMs after the metadata; with waitMs given they are read at that time.
// Each movie plays through once (at most waitMs, 1500 by default) before
// the next.
//
// node check.mjs <chromium> <served folder> -
// serves a program that checks movies in many calls with one browser: each
// line of its input names a requests file and a results file, apart by a
// tab, and "done" answers each once its results are written.
//
// Chromium's temporary files (its single-instance socket among them) and its
// profile go in a short folder of the run's own, removed when it ends.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import puppeteer from "puppeteer-core";

const [chromium, root, requestsPath, resultsPath] = process.argv.slice(2);
const requests = requestsPath === "-" ? null : JSON.parse(readFileSync(requestsPath, "utf8"));

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "0"], {
      cwd: root,
      stdio: ["ignore", "pipe", "pipe"],
    });
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = /port (\d+)/.exec(seen);
      if (match) resolve({ server, port: Number(match[1]) });
    });
    server.on("exit", (code) => reject(new Error(`http.server ended (${code}): ${seen}`)));
  });
}

// A socket's path holds at most 107 bytes, and Chromium puts its socket in
// a folder it makes in its temporary folder ("/org.chromium.Chromium.XXXXXX/
// SingletonSocket", 45 more), which in a build folder's test runs is often
// too long. The folder is made in the first of the runtime folder, the
// temporary folder and /tmp whose path leaves room for it, with some to
// spare for another browser's names.
const socketPathMax = 107;
const chromiumAdds = 64;
const ownName = "celvane-XXXXXX";
function makeShortFolder() {
  const longest = socketPathMax - chromiumAdds - ownName.length - 1;
  const tried = [];
  for (const base of new Set([process.env.XDG_RUNTIME_DIR, tmpdir(), "/tmp"])) {
    if (!base) continue;
    if (Buffer.byteLength(base) > longest) {
      tried.push(`${base} (${Buffer.byteLength(base)} bytes)`);
      continue;
    }
    try {
      return mkdtempSync(join(base, ownName.slice(0, -6)));
    } catch (error) {
      tried.push(`${base} (${error.message})`);
    }
  }
  process.stderr.write(
    `Chromium cannot run here: its socket needs a writable folder whose path is at most ${longest} ` +
      `bytes long, and none of these would do: ${tried.join(", ")}\n`,
  );
  process.exit(2);
}
const own = makeShortFolder();
let browser = null;
let server = null;
// Nothing is left however the run ends. The browser runs in a process group
// of its own, stopped first, so that nothing writes into the folder as it
// goes; a run stopped from outside ends as one that ends by itself.
process.on("exit", () => {
  const pid = browser?.process()?.pid;
  try {
    if (pid) process.kill(-pid, "SIGKILL");
  } catch {}
  server?.kill();
  rmSync(own, { recursive: true, force: true, maxRetries: 5 });
});
for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"]) process.on(signal, () => process.exit(1));

// The server and the browser start side by side.
const serving = startServer();
serving.then((started) => (server = started.server)).catch(() => {});
// Ruffle draws on a 2D canvas: no GPU is needed. Its WebAssembly runs in
// V8's baseline compiler only, which compiles it at once; the optimising
// tier would compile most of it again in the background for the few seconds
// a movie plays (a quarter of a run's processor time, the same results).
try {
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
    userDataDir: join(own, "profile"),
    env: { ...process.env, TMPDIR: own },
    args: ["--no-sandbox", "--disable-dev-shm-usage", "--mute-audio", "--disable-gpu", "--js-flags=--liftoff-only"],
  });
} catch (error) {
  process.stderr.write(`Chromium (${chromium}) did not start: ${error.message}\n`);
  process.exit(1);
}
const { port } = await serving;
// The pixels of the movie on the page, read until Ruffle has drawn them.
async function drawnPixels(page, points, waitMs, fixed) {
  const read = async () => {
    const pixels = [];
    for (const [x, y] of points) pixels.push(await page.evaluate((px, py) => window.celvanePixel(px, py), x, y));
    return pixels;
  };
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  if (fixed || points.length === 0) {
    await pause(fixed ? waitMs : 0);
    return read();
  }
  const end = Date.now() + waitMs;
  let last = null;
  let agreeing = 0;
  for (;;) {
    const pixels = await read();
    const drawn = pixels.every((p) => p[3] === 255);
    agreeing = drawn && last !== null && JSON.stringify(pixels) === JSON.stringify(last) ? agreeing + 1 : 0;
    last = pixels;
    // Three reads 150 ms apart, many animation frames, show the same.
    if (agreeing >= 2 || Date.now() >= end) return pixels;
    await pause(150);
  }
}
let page = null;
let errors = [];
// The results of one file of requests, in the page loaded once.
async function check(requests) {
  if (!page) {
    page = await browser.newPage();
    // A movie written again under the same name is fetched again.
    await page.setCacheEnabled(false);
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.goto(`http://127.0.0.1:${port}/page.html`, { waitUntil: "load" });
  }
  const results = [];
  for (const request of requests) {
    errors = [];
    const result = { movie: request.movie, errors };
    try {
      await page.evaluate(() => window.celvaneUnload());
      const metadata = await page.evaluate(
        (url, width, height) =>
          Promise.race([
            window.celvaneLoad(url, width, height),
            new Promise((_, reject) => setTimeout(() => reject(new Error("no metadata in 20 s")), 20000)),
          ]),
        request.movie,
        request.width,
        request.height,
      );
      result.metadata = metadata;
      const loaded = Date.now();
      const waitMs = request.waitMs ?? 1500;
      result.pixels = await drawnPixels(page, request.pixels ?? [], waitMs, request.waitMs !== undefined);
      // Errors while it plays count too: it plays through once, for at most
      // waitMs.
      const playMs = Math.min(waitMs, (1000 * (metadata.numFrames ?? 1)) / (metadata.frameRate || 12) + 100);
      await new Promise((resolve) => setTimeout(resolve, Math.max(0, loaded + playMs - Date.now())));
    } catch (error) {
      errors.push(String(error));
    }
    results.push(result);
  }
  await page.evaluate(() => window.celvaneUnload()).catch(() => {});
  return results;
}
try {
  if (requestsPath === "-") {
    for await (const line of createInterface({ input: process.stdin })) {
      const [requests, results] = line.split("\t");
      writeFileSync(results, JSON.stringify(await check(JSON.parse(readFileSync(requests, "utf8"))), null, 2));
      process.stdout.write("done\n");
    }
  } else {
    writeFileSync(resultsPath, JSON.stringify(await check(requests), null, 2));
  }
} finally {
  await browser.close();
  // The server would keep this process alive, and its exit handler unrun.
  server?.kill();
}
