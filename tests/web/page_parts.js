// The page's own parts around the screen: the start card names the text mode, and its button
// and the full-screen one can be found where the window leaves no room beside the screen.
"use strict";
const { check, waitFor, openPage, startRun, engineName } = require("./lib");

const opacities = (page) => page.evaluate(() =>
  ["full", "text-toggle"].map((id) => Number(getComputedStyle(document.getElementById(id)).opacity)));

// A near-4:3 window leaves no room: the buttons stay out of the picture's way until the reader
// moves the pointer or presses a key anywhere, then show a while.
async function narrowWindow(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 1000, height: 760 });
  const hint = await page.evaluate(() => document.querySelector("#start .hint").textContent);
  check(/\bT\b/.test(hint), `the start card's hint does not name T: ${hint}`);
  await startRun(page, () => page.click("#start"));
  await page.mouse.move(500, 400);
  await waitFor("the buttons shown after a move over the screen", async () => (await opacities(page)).every((o) => o >= 0.4), 5)
    .catch(async () => check(false, `after a move the buttons are at ${(await opacities(page)).join(", ")}`));
  await waitFor("the buttons gone again", async () => (await opacities(page)).every((o) => o === 0), 10)
    .catch(async () => check(false, `the buttons stay at ${(await opacities(page)).join(", ")}`));
  await page.keyboard.press("ArrowDown");
  await waitFor("the buttons shown after a key", async () => (await opacities(page)).every((o) => o >= 0.4), 5);
  await page.close();
}

// A tablet's touch screen has no hover: the buttons stay shown.
async function touchScreen(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html",
                              { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await startRun(page, () => page.tap("#start"));
  check(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), "the emulated tablet has no touch screen");
  // Past the while the tap that started it shows them for, and any fading.
  await waitFor("the page at rest", () => page.evaluate(() => !document.documentElement.classList.contains("awake") &&
    ["full", "text-toggle"].every((id) => document.getElementById(id).getAnimations().length === 0)), 10);
  const seen = await opacities(page);
  check(seen.every((o) => o >= 0.4), `on a touch screen the buttons are at ${seen.join(", ")}`);
  await page.close();
}

async function testPageParts(browser, base) {
  await narrowWindow(browser, base);
  // Touch emulation is Chromium's.
  if (engineName() === "chromium") await touchScreen(browser, base);
}

module.exports = { testPageParts };
