#!/usr/bin/env python3
"""Checks everything in content/ and turns it into sources the program embeds.

Texts are UTF-8 in the repository and become code page 437 here; the binary assets are
pulled in with .incbin. A file that breaks a rule stops the build with file, line and reason.

usage: build_content.py CONTENT_DIR OUT_DIR
"""
import os
import re
import sys

CHAPTERS = [
    # name, line count, colour tags, rule tags
    ("Editorial.", 278,
     {"<WHITE>": 4, "<RED>": 3, "<GREEN>": 6, "<GREY>": 4, "<YELLOW>": 1, "<PURPLE>": 1, "<CYAN>": 1},
     {"<H3>": 14, "<H13>": 5}),
    ("Monthly Chart.", 43, {"<WHITE>": 1, "<BLUE>": 1}, {"<H10>": 3}),
    ("Monthly Overview.", 47, {"<WHITE>": 1, "<GREY>": 1}, {"<H3>": 3}),
    ("Group Of The Month.", 42, {"<WHITE>": 1, "<BLUE>": 1}, {"<H6>": 2}),
    ("Group Release Stats.", 1404,
     {"<WHITE>": 65, "<RED>": 5, "<GREEN>": 4, "<BLUE>": 4, "<GREY>": 59, "<YELLOW>": 4, "<PURPLE>": 4, "<CYAN>": 4},
     {"<H6>": 30}),
    ("Yearly Stats.", 73, {"<WHITE>": 1, "<PURPLE>": 1}, {"<H12>": 3}),
    ("Yearly Overview.", 37, {"<WHITE>": 1, "<GREY>": 1}, {"<H4>": 3}),
    ("Group Of The Year.", 21, {"<WHITE>": 1, "<YELLOW>": 1}, {"<H6>": 2}),
    ("Alltime Stats.", 173, {"<WHITE>": 1, "<GREY>": 1}, {"<H11>": 3}),
    ("Alltime Overview.", 75, {"<WHITE>": 2, "<GREY>": 2}, {"<H5>": 3}),
    ("Monthly Interview.", 435, {"<RED>": 1, "<GREEN>": 18, "<BLUE>": 18, "<GREY>": 1, "<CYAN>": 1}, {"<H7>": 2}),
    ("Interface Help.", 92, {"<WHITE>": 2, "<RED>": 1, "<GREEN>": 7, "<BLUE>": 6}, {"<H1>": 1, "<H7>": 2}),
    ("Rules.", 346, {"<WHITE>": 1, "<RED>": 1}, {"<H13>": 19}),
]
HEADER_CHAPTERS = (2, 3, 6, 7, 9, 10)
COLOUR_TAGS = ("<WHITE>", "<RED>", "<GREEN>", "<BLUE>", "<GREY>", "<YELLOW>", "<PURPLE>", "<CYAN>")
RULE_TAGS = tuple("<H%d>" % n for n in range(1, 14))
MAX_LINE = 82

BINARIES = [
    # symbol, path, exact size (None: any non-empty)
    ("background_bmp", "art/background.bmp", 1440056),
    ("text_font_sheet", "art/text-font.sheet", 24576),
    ("text_font_pal", "art/text-font.pal", 768),
    ("intro_font_sheet", "art/intro-font.sheet", 16384),
    ("intro_font_pal", "art/intro-font.pal", 768),
    ("logo_img", "art/logo.img", 104000),
    ("logo_pal", "art/logo.pal", 768),
    ("intro_sid", "music/intro.sid", None),
    ("tune1_xm", "music/tune1.xm", None),
    ("tune2_xm", "music/tune2.xm", None),
    ("tune3_xm", "music/tune3.xm", None),
    ("tune4_xm", "music/tune4.xm", None),
]

NEWS_PIECES = 64
NEWS_LENGTH = 2701
NEWS_CODES = 15
NEWS_END = "{W}Scroll text restarts!"
TICKER_CODE = re.compile(r"\{[WRGBDYPC]\}")


class ContentError(Exception):
    pass


def fail(path, line, reason):
    where = "%s:%d" % (path, line) if line else path
    raise ContentError("%s: %s" % (where, reason))


def read_lines(path):
    """The file's lines as cp437 bytes, checked for the code page."""
    if not os.path.exists(path):
        fail(path, 0, "file is missing")
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        line = raw[:e.start].count(b"\n") + 1
        fail(path, line, "not valid UTF-8")
    if text.startswith("\ufeff"):
        fail(path, 1, "starts with a byte order mark")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = []
    for n, line in enumerate(lines, 1):
        if line.endswith("\r"):
            fail(path, n, "carriage return at line end (use Unix line ends)")
        for ch in line:
            if ord(ch) < 32 or ord(ch) == 127:
                fail(path, n, "control character U+%04X" % ord(ch))
        try:
            out.append(line.encode("cp437"))
        except UnicodeEncodeError as e:
            fail(path, n, "character %r (U+%04X) at column %d is not in code page 437"
                 % (line[e.start], ord(line[e.start]), e.start + 1))
    return out


def check_chapter(path, number, lines):
    name, count, colours, rules = CHAPTERS[number - 1]
    for n, line in enumerate(lines, 1):
        if len(line) > MAX_LINE:
            fail(path, n, "line is %d characters long, at most %d" % (len(line), MAX_LINE))
    if len(lines) != count:
        fail(path, len(lines), "chapter %d (%s) must have %d lines ending in <END>, has %d"
             % (number, name, count, len(lines)))
    ends = [n for n, l in enumerate(lines, 1) if l == b"<END>"]
    if ends != [count]:
        fail(path, ends[0] if ends and ends[0] != count else count,
             "the only <END> must be the last line (%d)" % count)
    want = dict(colours)
    want.update(rules)
    seen = {}
    first = {}
    for n, line in enumerate(lines, 1):
        tag = line.decode("cp437")
        if tag in COLOUR_TAGS or tag in RULE_TAGS:
            seen[tag] = seen.get(tag, 0) + 1
            first.setdefault(tag, n)
            if tag not in want:
                fail(path, n, "tag %s is not used by this chapter" % tag)
    for tag, times in want.items():
        if seen.get(tag, 0) != times:
            line = first.get(tag, 0)
            fail(path, line, "tag %s must stand %d times as a whole line, stands %d"
                 % (tag, times, seen.get(tag, 0)))
    if number in HEADER_CHAPTERS:
        rule = [t for t in rules][0].encode()
        head = lines[1:7]
        if not (head[0] == rule and head[1].decode() in COLOUR_TAGS and head[4] == rule
                and head[5] == b"<WHITE>" and head[2] not in (rule,) and head[3] != rule):
            fail(path, 2, "lines 2 to 7 must be the header block: %s, a colour tag, two heading "
                 "lines, %s, <WHITE>" % (rule.decode(), rule.decode()))
        last_rule = max(n for n, l in enumerate(lines, 1) if l == rule)
        if any(l.strip() for l in lines[last_rule:count - 1]):
            fail(path, last_rule, "the chapter must close with %s after its body" % rule.decode())
    if number == 11:
        blocks = [l.decode() for l in lines if l in (b"<GREEN>", b"<BLUE>")]
        for k, tag in enumerate(blocks):
            if tag != ("<GREEN>" if k % 2 == 0 else "<BLUE>"):
                fail(path, 0, "the interview's <GREEN> and <BLUE> blocks must alternate, green first")


def check_news(path, lines):
    if len(lines) != NEWS_PIECES:
        fail(path, len(lines), "the news needs %d lines (one piece each), has %d" % (NEWS_PIECES, len(lines)))
    text = b"".join(lines).decode("cp437")
    for n, line in enumerate(lines, 1):
        for ch in line.decode("cp437"):
            if not 32 <= ord(ch) <= 126:
                fail(path, n, "character %r outside codes 32 to 126" % ch)
    if len(text) != NEWS_LENGTH:
        fail(path, 0, "the joined news must be %d characters, is %d" % (NEWS_LENGTH, len(text)))
    codes = TICKER_CODE.findall(text)
    if len(codes) != NEWS_CODES:
        fail(path, 0, "the news must hold %d colour codes, holds %d" % (NEWS_CODES, len(codes)))
    if not TICKER_CODE.match(text):
        fail(path, 1, "the news must start with a colour code")
    if not text.endswith(NEWS_END):
        fail(path, NEWS_PIECES, "the news must end with %r" % NEWS_END)


def check_intro(path, lines, count, titles, upper_stored):
    if len(lines) != count:
        fail(path, len(lines), "needs %d lines, has %d" % (count, len(lines)))
    for n, line in enumerate(lines, 1):
        text = line.decode("cp437")
        # The program upper-cases ASCII letters only, as bytes.upper() does.
        if upper_stored and line != line.upper():
            fail(path, n, "the alternative set is stored in upper case")
        for b in line.upper():
            if not 32 <= b <= 95:
                fail(path, n, "character %r is not in the intro font (codes 32 to 95)"
                     % bytes([b]).decode("cp437"))
        if titles and len(text) > 50:
            fail(path, n, "title line is %d characters, at most 50" % len(text))
        # Lines 3 and 4 are black on the 700-pixel colour bands: 43 letters fill them.
        if titles and n in (3, 4) and len(text) > 43:
            fail(path, n, "title line %d is drawn on a colour band: at most 43 characters, is %d"
                 % (n, len(text)))
        if not titles and not text:
            fail(path, n, "empty scroller piece")


def check_normal_titles(path, lines):
    if not lines[0].startswith(b"..."):
        fail(path, 1, "the tagline opens with three dots")
    if not lines[1].endswith(b":"):
        fail(path, 2, "the presents line ends in a colon")
    if b"VELDRANE" not in lines[2].upper():
        fail(path, 3, "the issue line names the magazine")


def parse_credits(path, lines):
    if len(lines) != 4:
        fail(path, len(lines), "needs 4 lines 'title / composer', has %d" % len(lines))
    titles, composers = [], []
    for n, line in enumerate(lines, 1):
        parts = line.split(b" / ")
        if len(parts) != 2:
            fail(path, n, "a line is 'title / composer'")
        for part in parts:
            if not part or len(part) > 14:
                fail(path, n, "title and composer are 1 to 14 characters")
            if any(b < 32 for b in part):
                fail(path, n, "character outside the text font")
        titles.append(parts[0])
        composers.append(parts[1])
    return titles, composers


def c_string(data):
    out = ['"']
    for b in data:
        if b in (0x22, 0x5C):
            out.append("\\" + chr(b))
        elif 32 <= b < 127 and b != 0x3F:  # '?' escaped against trigraphs
            out.append(chr(b))
        else:
            out.append("\\%03o" % b)
    out.append('"')
    return "".join(out)


def c_array(name, items, size=None):
    body = ",\n    ".join(c_string(i) for i in items)
    dim = size if size is not None else len(items)
    return "const char* const %s[%d] = {\n    %s,\n};\n" % (name, dim, body)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, "r", encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# The assembler file is preprocessed: one text for ELF, PE/COFF (MinGW) and wasm (Emscripten).
# PE's .rodata would be writable, so .rdata there; wasm wants flags on .section and a .size for
# every data symbol, and only ELF knows .note.GNU-stack.
ASM_HEAD = [
    "/* Generated from content/ by tools/content/build_content.py. Do not edit. */",
    "#if defined(__wasm__)",
    '#define VELDRANE_SECTION(sym) .section .rodata.sym,"",@',
    "#define VELDRANE_TYPE(sym) .type sym,@object",
    "#define VELDRANE_SIZE(sym, bytes) .size sym, bytes",
    "#elif defined(_WIN32)",
    '#define VELDRANE_SECTION(sym) .section .rdata,"dr"',
    "#define VELDRANE_TYPE(sym)",
    "#define VELDRANE_SIZE(sym, bytes)",
    "#elif defined(__ELF__)",
    '#define VELDRANE_SECTION(sym) .section .rodata.sym,"a",@progbits',
    "#define VELDRANE_TYPE(sym) .type sym,@object",
    "#define VELDRANE_SIZE(sym, bytes) .size sym, bytes",
    "#else",
    "#error unknown object format",
    "#endif",
    "",
]


def asm_blob(label, path, size):
    """One asset: its bytes at label, a zero byte at label_end (so an empty range still has an address)."""
    end = label + "_end"
    return ["VELDRANE_SECTION(%s)" % label, ".balign 16",
            ".globl %s" % label, "VELDRANE_TYPE(%s)" % label, "VELDRANE_SIZE(%s, %d)" % (label, size),
            "%s:" % label, '    .incbin "%s"' % path,
            ".globl %s" % end, "VELDRANE_TYPE(%s)" % end, "VELDRANE_SIZE(%s, 1)" % end,
            "%s:" % end, "    .byte 0", ""]


def build(content, out):
    src = ['// Generated from content/ by tools/content/build_content.py. Do not edit.',
           '#include "assets/content.hpp"', '']
    for number in range(1, 14):
        path = os.path.join(content, "chapters", "%02d.txt" % number)
        lines = read_lines(path)
        check_chapter(path, number, lines)
        src.append(c_array("chapter%02d_lines" % number, lines).replace("const char* const", "static const char* const"))
    src.append("const chapter_text chapter_texts[14] = {\n    {0, nullptr},")
    for number in range(1, 14):
        src.append("    {%d, chapter%02d_lines}," % (CHAPTERS[number - 1][1], number))
    src.append("};\n")

    path = os.path.join(content, "news.txt")
    news = read_lines(path)
    check_news(path, news)
    src.append(c_array("news_pieces", news))

    intro_files = [
        ("intro_normal_lines", "normal-titles.txt", 5, True, False),
        ("intro_normal_pieces", "normal-scroller.txt", 7, False, False),
        ("intro_alt_lines", "alt-titles.txt", 5, True, True),
        ("intro_alt_pieces", "alt-scroller.txt", 5, False, True),
    ]
    for symbol, name, count, titles, upper in intro_files:
        path = os.path.join(content, "intro", name)
        lines = read_lines(path)
        check_intro(path, lines, count, titles, upper)
        if symbol == "intro_normal_lines":
            check_normal_titles(path, lines)
        src.append(c_array(symbol, lines))

    path = os.path.join(content, "music", "credits.txt")
    titles, composers = parse_credits(path, read_lines(path))
    src.append(c_array("tune_titles", [b""] + titles))
    src.append(c_array("tune_composers", [b""] + composers))
    write_if_changed(os.path.join(out, "content_text.cpp"), "\n".join(src))

    asm = ASM_HEAD[:]
    cpp = ['// Generated from content/ by tools/content/build_content.py. Do not edit.',
           '#include "assets/assets.hpp"', '', 'extern "C" {']
    for symbol, rel, size in BINARIES:
        path = os.path.join(content, rel)
        label = "veldrane_" + symbol
        if not os.path.exists(path):
            fail(path, 0, "file is missing")
        actual = os.path.getsize(path)
        if size is not None and actual != size:
            fail(path, 0, "must be %d bytes, is %d" % (size, actual))
        if actual == 0:
            fail(path, 0, "is empty")
        if rel.endswith(".sid"):
            check_sid(path)
        if rel.endswith(".xm"):
            check_xm(path)
        asm += asm_blob(label, os.path.abspath(path).replace("\\", "/"), actual)
        cpp.append("extern const unsigned char %s[], %s_end[];" % (label, label))
    asm += ["#if defined(__ELF__)", '.section .note.GNU-stack,"",@progbits', "#endif"]
    cpp.append("}\n")
    for symbol, rel, size in BINARIES:
        if symbol.startswith("tune"):
            continue
        label = "veldrane_" + symbol
        cpp.append("const asset %s = {%s, size_t(%s_end - %s)};" % (symbol, label, label, label))
    cpp.append("const asset tune_modules[5] = {\n    {nullptr, 0},")
    for n in range(1, 5):
        label = "veldrane_tune%d_xm" % n
        cpp.append("    {%s, size_t(%s_end - %s)}," % (label, label, label))
    cpp.append("};\n")
    write_if_changed(os.path.join(out, "embed.S"), "\n".join(asm) + "\n")
    write_if_changed(os.path.join(out, "embed.cpp"), "\n".join(cpp))


def check_sid(path):
    with open(path, "rb") as f:
        head = f.read(0x7C)
    if len(head) < 0x7C:
        fail(path, 0, "too short for a PSID version 2 header")
    be = lambda o: head[o] << 8 | head[o + 1]
    if head[:4] != b"PSID" or be(4) != 2 or be(6) != 0x7C:
        fail(path, 0, "must be a PSID version 2 file with data offset 0x7C")
    if be(8) != 0:
        fail(path, 0, "load address field must be 0 (the address leads the data)")
    if be(14) < 3 or be(16) != 3:
        fail(path, 0, "needs at least 3 songs and start song 3")
    if head[0x12:0x16] != b"\0\0\0\0" or be(0x76) != 0:
        fail(path, 0, "speed field and flags must be 0 (every song on the 50 Hz vertical blank)")


def check_xm(path):
    with open(path, "rb") as f:
        head = f.read(80)
    if head[:17] != b"Extended Module: " or head[58:60] != b"\x04\x01":
        fail(path, 0, "must be an Extended Module of version 0x0104")


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(args[1], exist_ok=True)
    try:
        build(args[0], args[1])
    except ContentError as e:
        print("content error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
