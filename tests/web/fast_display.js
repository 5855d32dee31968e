// With the browser's frame-rate limit and vsync off, requestAnimationFrame runs far above 60 a
// second, as on a 144 Hz or 240 Hz display: the magazine still steps 60 times a second of the
// clock, so the blinds take their 98 steps in about 1.63 s and the ticker moves its pixels per
// second, not per refresh.
"use strict";
const lib = require("./lib");
const { check, waitFor, pause, probeState, steps, holdKey, stillFrame, settledReader, startRun } = lib;

// Refreshes and steps over a second of the page's clock.
async function rates(page) {
  const from = { ...(await probeState(page)), t: await page.evaluate(() => performance.now()) };
  await pause(1000);
  const to = { ...(await probeState(page)), t: await page.evaluate(() => performance.now()) };
  const seconds = (to.t - from.t) / 1000;
  return { refreshes: (to.frames - from.frames) / seconds, steps: (to.steps - from.steps) / seconds };
}

// The blinds of a chapter change, from the press that starts them: the steps they take and
// the seconds of the page's clock.
async function blinds(page) {
  await page.mouse.move(150, 86);
  await steps(page, 2);
  const from = { ...(await probeState(page)), t: await page.evaluate(() => performance.now()) };
  await page.mouse.down();
  await waitFor("the blinds to start", async () => (await probeState(page)).transition !== 0);
  await page.mouse.up();
  let to;
  await waitFor("the blinds to end", async () => {
    to = await probeState(page);
    return to.transition === 0;
  });
  const t = await page.evaluate(() => performance.now());
  return { steps: to.steps - from.steps, seconds: (t - from.t) / 1000 };
}

async function testFastDisplay(base) {
  const browser = await lib.launch(["--disable-frame-rate-limit", "--disable-gpu-vsync",
                                    "--use-angle=swiftshader", "--enable-unsafe-swiftshader"]);
  try {
    const page = await lib.openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 });
    await startRun(page, () => page.click("#start"));
    await holdKey(page, "Escape");
    await stillFrame(page, "fast-reader", settledReader());
    const rate = await rates(page);
    console.log(`  unlimited refresh: ${rate.refreshes.toFixed(0)} refreshes and ${rate.steps.toFixed(1)} steps a second`);
    if (rate.refreshes < 90) return { skipped: `this browser would not refresh faster than 90 a second here (${rate.refreshes.toFixed(0)})` };
    // A second of the clock in steps, with room for a busy machine's late refreshes.
    check(rate.steps > 54 && rate.steps < 63, `the magazine took ${rate.steps.toFixed(1)} steps a second at ${rate.refreshes.toFixed(0)} refreshes`);
    const b = await blinds(page);
    console.log(`  the blinds: ${b.steps} steps in ${b.seconds.toFixed(2)} s`);
    // 98 steps, and the few the polling takes to see the press and the end.
    check(b.steps >= 98 && b.steps <= 104, `the blinds took ${b.steps} steps`);
    check(b.seconds > 1.45 && b.seconds < 1.9, `the blinds took ${b.seconds.toFixed(2)} s at ${rate.refreshes.toFixed(0)} refreshes a second`);
    check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  } finally {
    await browser.close();
  }
}

module.exports = { testFastDisplay };
