// The intro's SID tune in the browser: rendered on its worker, so the page's thread only takes
// the samples, and heard all the same where the browser gives the page no worker.
"use strict";
const { check, waitFor, openPage, startRun } = require("./lib");
const { audioPeak } = require("./visit");

async function introHeard(browser, base, withWorker) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 },
                              withWorker ? null : () => { delete window.Worker; });
  await startRun(page, () => page.click("#start"));
  const how = withWorker ? "with a worker" : "without a worker";
  let peak = 0;
  await waitFor(`the intro's tune to be heard ${how}`, async () => (peak = await audioPeak(page)) > 0.05, 15)
    .catch(() => check(false, `the intro was silent ${how} (peak ${peak})`));
  const worker = await page.evaluate(() => {
    const w = veldrane.sidWorker;
    return w && { failed: w.failed, rendered: w.rendered };
  });
  if (withWorker) {
    check(worker && !worker.failed && worker.rendered > 0, `the worker rendered none of the tune: ${JSON.stringify(worker)}`);
  } else {
    check(worker === null, "a worker without Worker");
  }
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

async function testIntroTune(browser, base) {
  await introHeard(browser, base, true);
  await introHeard(browser, base, false);
}

module.exports = { testIntroTune };
