// A slow line: the program's code is asked for at once (not once veldrane.js is in), the card
// counts from its first bytes, and the text edition waits until the code is in.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { check, waitFor, pause } = require("./lib");

const CHUNK = 64 * 1024;
const CHUNK_EVERY_MS = 40;
const SCRIPT_LATE_MS = 1500;

// The build folder served slowly: veldrane.js late, veldrane.wasm a chunk at a time; each
// request's start and end in milliseconds from the first.
function slowServer(root) {
  const log = [];
  let zero = 0;
  const now = () => Date.now() - zero;
  const server = http.createServer(async (req, res) => {
    if (!zero) zero = Date.now();
    const url = new URL(req.url, "http://localhost").pathname;
    const file = path.join(root, url);
    const entry = { url, start: now(), end: -1 };
    log.push(entry);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = fs.readFileSync(file);
    const type = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" }[path.extname(file)];
    if (url.endsWith("veldrane.js")) await pause(SCRIPT_LATE_MS);
    res.writeHead(200, { "Content-Type": type || "application/octet-stream", "Content-Length": body.length });
    if (url.endsWith(".wasm")) {
      for (let at = 0; at + CHUNK < body.length; at += CHUNK) {
        res.write(body.subarray(at, at + CHUNK));
        await pause(CHUNK_EVERY_MS);
      }
      // The last bytes go now: the browser may have them before the response is told to end.
      entry.end = now();
      res.end(body.subarray(body.length - ((body.length % CHUNK) || CHUNK)));
      return;
    } else {
      res.end(body);
    }
    entry.end = now();
  });
  server.log = log;
  return new Promise((resolve) => server.listen(0, "localhost", () => resolve(server)));
}

async function testSlowNetwork(browser, buildDir) {
  const server = await slowServer(path.resolve(buildDir));
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(`http://localhost:${server.address().port}/veldrane.html`, { waitUntil: "domcontentloaded" });
    const find = (name) => server.log.find((e) => e.url.endsWith(name));
    // Counting while the code comes in: a figure above 0 % before its last byte.
    const counted = await waitFor("the card to count the download", () => page.evaluate(() => {
      const amount = document.getElementById("amount").textContent;
      return amount !== "0%" && amount;
    }), 30);
    const wasm = await waitFor("the code to be asked for", () => find("veldrane.wasm"));
    check(wasm.end < 0, `the card counted (${counted}) only once the code was in`);
    await waitFor("the start card's prompt", () => page.evaluate(() => !document.getElementById("ready").hidden), 60);
    const script = find("veldrane.js");
    check(script && wasm.start < script.end,
          `the code was asked for at ${wasm.start} ms, after veldrane.js came in at ${script && script.end} ms`);
    await waitFor("the text edition to be asked for", () => find("veldrane23.html"), 10);
    check(find("veldrane23.html").start >= wasm.end,
          `the text edition was asked for at ${find("veldrane23.html").start} ms, while the code came in (to ${wasm.end} ms)`);
  } finally {
    await page.close();
    server.close();
  }
}

module.exports = { testSlowNetwork };
