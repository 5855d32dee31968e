// Browser tests of the web edition in Debian's headless chromium: the probe build of the page
// (clock held and state readable) is clicked, keyed, wheeled and dragged, and its frames are
// compared pixel for pixel with the frames tests/e2e/reference.cpp composes for the same state.
// usage: node run.js BUILD_WEB_DIR E2E_REFERENCE
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { decodePng } = require("./png");

const [buildDir, referenceBin] = process.argv.slice(2).map((p) => path.resolve(p));
if (!buildDir || !referenceBin) {
  console.error("usage: node run.js BUILD_WEB_DIR E2E_REFERENCE");
  process.exit(2);
}
const work = fs.mkdtempSync("/tmp/veldrane-web.");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Failure extends Error {}
function check(ok, what) {
  if (!ok) throw new Failure(what);
}

// A static server for the build folder, on a free port of this machine only.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
function serve(root) {
  const server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, "http://localhost").pathname));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Content-Length": fs.statSync(file).size });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "localhost", () => resolve(server)));
}

async function waitFor(what, fn, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > deadline) throw new Failure("timed out waiting for " + what);
    await sleep(50);
  }
}

// The page's state as the probe reports it for the frame on the screen.
const probeState = (page) => page.evaluate(() => JSON.parse(veldrane.UTF8ToString(veldrane._probe_state())));
const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// A person holds a key for a moment: a down and up within one frame reads as an old press.
async function holdKey(page, key, ms = 120) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
  await sleep(60);
}

async function click(page, x, y) {
  await page.mouse.move(x, y);
  await sleep(60);
  await page.mouse.down();
  await sleep(120);
  await page.mouse.up();
  await sleep(60);
}

async function shot(page, clip, name) {
  const png = await page.screenshot({ clip, type: "png" });
  fs.writeFileSync(path.join(work, name + ".png"), png);
  return decodePng(png);
}

function reference(name, args) {
  const out = path.join(work, name + ".rgb");
  const argv = args.map(String);
  if (argv.includes("OUT")) argv[argv.indexOf("OUT")] = out;
  else argv.push(out);
  execFileSync(referenceBin, argv);
  return fs.readFileSync(out);
}

// What moves by itself in the reader: the ticker band, the clock line and the pointer's corner.
const movingParts = [
  (x, y) => y >= 563 && y <= 588 && x >= 23 && x <= 753,
  (x, y) => y >= 141 && y <= 152 && x >= 266 && x <= 511,
  (x, y) => x >= 784 && y >= 584,
];

// Pixels of an 800x600 picture that differ from the reference, outside the masked parts.
function differences(rgb, ref, masks = []) {
  const bad = [];
  for (let y = 0; y < 600; y++) {
    for (let x = 0; x < 800; x++) {
      const o = (y * 800 + x) * 3;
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

async function launch() {
  return puppeteer.launch({
    executablePath: process.env.VELDRANE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

async function openPage(browser, url, viewport) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  const errors = [];
  page.on("pageerror", (e) => { errors.push(e.message); if (process.env.VELDRANE_WEB_DEBUG) console.log(e.stack); });
  page.errors = errors;
  await page.goto(url);
  return page;
}

async function startRun(page, key) {
  await waitFor("the start card's prompt", () => page.evaluate(() => !document.getElementById("ready").hidden), 30);
  if (key) await holdKey(page, key);
  else await page.click("#start");
  return waitFor("the first frame", () => page.evaluate(() => window.veldrane && window.veldrane.firstFrameMs), 10);
}

// Pauses on a settled frame, screenshots it, and hands back the picture and its state.
async function stillFrame(page, name, settled) {
  let state;
  await waitFor(name + " to settle", async () => {
    state = await probeState(page);
    return settled(state);
  }, 15).catch((e) => { throw new Failure(e.message + ", at " + JSON.stringify(state)); });
  await page.evaluate(() => veldrane._probe_pause(1));
  await frames(page);
  state = await probeState(page);
  const picture = await shot(page, { x: 0, y: 0, width: 800, height: 600 }, name);
  await page.evaluate(() => veldrane._probe_pause(0));
  return { state, rgb: picture.rgb };
}

function readerReference(name, s) {
  // The frame adds 14 to the colour phase before it draws.
  return reference(name, [s.chapter, s.tune, s.mute, "OUT", s.top_line, s.scroll_offset, s.colour_phase + 14]);
}

// Still and unchanged for a few frames, no transition, every glow faded.
function settledReader(previous) {
  return (s) => {
    const key = [s.chapter, s.top_line, s.scroll_offset, s.transition, s.glow].join();
    const same = previous.key === key && s.frames - previous.frames >= 10;
    if (previous.key !== key) Object.assign(previous, { key, frames: s.frames });
    return s.reader === 1 && s.transition === 0 && s.glow === 0 && same;
  };
}

async function audioPeak(page) {
  return page.evaluate(async () => {
    const sdl = veldrane.SDL2;
    if (!sdl || !sdl.audio || !sdl.audio.scriptProcessorNode) return -1;
    const tap = sdl.audioContext.createAnalyser();
    tap.fftSize = 2048;
    sdl.audio.scriptProcessorNode.connect(tap);
    const buf = new Float32Array(tap.fftSize);
    let peak = 0;
    for (let i = 0; i < 16; i++) {
      await new Promise((r) => setTimeout(r, 40));
      tap.getFloatTimeDomainData(buf);
      for (const v of buf) peak = Math.max(peak, Math.abs(v));
    }
    sdl.audio.scriptProcessorNode.disconnect(tap);
    return peak;
  });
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

async function testVisit(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 });
  const firstFrame = await startRun(page);
  console.log(`first frame ${firstFrame.toFixed(0)} ms after the click`);

  await expectIntroFrame(page, "intro");

  // ESC into the reader; at rest it equals the composed reference.
  await page.evaluate(() => { window.introAudio = veldrane.SDL2.audioContext; });
  await page.mouse.move(799, 599);
  await holdKey(page, "Escape");
  let rest = await stillFrame(page, "reader", settledReader({}));
  check(rest.state.chapter === 1 && rest.state.tune === 1, "the reader did not start on chapter 1, tune 1");
  // The audio the click started carries the reader's music too (some browsers start none later).
  check(await page.evaluate(() => veldrane.SDL2.audioContext === window.introAudio && window.introAudio.state === "running"),
        "the reader's music needed a new audio context");
  check(await page.evaluate(() => getComputedStyle(document.elementFromPoint(400, 300)).cursor === "none"),
        "the system pointer shows over the screen");
  expectSame(rest.rgb, readerReference("reader-ref", rest.state), movingParts, "the reader at rest");

  // A chapter button, its blinds run out.
  await click(page, 150, 86);
  await page.mouse.move(799, 599);
  const chapter = await stillFrame(page, "chapter", settledReader({}));
  check(chapter.state.chapter === 2, `the chapter button led to chapter ${chapter.state.chapter}`);
  expectSame(chapter.rgb, readerReference("chapter-ref", chapter.state), movingParts, "the reader after a chapter click");

  // Back to chapter 1, which scrolls: three wheel turns, then a drag in the page.
  await click(page, 150, 66);
  await page.mouse.move(400, 300);
  await waitFor("chapter 1", async () => (await probeState(page)).chapter === 1 && (await probeState(page)).transition === 0);
  const top = (await probeState(page)).top_line;
  for (let n = 0; n < 3; n++) {
    await page.mouse.wheel({ deltaY: 120 });
    await sleep(80);
  }
  await page.mouse.move(799, 599);
  const wheel = await stillFrame(page, "wheel", settledReader({}));
  check(wheel.state.top_line === top + 9, `three wheel turns moved the top line from ${top} to ${wheel.state.top_line}`);
  check(await page.evaluate(() => window.scrollY === 0 && document.scrollingElement.scrollTop === 0), "the wheel scrolled the page");
  expectSame(wheel.rgb, readerReference("wheel-ref", wheel.state), movingParts, "the reader after wheel turns");

  await page.mouse.move(400, 250);
  await page.mouse.down();
  await page.mouse.move(400, 450, { steps: 8 });
  await sleep(400);
  await page.mouse.up();
  await page.mouse.move(799, 599);
  const drag = await stillFrame(page, "drag", settledReader({}));
  check(drag.state.top_line > wheel.state.top_line, "dragging the page down did not scroll it on");
  expectSame(drag.rgb, readerReference("drag-ref", drag.state), movingParts, "the reader after a drag");

  // A tab sent to the background stops drawing, and carries on where it was when it comes back.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(300);
  const hidden = await probeState(page);
  await sleep(1000);
  check((await probeState(page)).frames - hidden.frames < 5, "a background tab kept drawing at full rate");
  await other.close();
  await page.bringToFront();
  await sleep(300);
  const back = await probeState(page);
  check(back.frames > hidden.frames + 5, "the frames did not resume when the tab came back");
  check(back.chapter === drag.state.chapter && back.top_line === drag.state.top_line,
        `the page moved while the tab was away: ${JSON.stringify(back)}`);

  // Keys that scroll a page do not scroll this one.
  await holdKey(page, "ArrowDown", 300);
  await holdKey(page, "PageDown");
  await holdKey(page, "Space");
  check(await page.evaluate(() => window.scrollY === 0), "keys scrolled the page");

  // Music: each tune button plays its tune; the sound button silences it.
  for (const [x, tune] of [[374, 2], [424, 4]]) {
    await click(page, x, 25);
    await sleep(500);
    const s = await probeState(page);
    check(s.tune === tune && s.mute === 0, `tune button ${tune} left tune ${s.tune}, mute ${s.mute}`);
    const peak = await audioPeak(page);
    check(peak > 0.02, `tune ${tune} is not heard (peak ${peak})`);
  }
  await click(page, 740, 68);
  await sleep(500);
  const quiet = await audioPeak(page);
  check(quiet >= 0 && quiet < 0.002, `the sound button did not silence the music (peak ${quiet})`);
  await click(page, 740, 68);

  // ESC ends the reading: the end card offers to read again, and that starts a fresh run.
  await holdKey(page, "Escape");
  await waitFor("the end card", () => page.evaluate(() => !document.getElementById("end").hidden), 5);
  check(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).visibility === "hidden"),
        "the screen stays up behind the end card");
  await page.evaluate(() => { window.endedRun = window.veldrane; });
  await waitFor("the read-again button", () => page.evaluate(() => !document.getElementById("again").disabled), 10);
  await holdKey(page, "Enter");
  await waitFor("a fresh run", () => page.evaluate(() => window.veldrane !== window.endedRun && window.veldrane.firstFrameMs > 0), 10);
  check((await probeState(page)).reader === 0, "reading again did not start with the intro");
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
  return firstFrame;
}

// At a window that scales the screen by 7/6, every device pixel shows the picture pixel its
// centre falls in, and the pointer is drawn on the picture pixel under the system pointer.
async function testScaled(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 1100, height: 700 });
  // A key starts it as well as a click.
  await startRun(page, "Enter");
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  check(box.width === 933 && box.height === 700 && box.x === 83 && box.y === 0,
        `the screen is not letterboxed into the window: ${JSON.stringify(box)}`);
  await holdKey(page, "Escape");
  const show = (d, size, n) => Math.floor((d + 0.5) * n / size);
  // Device pixels whose left edge and centre fall in different picture pixels: a mapping that
  // ignores the centre misses them by one.
  const targets = [[300, 200], [307, 206], [314, 213], [600, 400], [605, 407]];
  for (const [dx, dy] of targets) {
    await page.mouse.move(box.x + dx, box.y + dy);
    const picture = await stillFrame(page, `scaled-${dx}`, settledReader({}));
    const s = picture.state;
    const full = await shot(page, box, `scaled-${dx}-full`);
    const seen = Buffer.alloc(800 * 600 * 3);
    for (let y = 0; y < 600; y++) {
      for (let x = 0; x < 800; x++) {
        // Any device pixel showing picture pixel (x, y): the one whose centre falls in it.
        const sx = Math.ceil(x * 933 / 800 - 0.5), sy = Math.ceil(y * 700 / 600 - 0.5);
        full.rgb.copy(seen, (y * 800 + x) * 3, (sy * 933 + sx) * 3, (sy * 933 + sx) * 3 + 3);
      }
    }
    const ref = readerReference(`scaled-${dx}-ref`, s);
    const px = show(dx, 933, 800), py = show(dy, 700, 600);
    const aroundPointer = (x, y) => x >= px - 1 && x < px + 17 && y >= py - 1 && y < py + 17;
    expectSame(seen, ref, [...movingParts, aroundPointer], `the screen scaled by 7/6 (pointer at ${dx}, ${dy})`);
    check(s.pointer[0] === px && s.pointer[1] === py,
          `pointer over device pixel (${dx}, ${dy}) shows picture pixel (${px}, ${py}) but maps to (${s.pointer})`);
    // The drawn pointer: its sprite's pixels where the picture differs, none left or above it.
    const drawn = differences(seen, ref, movingParts).map((t) => t.match(/\((\d+), (\d+)\)/).slice(1).map(Number));
    check(drawn.length > 0 && Math.min(...drawn.map((p) => p[0])) >= px && Math.min(...drawn.map((p) => p[1])) >= py,
          `the pointer is not drawn at (${px}, ${py})`);
  }

  // Re-fitted on resize.
  await page.setViewport({ width: 640, height: 600, deviceScaleFactor: 1 });
  await sleep(200);
  const fitted = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  check(fitted.join() === "0,60,640,480", `not re-fitted to a 640x600 window: ${fitted}`);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

// Without WebGL and without audio (as where the browser refuses it), the page says both in one
// line each and runs: silent, drawn without the GPU, still exact.
async function testNoWebGLNoAudio(base) {
  const browser = await puppeteer.launch({
    executablePath: process.env.VELDRANE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-3d-apis", "--mute-audio"],
  });
  try {
    // Headless Chromium enforces no autoplay rule: a page without audio stands in for one refused it.
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete window.AudioContext; delete window.webkitAudioContext; });
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    page.errors = [];
    page.on("pageerror", (e) => page.errors.push(e.message));
    await page.goto(base + "/probe/veldrane.html");
    await startRun(page);
    const note = await waitFor("the messages", () => page.evaluate(() => {
      const text = document.getElementById("note").textContent;
      return /WebGL/.test(text) && /sound/.test(text) && text;
    }), 5);
    check(/runs silent/.test(note), `the audio message reads: ${note}`);
    // The message line lies over the screen's top rows for a while.
    const noteBottom = await page.evaluate(() => Math.ceil(document.getElementById("note").getBoundingClientRect().bottom));
    await expectIntroFrame(page, "software-intro", [(x, y) => y < noteBottom]);
    check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  } finally {
    await browser.close();
  }
}

// What a reader downloads: the three files, at most 3 MB together after gzip -9.
function testSize() {
  const zlib = require("zlib");
  const sizes = ["veldrane.html", "veldrane.js", "veldrane.wasm"].map(
    (f) => zlib.gzipSync(fs.readFileSync(path.join(buildDir, f)), { level: 9 }).length);
  const total = sizes.reduce((a, b) => a + b, 0);
  console.log(`download: ${sizes.join(" + ")} = ${total} bytes after gzip -9`);
  check(total <= 3 * 1024 * 1024, `the page's files come to ${total} bytes after gzip -9`);
  check(!fs.existsSync(path.join(buildDir, "veldrane.data")), "content went into a .data file");
}

// Opened as a file, or in a browser without WebAssembly, the page says in one line why it
// cannot run.
async function testCannotRun(browser, base) {
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await bare.goto(base + "/veldrane.html");
  const said = await waitFor("the message", () => bare.evaluate(() => {
    const n = document.getElementById("note");
    return !n.hidden && n.textContent;
  }), 5);
  check(/no WebAssembly/.test(said), `without WebAssembly the message reads: ${said}`);
  await bare.close();

  const page = await openPage(browser, "file://" + path.join(buildDir, "veldrane.html"), { width: 800, height: 600 });
  const note = await waitFor("the message", () => page.evaluate(() => {
    const n = document.getElementById("note");
    return !n.hidden && n.textContent;
  }), 5);
  check(/Opened as a file/.test(note), `the file:// message reads: ${note}`);
  await page.close();
}


(async () => {
  const server = await serve(buildDir);
  const base = `http://localhost:${server.address().port}`;
  const browser = await launch();
  let failed = false;
  for (const [name, run] of [["the download", () => testSize()],
                             ["a visit", () => testVisit(browser, base)],
                             ["a scaled window", () => testScaled(browser, base)],
                             ["opened from file://, no WebAssembly", () => testCannotRun(browser, base)],
                             ["no WebGL, no audio", () => testNoWebGLNoAudio(base)]]) {
    try {
      await run();
      console.log("PASS: " + name);
    } catch (e) {
      failed = true;
      console.log(`FAIL: ${name}: ${e instanceof Failure ? e.message : e.stack}`);
    }
  }
  await browser.close();
  server.close();
  if (failed) console.log("screenshots and references: " + work);
  else fs.rmSync(work, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
})();
