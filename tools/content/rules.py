"""The shapes of the texts: chapters with their tags, the news, the intro lines, the credits.

Each check reports every breach it finds at the line where it stands and goes on.
"""
import difflib
import re

import report
from issue import CHAPTERS, COLOUR_TAGS, END_TAG, INTERVIEW_CHAPTER, NEWS_CODES, NEWS_LENGTH, NEWS_PIECES, \
    RULE_TAGS, TICKER_LETTERS, TUNE_COUNT

HEADER_CHAPTERS = (2, 3, 6, 7, 9, 10)
ALL_TAGS = COLOUR_TAGS + RULE_TAGS + (END_TAG,)
MAX_LINE = 82
# A line that is meant as a tag: angle brackets round one word, perhaps with spaces about it.
TAG_LIKE = re.compile(r"^\s*<\s*[A-Za-z][A-Za-z0-9]*\s*>\s*$")

NEWS_END = "{W}Scroll text restarts!"
TICKER_CODE = re.compile(r"\{[%s]\}" % TICKER_LETTERS)
CODE_LIKE = re.compile(r"\{[^{}]{0,3}\}|[{}]")


def _tag_slip(text, short_of):
    """Why a tag-like line is not a tag, or None when it is plain text on purpose.

    A known tag with spaces about it is printed as text, which a chapter may want (a rule tag
    shown as an example); it is a slip only while the chapter is short of that tag.
    """
    word = re.sub(r"\s+", "", text)
    if word in ALL_TAGS:
        if word not in short_of:
            return None
        return "%r is not the tag %s: a tag stands alone on its line, without spaces" % (text, word)
    if word.upper() in ALL_TAGS:
        return "%r is not a tag: tags are upper case, %s" % (text, word.upper())
    near = difflib.get_close_matches(word.upper(), ALL_TAGS, 1, 0.6)
    return "%r is not a tag%s" % (text, ", did you mean %s?" % near[0] if near else
                                  " (tags: %s, <H1> to <H13>, <END>)" % " ".join(COLOUR_TAGS))


def check_chapter(path, number, lines):
    name, count, colours, rules = CHAPTERS[number - 1]
    want = dict(colours)
    want.update(rules)
    where = {}
    for n, line in enumerate(lines, 1):
        if len(line) > MAX_LINE:
            report.error(path, n, "line is %d characters long, at most %d" % (len(line), MAX_LINE))
        tag = line.decode("cp437")
        if tag in ALL_TAGS:
            where.setdefault(tag, []).append(n)
    short_of = {t for t, k in want.items() if len(where.get(t, [])) < k}
    if len(where.get(END_TAG, [])) != 1:
        short_of.add(END_TAG)
    slips = set()
    for n, line in enumerate(lines, 1):
        text = line.decode("cp437")
        if text not in ALL_TAGS and TAG_LIKE.match(text):
            why = _tag_slip(text, short_of)
            if why:
                report.error(path, n, why)
                slips.add(re.sub(r"\s+", "", text).upper())
    for tag, at in where.items():
        if tag != END_TAG and tag not in want:
            for n in at:
                report.error(path, n, "tag %s is not used by chapter %d (%s)" % (tag, number, name))
    for tag, times in want.items():
        at = where.get(tag, [])
        if len(at) != times and tag not in slips:
            report.error(path, at[-1] if len(at) > times else 0,
                         "tag %s must stand %d times as a whole line, stands %d%s"
                         % (tag, times, len(at), " (lines %s)" % ", ".join(map(str, at)) if at else ""))
    ends = where.get(END_TAG, [])
    if ends != [count] or len(lines) != count:
        if ends and ends[0] != count:
            report.error(path, ends[0], "<END> stands at line %d: chapter %d (%s) has %d lines, "
                         "the last of them <END>" % (ends[0], number, name, count))
        elif not ends:
            report.error(path, len(lines), "chapter %d (%s) must end with <END> at line %d, has "
                         "no <END> (%d lines)" % (number, name, count, len(lines)))
        elif len(lines) != count:
            report.error(path, count + 1, "lines after <END>: chapter %d (%s) has %d lines, this file %d"
                         % (number, name, count, len(lines)))
        return
    if number in HEADER_CHAPTERS:
        _check_header_block(path, lines, list(rules)[0].encode(), count)
    if number == INTERVIEW_CHAPTER:
        blocks = [(n, l.decode()) for n, l in enumerate(lines, 1) if l in (b"<GREEN>", b"<BLUE>")]
        for k, (n, tag) in enumerate(blocks):
            if tag != ("<GREEN>" if k % 2 == 0 else "<BLUE>"):
                report.error(path, n, "the interview's <GREEN> and <BLUE> blocks alternate, green "
                             "first: this is the %d. block, %s" % (k + 1, tag))
                break


def _check_header_block(path, lines, rule, count):
    head = lines[1:7]
    if not (head[0] == rule and head[1].decode("cp437") in COLOUR_TAGS and head[4] == rule
            and head[5] == b"<WHITE>" and rule not in (head[2], head[3])):
        report.error(path, 2, "lines 2 to 7 must be the header block: %s, a colour tag, two heading "
                     "lines, %s, <WHITE>" % (rule.decode(), rule.decode()))
    last_rule = max(n for n, l in enumerate(lines, 1) if l == rule)
    if any(l.strip() for l in lines[last_rule:count - 1]):
        report.error(path, last_rule + 1, "text after the closing %s: the chapter closes with "
                     "%s after its body" % (rule.decode(), rule.decode()))


def check_news(path, lines):
    if len(lines) != NEWS_PIECES:
        report.error(path, min(len(lines), NEWS_PIECES + 1) or 1,
                     "the news is %d lines (one piece each), this file has %d" % (NEWS_PIECES, len(lines)))
    codes = 0
    for n, line in enumerate(lines, 1):
        text = line.decode("cp437")
        for col, ch in enumerate(text, 1):
            if not 32 <= ord(ch) <= 126:
                report.error(path, n, "character %r: the news holds plain ASCII only (codes 32 to 126)"
                             % ch, col)
        for m in CODE_LIKE.finditer(text):
            if not TICKER_CODE.fullmatch(m.group(0)):
                report.error(path, n, "%r is not a colour code: the codes are {W} {R} {G} {B} {D} {Y} "
                             "{P} {C}, braces stand nowhere else" % m.group(0), m.start() + 1)
        codes += len(TICKER_CODE.findall(text))
    text = b"".join(lines).decode("cp437")
    if len(text) != NEWS_LENGTH:
        report.error(path, 0, "the joined news must be %d characters, is %d (%+d)"
                     % (NEWS_LENGTH, len(text), len(text) - NEWS_LENGTH))
    if codes != NEWS_CODES:
        report.error(path, 0, "the news must hold %d colour codes, holds %d" % (NEWS_CODES, codes))
    if not TICKER_CODE.match(text):
        report.error(path, 1, "the news must start with a colour code", 1)
    if not text.endswith(NEWS_END):
        report.error(path, len(lines), "the news must end with %r" % NEWS_END)


def check_intro(path, lines, count, titles, upper_stored):
    if len(lines) != count:
        report.error(path, min(len(lines), count + 1) or 1, "needs %d lines, has %d" % (count, len(lines)))
    for n, line in enumerate(lines, 1):
        text = line.decode("cp437")
        # The program upper-cases ASCII letters only, as bytes.upper() does.
        if upper_stored and line != line.upper():
            report.error(path, n, "the alternative set is stored in upper case")
        for col, b in enumerate(line.upper(), 1):
            if not 32 <= b <= 95:
                report.error(path, n, "character %r is not in the intro font (codes 32 to 95: "
                             "capitals, digits, punctuation)" % bytes([b]).decode("cp437"), col)
        if titles and len(text) > 50:
            report.error(path, n, "title line is %d characters, at most 50" % len(text))
        # Lines 3 and 4 are black on the 700-pixel colour bands: 43 letters fill them.
        elif titles and n in (3, 4) and len(text) > 43:
            report.error(path, n, "title line %d is drawn on a colour band: at most 43 characters, is %d"
                         % (n, len(text)))
        if not titles and not text:
            report.error(path, n, "empty scroller piece")


def check_normal_titles(path, lines):
    if len(lines) < 3:
        return
    if not lines[0].startswith(b"..."):
        report.error(path, 1, "the tagline opens with three dots")
    if not lines[1].endswith(b":"):
        report.error(path, 2, "the presents line ends in a colon")
    if b"VELDRANE" not in lines[2].upper():
        report.error(path, 3, "the issue line names the magazine")


def parse_credits(path, lines):
    if len(lines) != TUNE_COUNT:
        report.error(path, min(len(lines), TUNE_COUNT + 1) or 1, "needs %d lines 'title / composer', has %d"
                     % (TUNE_COUNT, len(lines)))
    titles, composers = [], []
    for n, line in enumerate(lines[:TUNE_COUNT], 1):
        parts = line.split(b" / ")
        if len(parts) != 2:
            report.error(path, n, "a line is 'title / composer'")
            parts = [line[:14], b"?"]
        for part in parts:
            if not part or len(part) > 14:
                report.error(path, n, "title and composer are 1 to 14 characters, %r is %d"
                             % (part.decode("cp437"), len(part)))
        titles.append(parts[0])
        composers.append(parts[1])
    while len(titles) < TUNE_COUNT:
        titles.append(b"")
        composers.append(b"")
    return titles, composers
