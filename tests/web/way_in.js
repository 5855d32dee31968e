// When the picture cannot show: a WebGL context the browser takes back and gives again is drawn
// on again, exactly; one it keeps says so and offers the issue as text, as the page does
// without script and without WebAssembly.
"use strict";
const { check, waitFor, openPage, holdKey, steps, movingParts, expectSame, readerReference, stillFrame,
        settledReader, startRun, engineName } = require("./lib");

// The run's own WebGL context, and its way to be lost and restored.
const loseContext = (page) => page.evaluate(() => {
  const canvas = document.getElementById("canvas");
  window.runGl = canvas.getContext("webgl2") || canvas.getContext("webgl");
  window.loser = window.runGl.getExtension("WEBGL_lose_context");
  window.loser.loseContext();
});

// The text edition offered in the note, and reachable there.
async function textOffered(page, what) {
  const offer = await waitFor(`the text offered ${what}`, () => page.evaluate(() => {
    const a = document.querySelector("#note a");
    return a && !document.getElementById("note").hidden && getComputedStyle(a).pointerEvents !== "none" &&
      { href: a.getAttribute("href"), text: document.getElementById("note").textContent };
  }), 10);
  check(offer.href === "veldrane23.html", `${what}: the note links ${offer.href}`);
  return offer.text;
}

// Lost in the reader and restored: the reader at rest equals its reference again, on the path it
// was drawn by (the shader, or the renderer the page uses for WebGL drawn in software).
async function lostAndRestored(browser, base, shader) {
  const name = shader ? "restored-shader" : "restored-renderer";
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 1000, height: 700 },
                              shader ? () => { window.veldraneGpuInSoftware = true; } : null);
  await startRun(page, () => page.click("#start"));
  // The pointer in the corner the comparison leaves out.
  await page.mouse.move(965, 699);
  await holdKey(page, "Escape");
  check(await page.evaluate(() => !!veldrane.veldraneGpu) === shader, `${name}: not drawn by the path meant`);
  await loseContext(page);
  await waitFor("the context lost", () => page.evaluate(() => window.runGl.isContextLost()));
  await steps(page, 4);
  await page.evaluate(() => window.loser.restoreContext());
  await waitFor("the context back", () => page.evaluate(() => !window.runGl.isContextLost()), 5)
    .catch(() => check(false, `${name}: the lost context was never restored`));
  const rest = await stillFrame(page, name, settledReader());
  expectSame(rest.rgb, readerReference(name + "-ref", rest.state), movingParts, `${name}: the reader after a lost context`);
  check(await page.evaluate(() => !!veldrane.veldraneGpu) === shader, `${name}: drawn by another path after the loss`);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

// Lost and never given back: the note says so and offers the text.
async function lostForGood(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 });
  await startRun(page, () => page.click("#start"));
  await loseContext(page);
  const said = await textOffered(page, "with the graphics lost");
  check(/reload/.test(said), `with the graphics lost the note reads: ${said}`);
  await page.close();
}

// Without WebAssembly, and (where the browser lets a test turn it off) without script.
async function noWayIn(browser, base) {
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await bare.goto(base + "/veldrane.html");
  await textOffered(bare, "without WebAssembly");
  await bare.close();
  if (engineName() !== "chromium") return;
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(base + "/veldrane.html");
  const seen = await page.evaluate(() => {
    const link = document.querySelector("a[href='veldrane23.html']");
    const r = link && link.getBoundingClientRect();
    const a = r && document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).closest("a");
    return { href: a && a.getAttribute("href"), card: getComputedStyle(document.getElementById("start")).display };
  });
  check(seen.href === "veldrane23.html" && seen.card === "none",
        `without script the page offers ${seen.href} and its start card shows as ${seen.card}`);
  await page.close();
}

async function testWayIn(browser, base) {
  await lostAndRestored(browser, base, false);
  await lostAndRestored(browser, base, true);
  await lostForGood(browser, base);
  await noWayIn(browser, base);
}

module.exports = { testWayIn };
