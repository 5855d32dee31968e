// What the browser tests share: a static server, waiting for a state, driving the probe page,
// screenshots read back as picture pixels and compared with the composed references.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const path = require("path");
const { PNG } = require("pngjs");
const puppeteer = require("puppeteer-core");

const work = fs.mkdtempSync("/tmp/veldrane-web.");
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
let referenceBin = null;
// The facts, from the reference's build (BUILD/gen/issue_facts.json): the picture's size
// and the parts of the reader that move by themselves.
const picture = { width: 0, height: 0 };
// What moves by itself in the reader: the ticker band, the clock line and the pointer's corner,
// each [left, top, right, bottom], both ends included.
const movingParts = [];
const setReference = (bin) => {
  referenceBin = bin;
  const facts = JSON.parse(fs.readFileSync(path.join(path.dirname(bin), "gen", "issue_facts.json"), "utf8"));
  Object.assign(picture, facts.picture);
  movingParts.length = 0;
  for (const [left, top, right, bottom] of Object.values(facts.moving))
    movingParts.push((x, y) => x >= left && x <= right && y >= top && y <= bottom);
};

class Failure extends Error {}
function check(ok, what) {
  if (!ok) throw new Failure(what);
}

// A static server for the build folder, on a free port of this machine only; `pages` adds
// pages of its own by path ("/bare.html": its HTML).
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
function serve(root, pages = {}) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    if (Object.hasOwn(pages, url)) {
      res.writeHead(200, { "Content-Type": "text/html" });
      res.end(pages[url]);
      return;
    }
    const file = path.join(root, url);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      server.missing.push(req.url);
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Content-Length": fs.statSync(file).size });
    fs.createReadStream(file).pipe(res);
  });
  server.missing = [];
  return new Promise((resolve) => server.listen(0, "localhost", () => resolve(server)));
}

// Polls until fn gives a true value, which it returns; fails with the last value at the deadline.
async function waitFor(what, fn, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > deadline) throw new Failure("timed out waiting for " + what);
    await pause(20);
  }
}

// The engine the tests drive: "chromium", or "firefox" (Firefox ESR over WebDriver BiDi, on the
// X server in DISPLAY where one is set: there its WebGL is Mesa's, drawn in software).
let engine = "chromium", engineDisplay = null;
const setEngine = (name, display = null) => { engine = name; engineDisplay = display; };
const engineName = () => engine;

const firefoxPath = process.env.VELDRANE_FIREFOX || "/usr/bin/firefox-esr";

function launch(extraArgs = []) {
  if (engine === "firefox") {
    return puppeteer.launch({
      browser: "firefox", executablePath: firefoxPath, headless: true,
      env: { ...process.env, ...(engineDisplay ? { DISPLAY: engineDisplay } : {}) },
      extraPrefsFirefox: { "media.autoplay.default": 0, "media.autoplay.block-webaudio": false,
                           "media.cubeb.force_mock_context": true, "media.volume_scale": "0.0",
                           ...(extraArgs.includes("--disable-3d-apis") ? { "webgl.disabled": true } : {}) },
    });
  }
  return puppeteer.launch({
    executablePath: process.env.VELDRANE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []), "--mute-audio", ...extraArgs],
  });
}

async function openPage(browser, url, viewport, beforeLoad) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.setViewport({ deviceScaleFactor: 1, ...viewport });
  const errors = [];
  page.on("pageerror", (e) => { errors.push(e.message); if (process.env.VELDRANE_WEB_DEBUG) console.log(e.stack); });
  page.errors = errors;
  await page.goto(url);
  return page;
}

// The page's state as the probe reports it for the frame on the screen.
const probeState = (page) => page.evaluate(() => JSON.parse(veldrane.UTF8ToString(veldrane._probe_state())));

// Until the magazine has taken n more steps: what a key or button held that long is seen by.
async function steps(page, n) {
  const from = (await probeState(page)).steps;
  await waitFor(`${n} steps`, async () => (await probeState(page)).steps >= from + n, 10);
}

// A person holds a key for some frames: a down and up within one frame reads as an old press.
async function holdKey(page, key, frames = 6) {
  await page.keyboard.down(key);
  await steps(page, frames);
  await page.keyboard.up(key);
  await steps(page, 2);
}

async function click(page, x, y) {
  await page.mouse.move(x, y);
  await steps(page, 2);
  await page.mouse.down();
  await steps(page, 4);
  await page.mouse.up();
  await steps(page, 2);
}

// The screenshot's pixels as packed RGB, with its size in device pixels.
async function shot(page, name, clip) {
  const png = await page.screenshot(clip ? { clip, type: "png" } : { type: "png" });
  fs.writeFileSync(path.join(work, name + ".png"), png);
  const image = PNG.sync.read(png);
  const rgb = Buffer.alloc(image.width * image.height * 3);
  for (let i = 0, o = 0; i < image.data.length; i += 4, o += 3) image.data.copy(rgb, o, i, i + 3);
  return { width: image.width, height: image.height, rgb };
}

function reference(name, args) {
  const out = path.join(work, name + ".rgb");
  const argv = args.map(String);
  if (argv.includes("OUT")) argv[argv.indexOf("OUT")] = out;
  else argv.push(out);
  execFileSync(referenceBin, argv);
  return fs.readFileSync(out);
}

function readerReference(name, s) {
  // The frame adds 14 to the colour phase before it draws.
  return reference(name, [s.chapter, s.tune, s.mute, "OUT", s.top_line, s.scroll_offset, s.colour_phase + 14]);
}


// Pixels of a picture that differ from the reference, outside the masked parts.
function differences(rgb, ref, masks = []) {
  const bad = [];
  for (let y = 0; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      const o = (y * picture.width + x) * 3;
      if (rgb[o] === ref[o] && rgb[o + 1] === ref[o + 1] && rgb[o + 2] === ref[o + 2]) continue;
      if (masks.some((m) => m(x, y))) continue;
      bad.push(`(${x}, ${y}) ${rgb.subarray(o, o + 3).toString("hex")} expected ${ref.subarray(o, o + 3).toString("hex")}`);
    }
  }
  return bad;
}

function expectSame(rgb, ref, masks, what) {
  const bad = differences(rgb, ref, masks);
  check(bad.length === 0, `${what}: ${bad.length} pixels differ, first ${bad.slice(0, 4).join("; ")}`);
}

// The picture pixel a device pixel of a screen `size` pixels long shows: the one holding its centre.
const picturePixel = (d, size, n) => Math.floor((2 * d + 1) * n / (2 * size));

// The picture a screen of device pixels shows: for each picture pixel, the first device pixel
// whose centre falls in it (every device pixel shows one when the screen enlarges).
function pictureSeen(full, box) {
  const { width: w, height: h } = picture;
  const seen = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; y++) {
    const sy = box.top + Math.ceil((y * box.height) / h - 0.5);
    for (let x = 0; x < w; x++) {
      const sx = box.left + Math.ceil((x * box.width) / w - 0.5);
      const from = (sy * full.width + sx) * 3;
      full.rgb.copy(seen, (y * w + x) * 3, from, from + 3);
    }
  }
  return seen;
}

// The screen's place in device pixels, as the page fitted it.
const deviceBox = (page) => page.evaluate(() => {
  const dpr = window.devicePixelRatio || 1;
  const r = document.getElementById("canvas").getBoundingClientRect();
  const d = (v) => Math.round(v * dpr);
  return { left: d(r.left), top: d(r.top), width: d(r.width), height: d(r.height), dpr,
           css: { left: r.left, top: r.top, width: r.width, height: r.height } };
});

// Pauses on a settled frame, screenshots the window, and hands back the picture it shows and
// the state it was drawn from.
async function stillFrame(page, name, settled) {
  let state;
  await waitFor(name + " to settle", async () => {
    state = await probeState(page);
    return settled(state);
  }, 15).catch((e) => { throw new Failure(e.message + ", at " + JSON.stringify(state)); });
  await page.evaluate(() => veldrane._probe_pause(1));
  // The page's buttons may show over the screen's corner (after input, on a touch screen): the
  // screenshot is of the screen alone.
  await page.evaluate(() => { for (const id of ["full", "text-toggle"]) document.getElementById(id).style.visibility = "hidden"; });
  // The paused frame is the one on the screen once the page has drawn twice more.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  state = await probeState(page);
  const box = await deviceBox(page);
  const full = await shot(page, name);
  await page.evaluate(() => { for (const id of ["full", "text-toggle"]) document.getElementById(id).style.visibility = ""; });
  await page.evaluate(() => veldrane._probe_pause(0));
  return { state, rgb: pictureSeen(full, box), box };
}

// Still and unchanged for a few frames, no transition, every glow faded.
function settledReader() {
  const previous = {};
  return (s) => {
    const key = [s.chapter, s.top_line, s.scroll_offset, s.transition, s.glow].join();
    const same = previous.key === key && s.steps - previous.steps >= 10;
    if (previous.key !== key) Object.assign(previous, { key, steps: s.steps });
    return s.reader === 1 && s.transition === 0 && s.glow === 0 && same;
  };
}

// The intro, drawn at a held clock, equals the frame composed from the same scroller state.
async function expectIntroFrame(page, name, masks = []) {
  await page.evaluate(() => veldrane._probe_hold_clock(2.5));
  const intro = await stillFrame(page, name, (s) => s.reader === 0 && s.clock === 2.5);
  const i = intro.state.intro;
  check(i.alternative_set === 0, "the intro switched texts by itself");
  const introRef = reference(name + "-ref", ["intro-frame", intro.state.clock, i.scroll_index, i.scroll_offset, i.bar_y]);
  expectSame(intro.rgb, introRef, masks, "the intro frame");
  await page.evaluate(() => veldrane._probe_hold_clock(-1));
}

async function startRun(page, how) {
  await waitFor("the start card's prompt", () => page.evaluate(() => !document.getElementById("ready").hidden), 30);
  await how();
  return waitFor("the first frame", () => page.evaluate(() => window.veldrane && window.veldrane.firstFrameMs), 10);
}

module.exports = {
  work, picture, pause, Failure, check, serve, waitFor, launch, openPage, probeState, steps, holdKey, click, shot,
  reference, readerReference, movingParts, differences, expectSame, picturePixel, pictureSeen, deviceBox,
  stillFrame, settledReader, expectIntroFrame, startRun, setReference, setEngine, engineName, firefoxPath,
};
