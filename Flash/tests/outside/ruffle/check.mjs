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
import { spawn } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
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

// The server and the browser start side by side.
const serving = startServer();
// Ruffle draws on a 2D canvas: no GPU is needed. Its WebAssembly runs in
// V8's baseline compiler only, which compiles it at once; the optimising
// tier would compile most of it again in the background for the few seconds
// a movie plays (a quarter of a run's processor time, the same results).
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--mute-audio", "--disable-gpu", "--js-flags=--liftoff-only"],
});
const { server, port } = await serving;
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
  server.kill();
}
