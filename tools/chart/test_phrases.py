#!/usr/bin/env python3
"""Reads the whole issue for what a script can see of its writing: no phrase of five words or
more is told more than twice across the chapters, the news and the intro texts, no story is
told in more than one place (a story is its key nouns, found together in one paragraph, so a
retelling in other words is caught too), and every chapter is signed by the writer the
content guide gives it.

Tables, tags and the generated listings are not writing and are left out; a short table of set
phrases (headings, chart boilerplate) may repeat freely.

usage: test_phrases.py [CONTENT_DIR]   (prints every repeat and every story told twice)
"""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
PHRASE_WORDS = 5
PHRASE_LIMIT = 2
# Set phrases that a magazine repeats by design: chart labels and reference headings.
ALLOWED = {
    "all time group chart",     # a group section's heading line
}
BOX = re.compile(r"[─│┌┐└┘├┤┬┴┼═]")
TAG = re.compile(r"^<[A-Z0-9]+>$")
# Generated listings of the chart chapters: indented lines of figures, labelled fact lines.
LISTING = re.compile(r"^  (?! )|^ {4,}\S")
# The front page's charts in halves: a place and a move to a row, a category head above them.
FRONT_ROW = re.compile(r"^[ \d]\d +(NEW|RE|=|[+-]\d+) |^[A-Z]+ · \d+ voters")
# A voter's comment as the chart chapters print it: sheet, sender, then its wrapped lines.
COMMENT = re.compile(r"^  \d{3} \(|^ {8}\S")
WORD = re.compile(r"[a-z0-9']+")
CHAPTER_FILE = re.compile(r"\d\d\.txt")
WRITERS = ("Marrow", "Quillfire", "Norne", "Gallium", "Tesselate", "Vesper Kade")


def read(content, path):
    with open(os.path.join(content, path), encoding="utf-8") as f:
        return f.read().split("\n")


def prose_lines(path, lines, comments=False):
    """(line number, text) of the lines that are writing rather than tables or tags; with
    `comments`, the voters' printed comments too (a story told in a quoted sheet is told)."""
    chapter = path.startswith("chapters/")
    for n, line in enumerate(lines, 1):
        if TAG.match(line) or BOX.search(line):
            continue
        if chapter and comments and COMMENT.match(line):
            yield n, line
            continue
        if chapter and (LISTING.match(line) or FRONT_ROW.match(line)):
            continue
        if path == "news.txt":
            line = re.sub(r"\{[A-Z]\}", " ", line)
        yield n, line


def issue_files(content):
    chapters = sorted(f for f in os.listdir(os.path.join(content, "chapters")) if CHAPTER_FILE.fullmatch(f))
    names = ["chapters/" + f for f in chapters] + ["news.txt"]
    names += ["intro/" + f for f in ("normal-titles.txt", "normal-scroller.txt",
                                     "alt-titles.txt", "alt-scroller.txt")]
    return [(name, read(content, name)) for name in names]


def words_of(files):
    """Every word of the issue's writing as (word, file, line), in reading order; a file or a
    blank line ends a run so that no phrase spans two paragraphs."""
    runs = []
    for name, lines in files:
        run = []
        for n, line in prose_lines(name, lines):
            found = WORD.findall(line.lower().replace("-", " "))
            if not found and name != "news.txt":
                if run:
                    runs.append(run)
                run = []
            run += [(word, name, n) for word in found]
        if run:
            runs.append(run)
    return runs


def without(runs, allowed):
    """The runs with every allowed phrase cut out, so that no phrase counted spans one."""
    phrases = [a.split() for a in allowed]
    out = []
    for run in runs:
        start = k = 0
        while k < len(run):
            cut = next((len(p) for p in phrases
                        if [word for word, _, _ in run[k:k + len(p)]] == p), 0)
            if cut:
                out.append(run[start:k])
                k += cut
                start = k
            else:
                k += 1
        out.append(run[start:])
    return [run for run in out if run]


def repeats(files, size=PHRASE_WORDS, limit=PHRASE_LIMIT, allowed=ALLOWED):
    """[(phrase, [file:line, ...])] for every phrase of `size` words told more than `limit`
    times; a longer repeat is given once, by its first five words."""
    seen = {}
    for run in without(words_of(files), allowed):
        for k in range(len(run) - size + 1):
            phrase = " ".join(word for word, _, _ in run[k:k + size])
            seen.setdefault(phrase, []).append((run, k))
    bad = {p: places for p, places in seen.items() if len(places) > limit}
    out = []
    for phrase, places in sorted(bad.items(), key=lambda item: item[1][0][1]):
        # Skip a phrase that only continues the previous one (same runs, one word on).
        run, k = places[0]
        if k > 0:
            before = " ".join(word for word, _, _ in run[k - 1:k - 1 + size])
            if before in bad and len(bad[before]) == len(places):
                continue
        out.append((phrase, ["%s:%d" % run[k][1:] for run, k in places]))
    return out


# A story is told where every one of its keys is found in one paragraph; a pointer names it
# in passing and matches fewer. Keys are regular expressions, case-insensitive unless a key
# starts with "(?-i)".
STORIES = {
    "the Hollowfest toaster": [r"\btoaster\b", r"\btoast\b|\bloa(f|ves)\b|\beject|\bpops?\b|\bwired\b|solder"],
    "Hollowfest's demo top three": [r"demo compo|Hollowfest", r"Tempered Glass|Ferrous Lantern",
                                    r"Lanterns Under Ice|Cobalt Synod",
                                    r"\bsecond\b|\b2nd\b|\bbehind\b|in that order"],
    "the four in the morning singalong": [r"sang along|sing-?along",
                                          r"loader tune|football|morning|4 ?a\.m\."],
    "the hidden intro's keys": [r"(?-i)\bK\b", r"(?-i)\bV\b", r"(?-i)\bZ\b"],
    "the Paper Moth scroller": [r"Paper Moth|\bmoth\b", r"\bscroller\b"],
    "Solvent's real name on the tool disk": [r"\bSolvent\b", r"real name|his name|own name"],
    "Trikora first in every Cracking chart": [
        r"\bTrikora\b", r"\bcracking\b", r"\bfirst\b|number one|\bwon\b",
        r"\bevery\b|\ball (23|twenty-three)\b|twenty-three times|23 times"],
    "Trikora's nine November cracks": [r"\bTrikora\b", r"\bNovember\b", r"\bcracks?\b", r"\bnine\b"],
    "the same three groups on top": [r"same three groups"],
    "Sable Ordinance never first": [r"Sable Ordinance", r"\bnever\b|without once|not once", r"\bfirst\b"],
    "Gravel Barons II": [r"Gravel Barons II", r"trainer|\bcrack|out in"],
    "the school gym's heating": [r"\bgym\b", r"heating|\bcold\b|\bcoat\b"],
    "the coffee queue": [r"\bcoffee\b", r"\bqueue\b"],
    "snow on the Frostmoot roof": [r"\bsnow\b", r"\broof\b"],
    "nine colours": [r"nine colours"],
    "a machine older than its readers": [r"older than most of"],
    "the next interview is the Group chart's leader": [r"next (month's |issue's )?interview", r"Group chart"],
    "the seven handles": [r"seven handles"],
    "Pilaster's holiday camera": [r"\bPilaster\b", r"holiday|camera"],
    "Ferrous Lantern first from January to November": [
        r"\bJanuary\b|\bJan\b", r"\bNovember\b|\bNov\b|eleven", r"\bfirst\b|\bwins?\b|\brun\b|\btop\b",
        r"Ferrous Lantern|Group chart|\btheirs\b"],
    "Pellucid first in every chart of the year": [
        r"\bPellucid\b", r"\bevery (month|chart)|\ball (twelve|12)\b|twelve (charts|months)|\bno month\b",
        r"\bfirst\b|\bwon\b|\bled\b"],
    "the Orrery Ward and Moth Quorum silence": [
        r"Orrery Ward", r"Moth Quorum|Lacewing|Lamplight Hunger",
        r"silen|did not speak|feud|not spoken|mentioned|not one word|keep quiet"],
    "Saffron Threads three months at the top": [
        r"Saffron Threads", r"\bthree\b|\b3\b|in a row|running|January and February",
        r"\bfirst\b|\btops?\b|\bled\b|\blead"],
    "Sable's sheet 075, Trikora fourth": [r"\bTrikora\b", r"\bfourth\b", r"fifth line|line empty|came last"],
    "Rimeflock's climb": [r"\bRimeflock\b", r"\bclimb", r"\blargest\b|carried by"],
    "Quenchling and Saltmarsh taking Musician in turns": [
        r"\bQuenchling\b", r"\bSaltmarsh\b", r"Mar-Aug|\bseesaw\b|the rest\b|\bin turns\b"],
    "Floodgate straight after the winner": [
        r"\bFloodgate\b", r"after the winner|running order|straight after|\bslot\b"],
}
STORY_LIMIT = 1
# Places that only point at a story told elsewhere (or call back to it in the same chapter):
# each names the one it points at, and counts as no telling.
POINTERS = {
    ("the seven handles", "news.txt"): "the editorial prints the answer",
    ("Pilaster's holiday camera", "chapters/11.txt:407"): "the interview's close calls back to its own story",
}


def paragraphs(files):
    """(file, first line, text) of every paragraph of writing: a blank line, a tag line or a
    table ends one in a chapter; a news item ends at its gap of spaces, a scroller piece at
    its line."""
    out = []
    for name, lines in files:
        if name == "news.txt":
            text = re.sub(r"\{[A-Z]\}", "", "".join(lines))
            out += [(name, 0, item) for item in re.split(r"\s{4,}", text) if item.strip()]
            continue
        if name.startswith("intro/"):
            out += [(name, n, line) for n, line in enumerate(lines, 1) if line.strip()]
            continue
        para, start, last = [], 0, None
        for n, line in prose_lines(name, lines, comments=True):
            if not line.strip() or (last is not None and n != last + 1):
                if para:
                    out.append((name, start, " ".join(para)))
                para = []
            if line.strip():
                if not para:
                    start = n
                para.append(line.strip())
            last = n
        if para:
            out.append((name, start, " ".join(para)))
    return out


def tells(keys, text):
    return all(re.search(k[6:], text) if k.startswith("(?-i)") else re.search(k, text, re.I)
               for k in keys)


def stories_told_twice(files, stories=STORIES, limit=STORY_LIMIT, pointers=POINTERS):
    """[(story, [file:line, ...])] for every story told in more than `limit` paragraphs, not
    counting the places `pointers` names (a whole file or one file:line)."""
    out = []
    for story, keys in stories.items():
        at = ["%s:%d" % (name, n) for name, n, text in paragraphs(files) if tells(keys, text)]
        held = [a for a in at if (story, a) not in pointers and (story, a.split(":")[0]) not in pointers]
        if len(held) > limit:
            out.append((story, at))
    return out


def guide_writers(content):
    """{chapter number: writer} from the table in content/README.md."""
    with open(os.path.join(content, "README.md"), encoding="utf-8") as f:
        text = f.read()
    out = {}
    for writer, chapters in re.findall(r"^\| (%s) \| (.*) \|$" % "|".join(WRITERS), text, re.M):
        for number in re.findall(r"\b(\d{1,2}) [A-Z]", chapters):
            out[int(number)] = writer
    return out


def bylines(lines):
    """The writers a chapter names as its author: "by X" or "to X" in its heading, or a
    signature "- X" (or "-- X, for ...", "-- X / group") set apart at the end of a line."""
    names = "|".join(WRITERS)
    head = " ".join(lines[:8])
    named = set(re.findall(r"\b(?:by|to) (%s)\b" % names, head))
    for line in lines:
        m = re.search(r"(?:^\s*|\S\s{2,})--? (%s)(?:, for .*| / .*)?\s*$" % names, line)
        if m:
            named.add(m.group(1))
    return named


class Phrases(unittest.TestCase):
    def test_no_phrase_is_told_more_than_twice(self):
        found = repeats(issue_files(CONTENT))
        self.assertFalse(found, "\n" + "\n".join("%r ×%d: %s" % (p, len(at), ", ".join(at))
                                                  for p, at in found))

    def test_the_check_sees_a_repeat_across_files_and_lines(self):
        files = [("chapters/01.txt", ["The counter opened every", "sheet with a knife."]),
                 ("chapters/03.txt", ["<WHITE>", "The counter opened every sheet with a knife."]),
                 ("news.txt", ["{W}The counter opened", "{G}every sheet with a knife."]),
                 ("chapters/05.txt", ["│ The counter opened every sheet │"])]
        self.assertEqual(repeats(files), [("the counter opened every sheet",
                                           ["chapters/01.txt:1", "chapters/03.txt:2",
                                            "news.txt:1"])])
        self.assertEqual(repeats(files[:2]), [])
        self.assertEqual(repeats(files, allowed={"opened every sheet"}), [])

    def test_no_story_is_told_twice(self):
        found = stories_told_twice(issue_files(CONTENT))
        self.assertFalse(found, "\n" + "\n".join("%s: %s" % (story, ", ".join(at))
                                                  for story, at in found))

    def test_a_story_is_its_key_nouns_not_its_words(self):
        stories = {"the toaster": [r"\btoaster\b", r"\btoast\b"]}
        files = [("chapters/01.txt", ["The toaster threw its toast on the beat.", "",
                                      "See the toaster, above."]),
                 ("chapters/05.txt", ["<GREY>", "A Korvell wired to a toaster; the toast",
                                      "flew at the last note."]),
                 ("news.txt", ["{W}Toaster!     {R}Toast, and a toaster."])]
        self.assertEqual(stories_told_twice(files, stories),
                         [("the toaster", ["chapters/01.txt:1", "chapters/05.txt:2", "news.txt:0"])])
        # A pointer names the story without telling it: a whole file, or one line of one.
        news = {("the toaster", "news.txt"): "points at the editorial"}
        self.assertEqual(stories_told_twice(files[:1] + files[2:3], stories, pointers=news), [])
        self.assertEqual(stories_told_twice(files, stories, pointers=news),
                         [("the toaster", ["chapters/01.txt:1", "chapters/05.txt:2", "news.txt:0"])])
        self.assertEqual(stories_told_twice(files[1:], stories, pointers=news), [])
        self.assertEqual(stories_told_twice(files[1:], stories, pointers={("the toaster", "news.txt:0"): ""}), [])

    def test_a_blank_line_ends_a_phrase(self):
        files = [("chapters/%02d.txt" % n, ["one two three", "", "four five six"])
                 for n in (1, 2, 3)]
        self.assertEqual(repeats(files), [])

    def test_a_byline_is_a_heading_or_a_signature_not_a_quote(self):
        cases = [(["", "<H3>", "   a portrait by Tesselate"], {"Tesselate"}),
                 (["text", "                      -- Marrow, for Halcyon Drift"], {"Marrow"}),
                 (["It is not one.                 - Quillfire"], {"Quillfire"}),
                 (["", "", "", "", "", "", "", "", "text", "   -- Vesper Kade / Halcyon Drift"],
                  {"Vesper Kade"}),
                 (['   "Too long." - Tesselate, on the staff board'], set()),
                 (["Quillfire counts - Norne writes"], set())]
        for lines, named in cases:
            self.assertEqual(bylines(lines), named, lines)

    def test_every_chapter_is_signed_by_its_writer(self):
        writers = guide_writers(CONTENT)
        self.assertGreaterEqual(len(writers), 12)
        wrong = ["chapters/%02d.txt is %s's, signed %s" % (n, writer, sorted(named) or "by nobody")
                 for n, writer in sorted(writers.items())
                 for named in [bylines(read(CONTENT, "chapters/%02d.txt" % n))] if named != {writer}]
        self.assertFalse(wrong, "\n" + "\n".join(wrong))


def main(argv):
    if len(argv) == 2 and not argv[1].startswith("-"):
        files = issue_files(argv[1])
        for phrase, at in repeats(files):
            print("%r ×%d: %s" % (phrase, len(at), ", ".join(at)))
        for story, at in stories_told_twice(files):
            print("story %r told %d times: %s" % (story, len(at), ", ".join(at)))
        return 0
    unittest.main()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
