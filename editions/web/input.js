// What the reader does on the page, turned into what the program reads each frame: keys, the
// pointer's device pixel, whole wheel notches, and a finger's taps and swipes. Also the hidden
// tab, which holds the sound as the browser holds the frames.
"use strict";
// A finger that moves less than this (CSS pixels, about a fingertip's wobble) before it lifts taps.
const TAP_SLOP = 10;
// Pixel-mode wheel deltas per notch, as Chromium reports a mouse wheel's notch.
const NOTCH_PIXELS = 120;
const NOTCH_LINES = 3;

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
  $("note").classList.toggle("under", !note.hidden && e.clientY < note.getBoundingClientRect().bottom);
}

// The page's own keys (F, a key on the start card, Enter or Space on the end card), then only the
// magazine's keys reach it and the page never scrolls. Every other key keeps its browser meaning
// (reload, the browser's full screen, zoom, developer tools).
const magazineKeys = new Set(["Escape", "KeyK", "KeyV", "KeyZ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);
const scrollKeys = new Set(["Space", "PageUp", "PageDown", "Home", "End"]);
function takeKey(e) {
  const plain = !e.ctrlKey && !e.metaKey && !e.altKey;
  if (scrollKeys.has(e.code)) e.preventDefault();
  if (e.type === "keydown" && plain && !e.repeat) {
    if (e.code === "KeyF") toggleFullscreen();
    else if (page.state === "ready" && !$("start").hidden && e.code !== "Tab") start();
    else if (page.state === "ended" && (e.code === "Enter" || e.code === "Space")) readAgain();
  }
  if (page.state !== "running" || !magazineKeys.has(e.code) || !plain) e.stopImmediatePropagation();
}

// Chromium merges the wheel events of one frame into one, its deltas summed: the notches are
// counted from the sum, carrying what is left of a notch to the next event. Away from the
// reader counts up.
const wheel = { rest: 0 };
function takeWheel(e) {
  e.preventDefault();
  e.stopImmediatePropagation();
  if (!page.instance || page.state !== "running") return;
  const perNotch = e.deltaMode === WheelEvent.DOM_DELTA_LINE ? NOTCH_LINES
    : e.deltaMode === WheelEvent.DOM_DELTA_PAGE ? 1 : NOTCH_PIXELS;
  wheel.rest += e.deltaY / perNotch;
  const notches = Math.trunc(wheel.rest + (wheel.rest > 0 ? 1e-9 : -1e-9));
  wheel.rest -= notches;
  page.instance.wheelNotches -= notches;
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
// program presses and lets go of the button over its next two frames.
function takeTouchEnd(e) {
  const t = touchOf(e);
  if (!t) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  const run = page.instance;
  if (run && !finger.swiping && e.type === "touchend") {
    run.devicePointer = finger.start;
    run.taps++;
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
  document.addEventListener("mousemove", trackPointer, true);
  document.addEventListener("mousedown", trackPointer, true);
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
