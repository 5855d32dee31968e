#!/usr/bin/env python3
"""The text edition against the program: veldrane23.txt and veldrane23.html hold every chapter
line for line as the reader holds and draws it (the same bytes once back in code page 437, each
text line in its colour, a rule where a rule is drawn, in the colours it is drawn in), the
news and the credits the program embeds, valid HTML whose tables keep their columns.
usage: test_text_edition.py EDITION_DUMP veldrane23.txt veldrane23.html"""
import html.parser
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "content"))
import text_edition  # noqa: E402

DUMP, TXT, HTML = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
BOX = re.compile("[\u2500-\u257f]")


def parse_dump(out):
    issue = {"variants": {}, "chapters": [], "news": [], "tunes": [], "rows": []}
    unhex = lambda h: b"" if h == "-" else bytes.fromhex(h)  # noqa: E731
    for row in out.splitlines():
        f = row.split(" ")
        if f[0] == "variant":
            issue["variants"][int(f[1])] = "#" + f[2]
        elif f[0] == "chapter":
            issue["chapters"].append({"number": int(f[1]), "count": int(f[2]),
                                      "name": unhex(f[3]).decode("cp437"), "lines": []})
        elif f[0] == "line":
            issue["chapters"][-1]["lines"].append({"variant": int(f[2]), "rule": f[3] == "1",
                                                   "bar": f[4] == "1", "bytes": unhex(f[5])})
        elif f[0] == "news":
            issue["news"].append(unhex(f[1]))
        elif f[0] == "tune":
            issue["tunes"].append((unhex(f[2]).decode("cp437"), unhex(f[3]).decode("cp437")))
        elif f[0] == "rows":
            issue["rows"].append([[tuple(bytes.fromhex(r[i:i + 6])) for i in range(0, len(r), 6)]
                                  for r in f[2:]])
    return issue


def dump(*args, stdin=None):
    return parse_dump(subprocess.run([DUMP, *args], input=stdin, capture_output=True, check=True).stdout.decode())


def txt_sections(lines):
    """{label: body lines} of the headed sections; a heading is a top bar, a label, a bottom bar."""
    top, bottom = text_edition.HEADING_TOP * 80, text_edition.HEADING_BOTTOM * 80
    starts = [i for i in range(len(lines) - 2) if lines[i] == top and lines[i + 2] == bottom]
    out = {}
    for k, i in enumerate(starts):
        end = starts[k + 1] - 2 if k + 1 < len(starts) else len(lines)
        out[lines[i + 1].strip()] = lines[i + 3:end]
    return out


class Page(html.parser.HTMLParser):
    """Per section id: its heading, and its page as (kind, class, text) in order: a text line
    (of a paragraph or a preformatted block), a gap or a rule each."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.sections, self.ids, self.links, self.styles, self.lang = {}, [], [], "", None
        self.section = self.heading = self.pre = self.span = None
        self.span_depth = 0
        self.block = ""
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        cls = a.get("class", "")
        if "id" in a:
            self.ids.append(a["id"])
        if tag == "html":
            self.lang = a.get("lang")
        elif tag == "style":
            self.in_style = True
        elif tag == "a" and a.get("href", "").startswith("#"):
            self.links.append(a["href"][1:])
        elif tag == "section":
            self.section = {"heading": "", "page": [], "text": ""}
            self.sections[a["id"]] = self.section
        elif self.section is None:
            return
        elif tag == "h2":
            self.heading = ""
        elif tag == "hr":
            self.section["page"].append(("rule", cls, ""))
        elif tag == "div" and cls == "gap":
            self.section["page"].append(("gap", "", ""))
        elif tag == "pre":
            self.pre = [cls, ""]
        elif tag in ("p", "h3"):
            self.block = cls
        elif tag == "span" and self.span is not None:
            self.span_depth += 1
        elif tag == "span" and "l" in cls.split():
            self.span = ["line", self.block, ""]

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False
        elif tag == "section":
            self.section = None
        elif tag == "h2" and self.heading is not None:
            self.section["heading"], self.heading = self.heading, None
        elif tag == "pre" and self.pre:
            self.section["page"] += [("pre", self.pre[0], t) for t in self.pre[1].split("\n")]
            self.pre = None
        elif tag == "span" and self.span_depth:
            self.span_depth -= 1
        elif tag == "span" and self.span:
            self.section["page"].append(tuple(self.span))
            self.span = None

    def handle_data(self, data):
        if self.in_style:
            self.styles += data
            return
        if self.section is not None and self.heading is None:
            self.section["text"] += data
        if self.heading is not None:
            self.heading += data
        elif self.pre is not None:
            self.pre[1] += data
        elif self.span is not None:
            self.span[2] += data


class TextEdition(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.program = dump()
        with open(TXT, "rb") as f:
            cls.raw = f.read()
        cls.lines = cls.raw.decode("utf-8").split("\n")[:-1]
        cls.txt = txt_sections(cls.lines)
        with open(HTML, encoding="utf-8") as f:
            cls.source = f.read()
        cls.page = Page()
        cls.page.feed(cls.source)

    def test_every_line_within_80_columns(self):
        for n, line in enumerate(self.lines, 1):
            self.assertLessEqual(len(line), 80, "veldrane23.txt:%d" % n)
        self.assertTrue(self.raw.endswith(b"\n") and b"\r" not in self.raw)

    def test_txt_holds_every_chapter_line_for_line(self):
        for chapter in self.program["chapters"]:
            label = "CHAPTER %d: %s" % (chapter["number"], chapter["name"].rstrip(".").upper())
            self.assertIn(label, self.txt, "no heading for chapter %d" % chapter["number"])
            body = self.txt[label]
            want = chapter["lines"]
            self.assertEqual(len(body), len(want), label)
            for n, (got, line) in enumerate(zip(body, want), 1):
                where = "%s, page line %d" % (label, n)
                if line["rule"]:
                    char = text_edition.BAR_RULE if line["bar"] else text_edition.THIN_RULE
                    self.assertEqual(got, char * 80, where)
                else:
                    self.assertEqual(got.encode("cp437"), line["bytes"], where)
        order = [k for k in self.txt if k.startswith("CHAPTER")]
        self.assertEqual(order, ["CHAPTER %d: %s" % (c["number"], c["name"].rstrip(".").upper())
                                 for c in self.program["chapters"]])

    def test_html_holds_every_chapter_line_for_line_in_its_colour(self):
        for chapter in self.program["chapters"]:
            anchor = "chapter-%d" % chapter["number"]
            section = self.page.sections[anchor]
            self.assertEqual(section["heading"], "Chapter %d: %s" % (chapter["number"], chapter["name"].rstrip(".")))
            got = section["page"]
            self.assertEqual(len(got), len(chapter["lines"]), anchor)
            for n, ((kind, cls, text), line) in enumerate(zip(got, chapter["lines"]), 1):
                where = "%s, page line %d: %r" % (anchor, n, text)
                blank = not line["rule"] and not line["bytes"].strip()
                if line["rule"]:
                    self.assertEqual(kind, "rule", where)
                    self.assertEqual("thick" in cls.split(), line["bar"], where)
                elif blank:
                    self.assertEqual(kind, "gap", where)
                else:
                    self.assertIn(kind, ("line", "pre"), where)
                    self.assertEqual(text.encode("cp437"), line["bytes"], where)
                    self.assertIn("v%d" % line["variant"], cls.split(), where)

    def test_colour_classes_are_the_variants_as_drawn(self):
        classes = dict(re.findall(r"\.v(\d+) \{ color: (#[0-9a-f]{6}); \}", self.page.styles))
        self.assertEqual({int(v): c for v, c in classes.items()}, self.program["variants"])

    def test_news_is_listed_item_by_item(self):
        joined = b"".join(self.program["news"]).decode("cp437")
        words = re.sub(r"\{.\}", "", joined).split()
        end = re.sub(r"\{.\}", "", text_edition.rules.NEWS_END).split()
        self.assertEqual(words[-len(end):], end)
        body = self.txt["NEWS TICKER"]
        self.assertGreater(sum(l.startswith("- ") for l in body), 5)
        listed = " ".join(l[2:] if l.startswith(("- ", "  ")) else l for l in body).split()
        self.assertEqual(listed, words[:-len(end)])
        self.assertEqual(self.page.sections["news"]["text"].split(), words[:-len(end)])

    def test_credits_name_every_tune(self):
        body = "\n".join(self.txt["MUSIC"])
        for n, (title, composer) in enumerate(self.program["tunes"], 1):
            self.assertRegex(body, r"Tune %d +%s +composed by %s\n?" % (n, re.escape(title), re.escape(composer)))
            self.assertIn("%s, composed by %s" % (title, composer), self.page.sections["music"]["text"])

    def test_html_is_valid_and_its_links_land(self):
        run = subprocess.run(["tidy", "-q", "-e", HTML], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        self.assertEqual(self.page.lang, text_edition.LANGUAGE)
        self.assertNotIn("<script", self.source.lower(), "the text needs no script")
        self.assertEqual(len(self.page.ids), len(set(self.page.ids)), "ids are unique")
        for target in self.page.links:
            self.assertIn(target, self.page.ids)
        for chapter in self.program["chapters"]:
            self.assertIn("chapter-%d" % chapter["number"], self.page.links)

    def test_tables_keep_their_columns(self):
        tables = 0
        for anchor, section in self.page.sections.items():
            run = []
            for kind, _, text in section["page"] + [("end", "", "")]:
                if kind == "pre" and BOX.search(text):
                    run.append(text)
                    continue
                if run:
                    tables += 1
                    self.assertEqual({len(t) for t in run}, {len(run[0])}, "%s: %r" % (anchor, run[0]))
                    run = []
        self.assertGreater(tables, 0)


# Tag lines the reader reads in its own way: whole lines only, exactly, upper case, one rule
# number from 1 to 13; the same fixture goes through the program's tag pass and renderer
# and through the edition's reading.
FIXTURE = [b"plain white", b"<RED>", b"red", b"<RED> ", b" <GREEN>", b"<green>", b"<H1>", b"<H1>  ",
           b"<H7>", b"<H14>", b"<H0>", b"<H07>", b"<BLUE>", b"", b"<H13>", b"blue", b"<END> ",
           b"<CYAN>", b"<WHITE><RED>", b"cyan", b"<END>", b"after the end"]


class TagReading(unittest.TestCase):
    def test_fixture_reads_as_the_reader_reads_it(self):
        program = dump("--page", stdin=b"\n".join(FIXTURE) + b"\n")["chapters"][0]["lines"]
        ours = text_edition.page_lines(FIXTURE)
        self.assertEqual(len(ours), len(program))
        for (kind, variant, text, rule), line in zip(ours, program):
            where = repr(line["bytes"])
            self.assertEqual(kind == "rule", line["rule"], where)
            if kind == "rule":
                self.assertEqual(rule >= text_edition.FIRST_BAR, line["bar"], where)
            else:
                self.assertEqual(text.encode("cp437"), line["bytes"], where)
                self.assertEqual(variant, line["variant"], where)


def css_background(value):
    """A rule's background as (fraction, colour) stops: one colour, or a linear gradient whose
    stops are a colour with none, one or two positions."""
    solid = re.fullmatch(r"#[0-9a-f]{6}", value)
    if solid:
        return [(0.0, hex_colour(value)), (1.0, hex_colour(value))]
    inner = re.fullmatch(r"linear-gradient\((?:90|180)deg, (.*)\)", value).group(1)
    parts = inner.split(", ")
    stops = []
    for i, part in enumerate(parts):
        colour, *places = part.split(" ")
        if not places:
            places = ["0%"] if i == 0 else ["100%"]
        stops += [(float(p.rstrip("%")) / 100, hex_colour(colour)) for p in places]
    return stops


def hex_colour(text):
    return tuple(bytes.fromhex(text.lstrip("#")))


def gradient_at(stops, f):
    for (f0, c0), (f1, c1) in zip(stops, stops[1:]):
        if f0 <= f <= f1:
            t = 0.0 if f1 == f0 else (f - f0) / (f1 - f0)
            return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    raise ValueError("no stop at %.3f" % f)


class RuleColours(unittest.TestCase):
    """Each rule tag as the HTML's stylesheet colours it against the renderer's drawing: a line
    or a ramp across the span at every pixel's centre, a bar's bands row by row, within two
    levels (what a gradient's stops and their rounded places leave)."""

    def test_rules_are_coloured_as_drawn(self):
        page = Page()
        with open(HTML, encoding="utf-8") as f:
            page.feed(f.read())
        styles = dict(re.findall(r"\.r(\d+) \{ background: ([^;]*); \}", page.styles))
        tags = [t.encode() for t in text_edition.rules.RULE_TAGS]
        drawn = dump("--rules", stdin=b"\n".join(tags + [b"<END>"]) + b"\n")["rows"]
        self.assertEqual(len(drawn), len(tags))
        for (kind, _, _, rule), rows in zip(text_edition.page_lines(tags), drawn):
            self.assertEqual(kind, "rule")
            stops = css_background(styles[str(rule)])
            bar = rule >= text_edition.FIRST_BAR
            lit = [x for x, p in enumerate(rows[3]) if p != (0, 0, 0)]
            span = range(lit[0], lit[-1] + 1)
            self.assertEqual(len(span), text_edition.SPAN_PIXELS, "rule %d's span" % rule)
            for r, row in enumerate(rows):
                for x in span:
                    if bar:
                        want = gradient_at(stops, (r + 0.5) / len(rows))
                    elif r == 3:
                        want = gradient_at(stops, (x - span[0] + 0.5) / len(span))
                    else:
                        want = (0, 0, 0)
                    off = max(abs(a - b) for a, b in zip(row[x], want))
                    self.assertLessEqual(off, 2, "rule %d, row %d, column %d: drawn %s, styled %s" % (
                        rule, r, x - span[0], css_hex(row[x]), css_hex(want)))


def css_hex(rgb):
    return "#" + "".join("%02x" % int(round(c)) for c in rgb)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
