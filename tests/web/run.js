// Browser tests of the web edition in Debian's headless chromium: the probe build of the page
// (clock held and state readable) is clicked, keyed, wheeled, dragged and touched, and its
// frames are compared pixel for pixel with the frames tests/e2e/reference.cpp composes for the
// same state.
// usage: node run.js BUILD_WEB_DIR E2E_REFERENCE
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./lib");
const { check, waitFor, openPage, probeState, holdKey, click, steps, movingParts, expectSame, differences,
        picturePixel, readerReference, stillFrame, settledReader, expectIntroFrame, startRun, deviceBox } = lib;
const { testVisit } = require("./visit");
const { testTouch } = require("./touch");
const { testFastDisplay } = require("./fast_display");
const { testIntroTune } = require("./intro_tune");
const { testWindowExact } = require("./window_exact");
const { testViewportWheel } = require("./viewport_wheel");
const { testHands } = require("./hands");
const { testWayIn } = require("./way_in");
const { testPageParts } = require("./page_parts");
const { testSlowNetwork } = require("./slow_network");
const { testWebKit, DRIVER: WEBKIT_DRIVER } = require("./webkit_smoke");

const [buildDir, referenceBin] = process.argv.slice(2).map((p) => path.resolve(p));
if (!buildDir || !referenceBin) {
  console.error("usage: node run.js BUILD_WEB_DIR E2E_REFERENCE");
  process.exit(2);
}
lib.setReference(referenceBin);

const canvasRect = (page) => page.evaluate(() => {
  const r = document.getElementById("canvas").getBoundingClientRect();
  return [r.left, r.top, r.width, r.height].join();
});

// With the pointer over device pixel (dx, dy) the picture equals the reference outside the
// pointer, and the pointer is drawn on the picture pixel under it.
async function expectPointerAt(page, box, dx, dy) {
  await page.mouse.move(box.css.left + dx, box.css.top + dy);
  const picture = await stillFrame(page, `scaled-${dx}`, settledReader());
  const s = picture.state;
  const ref = readerReference(`scaled-${dx}-ref`, s);
  const px = picturePixel(dx, box.width, lib.picture.width), py = picturePixel(dy, box.height, lib.picture.height);
  const aroundPointer = (x, y) => x >= px - 1 && x < px + 17 && y >= py - 1 && y < py + 17;
  expectSame(picture.rgb, ref, [...movingParts, aroundPointer], `the screen scaled by 7/6 (pointer at ${dx}, ${dy})`);
  check(s.pointer[0] === px && s.pointer[1] === py,
        `pointer over device pixel (${dx}, ${dy}) shows picture pixel (${px}, ${py}) but maps to (${s.pointer})`);
  // The drawn pointer: its sprite's pixels where the picture differs, none left or above it.
  const drawn = differences(picture.rgb, ref, movingParts).map((t) => t.match(/\((\d+), (\d+)\)/).slice(1).map(Number));
  check(drawn.length > 0 && Math.min(...drawn.map((p) => p[0])) >= px && Math.min(...drawn.map((p) => p[1])) >= py,
        `the pointer is not drawn at (${px}, ${py})`);
}

// At a window that scales the screen by 7/6, every device pixel shows the picture pixel its
// centre falls in, and the pointer is drawn on the picture pixel under the system pointer.
async function testScaled(browser, base) {
  // The shader, though the GPU here is drawn in software, where the page would scale on the CPU.
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 1100, height: 700 },
                              () => { window.veldraneGpuInSoftware = true; });
  // A key starts it as well as a click.
  await startRun(page, () => page.keyboard.press("Enter"));
  const box = await deviceBox(page);
  check(box.width === 933 && box.height === 700 && box.left === 83 && box.top === 0,
        `the screen is not letterboxed into the window: ${JSON.stringify(box)}`);
  await holdKey(page, "Escape");
  check(await page.evaluate(() => !!veldrane.veldraneGpu), "the screen is not drawn by the page's own WebGL 2 shader");
  // Device pixels whose left edge and centre fall in different picture pixels: a mapping that
  // ignores the centre misses them by one.
  for (const [dx, dy] of [[300, 200], [307, 206], [314, 213], [600, 400], [605, 407]]) await expectPointerAt(page, box, dx, dy);
  await page.setViewport({ width: 640, height: 600, deviceScaleFactor: 1 });
  await waitFor("the screen re-fitted to a 640x600 window", async () => (await canvasRect(page)) === "0,60,640,480")
    .catch(async () => check(false, `not re-fitted to a 640x600 window: ${await canvasRect(page)}`));
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

// The note leaves the tune buttons (the top 34 rows) uncovered, and lets clicks through where it
// lies over the screen.
async function noteLetsClicksThrough(page) {
  await holdKey(page, "Escape");
  await stillFrame(page, "software-reader", settledReader());
  const noteTop = await page.evaluate(() => document.getElementById("note").getBoundingClientRect().top);
  check(noteTop >= 34, `the note covers the top of the screen from row ${noteTop}`);
  const below = await page.evaluate(() => document.elementFromPoint(374, 25).id);
  check(below === "canvas", `the note takes the clicks over the tune buttons (${below} is there)`);
  const under = await page.evaluate(() => document.elementFromPoint(400, 595).id);
  check(under === "canvas", `the note takes the clicks over the ticker (${under} is there)`);
  await click(page, 374, 25);
  await waitFor("tune 2 from a click under the note", async () => (await probeState(page)).tune === 2);
  check(await page.evaluate(() => !document.getElementById("note").hidden), "the note left before it could be clicked through");
}

// Without WebGL and without audio (as where the browser refuses it), the page says both in one
// line and runs: silent, drawn without the GPU, still exact.
async function testNoWebGLNoAudio(base) {
  const browser = await lib.launch(["--disable-3d-apis"]);
  try {
    // Headless Chromium enforces no autoplay rule: a page without audio stands in for one refused it.
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete window.AudioContext; delete window.webkitAudioContext; });
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    page.errors = [];
    page.on("pageerror", (e) => page.errors.push(e.message));
    await page.goto(base + "/probe/veldrane.html");
    await startRun(page, () => page.click("#start"));
    const note = await waitFor("the messages", () => page.evaluate(() => {
      const text = document.getElementById("note").textContent;
      return /WebGL/.test(text) && /sound/.test(text) && text;
    }), 5);
    check(/runs silent/.test(note), `the audio message reads: ${note}`);
    check(await page.evaluate(() => !veldrane.veldraneGpu), "a WebGL 2 drawing without WebGL");
    const noteTop = await page.evaluate(() => Math.floor(document.getElementById("note").getBoundingClientRect().top));
    await expectIntroFrame(page, "software-intro", [(x, y) => y >= noteTop]);
    await noteLetsClicksThrough(page);
    check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  } finally {
    await browser.close();
  }
}

// What a reader downloads: the three files, at most 3 MB together after gzip -9; the page's
// icon is inside the page.
function testSize() {
  const zlib = require("zlib");
  const sizes = ["veldrane.html", "veldrane.js", "veldrane.wasm"].map(
    (f) => zlib.gzipSync(fs.readFileSync(path.join(buildDir, f)), { level: 9 }).length);
  const total = sizes.reduce((a, b) => a + b, 0);
  console.log(`download: ${sizes.join(" + ")} = ${total} bytes after gzip -9`);
  check(total <= 3 * 1024 * 1024, `the page's files come to ${total} bytes after gzip -9`);
  check(!fs.existsSync(path.join(buildDir, "veldrane.data")), "content went into a .data file");
  const html = fs.readFileSync(path.join(buildDir, "veldrane.html"), "utf8");
  check(/<link rel="icon" type="image\/png" href="data:image\/png;base64,/.test(html), "the page carries no icon of its own");
  check(!/<script src=/.test(html), "the page loads a script of its own from a file");
}

const messageShown = (page) => waitFor("the message", () => page.evaluate(() => {
  const n = document.getElementById("note");
  return !n.hidden && n.textContent;
}), 5);

// Opened as a file, or in a browser without WebAssembly, the page says in one line why it
// cannot run.
async function testCannotRun(browser, base) {
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await bare.goto(base + "/veldrane.html");
  const said = await messageShown(bare);
  check(/no WebAssembly/.test(said), `without WebAssembly the message reads: ${said}`);
  await bare.close();
  const page = await openPage(browser, "file://" + path.join(buildDir, "veldrane.html"), { width: 800, height: 600 });
  const note = await messageShown(page);
  check(/Opened as a file/.test(note), `the file:// message reads: ${note}`);
  await page.close();
}

// A test that cannot be run here hands back { skipped: why }: it is told as a skip, not a pass.
async function runAll(tests) {
  const told = { passed: 0, skipped: 0, failed: 0 };
  for (const [name, run] of tests) {
    try {
      const result = await run();
      if (result && result.skipped) {
        told.skipped++;
        console.log(`SKIPPED: ${name}: ${result.skipped}`);
      } else {
        told.passed++;
        console.log("PASS: " + name);
      }
    } catch (e) {
      told.failed++;
      console.log(`FAIL: ${name}: ${e instanceof lib.Failure && !process.env.VELDRANE_WEB_DEBUG ? e.message : e.stack}`);
    }
  }
  console.log(`browser tests: ${told.passed} passed, ${told.skipped} skipped, ${told.failed} failed`);
  return told.failed > 0;
}

// An X server of our own for Firefox: there its WebGL is Mesa's llvmpipe, drawn in software, as
// on machines whose GPU it will not use. Resolves to the server and its display.
function startX() {
  const { spawn } = require("child_process");
  const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                  { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let out = "";
    x.on("error", reject);
    x.stdio[3].on("data", (d) => {
      out += d;
      if (out.includes("\n")) resolve({ x, display: ":" + out.trim() });
    });
  });
}

const skipped = (what) => {
  console.log("************************************************************************");
  console.log(`SKIPPED: ${what} (tools/setup.sh test installs it)`);
  console.log("************************************************************************");
};

// Every browser test on one browser, in order; those marked "chromium" need Chromium's own
// protocol (touch, the visual viewport, a display's rate) and run there alone.
function engineTests(browser, base, server) {
  return [["the download", () => testSize(), "chromium"],
          ["a visit", () => testVisit(browser, base, server)],
          ["a scaled window", () => testScaled(browser, base)],
          ["a phone and a tablet by touch", () => testTouch(browser, base), "chromium"],
          ["a display far above 60 Hz", () => testFastDisplay(base), "chromium"],
          ["the intro's tune, on a worker and without one", () => testIntroTune(browser, base)],
          ["every window pixel as the scaler makes it", () => testWindowExact(browser, base)],
          ["the visible area changing, wheels in lines and pages", () => testViewportWheel(browser, base), "chromium"],
          ["opened from file://, no WebAssembly", () => testCannotRun(browser, base)],
          ["no WebGL, no audio", () => testNoWebGLNoAudio(base)],
          ["wheels, keys, clicks and the sound's one context", () => testHands(browser, base)],
          ["a lost GPU, no script, no WebAssembly", () => testWayIn(browser, base)],
          ["the page's buttons in narrow windows and on touch", () => testPageParts(browser, base)],
          ["a slow line", () => testSlowNetwork(browser, buildDir)]];
}

// VELDRANE_WEB_ONLY=PART runs the tests whose names hold PART; the rest are told as skipped.
function selected(tests) {
  const only = process.env.VELDRANE_WEB_ONLY;
  return tests.map(([name, run]) => [name, !only || name.includes(only) ? run
                                              : () => ({ skipped: "left out by VELDRANE_WEB_ONLY" })]);
}

async function firefoxTests(base, server, display) {
  if (!fs.existsSync(lib.firefoxPath)) {
    skipped(`the browser tests in Firefox (${lib.firefoxPath} is not installed)`);
    return false;
  }
  lib.setEngine("firefox", display);
  const browser = await lib.launch();
  try {
    return await runAll(selected(engineTests(browser, base, server).filter(([, , only]) => only !== "chromium"))
      .map(([name, run]) => ["Firefox: " + name, run]));
  } finally {
    await browser.close();
    lib.setEngine("chromium");
  }
}

// Without an X server Firefox has no WebGL at all: the page draws in software there.
async function firefoxWithoutX(base) {
  if (!fs.existsSync(lib.firefoxPath)) return false;
  if (process.env.VELDRANE_WEB_ONLY && !"wheels, keys, clicks".includes(process.env.VELDRANE_WEB_ONLY)) return false;
  lib.setEngine("firefox", null);
  const env = process.env.DISPLAY;
  delete process.env.DISPLAY;
  const browser = await lib.launch();
  try {
    return await runAll([["Firefox without an X server: wheels, keys, clicks and the sound's one context",
                          () => testHands(browser, base)]]);
  } finally {
    await browser.close();
    if (env !== undefined) process.env.DISPLAY = env;
    lib.setEngine("chromium");
  }
}

// Firefox ESR and WebKitGTK on an X server of their own.
async function otherEngines(base, server) {
  const { x, display } = await startX();
  try {
    let failed = await firefoxTests(base, server, display);
    failed = (await firefoxWithoutX(base)) || failed;
    if (!fs.existsSync(WEBKIT_DRIVER)) skipped(`the smoke run in WebKitGTK (${WEBKIT_DRIVER} is not installed)`);
    else if (!process.env.VELDRANE_WEB_ONLY || "WebKitGTK".includes(process.env.VELDRANE_WEB_ONLY)) {
      failed = (await runAll([["WebKitGTK: start, intro, reader, a click, a wheel notch, T", () => testWebKit(base, display)]])) || failed;
    }
    return failed;
  } finally {
    x.kill();
  }
}

(async () => {
  const server = await lib.serve(buildDir);
  const base = `http://localhost:${server.address().port}`;
  const browser = await lib.launch(["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                                    "--autoplay-policy=no-user-gesture-required"]);
  let failed = await runAll(selected(engineTests(browser, base, server)));
  await browser.close();
  if (process.env.VELDRANE_WEB_ENGINES !== "chromium") failed = (await otherEngines(base, server)) || failed;
  server.close();
  if (failed) console.log("screenshots and references kept in " + lib.work);
  else fs.rmSync(lib.work, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
})();
