// What the reader does on the page, turned into what the program reads each frame: keys by
// their labels, the pointer's device pixel and the button's presses, whole wheel notches, and a
// finger's taps and swipes. Also the hidden tab, which holds the sound as the browser holds the
// frames.
"use strict";
// A finger that moves less than this (CSS pixels, about a fingertip's wobble) before it lifts taps.
const TAP_SLOP = 10;
// A notch of a mouse wheel is 3 lines, or as many pixels as the engine makes it (86 to 120 at
// 100 %); pixel deltas under this many come from a touchpad or a fine wheel and add up.
const SMALL_WHEEL_DELTA = 50;
const NOTCH_LINES = 3;
// The notch the small deltas add up to until a wheel has shown its own.
const NOTCH_PIXELS = 120;
// The device pixel under a point of the window, from the screen's corner, as the program takes it.
function devicePixel(clientX, clientY) {
  const dpr = window.devicePixelRatio || 1;
  const clamp = (v) => Math.max(-1, Math.min(16383, v));
  return [clamp(Math.floor((clientX - page.box.left) * dpr)), clamp(Math.floor((clientY - page.box.top) * dpr))];
}

// The device pixel under the pointer; the program knows which picture pixel it shows.
function trackPointer(e) {
  if (page.instance) page.instance.devicePointer = devicePixel(e.clientX, e.clientY);
  $("full").classList.toggle("near", e.clientX >= window.innerWidth - 52 && e.clientY < 52);
  const note = $("note");
  $("note").classList.toggle("under", !note.hidden && e.clientY >= note.getBoundingClientRect().top);
}

// The page's buttons show a while after any input, not only with the pointer over them.
let awakeTimer = 0;
function wake() {
  document.documentElement.classList.add("awake");
  clearTimeout(awakeTimer);
  awakeTimer = setTimeout(() => document.documentElement.classList.remove("awake"), 2500);
}

// The magazine's keys by the label on the key, as the desktop reads them (a German keyboard's Z
// sits where a US one has Y), numbered in the program's order (src/platform/web/web_input.cpp).
const magazineKeys = ["Escape", "k", "v", "z", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"];
const keyLabel = (e) => (e.key && e.key.length === 1 ? e.key.toLowerCase() : e.key === "Esc" ? "Escape" : e.key);

// The pointer's button goes to the program in order, with the device pixel where each press and
// release happened, each held for it to see.
const button = { down: false };
function pushButton(down, where) {
  if (button.down === down) return;
  button.down = down;
  const run = page.instance;
  if (run && page.state === "running") run.presses.push([down, ...(where || run.devicePointer || [0, 0])]);
}

// A press on the screen, and its release anywhere (or the window losing it).
function takePress(e) {
  trackPointer(e);
  if (e.button === 0 && e.target === page.canvas) pushButton(true, devicePixel(e.clientX, e.clientY));
}
function takeRelease(e) {
  if (e.type !== "mouseup") pushButton(false);
  else if (e.button === 0) pushButton(false, devicePixel(e.clientX, e.clientY));
}

// The page's own keys (F, a key on the start card, Enter or Space on the end card), then the
// magazine's keys go to the program and the page never scrolls. Every other key keeps its
// browser meaning (reload, the browser's full screen, zoom, developer tools).
const scrollKeys = new Set(["Space", "PageUp", "PageDown", "Home", "End"]);
function takeKey(e) {
  const plain = !e.ctrlKey && !e.metaKey && !e.altKey;
  if (scrollKeys.has(e.code)) e.preventDefault();
  if (e.type === "keydown" && plain && !e.repeat) {
    if (keyLabel(e) === "f") toggleFullscreen();
    else if (page.state === "ready" && !$("start").hidden && e.code !== "Tab") start();
    else if (page.state === "ended" && (e.code === "Enter" || e.code === "Space")) readAgain();
  }
  const k = magazineKeys.indexOf(keyLabel(e));
  // A release counts whatever is held with it, or the key would stay down.
  if (page.instance && page.state === "running" && k >= 0 && (plain || e.type === "keyup")) {
    page.instance.keys.push([k, e.type === "keydown", e.repeat]);
    e.preventDefault();
  }
  e.stopImmediatePropagation();
}

// Whole notches from one wheel event, away from the reader positive. A mouse wheel's event is
// a notch, or the sum of whole notches where the engine merges a frame's events: its notch is
// the smallest such event seen (each engine's differs). A touchpad's small deltas, and lines
// and pages, add up, carrying what is left of a notch to the next event.
const freshWheel = () => ({ notch: 0, rest: 0 });
function wheelNotches(wheel, deltaY, deltaMode) {
  let amount;
  if (deltaMode === 1) {
    amount = deltaY / NOTCH_LINES;
  } else if (deltaMode === 2) {
    amount = deltaY;
  } else if (Math.abs(deltaY) >= SMALL_WHEEL_DELTA) {
    const size = Math.abs(deltaY);
    if (!wheel.notch || size < wheel.notch) wheel.notch = size;
    wheel.rest = 0;
    return Math.sign(deltaY) * Math.max(1, Math.round(size / wheel.notch));
  } else {
    amount = deltaY / (wheel.notch || NOTCH_PIXELS);
  }
  if (wheel.rest * amount < 0) wheel.rest = 0;
  wheel.rest += amount;
  const notches = Math.trunc(wheel.rest + (wheel.rest > 0 ? 1e-9 : -1e-9));
  wheel.rest -= notches;
  return notches;
}

let wheel = freshWheel();
function takeWheel(e) {
  e.preventDefault();
  e.stopImmediatePropagation();
  if (!page.instance || page.state !== "running") return;
  // The mode first: Firefox then gives a mouse wheel's notch as 3 lines.
  const mode = e.deltaMode;
  page.instance.wheelNotches -= wheelNotches(wheel, e.deltaY, mode);
}

// The first finger on the screen; others are ignored.
const finger = { id: null, start: null, startClient: null, swiping: false };

function touchOf(e) {
  for (const t of e.changedTouches) if (t.identifier === finger.id) return t;
  return null;
}

function takeTouchStart(e) {
  // The page's own buttons and cards take taps as clicks; the screen takes the rest.
  if (page.state !== "running" || !page.instance || e.target.closest("button, .card")) return;
  // Neither the browser (its gestures, its emulated mouse) nor SDL's own touch handling sees it.
  e.preventDefault();
  e.stopImmediatePropagation();
  // Another finger while one is down is ignored; with every finger new, a fresh gesture begins
  // (whatever the browser failed to end).
  if (finger.id !== null && e.touches.length > e.changedTouches.length) return;
  const t = e.changedTouches[0];
  finger.id = t.identifier;
  finger.startClient = [t.clientX, t.clientY];
  finger.start = devicePixel(t.clientX, t.clientY);
  finger.swiping = false;
}

// Once the finger has left its slop it swipes: the program reads where it began and where it is.
function takeTouchMove(e) {
  const t = touchOf(e);
  if (!t) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  const moved = Math.hypot(t.clientX - finger.startClient[0], t.clientY - finger.startClient[1]);
  if (moved > TAP_SLOP) finger.swiping = true;
  if (finger.swiping && page.instance) {
    page.instance.swipe = [...finger.start, ...devicePixel(t.clientX, t.clientY)];
    page.instance.swipeLifted = false;
  }
}

// A finger that lifts without swiping clicks where it landed: the pointer goes there and the
// program presses and lets go of the button, each held for its steps to see.
function takeTouchEnd(e) {
  const t = touchOf(e);
  if (!t) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  const run = page.instance;
  if (run && !finger.swiping && e.type === "touchend") {
    run.devicePointer = finger.start;
    run.presses.push([true, ...finger.start], [false, ...finger.start]);
  }
  // A swipe's lift carries where the finger left: the program reads that once, then no swipe.
  if (run && finger.swiping) {
    run.swipe = [...finger.start, ...devicePixel(t.clientX, t.clientY)];
    run.swipeLifted = true;
  }
  finger.id = null;
}

// A hidden tab gets no frames; its sound stops with them and goes on from the same sample.
function takeVisibility() {
  const run = page.instance;
  const context = run && audioContextOf(run);
  if (!context || context.state === "closed") return;
  if (document.hidden) context.suspend().catch(() => {});
  else context.resume().catch(() => {});
}

function listenForInput() {
  for (const type of ["mousemove", "mousedown", "keydown", "wheel"]) window.addEventListener(type, wake, { capture: true, passive: true });
  document.addEventListener("mousemove", trackPointer, true);
  document.addEventListener("mousedown", takePress, true);
  window.addEventListener("mouseup", takeRelease, true);
  window.addEventListener("blur", takeRelease);
  window.addEventListener("keydown", takeKey, true);
  window.addEventListener("keyup", takeKey, true);
  window.addEventListener("wheel", takeWheel, { capture: true, passive: false });
  window.addEventListener("touchstart", takeTouchStart, { capture: true, passive: false });
  window.addEventListener("touchmove", takeTouchMove, { capture: true, passive: false });
  window.addEventListener("touchend", takeTouchEnd, { capture: true, passive: false });
  window.addEventListener("touchcancel", takeTouchEnd, { capture: true, passive: false });
  document.addEventListener("visibilitychange", takeVisibility);
}

listenForInput();
openPage();
