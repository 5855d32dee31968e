// A visit as a reader with a mouse and keys makes it, one step after another on one page: the
// intro, the reader at rest, a chapter, the wheel, a drag, a hidden tab, keys, the tunes, the end.
"use strict";
const {
  check, waitFor, pause, openPage, probeState, steps, holdKey, click, movingParts, expectSame,
  readerReference, stillFrame, settledReader, expectIntroFrame, startRun,
} = require("./lib");

// The frames the music fades out over when it stops (src/platform/stop_fade.hpp).
const STOP_FADE_FRAMES = 256;

// ESC into the reader; at rest it equals the composed reference.
async function readerAtRest(page) {
  await page.evaluate(() => { window.introAudio = veldrane.SDL2.audioContext; });
  await page.mouse.move(799, 599);
  await holdKey(page, "Escape");
  const rest = await stillFrame(page, "reader", settledReader());
  check(rest.state.chapter === 1 && rest.state.tune === 1, "the reader did not start on chapter 1, tune 1");
  // The audio the click started carries the reader's music too (some browsers start none later).
  check(await page.evaluate(() => veldrane.SDL2.audioContext === window.introAudio && window.introAudio.state === "running"),
        "the reader's music needed a new audio context");
  check(await page.evaluate(() => getComputedStyle(document.elementFromPoint(400, 300)).cursor === "none"),
        "the system pointer shows over the screen");
  expectSame(rest.rgb, readerReference("reader-ref", rest.state), movingParts, "the reader at rest");
}

// A chapter button, its blinds run out; then back to chapter 1, which scrolls.
async function chapterButton(page) {
  await click(page, 150, 86);
  await page.mouse.move(799, 599);
  const chapter = await stillFrame(page, "chapter", settledReader());
  check(chapter.state.chapter === 2, `the chapter button led to chapter ${chapter.state.chapter}`);
  expectSame(chapter.rgb, readerReference("chapter-ref", chapter.state), movingParts, "the reader after a chapter click");
  await click(page, 150, 66);
  await page.mouse.move(400, 300);
  await waitFor("chapter 1", async () => {
    const s = await probeState(page);
    return s.chapter === 1 && s.transition === 0;
  });
}

// Wheel notches: each moves the page three lines, however the browser merges their events.
async function wheelNotches(page) {
  const top = (await probeState(page)).top_line;
  // Three notches one by one; five in one event, as Chromium merges a quick turn; two back up in
  // one; and a touchpad's small deltas that add up to one.
  for (const deltaY of [120, 120, 120, 5 * 120, -2 * 120, 40, 40, 40]) await page.mouse.wheel({ deltaY });
  await page.mouse.move(799, 599);
  const wheel = await stillFrame(page, "wheel", settledReader());
  check(wheel.state.top_line === top + 21, `3 + 5 - 2 + 1 notches moved the top line from ${top} to ${wheel.state.top_line}`);
  check(await page.evaluate(() => window.scrollY === 0 && document.scrollingElement.scrollTop === 0), "the wheel scrolled the page");
  expectSame(wheel.rgb, readerReference("wheel-ref", wheel.state), movingParts, "the reader after wheel turns");
  return wheel.state;
}

// Held away from where it was pressed, the pointer drags the page on.
async function pageDrag(page, before) {
  await page.mouse.move(400, 250);
  await page.mouse.down();
  await page.mouse.move(400, 450, { steps: 8 });
  await waitFor("the drag to scroll", async () => (await probeState(page)).top_line > before.top_line + 2);
  await page.mouse.up();
  await page.mouse.move(799, 599);
  const drag = await stillFrame(page, "drag", settledReader());
  expectSame(drag.rgb, readerReference("drag-ref", drag.state), movingParts, "the reader after a drag");
  return drag.state;
}

// Wraps the run's audio callback once: counts its calls and keeps the loudest sample of what
// the calls themselves mixed (not what is still on its way to the speakers, mixed earlier),
// leaving out the first `skip` frames from when the count is restarted.
const countCallbacks = (page) => page.evaluate(() => {
  const node = veldrane.SDL2.audio.scriptProcessorNode;
  if (!node.counted) {
    const mix = node.onaudioprocess;
    window.audioTap = { callbacks: 0, peak: 0, skip: 0 };
    node.onaudioprocess = (e) => {
      mix(e);
      const tap = window.audioTap, out = e.outputBuffer;
      tap.callbacks++;
      const from = Math.min(tap.skip, out.length);
      tap.skip -= from;
      for (let c = 0; c < out.numberOfChannels; c++) {
        const samples = out.getChannelData(c);
        for (let i = from; i < samples.length; i++) tap.peak = Math.max(tap.peak, Math.abs(samples[i]));
      }
    };
    node.counted = true;
  }
  return window.audioTap.callbacks;
});

// A tab sent to the background stops drawing and mixing, and carries on where it was.
async function hiddenTab(browser, page, before) {
  await countCallbacks(page);
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor("the tab to be hidden", () => page.evaluate(() => document.hidden));
  await waitFor("the sound to stop", () => page.evaluate(() => veldrane.SDL2.audioContext.state === "suspended"));
  const hidden = { ...(await probeState(page)), callbacks: await countCallbacks(page) };
  // Nothing should happen for a while: watch for a second.
  await pause(1000);
  const later = { ...(await probeState(page)), callbacks: await countCallbacks(page) };
  check(later.frames - hidden.frames < 5, "a background tab kept drawing at full rate");
  check(later.callbacks - hidden.callbacks <= 1, `a background tab mixed ${later.callbacks - hidden.callbacks} buffers of sound`);
  await other.close();
  await page.bringToFront();
  await waitFor("the frames to resume", async () => (await probeState(page)).frames > hidden.frames + 5);
  await waitFor("the sound to resume", async () => (await countCallbacks(page)) > later.callbacks + 2);
  const back = await probeState(page);
  check(back.chapter === before.chapter && back.top_line === before.top_line,
        `the page moved while the tab was away: ${JSON.stringify(back)}`);
}

// The loudest sample of the next `buffers` audio callbacks, all mixed after this is called, the
// first `skip` frames of them left out.
async function audioPeak(page, buffers = 4, skip = 0) {
  await countCallbacks(page);
  const from = await page.evaluate((frames) => {
    Object.assign(window.audioTap, { peak: 0, skip: frames });
    return window.audioTap.callbacks;
  }, skip);
  await waitFor(`${buffers} audio buffers`, async () => (await countCallbacks(page)) >= from + buffers);
  return page.evaluate(() => window.audioTap.peak);
}

// Each tune button plays its tune; the sound button silences it while buffers go on being mixed.
// Both are heard in what the callbacks mix once the state says so.
async function tuneButtons(page) {
  for (const [x, tune] of [[374, 2], [424, 4]]) {
    await click(page, x, 25);
    await waitFor(`tune ${tune}`, async () => (await probeState(page)).tune === tune);
    check((await probeState(page)).mute === 0, `tune button ${tune} muted the sound`);
    let peak = 0;
    await waitFor(`tune ${tune} to be heard`, async () => (peak = await audioPeak(page)) > 0.02)
      .catch(() => check(false, `tune ${tune} is not heard (peak ${peak})`));
  }
  await click(page, 740, 68);
  await waitFor("the mute", async () => (await probeState(page)).mute === 1);
  // What is mixed from the mute on: the stop's fade, then nothing.
  const quiet = await audioPeak(page, 8, STOP_FADE_FRAMES);
  check(quiet < 0.002, `the sound button did not silence the music (peak ${quiet})`);
  await click(page, 740, 68);
}

// ESC ends the reading: the end card offers to read again, and that starts a fresh run.
async function endAndReadAgain(page) {
  // The run ends while the key is down: no frames count its hold.
  await page.keyboard.down("Escape");
  await waitFor("the end card", () => page.evaluate(() => !document.getElementById("end").hidden), 5);
  await page.keyboard.up("Escape");
  check(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).visibility === "hidden"),
        "the screen stays up behind the end card");
  await page.evaluate(() => { window.endedRun = window.veldrane; });
  await waitFor("the read-again button", () => page.evaluate(() => !document.getElementById("again").disabled), 10);
  await page.keyboard.press("Enter");
  await waitFor("a fresh run", () => page.evaluate(() => window.veldrane !== window.endedRun && window.veldrane.firstFrameMs > 0), 10);
  check((await probeState(page)).reader === 0, "reading again did not start with the intro");
}

async function testVisit(browser, base, server) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 });
  const firstFrame = await startRun(page, () => page.click("#start"));
  console.log(`first frame ${firstFrame.toFixed(0)} ms after the click`);
  await expectIntroFrame(page, "intro");
  await readerAtRest(page);
  await chapterButton(page);
  const wheel = await wheelNotches(page);
  const drag = await pageDrag(page, wheel);
  await hiddenTab(browser, page, drag);
  // Keys that scroll a page do not scroll this one.
  for (const key of ["ArrowDown", "PageDown", " "]) await holdKey(page, key);
  check(await page.evaluate(() => window.scrollY === 0), "keys scrolled the page");
  await tuneButtons(page);
  await endAndReadAgain(page);
  check(server.missing.length === 0, "the page asked for files that are not there: " + server.missing.join(", "));
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
  return firstFrame;
}

module.exports = { testVisit, audioPeak };
