// The intro's SID tune, rendered on a worker: the emulation clocks the chip a million times a
// second, which would cost the page's thread a sixth of its time. The worker runs a second
// instance of the program's code (veldrane.js with the compiled module the page already has)
// and only its web_sid_* calls; the page's audio callback takes the samples it sends ahead.
"use strict";

// Runs inside the worker, from its own source text: it sees nothing of the page.
function sidWorkerMain() {
  let program = null;
  let pending = [];
  let play = 0;      // the play request being rendered; 0 for none
  const handle = (m) => {
    if (m.type === "play") {
      program._web_sid_release();
      play = 0;
      program.HEAPU8.set(m.tune, program._web_sid_buffer(m.tune.length));
      if (program._web_sid_load(m.tune.length, m.subtune)) play = m.play;
      else postMessage({ type: "failed", play: m.play });
    } else if (m.type === "want") {
      for (let i = 0; i < m.chunks; i++) {
        const started = performance.now();
        let samples = null;
        if (m.play === play) {
          const at = program._web_sid_buffer(2 * m.samples) >> 1;
          const made = program._web_sid_render(m.samples);
          samples = program.HEAP16.slice(at, at + made);
        }
        postMessage({ type: "chunk", play: m.play, samples, ms: performance.now() - started },
                    samples ? [samples.buffer] : []);
      }
    } else if (m.type === "stop") {
      program._web_sid_release();
      play = 0;
    }
  };
  onmessage = (e) => {
    const m = e.data;
    if (m.type !== "start") {
      if (program) handle(m); else pending.push(m);
      return;
    }
    importScripts(m.script);
    veldrane_module({
      print: () => {},
      printErr: () => {},
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(m.module, imports).then((instance) => receive(instance, m.module),
          () => postMessage({ type: "broken" }));
        return {};
      },
    }).then((instance) => {
      program = instance;
      program._web_sid_warm_up();
      for (const p of pending) handle(p);
      pending = [];
      postMessage({ type: "ready" });
    }, () => postMessage({ type: "broken" }));
  };
}

// The page's side: plays, takes samples and stops for the program (src/platform/web/web_sid.cpp). Null
// where the browser has no workers; a worker that breaks says so in `failed`, and the program
// then renders on the page's thread.
function startSidWorker(module) {
  if (typeof Worker !== "function" || typeof Blob !== "function") return null;
  const chunk = 1024;   // samples a message, the callback's size
  const ahead = 8;      // chunks asked for ahead of the callback: 0.19 s of sound
  let worker;
  try {
    const source = "(" + sidWorkerMain.toString() + ")()";
    worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
    worker.postMessage({ type: "start", script: new URL("veldrane.js", document.baseURI).href, module });
  } catch (e) {
    return null;
  }
  const host = {
    failed: false,
    ready: false,
    current: 0,      // the current play request; its chunks only are kept
    queue: [],       // chunks arrived, the first one partly taken
    taken: 0,        // samples taken of the first chunk
    asked: 0,        // chunks asked for and not yet arrived
    renderMs: 0,     // the worker's time, for measuring
    rendered: 0,     // samples it sent
  };
  const ask = () => {
    const want = ahead - host.queue.length - host.asked;
    if (want <= 0 || host.failed) return;
    host.asked += want;
    worker.postMessage({ type: "want", play: host.current, chunks: want, samples: chunk });
  };
  let settle;
  const settled = new Promise((resolve) => { settle = resolve; });
  // Once the worker has built its tables (or broken), or after `ms` at the most.
  host.settled = (ms) => Promise.race([settled, new Promise((resolve) => setTimeout(resolve, ms))]);
  worker.onmessage = (e) => {
    const m = e.data;
    if (m.type === "ready") {
      host.ready = true;
      settle();
    } else if (m.type === "broken") {
      host.failed = true;
      settle();
    } else if (m.type === "chunk" && m.play === host.current) {
      host.asked--;
      host.renderMs += m.ms;
      if (m.samples && m.samples.length) {
        host.queue.push(m.samples);
        host.rendered += m.samples.length;
      }
    }
  };
  worker.onerror = () => {
    host.failed = true;
    settle();
  };
  host.play = (tune, subtune) => {
    if (host.failed) return false;
    host.current++;
    host.queue = [];
    host.taken = 0;
    host.asked = 0;
    worker.postMessage({ type: "play", play: host.current, tune, subtune }, [tune.buffer]);
    ask();
    return true;
  };
  // Fills `out` from the chunks arrived; how many samples it could.
  host.take = (out) => {
    let made = 0;
    while (made < out.length && host.queue.length) {
      const first = host.queue[0];
      const n = Math.min(out.length - made, first.length - host.taken);
      out.set(first.subarray(host.taken, host.taken + n), made);
      made += n;
      host.taken += n;
      if (host.taken === first.length) {
        host.queue.shift();
        host.taken = 0;
      }
    }
    ask();
    return made;
  };
  host.stop = () => {
    host.current++;
    host.queue = [];
    host.taken = 0;
    host.asked = 0;
    worker.postMessage({ type: "stop" });
  };
  return host;
}
