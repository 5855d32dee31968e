// The page around the magazine: its cards, its one-line note, where the screen sits in the
// window, and the run's life from loading to reading again. input.js feeds it keys and touches.
"use strict";
const W = ISSUE_FACTS.picture.width, H = ISSUE_FACTS.picture.height;
const $ = (id) => document.getElementById(id);
const page = {
  canvas: $("canvas"),
  // null until the program's code has loaded and compiled; then a WebAssembly.Module reused by
  // every run, so reading again starts a fresh instance at once.
  compiled: null,
  instance: null,
  prepared: null,
  state: "loading",  // loading, ready, running, ended, failed
  box: { left: 0, top: 0, width: W, height: H },
  noteTimer: 0,
};

// One line at the top; it leaves after a while unless the magazine cannot run.
function say(line) {
  const note = $("note");
  note.textContent = note.hidden ? line : note.textContent + " " + line;
  note.hidden = false;
  clearTimeout(page.noteTimer);
  if (page.state !== "failed") page.noteTimer = setTimeout(() => { note.hidden = true; }, 9000);
}

// The issue as text needs neither script nor WebAssembly nor a GPU: offered wherever the
// magazine cannot show.
function offerText() {
  if ($("note").querySelector("a")) return;
  const a = document.createElement("a");
  a.href = ISSUE_FACTS.text_edition + ".html";
  a.textContent = "Read the issue as text.";
  $("note").append(" ", a);
}

function fail(line) {
  page.state = "failed";
  clearTimeout(page.noteTimer);
  $("loading").textContent = "Cannot start";
  say(line);
  offerText();
}

// The browser may take WebGL back (a GPU reset, a driver update, too many tabs). Cancelled, the
// loss may end: the program then makes its drawing again (src/platform/web/web_display.cpp).
const LOST_GPU_WAIT_MS = 4000;
function watchContext() {
  document.addEventListener("webglcontextlost", (e) => {
    if (e.target !== page.canvas || !page.instance) return;
    e.preventDefault();
    clearTimeout(page.lostTimer);
    page.lostTimer = setTimeout(() => { if (page.instance) lostForGood(); }, LOST_GPU_WAIT_MS);
  }, true);
  document.addEventListener("webglcontextrestored", (e) => {
    if (e.target !== page.canvas || !page.instance) return;
    clearTimeout(page.lostTimer);
    page.instance.glRestored = true;
  }, true);
}

function lostForGood() {
  say("The browser took the graphics away and has not given them back: reload the page to read on.");
  clearTimeout(page.noteTimer);
  offerText();
}

// The part of the window the reader sees now: the visual viewport, which shrinks and moves as a
// phone's toolbars come and go.
function visibleArea() {
  const v = window.visualViewport;
  if (v) return { left: v.offsetLeft, top: v.offsetTop, width: v.width, height: v.height };
  return { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight };
}

// The screen letterboxed into the visible area, aspect kept, on whole device pixels so that every
// picture pixel lands on the same number of device pixels along a row.
function fit() {
  const dpr = window.devicePixelRatio || 1;
  const area = visibleArea();
  const vw = Math.floor(area.width * dpr), vh = Math.floor(area.height * dpr);
  const scale = Math.min(vw / W, vh / H);
  // At a whole device pixel ratio the screen also starts and ends on whole CSS pixels: Chromium
  // rescales a canvas that ends half way through one, shifting a column of device pixels.
  const step = Number.isInteger(dpr) ? dpr : 1;
  const snap = (v) => Math.max(step, v - v % step);
  const w = snap(Math.round(W * scale)), h = snap(Math.round(H * scale));
  const left = Math.floor((vw - w) / (2 * step)) * step, top = Math.floor((vh - h) / (2 * step)) * step;
  page.box = { left: area.left + left / dpr, top: area.top + top / dpr, width: w / dpr, height: h / dpr };
  // The program scales the picture to these device pixels itself (nearest, exact).
  if (page.instance) page.instance.canvasSize = [w, h];
  for (const el of [page.canvas, $("start"), $("end")]) {
    el.style.left = page.box.left + "px";
    el.style.top = page.box.top + "px";
    el.style.width = page.box.width + "px";
    el.style.height = page.box.height + "px";
  }
  $("start").style.fontSize = $("end").style.fontSize = Math.max(9, page.box.height / 40) + "px";
  const room = area.width - (left / dpr + page.box.width) >= 46 || top / dpr >= 46;
  $("full").classList.toggle("over", !room);
  // A touch screen held upright shows the picture as a strip: ask for landscape instead.
  $("turn").hidden = !(navigator.maxTouchPoints > 0 && area.height > area.width);
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
}

function hasWebGL() {
  try {
    const probe = document.createElement("canvas");
    return !!(probe.getContext("webgl2") || probe.getContext("webgl"));
  } catch (e) {
    return false;
  }
}

function showProgress(got, total, encoded) {
  // A compressed transfer's length does not count the bytes read: then the amount read.
  if (total && !encoded) {
    const percent = Math.min(100, Math.floor(100 * got / total));
    $("amount").textContent = percent + "%";
    $("progress").style.width = percent + "%";
  } else {
    $("amount").textContent = (got / 1048576).toFixed(1) + " MB";
    $("progress").style.width = Math.min(95, got / 40000) + "%";
  }
}

// Fetches the program's code with a progress count, and compiles it while the card waits.
async function load() {
  const response = await fetch("veldrane.wasm");
  if (!response.ok) throw new Error("veldrane.wasm: " + response.status);
  const total = Number(response.headers.get("Content-Length")) || 0;
  const encoded = response.headers.get("Content-Encoding");
  const reader = response.body.getReader();
  const parts = [];
  let got = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    got += value.length;
    showProgress(got, total, encoded);
  }
  const bytes = new Uint8Array(got);
  let at = 0;
  for (const p of parts) { bytes.set(p, at); at += p.length; }
  page.compiled = await WebAssembly.compile(bytes);
  page.sidWorker = startSidWorker(page.compiled);
}

function freshCanvas() {
  // A closed run leaves its drawing context behind: each run gets a canvas of its own.
  const next = page.canvas.cloneNode(false);
  next.oncontextmenu = (e) => e.preventDefault();
  page.canvas.replaceWith(next);
  page.canvas = next;
  fit();
}

// A fresh instance of the program, made and warmed up while a card is shown: the first tune's
// emulation builds its tables once, which takes a moment best spent before the click.
function prepare() {
  const run = {
    canvas: page.canvas,
    sidWorker: page.sidWorker,
    devicePointer: null,
    canvasSize: null,
    wheelNotches: 0,
    // The button's presses (true) and releases, and keys as [number, down, repeat], in order.
    presses: [],
    keys: [],
    swipe: null,
    swipeLifted: false,
    print: () => {},
    printErr: () => {},
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(page.compiled, imports).then((inst) => receive(inst, page.compiled),
        (e) => fail("The program could not be started here (" + e.message + ")."));
      return {};
    },
    onExit: (status) => ended(run, status),
    glGone: () => lostForGood(),
    onAbort: () => fail("The program stopped with an error. Reload the page to read again."),
    firstFrame: () => {
      run.firstFrameMs = performance.now() - run.startedAt;
      setTimeout(() => checkAudio(run), 1500);
    },
  };
  page.prepared = veldrane_module(run).then(() => { run._web_prepare(); return run; });
  return page.prepared;
}

function start() {
  if (page.state !== "ready") return;
  page.state = "running";
  $("start").hidden = true;
  $("end").hidden = true;
  page.canvas.style.visibility = "visible";
  page.canvas.focus();
  const startedAt = performance.now();
  const context = soundForRun();
  wheel = freshWheel();
  button.down = false;
  page.prepared.then((run) => {
    if (context) run.keptAudioContext = context;
    run.startedAt = startedAt;
    run.canvas = page.canvas;
    page.instance = run;
    window.veldrane = run;
    fit();
    run.callMain([]);
  });
}

// The sound's context, made inside the click or key that starts the run (some browsers start
// sound only there), at the rate the players mix: the browser then resamples for the device,
// off the page's thread, where SDL would resample on it.
function soundForRun() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return null;
  try {
    return new Context({ sampleRate: ISSUE_FACTS.sample_rate });
  } catch (e) {
    return null;
  }
}

// The run's audio context: SDL's while a device is open, else the one kept between devices.
function audioContextOf(run) {
  return (run.SDL2 && run.SDL2.audioContext) || run.keptAudioContext || null;
}

// Browsers may keep audio off; the magazine then runs silent, and says so once.
function checkAudio(run) {
  if (page.instance !== run || page.state !== "running") return;
  const context = audioContextOf(run);
  if (!context || context.state !== "running") say("The browser did not allow sound: the magazine runs silent.");
}

function ended(run, status) {
  if (page.instance !== run) return;
  clearTimeout(page.lostTimer);
  for (const context of [run.SDL2 && run.SDL2.audioContext, run.keptAudioContext]) {
    if (context && context.state !== "closed") context.close().catch(() => {});
  }
  page.instance = null;
  if (status !== 0) {
    fail("No display could be opened for the magazine in this browser.");
    return;
  }
  page.state = "ended";
  page.canvas.style.visibility = "hidden";
  freshCanvas();
  $("end").hidden = false;
  $("again").disabled = true;
  prepare().then(() => {
    $("again").disabled = false;
    $("again").focus();
  });
}

function readAgain() {
  if (page.state === "ended" && !$("again").disabled) {
    page.state = "ready";
    start();
  }
}

// The program's code is fetched at once, beside veldrane.js (the window's load event waits for
// that script); the text edition waits for both (text_mode.js), so it takes none of the line.
function loadAndPrepare() {
  const scriptLoaded = new Promise((resolve) => {
    if (document.readyState === "complete") resolve();
    else window.addEventListener("load", resolve);
  });
  const code = load();
  window.veldraneCodeLoaded = Promise.all([code, scriptLoaded]).then(() => {}, () => {});
  Promise.all([code, scriptLoaded]).then(() => {
    if (typeof veldrane_module !== "function") throw new Error("veldrane.js did not load");
    // The SID emulation's tables take a moment to build, on its worker or here; a worker
    // that does not answer in time leaves its tune to start late.
    $("loading").textContent = "Tuning the SID";
    return Promise.all([prepare(), page.sidWorker && page.sidWorker.settled(5000)]);
  }).then(() => {
    page.state = "ready";
    $("loading").hidden = true;
    $("ready").hidden = false;
  }, (e) => fail("The magazine could not be loaded (" + e.message + "). Reload the page to try again."));
}

function openPage() {
  $("again").addEventListener("click", readAgain);
  $("start").addEventListener("click", start);
  $("full").addEventListener("click", (e) => { toggleFullscreen(); e.currentTarget.blur(); });
  window.addEventListener("resize", fit);
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", fit);
    window.visualViewport.addEventListener("scroll", fit);
  }
  document.addEventListener("fullscreenchange", fit);
  watchContext();
  fit();
  if (location.protocol === "file:") {
    fail("Opened as a file: browsers run this page only from a web server (see the README: editions/web/serve.sh).");
  } else if (typeof WebAssembly !== "object" || typeof WebAssembly.compile !== "function") {
    fail("This browser has no WebAssembly, which the magazine needs. Try a current browser.");
  } else {
    if (!hasWebGL()) say("No WebGL here: the magazine draws without it.");
    loadAndPrepare();
  }
}
