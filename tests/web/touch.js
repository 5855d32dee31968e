// Reading by touch on a phone and a tablet: a tap on each button does what its click does,
// swipes move the page (line by line with the finger, then a glide), the scroll bar's thumb and
// the ticker's speed, no browser gesture takes a swipe, portrait asks to turn the device, and
// the frames stay exact at the device's pixels.
"use strict";
const {
  check, waitFor, openPage, probeState, steps, movingParts, expectSame, picturePixel, readerReference,
  stillFrame, settledReader, startRun, deviceBox, picture,
} = require("./lib");

// The buttons and the scroll bar's track as the mouse knows them, from the probe.
const geometry = (page) => page.evaluate(() => JSON.parse(veldrane.UTF8ToString(veldrane._probe_geometry())));

// The window point over the middle of picture pixel (x, y), and back: the picture pixel a
// window point's device pixel shows.
const clientPoint = (box, x, y) => [box.css.left + ((x + 0.5) * box.width / picture.width) / box.dpr,
                                    box.css.top + ((y + 0.5) * box.height / picture.height) / box.dpr];
const shownAt = (box, cx, cy) => [picturePixel(Math.floor(cx * box.dpr) - box.left, box.width, picture.width),
                                  picturePixel(Math.floor(cy * box.dpr) - box.top, box.height, picture.height)];
const state = (page) => probeState(page);
const until = (page, what, test) => waitFor(what, async () => test(await state(page)));

async function tap(page, box, x, y) {
  const [cx, cy] = clientPoint(box, x, y);
  await page.touchscreen.tap(cx, cy);
  await steps(page, 3);
}

// What a press on each row does, as the mouse test and the chapters know it; quit comes last.
async function tapEachButton(page, box, rows) {
  const chapterOf = (n) => (n <= 10 ? n : n - 19 + 11);
  const order = [15, 16, 17, 18, 11, 11, ...[2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 20, 21, 1], 14, 13];
  for (const n of order) {
    const [x, y, w, h] = rows[n];
    // After a button's action the mouse takes no press for its repeat delay, a tap no more than a click.
    await steps(page, 16);
    const before = await state(page);
    await tap(page, box, x + (w >> 1), y + (h >> 1));
    if (n >= 15 && n <= 18) await until(page, `tune ${n - 14} by a tap`, (s) => s.tune === n - 14);
    else if (n === 11) await until(page, "the sound switched by a tap", (s) => s.mute !== before.mute);
    else if (n === 13 || n === 14) {
      await until(page, `arrow ${n} by a tap`, (s) => s.top_line * 12 - s.scroll_offset !== before.top_line * 12 - before.scroll_offset);
    } else {
      await until(page, `chapter ${chapterOf(n)} by a tap`, (s) => s.chapter === chapterOf(n) && s.transition === 0);
    }
  }
}

const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));

// A finger on the screen that moves to a point in steps, each seen by a frame; unless it flicks,
// it stays there a step more, and a flick lifts with its last move.
async function fingerPath(page, from, to, moves, flicking = false) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= moves; i++) {
    const move = page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / moves, from[1] + (to[1] - from[1]) * i / moves);
    // A flick lifts as it moves: the last move and the lift go to the browser together.
    if (flicking && i === moves) return Promise.all([move, page.touchscreen.touchEnd()]);
    await move;
    await (flicking ? nextFrame(page) : steps(page, 1));
  }
}

// A slow swipe that stops before the finger lifts moves the page a line per 12 picture rows
// the finger went, toward the end when it went up, and does not glide.
async function slowSwipe(page, box, rise, g) {
  const start = clientPoint(box, 388, 360);
  const end = [start[0], start[1] - rise];
  const before = await state(page);
  const lines = Math.trunc((shownAt(box, ...start)[1] - shownAt(box, ...end)[1]) / 12);
  const wanted = Math.max(0, Math.min(before.line_count - g.page_lines, before.top_line + lines));
  await fingerPath(page, start, end, 8);
  await until(page, `a swipe of ${rise} px to move ${lines} lines`, (s) => s.top_line === wanted);
  await steps(page, 8);
  await page.touchscreen.touchEnd();
  await steps(page, 8);
  const after = await state(page);
  check(after.top_line === wanted, `a swipe of ${rise} px that stopped glided on to ${after.top_line}, not ${wanted}`);
}

// A flick: the page goes on after the finger lifts, slows and stops.
async function flick(page, box) {
  const start = clientPoint(box, 388, 480);
  await fingerPath(page, start, [start[0], start[1] - 90], 6, true);
  const lifted = await state(page);
  const settled = await stillFrame(page, "touch-flick", settledReader());
  check(settled.state.top_line > lifted.top_line, `a flick did not glide on from top line ${lifted.top_line}`);
  expectSame(settled.rgb, readerReference("touch-flick-ref", settled.state), [...movingParts, aroundPointer(settled.state)],
             "the reader after a flick");
}

// Round half to even, as the program rounds.
function roundEven(v) {
  const f = Math.floor(v);
  const d = v - f;
  return d > 0.5 || (d === 0.5 && f % 2 !== 0) ? f + 1 : f;
}

// A swipe right of the page moves the thumb with the finger: the top line the track maps its row to.
async function trackSwipe(page, box, g) {
  const start = clientPoint(box, 771, 200);
  const end = [start[0], start[1] + 100];
  const s0 = await state(page);
  const row = shownAt(box, ...end)[1];
  const last = s0.line_count - g.page_lines;
  const wanted = Math.max(0, Math.min(last, roundEven((row - g.track_y) * (last / g.track_length))));
  await fingerPath(page, start, end, 6);
  await until(page, `the thumb at row ${row}`, (s) => s.top_line === wanted && s.scroll_offset === 0);
  await page.touchscreen.touchEnd();
}

// A swipe along the ticker: a speed step per 40 picture pixels, from the speed it had.
async function tickerSwipe(page, box) {
  const start = clientPoint(box, 200, 575);
  const end = [start[0] + 100, start[1]];
  const s0 = await state(page);
  const dx = shownAt(box, ...end)[0] - shownAt(box, ...start)[0];
  const wanted = Math.max(-5, Math.min(5, s0.ticker_speed + Math.trunc(dx / 40)));
  await fingerPath(page, start, end, 5);
  await until(page, `ticker speed ${wanted}`, (s) => s.ticker_speed === wanted);
  await page.touchscreen.touchEnd();
}

// Two fingers spread on the screen: the browser does not zoom, nor scroll, nor refresh.
async function noBrowserGesture(page, box) {
  const client = await page.createCDPSession();
  const [cx, cy] = clientPoint(box, 388, 360);
  const points = (d) => [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }];
  await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(10) });
  for (let d = 20; d <= 120; d += 20) await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(d) });
  await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  // A pull down from the top, as for a refresh.
  const top = clientPoint(box, 388, 175);
  await fingerPath(page, top, [top[0], top[1] + 150], 5);
  await page.touchscreen.touchEnd();
  const view = await page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY, url: location.href }));
  check(view.scale === 1 && view.x === 0 && view.y === 0, `a browser gesture moved the page: ${JSON.stringify(view)}`);
}

const aroundPointer = (s) => (x, y) => x >= s.pointer[0] - 1 && x < s.pointer[0] + 17 && y >= s.pointer[1] - 1 && y < s.pointer[1] + 17;

async function expectExact(page, name) {
  const still = await stillFrame(page, name, settledReader());
  expectSame(still.rgb, readerReference(name + "-ref", still.state), [...movingParts, aroundPointer(still.state)],
             `the reader by touch (${name})`);
}

// Upright, the page asks to turn the device; turned back, the magazine shows again.
async function portrait(page, size) {
  await page.setViewport({ ...size, width: size.height, height: size.width });
  await waitFor("the card asking to turn the device", () => page.evaluate(() =>
    !document.getElementById("turn").hidden && document.elementFromPoint(innerWidth / 2, innerHeight / 2).id === "turn"));
  await page.setViewport(size);
  await waitFor("the card to leave in landscape", () => page.evaluate(() => document.getElementById("turn").hidden));
}

async function touchAt(browser, base, size, everyButton, beforeLoad) {
  const name = `${size.width}x${size.height}@${size.deviceScaleFactor}`;
  const page = await openPage(browser, base + "/probe/veldrane.html", size, beforeLoad);
  await startRun(page, async () => {
    const r = await page.evaluate(() => { const b = document.getElementById("start").getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; });
    await page.touchscreen.tap(r[0], r[1]);
  });
  const box = await deviceBox(page);
  const shader = await page.evaluate(() => !!veldrane.veldraneGpu);
  check(shader === !!beforeLoad, `the ${shader ? "shader" : "program's scaler"} draws the screen at ${name}`);
  // A tap leaves the intro as a click does.
  await waitFor("the intro to end at a tap", async () => {
    await page.touchscreen.tap(box.css.left + box.css.width / 2, box.css.top + box.css.height / 2);
    return (await state(page)).reader === 1;
  });
  await expectExact(page, `touch-${name}-rest`);
  const g = await geometry(page);
  const rows = g.hot_spots;
  if (everyButton) await tapEachButton(page, box, rows);
  else await tap(page, box, rows[1][0] + 80, rows[1][1] + 8);
  await until(page, "chapter 1", (s) => s.chapter === 1 && s.transition === 0);
  // The pointer stays where the last tap was, as after a click: off the buttons, their glows fade.
  await tap(page, box, 388, 300);
  for (const rise of [120, -45]) await slowSwipe(page, box, rise, g);
  await expectExact(page, `touch-${name}-swiped`);
  await flick(page, box);
  await trackSwipe(page, box, g);
  await expectExact(page, `touch-${name}-track`);
  await tickerSwipe(page, box);
  await noBrowserGesture(page, box);
  await portrait(page, size);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

async function testTouch(browser, base) {
  await touchAt(browser, base, { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, true);
  // The tablet drawn by the WebGL 2 shader, which the software GPU here would otherwise not get.
  await touchAt(browser, base, { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, false,
                () => { window.veldraneGpuInSoftware = true; });
}

module.exports = { testTouch };
