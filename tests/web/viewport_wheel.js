// The visible part of the window changing under the page (a phone's on-screen keyboard and
// toolbars, a pinch and a pan), and wheels that count in lines and pages rather than pixels.
"use strict";
const {
  check, waitFor, openPage, probeState, steps, holdKey, movingParts, expectSame, differences, picturePixel,
  readerReference, stillFrame, settledReader, startRun, deviceBox, picture,
} = require("./lib");

const WINDOW = { width: 900, height: 640, deviceScaleFactor: 2 };

// The screen's CSS box in the layout viewport, its backing store, and the visual viewport.
const fitted = (page) => page.evaluate(() => {
  const c = document.getElementById("canvas");
  const r = c.getBoundingClientRect();
  const v = visualViewport;
  return { css: [r.left, r.top, r.width, r.height].join(), store: [c.width, c.height].join(),
           visible: [v.offsetLeft, v.offsetTop, v.width, v.height, v.scale].join() };
});

async function expectFitted(page, what, css) {
  await waitFor(`the screen fitted to ${what}`, async () => (await fitted(page)).css === css)
    .catch(async () => check(false, `not fitted to ${what}: ${JSON.stringify(await fitted(page))}, wanted ${css}`));
}

const aroundPointer = (s) => (x, y) => x >= s.pointer[0] - 1 && x < s.pointer[0] + 17 && y >= s.pointer[1] - 1 && y < s.pointer[1] + 17;

// Moves the system pointer over picture pixel (x, y) of the fitted screen, and gives the picture
// pixel the device pixel under it shows. Mouse events carry whole CSS pixels, counted from the
// visual viewport's corner; the page's boxes are in the layout viewport.
async function pointAt(page, box, x, y) {
  const [ox, oy] = await page.evaluate(() => [visualViewport.offsetLeft, visualViewport.offsetTop]);
  const cx = Math.round(box.css.left + (x + 0.5) * box.css.width / picture.width);
  const cy = Math.round(box.css.top + (y + 0.5) * box.css.height / picture.height);
  await page.mouse.move(cx - ox, cy - oy);
  return [picturePixel(cx * box.dpr - box.left, box.width, picture.width), picturePixel(cy * box.dpr - box.top, box.height, picture.height)];
}

// The canvas has a pixel for each device pixel of its box.
async function expectDevicePixels(page, name) {
  const box = await deviceBox(page);
  const store = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(store[0] === box.width && store[1] === box.height,
        `${name}: the canvas has ${store.join("x")} pixels for ${box.width}x${box.height} device pixels`);
  return box;
}

// With the system pointer over picture pixel (x, y) the program's pointer is on the picture
// pixel that device pixel shows, and the frame is exact around it.
async function expectExactWithPointer(page, name, x, y) {
  const box = await expectDevicePixels(page, name);
  const [px, py] = await pointAt(page, box, x, y);
  const still = await stillFrame(page, name, settledReader());
  const s = still.state;
  check(s.pointer[0] === px && s.pointer[1] === py, `${name}: the pointer should show picture pixel (${px}, ${py}) but maps to (${s.pointer})`);
  const ref = readerReference(name + "-ref", s);
  expectSame(still.rgb, ref, [...movingParts, aroundPointer(s)], `the reader ${name}`);
  check(differences(still.rgb, ref, movingParts).length > 0, `${name}: no pointer drawn at (${px}, ${py})`);
}

// As a phone's on-screen keyboard does, only the visual viewport tells the page it changed:
// the window's resize never reaches it. The window here is resized with it, so a page that
// heard only the window would still re-fit.
function hideWindowResize() {
  const add = window.addEventListener;
  window.addEventListener = function (type, ...rest) {
    if (type !== "resize") add.call(this, type, ...rest);
  };
}

// Visible heights at a 900 px wide window of device pixel ratio 2, and where the screen then
// sits (CSS pixels: left, top, width, height), worked out by hand: as near 4:3 as even device
// pixels allow, centred on even device pixels.
const visibleHeights = [
  ["the window as opened", 640, "23,0,853,640"],
  ["an on-screen keyboard", 360, "210,0,480,360"],
  ["the toolbars gone", 700, "0,12,900,675"],
  ["the keyboard gone", 640, "23,0,853,640"],
];

async function visualViewportResizes(page) {
  for (const [what, height, css] of visibleHeights) {
    await page.setViewport({ ...WINDOW, height });
    await expectFitted(page, what, css);
    for (const [x, y] of [[300, 250], [523, 411]]) await expectExactWithPointer(page, `${what.replace(/ /g, "-")}-${x}-${y}`, x, y);
  }
}

// A pinch halves the visual viewport, a pan moves it across the layout viewport: the screen
// follows it, and the pointer with it. The frame is not compared: the compositor enlarges a
// pinched page, its pixels with it, and the page asks browsers to allow no pinch. At an 800x600
// window the pinched screen has a canvas pixel for each picture pixel, none left over.
async function pinchAndPan(page) {
  await page.setViewport({ ...WINDOW, width: 800, height: 600 });
  await expectFitted(page, "an 800x600 window", "0,0,800,600");
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2 });
  await expectFitted(page, "a pinch to twice the size", "0,0,400,300");
  // A point off the visible quarter brought into view pans the visual viewport to it.
  await page.evaluate(() => {
    const corner = document.createElement("div");
    corner.style.cssText = "position: fixed; right: 0; bottom: 0; width: 1px; height: 1px";
    document.body.appendChild(corner);
    corner.scrollIntoView();
    corner.remove();
  });
  const visible = (await fitted(page)).visible;
  check(visible === "400,300,400,300,2", `the pan left the visual viewport at ${visible}`);
  await expectFitted(page, "the pan to the lower right", "400,300,400,300");
  const box = await expectDevicePixels(page, "panned");
  for (const [x, y] of [[300, 250], [523, 411]]) {
    const [px, py] = await pointAt(page, box, x, y);
    await waitFor(`the pointer on picture pixel (${px}, ${py}) in the panned view`, async () => {
      const s = await probeState(page);
      return s.pointer[0] === px && s.pointer[1] === py;
    }).catch(async () => check(false, `the pointer in the panned view maps to (${(await probeState(page)).pointer}), not (${px}, ${py})`));
  }
  await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 1 });
  await expectFitted(page, "the pinch let go", "0,0,800,600");
  await expectExactWithPointer(page, "after-the-pinch", 300, 250);
  await cdp.detach();
}

// Wheels that report lines (three to a notch) or pages (one to a notch): each notch moves the
// page three lines, and what is left of a notch carries to the next event.
const LINE = 1, PAGE = 2;
const wheelCases = [
  ["a notch in lines", LINE, [3], 3],
  ["three notches in one event in lines", LINE, [9], 9],
  ["a notch as three events of a line", LINE, [1, 1, 1], 3],
  // Tenths of a notch that sum to a hair under one in floating point.
  ["a notch as ten events of 0.3 lines", LINE, Array(10).fill(0.3), 3],
  ["a notch back as ten events of -0.1 pages", PAGE, Array(10).fill(-0.1), -3],
  ["two notches back in lines", LINE, [-6], -6],
  ["a notch in pages", PAGE, [1], 3],
  ["two notches in one event in pages", PAGE, [2], 6],
  ["a notch back in pages", PAGE, [-1], -3],
  ["a notch as two half pages", PAGE, [0.5, 0.5], 3],
];

async function wheelModes(page) {
  for (const [what, deltaMode, deltas, lines] of wheelCases) {
    const before = (await probeState(page)).top_line;
    const taken = await page.evaluate((deltaMode, deltas) => deltas.map((deltaY) => !document.getElementById("canvas").dispatchEvent(
      new WheelEvent("wheel", { deltaY, deltaMode, bubbles: true, cancelable: true }))), deltaMode, deltas);
    check(taken.every(Boolean), `${what}: the page left a wheel event to the browser`);
    const wanted = before + lines;
    await waitFor(`${what} to move the top line from ${before} to ${wanted}`, async () => (await probeState(page)).top_line === wanted)
      .catch(async () => check(false, `${what} moved the top line from ${before} to ${(await probeState(page)).top_line}, not ${wanted}`));
    await steps(page, 4);
    const after = (await probeState(page)).top_line;
    check(after === wanted, `${what} went on to top line ${after} after ${wanted}`);
  }
}

async function testViewportWheel(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", WINDOW, hideWindowResize);
  await startRun(page, () => page.click("#start"));
  await holdKey(page, "Escape");
  await waitFor("the reader", async () => (await probeState(page)).reader === 1);
  await page.mouse.move(400, 300);
  await wheelModes(page);
  await visualViewportResizes(page);
  await pinchAndPan(page);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

module.exports = { testViewportWheel };
