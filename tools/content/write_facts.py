#!/usr/bin/env python3
"""Writes the issue's facts (issue.py) as the program's header and as JSON.

usage: write_facts.py OUT_DIR

OUT_DIR/issue_facts.hpp is included by the program, its tools, tests and benchmarks;
OUT_DIR/issue_facts.json is read by CMake, the shell tests and the page's scripts. A file is
rewritten only when it changes, so an unchanged fact rebuilds nothing.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import issue  # noqa: E402

HEAD = "// Generated from tools/content/issue.py by tools/content/write_facts.py. Do not edit."


def number(value):
    return repr(value) if isinstance(value, float) else str(int(value))


def strings(items):
    return "{%s}" % ", ".join('"%s"' % s for s in items)


def records(items):
    return "{\n    %s,\n}" % ",\n    ".join("{%s}" % ", ".join(number(v) for v in item) for item in items)


def header():
    names = [""] + [name for name, *_ in issue.CHAPTERS]
    lines = [""] + [count for _, count, *_ in issue.CHAPTERS]
    channels = [(0, 0, 0)] * (len(issue.RULE_TAGS) + 1)
    for rule, lit in list(issue.RAMP_COLOURS.items()) + list(issue.BAR_COLOURS.items()):
        channels[rule] = lit
    out = [
        HEAD,
        "// The issue's facts: what every part of the program and its tools agrees on.",
        "#pragma once",
        "",
        'constexpr const char PROGRAM_NAME[] = "%s";' % issue.PROGRAM_NAME,
        'constexpr const char PROGRAM_TITLE[] = "%s";' % issue.PROGRAM_TITLE,
        "constexpr int ISSUE_NUMBER = %d;" % issue.ISSUE,
        "",
        "// The picture: every frame is composed, shown and pointed at in this many pixels.",
        "constexpr int SCREEN_W = %d;" % issue.PICTURE_W,
        "constexpr int SCREEN_H = %d;" % issue.PICTURE_H,
        "// The frame logic's steps a second of the clock, whatever the display's refresh.",
        "constexpr int STEPS_PER_SECOND = %d;" % issue.STEPS_PER_SECOND,
        "// The mixers' rate, frames a second.",
        "constexpr int SAMPLE_RATE = %d;" % issue.SAMPLE_RATE,
        "",
        "// The page window the chapter text is drawn into.",
        "constexpr int PAGE_X = %d;" % issue.PAGE_X,
        "constexpr int PAGE_Y = %d;" % issue.PAGE_Y,
        "constexpr int PAGE_W = %d;" % issue.PAGE_W,
        "constexpr int PAGE_H = %d;" % issue.PAGE_H,
        "constexpr int TRACK_Y = %d;       // the scroll-bar track's top row" % issue.TRACK_Y,
        "constexpr int TRACK_LENGTH = %d;  // the rows the track maps line positions onto" % issue.TRACK_LENGTH,
        "// The status panel's glass, which clips its lines (left, top, right, bottom, both ends",
        "// included), and the row of its clock's line.",
        "constexpr int STATUS_PANEL[4] = {%s};" % ", ".join(map(str, issue.STATUS_PANEL)),
        "constexpr int CLOCK_ROW = %d;" % issue.CLOCK_ROW,
        "// The ticker's band, as above.",
        "constexpr int TICKER_BAND[4] = {%s};" % ", ".join(map(str, issue.TICKER_BAND)),
        "",
        "// Chapters and tunes are numbered from 1, so each table has an unused entry 0.",
        "constexpr int CHAPTER_COUNT = %d;" % issue.CHAPTER_COUNT,
        "constexpr int COLUMN_CHAPTERS = %d;  // 1..this have a button in the columns, the rest are tabs"
        % issue.COLUMN_CHAPTERS,
        "constexpr int FIRST_TAB_CHAPTER = COLUMN_CHAPTERS + 1;",
        "constexpr int TAB_CHAPTERS = CHAPTER_COUNT - COLUMN_CHAPTERS;",
        "constexpr const char* const CHAPTER_NAMES[CHAPTER_COUNT + 1] = %s;" % strings(names),
        "constexpr int CHAPTER_LINES[CHAPTER_COUNT + 1] = {0, %s};" % ", ".join(map(str, lines[1:])),
        "constexpr int TUNE_COUNT = %d;" % issue.TUNE_COUNT,
        "constexpr int TUNE_CHANNELS[TUNE_COUNT + 1] = {0, %s};"
        % ", ".join(str(issue.TUNES[n][0]) for n in range(1, issue.TUNE_COUNT + 1)),
        "constexpr int NEWS_PIECES = %d;" % issue.NEWS_PIECES,
        "constexpr int NEWS_LENGTH = %d;" % issue.NEWS_LENGTH,
        "",
        "// Tags stand alone on their line. Colour tag v selects text-font variant v.",
        "constexpr int COLOUR_TAG_COUNT = %d;" % len(issue.COLOUR_TAGS),
        "constexpr const char* const COLOUR_TAGS[COLOUR_TAG_COUNT + 1] = %s;" % strings(("",) + issue.COLOUR_TAGS),
        "constexpr int RULE_COUNT = %d;" % len(issue.RULE_TAGS),
        "constexpr const char* const RULE_TAGS[RULE_COUNT + 1] = %s;" % strings(("",) + issue.RULE_TAGS),
        'constexpr const char END_TAG[] = "%s";' % issue.END_TAG,
        "// The ticker's colour codes ({W} and so on), in variant order.",
        'constexpr const char TICKER_LETTERS[] = "%s";' % issue.TICKER_LETTERS,
        "",
        "// The text font's variants scale the sheet's palette by these factors (red, green, blue).",
        "struct font_tint {",
        "    double red, green, blue;",
        "};",
        "constexpr int TINT_COUNT = %d;" % len(issue.TINTS),
        "constexpr font_tint TINTS[TINT_COUNT + 1] = %s;"
        % records([(0, 0, 0)] + [issue.TINTS[v] for v in range(1, len(issue.TINTS) + 1)]),
        "",
        "// Rules: lines below FIRST_BAR, bars from it on; the channels (red, green, blue) each lights.",
        "struct rule_channels {",
        "    int red, green, blue;",
        "};",
        "constexpr int FIRST_BAR = %d;" % issue.FIRST_BAR,
        "constexpr int RAMP_PIXELS = %d;" % issue.RAMP_PIXELS,
        "constexpr rule_channels RULE_CHANNELS[RULE_COUNT + 1] = %s;" % records(channels),
        "",
    ]
    return "\n".join(out)


def facts_json():
    return json.dumps({
        "program_name": issue.PROGRAM_NAME,
        "program_title": issue.PROGRAM_TITLE,
        "issue": issue.ISSUE,
        "picture": {"width": issue.PICTURE_W, "height": issue.PICTURE_H},
        "steps_per_second": issue.STEPS_PER_SECOND,
        "sample_rate": issue.SAMPLE_RATE,
        "page": {"x": issue.PAGE_X, "y": issue.PAGE_Y, "width": issue.PAGE_W, "height": issue.PAGE_H},
        "track": {"y": issue.TRACK_Y, "length": issue.TRACK_LENGTH},
        # left, top, right, bottom, both ends included
        "moving": {"ticker_band": issue.TICKER_BAND, "clock_line": issue.CLOCK_LINE,
                   "pointer_corner": issue.POINTER_CORNER},
        "chapters": [{"number": n, "name": name, "lines": count}
                     for n, (name, count, *_) in enumerate(issue.CHAPTERS, 1)],
        "column_chapters": issue.COLUMN_CHAPTERS,
        "colour_tags": issue.COLOUR_TAGS,
        "rule_tags": issue.RULE_TAGS,
        "end_tag": issue.END_TAG,
        "ticker_letters": issue.TICKER_LETTERS,
        "tints": {str(v): t for v, t in issue.TINTS.items()},
        "ramp_colours": {str(r): c for r, c in issue.RAMP_COLOURS.items()},
        "bar_colours": {str(r): c for r, c in issue.BAR_COLOURS.items()},
        "news": {"pieces": issue.NEWS_PIECES, "length": issue.NEWS_LENGTH, "codes": issue.NEWS_CODES},
        "tunes": [{"number": n, "channels": c, "linear": lin} for n, (c, lin) in sorted(issue.TUNES.items())],
        "text_edition": "%s%d" % (issue.PROGRAM_NAME, issue.ISSUE),
    }, indent=1) + "\n"


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    write_if_changed(os.path.join(argv[1], "issue_facts.hpp"), header())
    write_if_changed(os.path.join(argv[1], "issue_facts.json"), facts_json())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
