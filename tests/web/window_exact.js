// Every device pixel of the canvas is what the program's own scaler makes of the picture on the
// screen for a window of the canvas's size: by the WebGL 2 shader and by the software path, in windows that
// enlarge the picture and windows that shrink it (where the shader shows the scaler's average).
"use strict";
const { check, openPage, startRun, holdKey, stillFrame, settledReader, shot, deviceBox } = require("./lib");

const cases = [
  // width, height, device pixels per CSS pixel, the shader even on a GPU drawn in software
  [1100, 700, 1, true],
  [640, 480, 1, true],
  [500, 420, 2, true],
  [1100, 700, 1, false],
  [640, 480, 1, false],
];

async function windowExact(browser, base, [width, height, dpr, shader]) {
  const name = `${width}x${height}@${dpr}-${shader ? "shader" : "scaler"}`;
  const page = await openPage(browser, base + "/probe/veldrane.html", { width, height, deviceScaleFactor: dpr },
                              shader ? () => { window.veldraneGpuInSoftware = true; } : null);
  await startRun(page, () => page.click("#start"));
  await holdKey(page, "Escape");
  await page.mouse.move(0, 0);
  await stillFrame(page, name + "-settled", settledReader());
  check(await page.evaluate(() => !!veldrane.veldraneGpu) === shader, `${name}: drawn by the wrong path`);
  await page.evaluate(() => veldrane._probe_pause(1));
  // The page's buttons over the corner after the pointer moved: the canvas alone is compared.
  await page.evaluate(() => { for (const id of ["full", "text-toggle"]) document.getElementById(id).style.visibility = "hidden"; });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const box = await deviceBox(page);
  const full = await shot(page, name);
  const expected = await page.evaluate((w, h) => {
    const at = veldrane._probe_scaled(w, h) >> 2;
    return Array.from(veldrane.HEAPU32.subarray(at, at + w * h));
  }, box.width, box.height);
  await page.evaluate(() => veldrane._probe_pause(0));
  const wrong = [];
  for (let y = 0; y < box.height && wrong.length < 4; y++) {
    for (let x = 0; x < box.width && wrong.length < 4; x++) {
      const i = 3 * ((box.top + y) * full.width + box.left + x);
      const got = (full.rgb[i] << 16) | (full.rgb[i + 1] << 8) | full.rgb[i + 2];
      const want = expected[y * box.width + x];
      const hex = (v) => v.toString(16).padStart(6, "0");
      if (got !== want) wrong.push(`(${x}, ${y}) ${hex(got)} expected ${hex(want)}`);
    }
  }
  check(wrong.length === 0, `${name}: the ${box.width}x${box.height} canvas differs from the scaler's: ${wrong.join("; ")}`);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

async function testWindowExact(browser, base) {
  for (const c of cases) await windowExact(browser, base, c);
}

module.exports = { testWindowExact };
