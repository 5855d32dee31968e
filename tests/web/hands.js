// The reader's hands as each engine hands them over: wheel notches of every size an engine
// gives, the hidden chord on a German keyboard, clicks where the renderer says its WebGL is
// drawn in software, a click within one frame as the intro ends, and the one audio context a
// run makes in its click.
"use strict";
const { check, waitFor, openPage, probeState, steps, holdKey, startRun, picture } = require("./lib");

// Wheel events as engines send them, and the notches each must give (away from the reader
// positive): deltaY in pixels unless a mode is given (1 lines, 2 pages).
const wheelCases = [
  ["Chromium on Linux, 120 px a notch", [120, 120, 120], [1, 1, 1]],
  ["Chromium on Windows, 100 px a notch, then twenty at once", [100, 100, 2000], [1, 1, 20]],
  ["Firefox, 114 px a notch: the first one counts", [114, 114, 114, 114], [1, 1, 1, 1]],
  ["WebKitGTK, 86 px a notch", [86, 86, 86], [1, 1, 1]],
  ["Firefox's lines, 3 a notch, three merged", [[3, 1], [3, 1], [9, 1]], [1, 1, 3]],
  ["pages", [[1, 2], [-2, 2]], [1, -2]],
  ["merged bursts are whole notches", [114, 342, -228], [1, 3, -2]],
  ["WebKitGTK merging three notches", [86, 258], [1, 3]],
  ["a first burst, then the single notch it was made of", [240, 120, 480], [1, 1, 4]],
  ["a touchpad's small deltas add up to the wheel's notch", [86, 20, 20, 20, 20, 6, -10], [1, 0, 0, 0, 0, 1, 0]],
  ["a touchpad alone, 120 px a notch", [12, 12, 12, 12, 12, 12, 12, 12, 12, 12, -30], [0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0]],
  ["sideways", [0, 0], [0, 0]],
];

async function wheelTable(page) {
  const got = await page.evaluate((cases) => cases.map(([, events]) => {
    const w = freshWheel();
    return events.map((e) => (Array.isArray(e) ? wheelNotches(w, e[0], e[1]) : wheelNotches(w, e, 0)));
  }), wheelCases);
  const wrong = wheelCases.filter((c, i) => got[i].join() !== c[2].join())
    .map((c) => `${c[0]}: ${got[wheelCases.indexOf(c)].join()} where ${c[2].join()}`);
  check(wrong.length === 0, "wheel notches: " + wrong.join("; "));
}

// Keys as a German keyboard sends them: the key labelled Z is where a US keyboard has Y.
const german = { k: "KeyK", v: "KeyV", z: "KeyY", y: "KeyZ" };
const sendKey = (page, type, key) => page.evaluate((type, key, code) => {
  window.dispatchEvent(new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true }));
}, type, key, german[key]);

// K, V and the key labelled Z open the intro's other texts; the key labelled Y does not.
async function germanChord(page) {
  for (const key of ["k", "v", "y"]) await sendKey(page, "keydown", key);
  await steps(page, 8);
  check((await probeState(page)).intro.alternative_set === 0, "K, V and the key labelled Y opened the other texts");
  await sendKey(page, "keyup", "y");
  await sendKey(page, "keydown", "z");
  await waitFor("the other texts from K, V and the key labelled Z", async () => (await probeState(page)).intro.alternative_set === 1);
  for (const key of ["k", "v", "z"]) await sendKey(page, "keyup", key);
}

// A press and its release dispatched together, inside one frame, over the second chapter's button.
const quickClick = (page) => page.evaluate((width, height) => {
  const canvas = document.getElementById("canvas");
  const r = canvas.getBoundingClientRect();
  const at = { clientX: r.left + 150 * r.width / width, clientY: r.top + 86 * r.height / height, button: 0, bubbles: true };
  canvas.dispatchEvent(new MouseEvent("mousemove", at));
  canvas.dispatchEvent(new MouseEvent("mousedown", { ...at, buttons: 1 }));
  canvas.dispatchEvent(new MouseEvent("mouseup", at));
}, picture.width, picture.height);

// The intro left by ESC or by a click, and at once a click within one frame: it is not lost.
async function clickAsTheIntroEnds(browser, base, leave) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 });
  await startRun(page, () => page.click("#start"));
  await steps(page, 10);
  if (leave === "ESC") await page.keyboard.down("Escape");
  else await page.mouse.down();
  await waitFor("the reader", async () => (await probeState(page)).reader === 1);
  if (leave === "ESC") await page.keyboard.up("Escape");
  else await page.mouse.up();
  await quickClick(page);
  await waitFor(`chapter 2 from a click as the intro ended by ${leave}`, async () => (await probeState(page)).chapter === 2)
    .catch(async () => check(false, `the click as the intro ended by ${leave} was lost: ${JSON.stringify(await probeState(page))}`));
  await page.close();
}

// Where WebGL's renderer says it is drawn in software (Firefox's "llvmpipe, or similar"), the
// chapter buttons take clicks all the same, and the chord opens the other texts.
async function softwareRendererClicks(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 }, () => {
    for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!gl) continue;
      const real = gl.prototype.getParameter;
      gl.prototype.getParameter = function (name) { return name === 0x1F01 ? "llvmpipe, or similar" : real.call(this, name); };
    }
    // The contexts the run's canvas gave: one, never a renderer made and given up.
    const getContext = HTMLCanvasElement.prototype.getContext;
    window.canvasContexts = [];
    HTMLCanvasElement.prototype.getContext = function (type, options) {
      const context = getContext.call(this, type, options);
      if (this.id === "canvas" && context) window.canvasContexts.push(type);
      return context;
    };
  });
  await startRun(page, () => page.click("#start"));
  await germanChord(page);
  await holdKey(page, "Escape");
  await waitFor("the reader", async () => (await probeState(page)).reader === 1);
  await require("./lib").click(page, 150, 86);
  await waitFor("chapter 2 from a click", async () => (await probeState(page)).chapter === 2)
    .catch(async () => check(false, `a click with WebGL in software was lost: ${JSON.stringify(await probeState(page))}`));
  await wheelTable(page);
  const asked = await page.evaluate(() => window.canvasContexts);
  check(asked.length === 1, `the screen's canvas gave contexts ${asked.join(", ")}`);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

// Every audio context the page makes, and which of them SDL plays through.
function recordContexts() {
  const Real = window.AudioContext;
  window.audioContexts = [];
  window.AudioContext = function (options) {
    const c = new Real(options);
    window.audioContexts.push(c);
    return c;
  };
  window.AudioContext.prototype = Real.prototype;
}
const contextsNow = (page) => page.evaluate(() => ({
  states: audioContexts.map((c) => c.state),
  used: audioContexts.indexOf(veldrane.SDL2 && veldrane.SDL2.audioContext),
  rate: veldrane.SDL2 && veldrane.SDL2.audioContext && veldrane.SDL2.audioContext.sampleRate,
}));

// One context a run, made in its click and played through from the intro on; closed at the end
// of the run, so reading again three times leaves none running behind.
async function oneAudioContext(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 }, recordContexts);
  await startRun(page, () => page.click("#start"));
  for (let run = 1; run <= 3; run++) {
    const c = await waitFor("the sound", async () => {
      const now = await contextsNow(page);
      return now.used >= 0 && now.states[now.used] === "running" && now;
    }).catch(async () => check(false, `run ${run}: no sound through a context of the page's: ${JSON.stringify(await contextsNow(page))}`));
    check(c.states.length === run && c.used === run - 1 && c.rate === 44100,
          `run ${run}: contexts ${c.states.join()}, SDL plays through number ${c.used} at ${c.rate} Hz`);
    check(c.states.slice(0, -1).every((s) => s === "closed"), `run ${run}: earlier contexts left open: ${c.states.join()}`);
    await page.keyboard.down("Escape");
    await waitFor("the reader", async () => (await probeState(page)).reader === 1);
    await page.keyboard.up("Escape");
    await steps(page, 4);
    await page.keyboard.down("Escape");
    await waitFor("the end card", () => page.evaluate(() => !document.getElementById("end").hidden));
    await page.keyboard.up("Escape");
    await waitFor("every context closed", async () => (await contextsNow(page)).states.every((s) => s === "closed"))
      .catch(async () => check(false, `run ${run} ended with contexts ${(await contextsNow(page)).states.join()}`));
    if (run === 3) break;
    await waitFor("the read-again button", () => page.evaluate(() => !document.getElementById("again").disabled), 10);
    await page.evaluate(() => { window.endedRun = window.veldrane; });
    await page.keyboard.press("Enter");
    await waitFor("a fresh run", () => page.evaluate(() => window.veldrane !== window.endedRun && window.veldrane.firstFrameMs > 0));
  }
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

async function testHands(browser, base) {
  await softwareRendererClicks(browser, base);
  await clickAsTheIntroEnds(browser, base, "ESC");
  await clickAsTheIntroEnds(browser, base, "a click");
  await oneAudioContext(browser, base);
}

module.exports = { testHands };
