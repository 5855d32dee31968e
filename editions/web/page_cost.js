// What the page costs the browser's main thread, in one run: the magazine's intro and reader
// beside a bare page that only fills an 800x600 image in JavaScript each frame and lets the
// browser scale it, at several window sizes. Per frame: the main thread's task time and its
// script time (the browser's own performance metrics), the frames a second, and the whole
// browser's CPU time in cores (its processes' own counts). Also the
// intro's sound: the time its audio callbacks take on the page's thread and the SID emulation's
// on its worker, per second of sound.
// usage: node page_cost.js BUILD_WEB_DIR [SECONDS]   (tests/web's library and packages)
//        SHADER=1 node page_cost.js ...   the WebGL 2 shader even on a GPU drawn in software
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require(path.join(__dirname, "../../tests/web/lib"));

const buildDir = path.resolve(process.argv[2] || "build-web");
const seconds = Number(process.argv[3] || 3);
const sizes = [[800, 600, 1], [1280, 800, 1], [1920, 1080, 1], [844, 390, 3], [2560, 1440, 1]];

const barePage = `<!doctype html><html><body style="margin:0;background:#000;overflow:hidden">
<canvas id="c" width="800" height="600" style="position:fixed;image-rendering:pixelated"></canvas>
<script>
const c = document.getElementById("c"), g = c.getContext("2d"), image = g.createImageData(800, 600);
const words = new Uint32Array(image.data.buffer);
function fit() {
  const s = Math.min(innerWidth / 800, innerHeight / 600);
  Object.assign(c.style, { width: 800 * s + "px", height: 600 * s + "px",
                           left: (innerWidth - 800 * s) / 2 + "px", top: (innerHeight - 600 * s) / 2 + "px" });
}
let n = 0;
function frame() {
  n++;
  for (let i = 0; i < words.length; i++) words[i] = 0xff000000 | ((i + n) * 2654435761 >>> 8);
  g.putImageData(image, 0, 0);
  requestAnimationFrame(frame);
}
fit();
requestAnimationFrame(frame);
</script></body></html>`;

async function metrics(client) {
  const { metrics: list } = await client.send("Performance.getMetrics");
  return Object.fromEntries(list.map((m) => [m.name, m.value]));
}

// The CPU time of the browser and every process under it (renderer, GPU, audio), in seconds.
const TICKS = 100;  // clock ticks a second, as Linux counts them in /proc
function browserCpu() {
  const root = browserPid;
  const parent = new Map(), ticks = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${name}/stat`, "utf8"); } catch (e) { continue; }
    const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parent.set(Number(name), Number(f[1]));
    ticks.set(Number(name), Number(f[11]) + Number(f[12]));
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p)) {
      if (p === root) { total += t; break; }
    }
  }
  return total / TICKS;
}
let browserPid = 0;

// Main-thread milliseconds per frame, frames a second and the whole browser's cores over the
// next few seconds.
async function measure(page, client) {
  await page.evaluate(() => {
    if (window.costFrames !== undefined) return;
    window.costFrames = 0;
    const count = () => { window.costFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const before = await metrics(client);
  const t0 = await page.evaluate(() => { window.costFrames = 0; return performance.now(); });
  const cpu0 = browserCpu(), wall0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const cores = (browserCpu() - cpu0) / ((Date.now() - wall0) / 1000);
  const after = await metrics(client);
  const { t1, frames } = await page.evaluate(() => ({ t1: performance.now(), frames: window.costFrames }));
  const fps = frames / ((t1 - t0) / 1000);
  return { fps, cores, task: 1000 * (after.TaskDuration - before.TaskDuration) / frames,
           script: 1000 * (after.ScriptDuration - before.ScriptDuration) / frames };
}

// Times every audio callback of the run: milliseconds of script per second of sound.
const timeAudio = (page) => page.evaluate(() => {
  const node = veldrane.SDL2.audio.scriptProcessorNode;
  const mix = node.onaudioprocess;
  window.audioMs = 0;
  window.audioSeconds = 0;
  const worker = veldrane.sidWorker;
  if (worker) worker.renderMs = worker.rendered = 0;
  node.onaudioprocess = (e) => {
    const t = performance.now();
    mix(e);
    window.audioMs += performance.now() - t;
    window.audioSeconds += e.outputBuffer.duration;
  };
});

async function openAt(browser, url, [width, height, scale]) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: scale > 1, hasTouch: scale > 1 });
  if (process.env.NO_GPU) await page.evaluateOnNewDocument(() => { window.veldraneNoGpu = true; });
  if (process.env.SHADER) await page.evaluateOnNewDocument(() => { window.veldraneGpuInSoftware = true; });
  const client = await page.createCDPSession();
  await client.send("Performance.enable");
  await page.goto(url);
  return { page, client };
}

async function measureMagazine(browser, base, size) {
  const { page, client } = await openAt(browser, base + "/veldrane.html", size);
  await page.waitForFunction(() => !document.getElementById("ready").hidden, { timeout: 60000 });
  await page.click("#start");
  await page.waitForFunction(() => window.veldrane && window.veldrane.firstFrameMs > 0);
  await timeAudio(page);
  const intro = await measure(page, client);
  const sid = await page.evaluate(() => {
    const worker = veldrane.sidWorker;
    return { page: window.audioMs / window.audioSeconds,
             worker: worker && worker.rendered ? worker.renderMs / (worker.rendered / 44100) : 0 };
  });
  await page.keyboard.down("Escape");
  await new Promise((r) => setTimeout(r, 150));
  await page.keyboard.up("Escape");
  await new Promise((r) => setTimeout(r, 1000));
  const reader = await measure(page, client);
  await page.close();
  return { intro, reader, sid };
}

const row = (name, size, m) => console.log(
  `${name.padEnd(7)} ${`${size[0]}x${size[1]}@${size[2]}`.padEnd(13)} ${m.task.toFixed(2).padStart(6)} ${m.script.toFixed(2).padStart(7)} ${m.fps.toFixed(1).padStart(6)} ${m.cores.toFixed(2).padStart(6)}`);

(async () => {
  const server = await lib.serve(buildDir, { "/bare.html": barePage });
  const base = `http://localhost:${server.address().port}`;
  const browser = await lib.launch(["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                                    "--autoplay-policy=no-user-gesture-required"]);
  browserPid = browser.process().pid;
  console.log("page    window        task ms script ms    fps  cores   (per frame; cores: the whole browser)");
  for (const size of sizes) {
    const bare = await openAt(browser, base + "/bare.html", size);
    await measure(bare.page, bare.client);  // the first second or so runs slower: warmed up
    row("bare", size, await measure(bare.page, bare.client));
    await bare.page.close();
    const m = await measureMagazine(browser, base, size);
    row("intro", size, m.intro);
    row("reader", size, m.reader);
    console.log(`        the intro's audio callbacks: ${m.sid.page.toFixed(1)} ms of the page's script a second of sound; ` +
                `the SID emulation on the worker: ${m.sid.worker.toFixed(1)} ms`);
  }
  await browser.close();
  server.close();
  fs.rmSync(lib.work, { recursive: true, force: true });
})();
