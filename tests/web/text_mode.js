// Browser tests of the page's text mode in Debian's headless chromium, on the probe build (state
// readable): what a screen reader finds in it, the live region's words on a change made with
// the mouse, T and the button, keys and wheel that stay with the text, chapters switched on
// either side, #chapter-N opening and following the reader, the tables' columns as drawn, and
// the text mode on a phone as the README shows it.
// usage: node text_mode.js BUILD_WEB_DIR PICTURES_DIR
//        (VELDRANE_WRITE_PICTURES=1 writes the phone picture instead of comparing with it)
"use strict";
const fs = require("fs");
const path = require("path");
const { PNG } = require("pngjs");
const lib = require("./lib");
const { check, waitFor, openPage, probeState, holdKey, steps, startRun, shot } = lib;

// A chapter drawn mostly as box-drawn tables: the Yearly Stats.
const TABLE_CHAPTER = 6;
const TABLE_HEADING = "Chapter 6: Yearly Stats";

const [buildDir, picturesDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!buildDir || !picturesDir) {
  console.error("usage: node text_mode.js BUILD_WEB_DIR PICTURES_DIR");
  process.exit(2);
}
const PHONE_PICTURE = path.join(picturesDir, "text-mode-phone.png");

// A click in the magazine, the pointer then out of the way.
async function click(page, x, y) {
  await lib.click(page, x, y);
  await page.mouse.move(799, 599);
}

// Click the start card, ESC out of the intro, and wait for the reader.
async function enterReader(page) {
  await startRun(page, () => page.click("#start"));
  await page.mouse.move(799, 599);
  await holdKey(page, "Escape");
  await waitFor("the reader", async () => (await probeState(page)).reader === 1);
}

const liveText = (page) => page.evaluate(() => document.getElementById("reading-now").textContent);
const textShown = (page) => page.evaluate(() => !document.getElementById("text-mode").hidden);
const shownHeading = (page) => page.evaluate(() => {
  const h = document.querySelector("#text-mode h2");
  return h ? h.textContent : "";
});

// What a screen reader is given: the text panel's accessibility tree, flattened to headings
// (with level) and paragraphs (with their text).
async function readAloud(page) {
  const root = await page.$("#text-mode");
  const tree = await page.accessibility.snapshot({ root, interestingOnly: false });
  const out = [];
  const text = (n) => (n.role === "StaticText" ? n.name : "") + (n.children || []).map(text).join("");
  (function walk(n) {
    if (n.role === "heading") out.push({ role: "heading", level: n.level, name: n.name || text(n) });
    else if (n.role === "paragraph") out.push({ role: "paragraph", name: text(n) });
    else (n.children || []).forEach(walk);
  })(tree);
  return out;
}

// Lines drawn as blocks are read without the line break between them: compare without spaces.
const letters = (s) => s.replace(/\s+/g, "");

// The chapter's paragraphs as the HTML edition holds them.
const editionParagraphs = (page, chapter) => page.evaluate(async (n) => {
  const doc = new DOMParser().parseFromString(await (await fetch("veldrane23.html")).text(), "text/html");
  return [...doc.querySelectorAll(`#chapter-${n} p`)].map((p) => p.textContent);
}, chapter);

// The canvas's name and the one polite live region, heard in the magazine.
async function checkNamesAndLiveRegion(page) {
  const canvasName = await page.evaluate(() => document.getElementById("canvas").getAttribute("aria-label"));
  check(/VELDRANE/.test(canvasName || ""), `the canvas has no accessible name: ${canvasName}`);
  await enterReader(page);
  await waitFor("the first announcement", async () => /^Chapter 1: Editorial\. Tune 1: /.test(await liveText(page)));
  check(await page.evaluate(() => {
    const live = document.querySelectorAll("[aria-live=polite]");
    return live.length === 1 && live[0].id === "reading-now" && live[0].getAttribute("role") === "status";
  }), "not one polite live region");
}

// A chapter and a tune chosen with the mouse are announced; the magazine at rest afterwards.
async function checkAnnouncements(page) {
  // A chapter button clicked in the magazine: the live region says so; no fragment, none made.
  await click(page, 150, 105);
  await waitFor("the live region to name chapter 3", async () => /^Chapter 3: Monthly Overview\./.test(await liveText(page)));
  check(await page.evaluate(() => location.hash === ""), "a page opened without a fragment got one");
  // A tune button: the live region names the tune.
  await click(page, 374, 25);
  await waitFor("the live region to name tune 2", async () => /Tune 2: [^.]+, composed by /.test(await liveText(page)));
  const settled = async () => {
    const s = await probeState(page);
    return s.transition === 0 && s.chapter === 3 && s.tune === 2 && s;
  };
  const before = await waitFor("the magazine at rest on chapter 3", settled);

  return before;
}

// T shows the chapter being read as text, which the accessibility tree reads out.
async function checkReadAloud(page) {
  // T: the chapter being read, as text a screen reader reads.
  await holdKey(page, "KeyT");
  await waitFor("the text mode", () => textShown(page));
  await waitFor("the chapter's text", async () => (await shownHeading(page)) === "Chapter 3: Monthly Overview");
  check(await page.evaluate(() => document.activeElement.tagName === "H2"), "the text mode does not start at its heading");
  const spoken = await readAloud(page);
  check(spoken.some((n) => n.role === "heading" && n.level === 2 && n.name === "Chapter 3: Monthly Overview"),
        "the accessibility tree has no chapter heading: " + JSON.stringify(spoken.slice(0, 5)));
  const heard = spoken.filter((n) => n.role === "paragraph").map((n) => letters(n.name));
  const paragraphs = (await editionParagraphs(page, 3)).map(letters);
  check(paragraphs.length > 3, `chapter 3 has ${paragraphs.length} paragraphs`);
  for (const p of paragraphs) check(heard.includes(p), `the accessibility tree lacks the paragraph "${p.slice(0, 60)}"; it has ${JSON.stringify(heard.slice(0, 3))}`);

}

async function checkKeysStayWithText(page, before) {
  // Keys and the wheel stay with the text: it scrolls, the magazine does not move.
  await holdKey(page, "ArrowDown", 18);
  await holdKey(page, "PageDown");
  await page.mouse.move(400, 300);
  await page.mouse.wheel({ deltaY: 240 });
  await waitFor("the text to scroll", () => page.evaluate(() => document.getElementById("text-mode").scrollTop > 0));
  const during = await probeState(page);
  check(during.chapter === 3 && during.top_line === before.top_line && during.scroll_offset === before.scroll_offset,
        `keys in the text moved the magazine: ${JSON.stringify(during)}`);
  check(during.frames > before.frames, "the magazine stopped while the text was shown");

}

async function checkKeyboardAlone(page) {
  // Keyboard alone: Tab reaches every chapter link, the way on, the buttons; Enter on chapter 5
  // shows it here and turns the magazine to it.
  const reached = new Set();
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press("Tab");
    reached.add(await page.evaluate(() => {
      const a = document.activeElement;
      return a.id || a.getAttribute("aria-label") || a.textContent;
    }));
  }
  const chapters = fs.readdirSync(path.join(__dirname, "..", "..", "content", "chapters"))
    .filter((f) => /^\d\d\.txt$/.test(f)).map((f) => parseInt(f, 10));
  for (const n of chapters) {
    check([...reached].some((r) => r.startsWith(`Chapter ${n}: `)), `Tab never reaches chapter ${n}'s link`);
  }
  check(reached.has("text-toggle") && reached.has("full"), "Tab never reaches the buttons: " + [...reached].join(", "));
  check([...reached].some((r) => /^Chapter 4: .* \u2192$/.test(r)), "Tab never reaches the next chapter's link");
  await page.focus("#text-mode a[href='#chapter-5']");
  await page.keyboard.press("Enter");
  await waitFor("chapter 5 as text", async () => (await shownHeading(page)) === "Chapter 5: Group Release Stats");
  await waitFor("the magazine on chapter 5", async () => {
    const s = await probeState(page);
    return s.chapter === 5 && s.transition === 0;
  });
  check(await page.evaluate(() => location.hash === "#chapter-5"), "the address does not name the chapter chosen");

}

async function checkTableWidths(page) {
  // The tables as drawn: every line of a table as wide as the others.
  await page.focus(`#text-mode a[href='#chapter-${TABLE_CHAPTER}']`);
  await page.keyboard.press("Enter");
  await waitFor("a chapter of tables as text", async () => (await shownHeading(page)) === TABLE_HEADING);
  const widths = await page.evaluate(() => {
    const out = [];
    for (const pre of document.querySelectorAll("#text-mode pre")) {
      const node = pre.firstChild;
      let at = 0;
      for (const line of node.textContent.split("\n")) {
        if (/[\u2500-\u257f]/.test(line)) {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + line.length);
          out.push(range.getBoundingClientRect().width);
        }
        at += line.length + 1;
      }
    }
    return out;
  });
  check(widths.length > 10 && Math.max(...widths) - Math.min(...widths) < 0.5,
        `the table's lines are drawn ${Math.min(...widths)} to ${Math.max(...widths)} pixels wide`);

}

async function checkBackToMagazine(page) {
  // T again: the magazine as it was, on the chapter chosen in the text, the tune still on.
  await holdKey(page, "KeyT");
  await waitFor("the magazine", async () => !(await textShown(page)));
  check(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).visibility === "visible"),
        "the magazine's screen stays hidden");
  const back = await waitFor("the magazine on the chapter chosen in the text", async () => {
    const s = await probeState(page);
    return s.chapter === TABLE_CHAPTER && s.transition === 0 && s;
  });
  check(back.tune === 2 && back.mute === 0, `the tune changed while the text was shown: ${JSON.stringify(back)}`);
  // The button does what T does.
  await page.click("#text-toggle");
  await waitFor("the text mode from the button", () => textShown(page));
  check((await shownHeading(page)) === TABLE_HEADING, "the button shows another chapter");
  await holdKey(page, "Escape");
  await waitFor("ESC back to the magazine", async () => !(await textShown(page)));
  check((await probeState(page)).reader === 1, "ESC in the text ended the magazine");
}

async function testTextMode(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html", { width: 800, height: 600 });
  await checkNamesAndLiveRegion(page);
  const before = await checkAnnouncements(page);
  await checkReadAloud(page);
  await checkKeysStayWithText(page, before);
  await checkKeyboardAlone(page);
  await checkTableWidths(page);
  await checkBackToMagazine(page);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}


// #chapter-N: the magazine opens on it after the intro, and the address follows the reader.
async function testFragment(browser, base) {
  const page = await openPage(browser, base + "/probe/veldrane.html#chapter-5", { width: 800, height: 600 });
  await enterReader(page);
  const opened = await waitFor("the reader's first report", async () => {
    const s = await probeState(page);
    return s.frames > 0 && s.reader === 1 && s;
  });
  check(opened.chapter === 5 && opened.transition === 0 && opened.top_line === 1,
        `the fragment did not open chapter 5: ${JSON.stringify(opened)}`);
  await waitFor("the announcement", async () => /^Chapter 5: /.test(await liveText(page)));
  await click(page, 620, 143);  // the tenth chapter button
  await waitFor("the address to follow the reader", () => page.evaluate(() => location.hash === "#chapter-10"));
  await holdKey(page, "KeyT");
  await waitFor("chapter 10 as text", async () => (await shownHeading(page)) === "Chapter 10: Alltime Overview");
  await holdKey(page, "KeyT");
  // An address edited by hand turns the magazine too.
  await page.evaluate(() => { location.hash = "#chapter-4"; });
  await waitFor("the magazine on chapter 4", async () => (await probeState(page)).chapter === 4);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

// On a phone in portrait, before the magazine has even started: the chapter of the link as
// text that reflows to the screen's width, offered where the page asks to turn the phone; the
// picture in the README is this screen.
async function testPhone(browser, base) {
  const page = await openPage(browser, base + "/veldrane.html#chapter-11",
                              { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  // Held upright, the page asks for the phone to be turned, and offers the text instead.
  await waitFor("the request to turn the phone", () => page.evaluate(() => {
    const turn = document.getElementById("turn");
    return turn && !turn.hidden && document.getElementById("text-offer");
  }));
  await page.tap("#text-offer");
  await waitFor("chapter 11 as text", async () => (await shownHeading(page)) === "Chapter 11: Monthly Interview");
  const layout = await page.evaluate(() => {
    const panel = document.getElementById("text-mode");
    const prose = [...panel.querySelectorAll("p:not(.centred)")].slice(0, 5);
    return {
      overflow: panel.scrollWidth - panel.clientWidth,
      widest: Math.max(...prose.map((p) => p.getBoundingClientRect().width)),
      reflowed: prose.every((p) => getComputedStyle(p).whiteSpace === "normal"),
    };
  });
  check(layout.overflow <= 0, `the text is ${layout.overflow} pixels wider than the phone`);
  check(layout.reflowed && layout.widest <= 390, `the prose does not reflow: ${JSON.stringify(layout)}`);
  await page.evaluate(() => document.fonts.ready);
  await tablesFit(page);
  // The buttons fade in over the text.
  await waitFor("the buttons at full strength", () => page.evaluate(() =>
    ["full", "text-toggle"].every((id) => getComputedStyle(document.getElementById(id)).opacity === "1")));
  if (process.env.VELDRANE_WRITE_PICTURES) {
    fs.writeFileSync(PHONE_PICTURE, await page.screenshot({ type: "png" }));
    console.log("wrote " + PHONE_PICTURE);
  } else {
    const got = await shot(page, "text-mode-phone");
    const want = PNG.sync.read(fs.readFileSync(PHONE_PICTURE));
    const same = got.width === want.width && got.height === want.height &&
      got.rgb.every((v, i) => v === want.data[Math.floor(i / 3) * 4 + i % 3]);
    check(same, `${PHONE_PICTURE} is not the text mode as the page draws it now: make it again with ` +
          "VELDRANE_WRITE_PICTURES=1 node tests/web/text_mode.js BUILD_WEB_DIR docs/pictures");
  }
  await page.tap(`#text-mode a[href='#chapter-${TABLE_CHAPTER}']`);
  await waitFor("a chapter of tables as text", async () => (await shownHeading(page)) === TABLE_HEADING);
  await tablesFit(page);
  check(page.errors.length === 0, "page errors: " + page.errors.join("; "));
  await page.close();
}

// The chapter's tables on the phone: each fits the screen's width, set smaller; none is cut off.
async function tablesFit(page) {
  const tables = await page.evaluate(() => [...document.querySelectorAll("#text-mode pre")].map((pre) => ({
    over: pre.scrollWidth - pre.clientWidth, right: pre.getBoundingClientRect().right,
    size: parseFloat(getComputedStyle(pre).fontSize), boxed: /[\u2500-\u257f]/.test(pre.textContent),
  })));
  const cut = tables.filter((t) => t.over > 0 || t.right > 390);
  check(tables.some((t) => t.boxed) && cut.length === 0, `tables cut off on the phone: ${JSON.stringify(cut)}`);
  check(tables.every((t) => t.size >= 7), `tables set below 7 px: ${tables.map((t) => t.size).join(", ")}`);
}

(async () => {
  const server = await lib.serve(buildDir);
  const base = `http://localhost:${server.address().port}`;
  const browser = await lib.launch(["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                                    "--autoplay-policy=no-user-gesture-required"]);
  let failed = false;
  for (const [name, run] of [["text mode", () => testTextMode(browser, base)],
                             ["a link to a chapter", () => testFragment(browser, base)],
                             ["text mode on a phone", () => testPhone(browser, base)]]) {
    try {
      await run();
      console.log("PASS: " + name);
    } catch (e) {
      failed = true;
      console.log(`FAIL: ${name}: ${e instanceof lib.Failure ? e.message : e.stack}`);
    }
  }
  await browser.close();
  server.close();
  if (failed) console.log("screenshots: " + lib.work);
  else fs.rmSync(lib.work, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
})();
