// Loads each movie into Ruffle in one headless Chromium run and writes what
// Ruffle saw as JSON: console errors, the metadata Ruffle read, and the
// colours of the pixels asked for.
//
// node check.mjs <chromium> <served folder> <requests.json> <results.json>
// Each request: { "movie": "movies/a.swf", "width": 200, "height": 200,
//                 "pixels": [[x, y], ...], "waitMs": 1500 }
import { spawn } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import puppeteer from "puppeteer-core";

const [chromium, root, requestsPath, resultsPath] = process.argv.slice(2);
const requests = JSON.parse(readFileSync(requestsPath, "utf8"));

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

const { server, port } = await startServer();
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--mute-audio"],
});
const results = [];
try {
  for (const request of requests) {
    const page = await browser.newPage();
    const errors = [];
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    const result = { movie: request.movie, errors };
    try {
      await page.goto(`http://127.0.0.1:${port}/page.html`, { waitUntil: "load" });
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
      await new Promise((resolve) => setTimeout(resolve, request.waitMs ?? 1500));
      result.pixels = [];
      for (const [x, y] of request.pixels ?? [])
        result.pixels.push(await page.evaluate((px, py) => window.celvanePixel(px, py), x, y));
    } catch (error) {
      errors.push(String(error));
    }
    results.push(result);
    await page.close();
  }
} finally {
  await browser.close();
  server.kill();
}
writeFileSync(resultsPath, JSON.stringify(results, null, 2));
