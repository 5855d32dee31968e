#!/usr/bin/env python3
"""The issue as text: veldrane23.txt (UTF-8, 80 columns) and the same as one HTML document.

Both are made from the content the program embeds, read the way the reader reads it: a colour
tag standing alone on its line colours the lines after it and shows as an empty line, a rule tag
standing alone becomes a rule, anything else (a tag with spaces after it too) is printed as it
is. Chapters come in the magazine's order, then the news ticker as a list and the tune credits.

usage: text_edition.py CONTENT_DIR OUT.txt OUT.html
"""
import html
import math
import os
import re
import sys
import textwrap

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import issue as facts  # noqa: E402
import report  # noqa: E402
import rules  # noqa: E402
from issue import BAR_COLOURS, BAR_LEVELS, END_TAG, FIRST_BAR, RAMP_COLOURS, RAMP_PEAK, RAMP_PIXELS, \
    TICKER_LETTERS, TINTS  # noqa: E402
from text import read_text  # noqa: E402

COLUMNS = 80
LANGUAGE = "en"
# The reader's text font's ten colour variants (a test holds the program to the same facts),
# the tags and ticker codes in variant order, and how the page renderer draws the rules, for
# the stylesheet: all from the issue's facts.
COLOUR_TAGS = {tag: n for n, tag in enumerate(facts.COLOUR_TAGS, 1)}
RULE_TAGS = {tag: n for n, tag in enumerate(facts.RULE_TAGS, 1)}
CREDIT_TITLE, CREDIT_COMPOSER = 9, 10  # as the status screen shows them

# As text, a rule is a line of one character: thin for the one-pixel lines, double for the bars.
THIN_RULE, BAR_RULE = "\u2500", "\u2550"
HEADING_TOP, HEADING_BOTTOM = "\u2584", "\u2580"

# Rules fill the page window but for its first and last column.
SPAN_PIXELS = facts.PAGE_W - 1
CYCLING_STOPS = 12

# A line is laid out rather than written when it holds box-drawing or block characters, or a
# gap of three spaces or more inside it (columns) and is not centred: its block keeps its
# spacing on every screen. Other blocks are prose and reflow on a narrow one, centred lines
# (headings, set in by this many spaces or more) centred.
LAYOUT_CHARS = re.compile("[\u2500-\u259f]")
LAYOUT_GAP = re.compile(r"\S {3,}\S")
CENTRED_INDENT = 8
# A line alone in its block, in capitals and short, heads what follows: a sub-heading, so that
# a screen reader can move from one to the next.
SUBHEADING = re.compile(r"^[^a-z]*[A-Z][^a-z]*[A-Z][^a-z]*[A-Z][^a-z]*$")
SUBHEADING_MAX = 64
ITEM_GAP = re.compile(" {3,}")


def chapter_name(number):
    return rules.CHAPTERS[number - 1][0].rstrip(".")


def read_font_ink(content):
    """The glyph sheet's ink colour: the palette entry most of its drawn pixels use."""
    with open(os.path.join(content, "art", "text-font.sheet"), "rb") as f:
        sheet = f.read()
    with open(os.path.join(content, "art", "text-font.pal"), "rb") as f:
        pal = f.read()
    counts = [0] * 256
    for b in sheet:
        counts[b] += 1
    counts[sheet[0]] = -1  # the transparent index
    ink = counts.index(max(counts))
    return tuple(pal[ink * 3:ink * 3 + 3])


def variant_colour(ink, variant):
    # Rounded half to even, as the program rounds.
    return tuple(int(round(c * f)) for c, f in zip(ink, TINTS[variant]))


def page_lines(lines):
    """One chapter's lines as the reader shows them, up to <END>: (kind, variant, text, rule).

    kind is "text" or "rule"; a colour tag's line is an empty text line in its new colour.
    """
    out = []
    colour = 1
    for raw in lines:
        text = raw.decode("cp437")
        if text == END_TAG:
            break
        if text in COLOUR_TAGS:
            colour = COLOUR_TAGS[text]
            out.append(("text", colour, "", 0))
        elif text in RULE_TAGS:
            out.append(("rule", colour, "", RULE_TAGS[text]))
        else:
            out.append(("text", colour, text, 0))
    return out


def news_items(pieces):
    """The ticker's items: each a list of (variant, text) runs; the end marker left out.

    The pieces are joined as the ticker joins them; items stand apart by runs of spaces, and a
    colour carries on from one item to the next until a code changes it.
    """
    joined = b"".join(pieces).decode("cp437")
    end = rules.TICKER_CODE.sub("", rules.NEWS_END)
    items = []
    colour = 1
    for chunk in ITEM_GAP.split(joined):
        runs = []
        at = 0
        for m in re.finditer(r"\{.\}", chunk):
            if m.start() > at:
                runs.append([colour, chunk[at:m.start()]])
            if rules.TICKER_CODE.fullmatch(m.group(0)):
                colour = TICKER_LETTERS.index(m.group(0)[1]) + 1
            at = m.end()
        if at < len(chunk):
            runs.append([colour, chunk[at:]])
        words = "".join(t for _, t in runs).strip()
        if words and words != end:
            runs[0][1] = runs[0][1].lstrip()
            runs[-1][1] = runs[-1][1].rstrip()
            items.append([tuple(r) for r in runs if r[1]])
    return items


def read_issue(content):
    """Everything the editions print, read and checked as the build reads it; None on errors."""
    report.reset()
    report.set_root(content)
    issue = {"chapters": []}
    for number in range(1, len(rules.CHAPTERS) + 1):
        path = os.path.join(content, "chapters", "%02d.txt" % number)
        lines = read_text(path)
        if lines is not None:
            rules.check_chapter(path, number, lines)
            issue["chapters"].append((number, chapter_name(number), page_lines(lines)))
    path = os.path.join(content, "news.txt")
    news = read_text(path)
    if news is not None:
        rules.check_news(path, news)
        issue["news"] = news_items(news)
    titles = read_text(os.path.join(content, "intro", "normal-titles.txt"))
    scroller = read_text(os.path.join(content, "intro", "normal-scroller.txt"))
    issue["titles"] = [t.decode("cp437") for t in titles or []]
    issue["scroller"] = [p.decode("cp437").strip() for p in scroller or []]
    path = os.path.join(content, "music", "credits.txt")
    lines = read_text(path)
    if lines is not None:
        names, composers = rules.parse_credits(path, lines)
        issue["tunes"] = [(t.decode("cp437"), c.decode("cp437")) for t, c in zip(names, composers)]
    issue["ink"] = read_font_ink(content)
    found = report.finish()
    if found:
        for message in found:
            print(message, file=sys.stderr)
        return None
    return issue


def magazine_title(issue):
    return issue["titles"][2]  # the intro's issue line


def sections(issue):
    """(anchor, heading) of every section, in order."""
    out = [("intro", "Intro")]
    out += [("chapter-%d" % n, "Chapter %d: %s" % (n, name)) for n, name, _ in issue["chapters"]]
    return out + [("news", "News ticker"), ("music", "Music")]


# The plain text.

def text_heading(label):
    return ["", "", HEADING_TOP * COLUMNS, " " + label.upper(), HEADING_BOTTOM * COLUMNS]


def rule_text(rule):
    return (BAR_RULE if rule >= FIRST_BAR else THIN_RULE) * COLUMNS


def wrapped(text, first="", rest=""):
    return textwrap.wrap(text, COLUMNS, initial_indent=first, subsequent_indent=rest,
                         break_long_words=False, break_on_hyphens=False) or [first.rstrip()]


def credit_lines(issue):
    width = max(len(t) for t, _ in issue["tunes"])
    return ["Tune %d  %s  composed by %s" % (n, title.ljust(width), composer)
            for n, (title, composer) in enumerate(issue["tunes"], 1)]


def text_edition(issue):
    out = [HEADING_TOP * COLUMNS, magazine_title(issue).center(COLUMNS).rstrip(),
           issue["titles"][0].center(COLUMNS).rstrip(), HEADING_BOTTOM * COLUMNS, "", "CONTENTS", ""]
    for anchor, heading in sections(issue):
        number, _, name = heading.partition(": ")
        out.append("%4s  %s" % (number.split()[-1], name) if name else "      " + heading)
    out += text_heading("Intro")
    out += [t.center(COLUMNS).rstrip() for t in issue["titles"]]
    for piece in issue["scroller"]:
        out += [""] + wrapped(piece)
    for number, name, lines in issue["chapters"]:
        out += text_heading("Chapter %d: %s" % (number, name))
        out += [rule_text(rule) if kind == "rule" else text for kind, _, text, rule in lines]
    out += text_heading("News ticker")
    for item in issue["news"]:
        out += [""] + wrapped("".join(t for _, t in item), "- ", "  ")
    out += text_heading("Music")
    out += [""] + credit_lines(issue)
    return "\n".join(out) + "\n"


# The HTML document.

def css_colour(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(c))) for c in rgb)


def cycling_colour(k):
    # The colour-cycling rule at colour phase 0, rounded half to even as the program rounds.
    return tuple(round(124 * math.sin(f * k) + 125) for f in (0.002, 0.003, 0.001))


def rule_css(rule):
    if rule == 1:
        return "background: #ffffff"
    if rule in RAMP_COLOURS:
        top = css_colour(c * RAMP_PEAK for c in RAMP_COLOURS[rule])
        rise = 100 * RAMP_PIXELS / SPAN_PIXELS
        return "background: linear-gradient(90deg, #000000, %s %.1f%%, %s %.1f%%, #000000)" % (
            top, rise, top, 100 - rise)
    if rule == 6:
        stops = ", ".join("%s %.1f%%" % (css_colour(cycling_colour(SPAN_PIXELS * i / CYCLING_STOPS)),
                                         100 * i / CYCLING_STOPS) for i in range(CYCLING_STOPS + 1))
        return "background: linear-gradient(90deg, %s)" % stops
    bands = []
    for i, level in enumerate(BAR_LEVELS):
        colour = css_colour(c * level for c in BAR_COLOURS[rule])
        bands.append("%s %.2f%% %.2f%%" % (colour, 100 * i / len(BAR_LEVELS), 100 * (i + 1) / len(BAR_LEVELS)))
    return "background: linear-gradient(180deg, %s)" % ", ".join(bands)


# Each page line is a span; the line breaks between them are the text's own, kept where the
# screen is wide enough and reflowed where it is not.
# Box-drawing characters need a monospace font that has them all at the same advance, or a
# table's columns drift: fonts that do, the generic monospace last. Lines sit at the font's own
# height ("normal"), so vertical strokes meet the ones above and below.
STYLE = """\
.edition { background: #000000; color: %(v1)s; margin: 0;
  font-family: "DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Cascadia Mono", Consolas,
               Menlo, "Courier New", monospace;
  font-size: 16px; font-weight: normal; line-height: normal; font-variant-ligatures: none; }
.edition section, .edition .top, .edition > nav { max-width: 82ch; margin: 2em auto; padding: 0 1ch; }
.edition h1, .edition h2 { font-size: 1em; font-weight: bold; margin: 0; padding: .4em 0;
  color: %(v6)s; border-bottom: 1px solid %(v5)s; }
.edition h1 { font-size: 1.5em; text-align: center; border: 0; color: %(v1)s; }
.edition a { color: %(v8)s; }
.edition a:focus-visible { outline: 2px solid %(v6)s; outline-offset: 2px; }
.edition p, .edition pre, .edition h3 { margin: 0; font: inherit; white-space: pre; }
.edition pre { overflow-x: auto; }
.edition .gap { height: 1.2em; }
.edition hr { border: 0; margin: .58em 0; height: 1px; }
.edition hr.thick { margin: .3em 0; height: .6em; }
.edition ol, .edition ul { margin: .6em 0; padding-left: 4ch; }
.edition > nav ol { list-style: none; padding-left: 2ch; }
.edition li, .edition .piece { margin: 0 0 .6em; white-space: normal; }
%(variants)s
%(rules)s
@media (max-width: 49em) {
  .edition { font-size: 15px; }
  .edition p, .edition h3 { white-space: normal; }
  .edition p.centred { white-space: pre-line; text-align: center; }
  .edition p.centred .w { white-space: pre-wrap; }
}
"""


def stylesheet(issue):
    colours = {v: css_colour(variant_colour(issue["ink"], v)) for v in TINTS}
    keys = {"v%d" % v: c for v, c in colours.items()}
    keys["variants"] = "\n".join(".edition .v%d { color: %s; }" % (v, c) for v, c in colours.items())
    keys["rules"] = "\n".join(".edition hr.r%d { %s; }" % (n, rule_css(n)) for n in RULE_TAGS.values())
    return STYLE % keys


def is_centred(text):
    return len(text) - len(text.lstrip(" ")) >= CENTRED_INDENT


def is_subheading(text):
    return (len(text) <= SUBHEADING_MAX and bool(SUBHEADING.match(text)) and not is_centred(text)
            and not LAYOUT_CHARS.search(text))


def is_layout(text):
    return bool(LAYOUT_CHARS.search(text) or (LAYOUT_GAP.search(text) and not is_centred(text)))


def html_blocks(lines):
    """The page's lines as blocks: runs of text lines of one colour, empty lines, rules."""
    out = []
    run = []

    def flush():
        if not run:
            return
        variant = run[0][1]
        texts = [html.escape(t, quote=False) for _, _, t, _ in run]
        if len(run) == 1 and is_subheading(run[0][2]):
            out.append('<h3 class="v%d"><span class="l">%s</span></h3>' % (variant, texts[0]))
        elif any(is_layout(t) for _, _, t, _ in run):
            out.append('<pre class="v%d">%s</pre>' % (variant, "\n".join(texts)))
        elif all(is_centred(t) for _, _, t, _ in run):
            # The words apart from the indent, so that a narrow screen can centre them instead.
            spans = ['<span class="l">%s<span class="w">%s</span></span>' % (t[:len(t) - len(t.lstrip(" "))], t.lstrip(" "))
                     for t in texts]
            out.append('<p class="v%d centred">%s</p>' % (variant, "\n".join(spans)))
        else:
            out.append('<p class="v%d">%s</p>' % (variant, "\n".join('<span class="l">%s</span>' % t
                                                                     for t in texts)))
        run.clear()

    for line in lines:
        kind, variant, text, rule = line
        if kind == "rule":
            flush()
            out.append('<hr class="r%d%s">' % (rule, " thick" if rule >= FIRST_BAR else ""))
        elif not text.strip():
            flush()
            out.append('<div class="gap"></div>')
        else:
            if run and run[0][1] != variant:
                flush()
            run.append(line)
    flush()
    return out


def html_section(anchor, heading, body):
    return ['<section id="%s" aria-labelledby="%s-title">' % (anchor, anchor),
            '<h2 id="%s-title" tabindex="-1">%s</h2>' % (anchor, html.escape(heading))] + body + ["</section>"]


def html_edition(issue):
    title = magazine_title(issue)
    heads = sections(issue)
    out = ["<!DOCTYPE html>", '<html lang="%s">' % LANGUAGE, "<head>", '<meta charset="utf-8">',
           '<meta name="viewport" content="width=device-width, initial-scale=1">',
           "<title>%s: the issue as text</title>" % html.escape(title),
           "<style>", stylesheet(issue) + "</style>", "</head>", '<body class="edition">',
           '<header class="top">', "<h1>%s</h1>" % html.escape(title),
           '<p class="v5">%s</p>' % html.escape(issue["titles"][0]), "</header>",
           '<nav aria-labelledby="contents-title">', '<h2 id="contents-title">Contents</h2>', "<ol>"]
    out += ['<li><a href="#%s">%s</a></li>' % (a, html.escape(h)) for a, h in heads]
    out += ["</ol>", "</nav>", "<main>"]
    intro = ['<p class="v1"><span class="l">%s</span></p>' % html.escape(t) for t in issue["titles"]]
    intro += ['<div class="gap"></div>'] + ['<p class="v1 piece">%s</p>' % html.escape(p)
                                             for p in issue["scroller"]]
    out += html_section("intro", heads[0][1], ['<div class="page intro">'] + intro + ["</div>"])
    for (number, _, lines), (anchor, heading) in zip(issue["chapters"], heads[1:]):
        body = ['<div class="page">'] + html_blocks(lines) + ["</div>"]
        out += html_section(anchor, heading, body)
    news = ["<ul>"]
    for item in issue["news"]:
        runs = "".join('<span class="v%d">%s</span>' % (v, html.escape(t)) for v, t in item)
        news.append("<li>%s</li>" % runs)
    out += html_section("news", heads[-2][1], news + ["</ul>"])
    music = ["<ol>"]
    for title_text, composer in issue["tunes"]:
        music.append('<li><span class="v%d">%s</span>, composed by <span class="v%d">%s</span></li>'
                     % (CREDIT_TITLE, html.escape(title_text), CREDIT_COMPOSER, html.escape(composer)))
    out += html_section("music", heads[-1][1], music + ["</ol>"])
    out += ["</main>", "</body>", "</html>"]
    return "\n".join(out) + "\n"


def write_text(path, text):
    with open(path + ".part", "w", encoding="utf-8", newline="") as f:
        f.write(text)
    os.replace(path + ".part", path)


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    issue = read_issue(argv[1])
    if issue is None:
        return 1
    write_text(argv[2], text_edition(issue))
    write_text(argv[3], html_edition(issue))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
