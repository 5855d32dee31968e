// A short run in WebKitGTK (the engine of every iPhone's browser), through its WebDriver with
// plain HTTP calls: the start card, the intro, ESC into the reader, a click on a chapter button,
// a wheel notch and T for the text mode.
"use strict";
const { spawn } = require("child_process");
const net = require("net");
const { check, waitFor, picture } = require("./lib");

const DRIVER = process.env.VELDRANE_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
const MINIBROWSER = process.env.VELDRANE_MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

const freePort = () => new Promise((resolve) => {
  const s = net.createServer();
  s.listen(0, "localhost", () => { const { port } = s.address(); s.close(() => resolve(port)); });
});

// One WebDriver session: call(method, path, body) on it.
async function session(display) {
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`], { stdio: "ignore", env: { ...process.env, DISPLAY: display } });
  const url = `http://localhost:${port}`;
  const call = async (method, path, body) => {
    const r = await fetch(url + path, { method, headers: { "Content-Type": "application/json" },
                                        body: body === undefined ? undefined : JSON.stringify(body) });
    const json = await r.json();
    if (!r.ok) throw new Error(`${method} ${path}: ${JSON.stringify(json.value)}`);
    return json.value;
  };
  await waitFor("WebKitWebDriver", () => fetch(url + "/status").then((r) => r.ok, () => false), 20);
  const made = await call("POST", "/session", { capabilities: { alwaysMatch: {
    "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } } } });
  const id = made.sessionId;
  return {
    call: (method, path, body) => call(method, `/session/${id}${path}`, body),
    close: async () => { await call("DELETE", `/session/${id}`).catch(() => {}); driver.kill(); },
  };
}

async function testWebKit(base, display) {
  const s = await session(display);
  const run = (script) => s.call("POST", "/execute/sync", { script, args: [] });
  const state = async () => JSON.parse(await run("return veldrane.UTF8ToString(veldrane._probe_state());"));
  const steps = async (n) => {
    const from = (await state()).steps;
    await waitFor(`${n} steps`, async () => (await state()).steps >= from + n);
  };
  const actions = (list) => s.call("POST", "/actions", { actions: list });
  const key = async (value) => {
    await actions([{ type: "key", id: "k", actions: [{ type: "keyDown", value }] }]);
    await steps(6);
    await actions([{ type: "key", id: "k", actions: [{ type: "keyUp", value }] }]);
    await steps(2);
  };
  try {
    await s.call("POST", "/window/rect", { width: 800, height: 600 }).catch(() => {});
    await s.call("POST", "/url", { url: base + "/probe/veldrane.html" });
    await waitFor("the start card's prompt", () => run("return !document.getElementById('ready').hidden;"), 60);
    const start = await s.call("POST", "/element", { using: "css selector", value: "#start" });
    await s.call("POST", `/element/${start[ELEMENT]}/click`, {});
    await waitFor("the first frame", () => run("return !!(window.veldrane && veldrane.firstFrameMs);"), 20);
    check((await state()).reader === 0, "the run did not start with the intro");
    await key("\uE00C");
    await waitFor("the reader", async () => (await state()).reader === 1);
    // The second chapter's button, in the canvas's CSS pixels.
    const [x, y] = await run(`const r = document.getElementById("canvas").getBoundingClientRect();
      return [Math.round(r.left + 150 * r.width / ${picture.width}), Math.round(r.top + 86 * r.height / ${picture.height})];`);
    const pointer = (a) => actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: a }]);
    await pointer([{ type: "pointerMove", x, y, duration: 0 }]);
    await steps(2);
    await pointer([{ type: "pointerDown", button: 0 }]);
    await steps(4);
    await pointer([{ type: "pointerUp", button: 0 }]);
    await waitFor("chapter 2 from a click", async () => (await state()).chapter === 2);
    await waitFor("the blinds", async () => (await state()).transition === 0);
    const top = (await state()).top_line;
    await actions([{ type: "wheel", id: "wheel", actions: [{ type: "scroll", x: 400, y: 300, deltaX: 0, deltaY: 86 }] }]);
    await waitFor("a wheel notch", async () => (await state()).top_line === top + 3)
      .catch(async () => check(false, `a wheel notch moved the top line from ${top} to ${(await state()).top_line}`));
    await key("t");
    await waitFor("the text mode", () => run("return !document.getElementById('text-mode').hidden;"));
  } finally {
    await s.close();
  }
}

module.exports = { testWebKit, DRIVER };
