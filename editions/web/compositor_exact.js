// Whether the browser's own scaling of an 800x600 canvas (image-rendering: pixelated, the way a
// bare page lets the compositor enlarge it) gives every device pixel the picture pixel holding
// its centre, as the program's scaler does: the reader at rest is put in such a canvas over the
// page's own screen, at the page's fit, and each device pixel compared with probe_scaled. Counts
// the device pixels that differ, per window and engine.
// usage: node compositor_exact.js BUILD_WEB_DIR   (tests/web's library and packages; the probe build)
"use strict";
const path = require("path");
const lib = require(path.join(__dirname, "../../tests/web/lib"));

const buildDir = path.resolve(process.argv[2] || "build-web");
// The windows the browser tests and the page's cost use, with their device pixel ratios.
const windows = [[1280, 800, 1], [1600, 900, 1], [1000, 700, 1], [844, 390, 3], [1180, 820, 2], [1100, 700, 1]];

async function measure(browser, base, [width, height, dpr]) {
  const page = await lib.openPage(browser, base + "/probe/veldrane.html", { width, height, deviceScaleFactor: dpr });
  await lib.startRun(page, () => page.click("#start"));
  await lib.holdKey(page, "Escape");
  await page.mouse.move(0, 0);
  await lib.stillFrame(page, "settled", lib.settledReader());
  await page.evaluate(() => veldrane._probe_pause(1));
  const box = await lib.deviceBox(page);
  // The picture as it is, in a canvas of its own size the browser scales to the fit.
  await page.evaluate(() => {
    const at = veldrane._probe_scaled(800, 600) >> 2;
    const words = veldrane.HEAPU32.subarray(at, at + 800 * 600);
    const own = document.getElementById("canvas");
    const c = document.createElement("canvas");
    c.width = 800;
    c.height = 600;
    const g = c.getContext("2d");
    const image = g.createImageData(800, 600);
    for (let i = 0; i < words.length; i++) {
      image.data[4 * i] = (words[i] >> 16) & 255;
      image.data[4 * i + 1] = (words[i] >> 8) & 255;
      image.data[4 * i + 2] = words[i] & 255;
      image.data[4 * i + 3] = 255;
    }
    g.putImageData(image, 0, 0);
    Object.assign(c.style, { position: "fixed", zIndex: 9, imageRendering: "pixelated", left: own.style.left,
                             top: own.style.top, width: own.style.width, height: own.style.height });
    for (const id of ["full", "text-toggle"]) document.getElementById(id).style.visibility = "hidden";
    document.body.appendChild(c);
  });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const full = await lib.shot(page, `compositor-${width}x${height}@${dpr}`);
  const expected = await page.evaluate((w, h) => {
    const at = veldrane._probe_scaled(w, h) >> 2;
    return Array.from(veldrane.HEAPU32.subarray(at, at + w * h));
  }, box.width, box.height);
  let wrong = 0, first = "";
  for (let y = 0; y < box.height; y++) {
    for (let x = 0; x < box.width; x++) {
      const i = 3 * ((box.top + y) * full.width + box.left + x);
      const got = (full.rgb[i] << 16) | (full.rgb[i + 1] << 8) | full.rgb[i + 2];
      if (got !== expected[y * box.width + x]) {
        if (!wrong) first = `(${x}, ${y})`;
        wrong++;
      }
    }
  }
  await page.close();
  return { window: `${width}x${height}@${dpr}`, canvas: `${box.width}x${box.height}`, wrong, first };
}

(async () => {
  const server = await lib.serve(buildDir);
  const base = `http://localhost:${server.address().port}`;
  for (const engine of (process.env.ENGINES || "chromium,firefox").split(",")) {
    lib.setEngine(engine, process.env.DISPLAY || null);
    const browser = await lib.launch(["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]);
    for (const w of windows) {
      const r = await measure(browser, base, w).catch((e) => ({ window: w.join("x"), error: e.message }));
      console.log(engine, JSON.stringify(r));
    }
    await browser.close();
  }
  server.close();
})();
