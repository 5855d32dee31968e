// The page's text mode: the chapter being read as text, from the issue's HTML edition, for
// screen readers, phones, searching and copying. A button and the T key switch between it and
// the magazine, which keeps running (tune, page) underneath. One polite live region says which
// chapter and tune are on; the address's #chapter-N opens the magazine on that chapter after
// the intro and follows the chapter being read. Loaded before the page's own scripts, so its
// key, wheel and touch handlers see an event first.
"use strict";
(function () {
  // The HTML edition the build writes beside the page.
  const EDITION = ISSUE_FACTS.text_edition + ".html";
  const CHAPTER_ANCHOR = /^#chapter-(\d+)$/;

  let edition = null;     // the HTML edition as a document, once fetched
  let chapterCount = 0;   // its chapters
  let shown = false;      // text mode on
  let textChapter = 0;    // the chapter the text shows
  let reading = { chapter: 0, tune: 0, mute: false };  // as the program last said
  let asked = 0;          // a chapter for the magazine to turn to
  let panel, content, toggle, live;

  const fragmentChapter = () => {
    const m = CHAPTER_ANCHOR.exec(location.hash);
    const n = m ? Number(m[1]) : 0;
    return n >= 1 && (!chapterCount || n <= chapterCount) ? n : 0;
  };
  // The chapter either side shows: the one being read, else the address's, else the first.
  const currentChapter = () => reading.chapter || fragmentChapter() || 1;

  // The program's side (src/platform/web/web_page.cpp).
  window.veldranePage = {
    reading(chapter, tune, mute) {
      const before = reading;
      reading = { chapter, tune, mute };
      if (before.chapter !== chapter || before.tune !== tune || before.mute !== mute) announce();
      if (before.chapter !== chapter) {
        if (CHAPTER_ANCHOR.test(location.hash)) history.replaceState(null, "", "#chapter-" + chapter);
        if (shown && chapter !== textChapter) showChapter(chapter, false);
      }
    },
    startChapter: () => fragmentChapter(),
    takeChapterRequest() {
      const n = asked;
      asked = 0;
      return n;
    },
  };

  function chapterTitle(n) {
    const h = edition && edition.getElementById("chapter-" + n + "-title");
    return h ? h.textContent : "Chapter " + n;
  }

  function tuneCredit(n) {
    const item = edition && edition.querySelectorAll("#music li")[n - 1];
    return "Tune " + n + (item ? ": " + item.textContent : "");
  }

  function announce() {
    if (!live || !reading.chapter) return;
    live.textContent = chapterTitle(reading.chapter) + ". " +
      (reading.mute ? "Sound off." : tuneCredit(reading.tune) + ".");
  }

  // Chapter links and the way back, above and below the chapter's text.
  function chapterNav(n, where) {
    const nav = document.createElement("nav");
    nav.className = "text-nav";
    nav.setAttribute("aria-label", where === "top" ? "Chapters" : "Previous and next chapter");
    const link = (k, label) => {
      const a = document.createElement("a");
      a.href = "#chapter-" + k;
      a.textContent = label;
      if (k === n) a.setAttribute("aria-current", "page");
      return a;
    };
    if (where === "top") {
      const list = document.createElement("ol");
      for (let k = 1; k <= chapterCount; k++) {
        const li = document.createElement("li");
        li.appendChild(link(k, String(k)));
        li.firstChild.setAttribute("aria-label", chapterTitle(k));
        list.appendChild(li);
      }
      nav.appendChild(list);
    } else {
      if (n > 1) nav.appendChild(link(n - 1, "\u2190 " + chapterTitle(n - 1)));
      if (n < chapterCount) nav.appendChild(link(n + 1, chapterTitle(n + 1) + " \u2192"));
    }
    return nav;
  }

  function showChapter(n, focus) {
    textChapter = n;
    content.replaceChildren();
    const section = edition && edition.getElementById("chapter-" + n);
    if (!section) {
      const p = document.createElement("p");
      p.textContent = edition || unloadable ? "The text of this issue could not be loaded here." : "Loading the text\u2026";
      content.appendChild(p);
      return;
    }
    content.appendChild(chapterNav(n, "top"));
    content.appendChild(document.importNode(section, true));
    content.appendChild(chapterNav(n, "bottom"));
    fitTables();
    panel.scrollTop = 0;
    if (focus) content.querySelector("h2").focus({ preventScroll: true });
  }

  // A table wider than the screen (a phone held upright) is set smaller until it fits; below
  // the smallest size still read it scrolls sideways, and its edge says so.
  const SMALLEST_TABLE_PX = 7;
  function fitTables() {
    if (!content) return;
    for (const pre of content.querySelectorAll("pre")) {
      pre.style.fontSize = "";
      pre.classList.remove("wide");
      if (pre.scrollWidth <= pre.clientWidth) continue;
      const size = parseFloat(getComputedStyle(pre).fontSize);
      const fitted = Math.floor(10 * size * pre.clientWidth / pre.scrollWidth) / 10;
      pre.style.fontSize = Math.max(SMALLEST_TABLE_PX, fitted) + "px";
      pre.classList.toggle("wide", pre.scrollWidth > pre.clientWidth);
    }
  }
  window.addEventListener("resize", () => { if (shown) fitTables(); });

  function setShown(on) {
    shown = on;
    panel.hidden = !on;
    toggle.setAttribute("aria-pressed", on ? "true" : "false");
    toggle.title = on ? "Back to the magazine (T)" : "Read as text (T)";
    document.documentElement.classList.toggle("text-shown", on);
    // The cards behind the text are out of reach while it is shown.
    for (const id of ["start", "end"]) {
      const card = document.getElementById(id);
      if (card) card.inert = on;
    }
    if (on) {
      fetchEdition();
      showChapter(currentChapter(), true);
    } else {
      const canvas = document.getElementById("canvas");
      if (canvas && getComputedStyle(canvas).visibility === "visible") canvas.focus();
      else toggle.focus();
    }
  }

  // A chapter chosen in the text: the text shows it, the magazine turns to it, and the address
  // says so (without a new history entry, as the reader's own turns).
  function chooseChapter(n) {
    if (n < 1 || n > chapterCount) return;
    history.replaceState(null, "", "#chapter-" + n);
    asked = n;
    if (shown) showChapter(n, true);
  }

  // T switches; in the text ESC returns to the magazine and every other key but F (the page's
  // full screen) keeps its browser meaning, never reaching the magazine.
  function onKey(e) {
    const plain = !e.ctrlKey && !e.metaKey && !e.altKey;
    // By the key's label, as the magazine's keys.
    const label = e.key && e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (label === "t" && plain) {
      if (e.type === "keydown" && !e.repeat) setShown(!shown);
      e.preventDefault();
      e.stopImmediatePropagation();
    } else if (shown && (label === "Escape" || label === "Esc") && plain) {
      if (e.type === "keydown") setShown(false);
      e.stopImmediatePropagation();
    } else if (shown && !(label === "f" && plain)) {
      e.stopImmediatePropagation();
    }
  }
  window.addEventListener("keydown", onKey, true);
  window.addEventListener("keyup", onKey, true);
  // The wheel and a finger scroll the text; the magazine's reading of them waits for its return.
  const keepForText = (e) => { if (shown) e.stopImmediatePropagation(); };
  for (const type of ["wheel", "touchstart", "touchmove", "touchend", "touchcancel"]) {
    window.addEventListener(type, keepForText, { capture: true, passive: true });
  }
  window.addEventListener("hashchange", () => {
    const n = fragmentChapter();
    if (n) chooseChapter(n);
  });

  // Each rule starts from html: the page is built through a preprocessor that reads a line
  // starting with # as its own.
  const STYLE = `
    html #text-toggle { position: fixed; right: 46px; top: 6px; z-index: 2; width: 34px; height: 34px;
      padding: 0; cursor: pointer; opacity: .45; background: #30343f; color: #e2e6f0; transition: opacity .2s;
      font: bold 15px/1 "DejaVu Sans Mono", monospace; border: 2px solid;
      border-color: #6a7084 #14151b #0d0e12 #5a6072; }
    html #full.over ~ #text-toggle { opacity: 0; }
    html.awake #full.over ~ #text-toggle { opacity: .45; }
    @media (pointer: coarse) { html #full.over ~ #text-toggle { opacity: .45; } }
    html #text-toggle:hover, html #text-toggle:focus-visible, html #full.over ~ #text-toggle.near,
    html #full.over ~ #text-toggle:focus-visible, html.text-shown #full ~ #text-toggle,
    html.text-shown #full { opacity: 1; outline: none; }
    html #text-toggle[aria-pressed="true"] { background: #5b6276; }
    html #text-mode { position: fixed; inset: 0; z-index: 1; overflow: auto; user-select: text;
      -webkit-user-select: text; overscroll-behavior: contain; }
    html #text-mode[hidden] { display: none; }
    html #text-mode .text-body { padding: 46px 0 3em; }
    html #text-mode .text-nav { max-width: 82ch; margin: 0 auto; padding: 0 1ch; }
    html #text-mode .text-nav ol { display: flex; flex-wrap: wrap; gap: .3em; list-style: none; padding: 0;
      margin: 0 0 1em; }
    html #text-mode .text-nav ol a { display: inline-block; min-width: 2.4ch; padding: .25em .4em;
      text-align: center; text-decoration: none; border: 1px solid #3a3e4a; }
    html #text-mode .text-nav a[aria-current] { background: #30343f; color: #fcfefc; }
    html #text-mode .text-nav:last-child { display: flex; justify-content: space-between; gap: 1em;
      margin-top: 2em; }
    html #text-mode h2:focus { outline: none; }
    html #text-mode pre.wide { scrollbar-width: thin; scrollbar-color: #8a90a2 #1a1d28;
      box-shadow: inset -14px 0 10px -8px #8a90a2; }
    html.text-shown #canvas, html.text-shown #turn { visibility: hidden !important; }
    html #turn { flex-direction: column; }
    html #turn .text-offer { display: block; margin: 1.6em auto 0; font: inherit; letter-spacing: inherit;
      text-transform: inherit; color: #e2e6f0; padding: .5em 1.2em; cursor: pointer; background: #4b5161;
      border: 2px solid; border-color: #7a8094 #1b1d24 #15161c #6a7084; }
    html .text-live { position: absolute; width: 1px; height: 1px; margin: -1px; overflow: hidden;
      clip: rect(0 0 0 0); white-space: nowrap; }`;

  function build() {
    const style = document.createElement("style");
    style.textContent = STYLE;
    document.head.appendChild(style);

    live = document.createElement("div");
    live.className = "text-live";
    live.setAttribute("role", "status");
    live.setAttribute("aria-live", "polite");
    live.id = "reading-now";

    panel = document.createElement("div");
    panel.id = "text-mode";
    panel.className = "edition";
    panel.hidden = true;
    panel.setAttribute("role", "region");
    panel.setAttribute("aria-label", "The chapter as text");
    content = document.createElement("div");
    content.className = "text-body";
    panel.appendChild(content);
    panel.addEventListener("click", (e) => {
      const a = e.target.closest("a[href^='#chapter-']");
      if (!a) return;
      e.preventDefault();
      chooseChapter(Number(a.getAttribute("href").slice("#chapter-".length)));
    });

    toggle = document.createElement("button");
    toggle.id = "text-toggle";
    toggle.type = "button";
    toggle.textContent = "T";
    toggle.setAttribute("aria-label", "Text mode");
    toggle.setAttribute("aria-pressed", "false");
    toggle.title = "Read as text (T)";
    toggle.addEventListener("click", () => setShown(!shown));

    // A phone held upright is asked to turn for the magazine; the text needs no turning.
    const turn = document.getElementById("turn");
    if (turn) {
      const offer = document.createElement("button");
      offer.type = "button";
      offer.className = "text-offer";
      offer.id = "text-offer";
      offer.textContent = "Or read it as text";
      offer.addEventListener("click", () => setShown(true));
      turn.appendChild(offer);
    }

    const full = document.getElementById("full");
    document.body.insertBefore(panel, full);
    full.after(toggle);
    document.body.appendChild(live);
    // Visible only near the pointer where the screen leaves no room beside it, as full screen.
    document.addEventListener("mousemove", (e) => {
      toggle.classList.toggle("near", e.clientX >= window.innerWidth - 90 && e.clientY < 52);
    }, true);

    const canvas = document.getElementById("canvas");
    canvas.setAttribute("role", "img");
    canvas.setAttribute("aria-label", `${ISSUE_FACTS.program_title} ${ISSUE_FACTS.issue}, the magazine's screen. Press T to read the chapter shown as text.`);

    // After the program's code (page.js), so the text takes none of a slow line from it; at once
    // when the text is asked for first.
    const codeLoaded = window.veldraneCodeLoaded || Promise.resolve();
    codeLoaded.then(fetchEdition);
  }

  let fetching = false, unloadable = false;
  function fetchEdition() {
    if (fetching) return;
    fetching = true;
    fetch(EDITION).then((r) => {
      if (!r.ok) throw new Error(EDITION + ": " + r.status);
      return r.text();
    }).then((source) => {
      edition = new DOMParser().parseFromString(source, "text/html");
      chapterCount = edition.querySelectorAll("section[id^='chapter-']").length;
      const sheet = edition.querySelector("style");
      if (sheet) {
        const own = document.createElement("style");
        own.textContent = sheet.textContent;
        document.head.insertBefore(own, document.head.querySelector("style"));
      }
      announce();
      if (shown) showChapter(textChapter || currentChapter(), false);
    }).catch(() => {
      unloadable = true;
      if (shown) showChapter(currentChapter(), false);
    });
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", build);
  else build();
})();
