#!/usr/bin/env python3
"""Checks everything in content/ and turns it into sources the program embeds.

Texts are UTF-8 in the repository and become code page 437 here; the binary assets are
pulled in with .incbin. Every breach in every file is reported, each with its file, line and
reason, and then the build stops; nothing is written while any is left.

usage: build_content.py CONTENT_DIR OUT_DIR [--media-checker PROGRAM]

The media checker (check_media) loads the music with the real players; a cross build cannot
run it and leaves it out, the native build of the same tree runs it.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import issue  # noqa: E402
import media  # noqa: E402
import origin  # noqa: E402
import report  # noqa: E402
import rules  # noqa: E402
from text import read_text  # noqa: E402

CHAPTERS = range(1, issue.CHAPTER_COUNT + 1)
TUNES = range(1, issue.TUNE_COUNT + 1)

BINARIES = [
    # symbol, path, exact size (None: the file's own)
    ("background_bmp", "art/background.bmp", 1440056),
    ("text_font_sheet", "art/text-font.sheet", 24576),
    ("text_font_pal", "art/text-font.pal", 768),
    ("intro_font_sheet", "art/intro-font.sheet", 16384),
    ("intro_font_pal", "art/intro-font.pal", 768),
    ("logo_img", "art/logo.img", 104000),
    ("logo_pal", "art/logo.pal", 768),
    ("intro_sid", "music/intro.sid", None),
] + [("tune%d_xm" % n, "music/tune%d.xm" % n, None) for n in TUNES]
SID_SONGS, SID_START = 3, 3

INTRO_FILES = [
    # symbol, file, lines, title lines, stored in upper case
    ("intro_normal_lines", "normal-titles.txt", 5, True, False),
    ("intro_normal_pieces", "normal-scroller.txt", 7, False, False),
    ("intro_alt_lines", "alt-titles.txt", 5, True, True),
    ("intro_alt_pieces", "alt-scroller.txt", 5, False, True),
]
# Folders whose files are all known: a file more is a misnamed or forgotten one.
CLOSED_FOLDERS = {
    "chapters": ["%02d.txt" % n for n in CHAPTERS],
    "intro": [f for _, f, _, _, _ in INTRO_FILES],
}


def check_file_set(content):
    """Missing, extra and misnamed files of the closed folders and of the music."""
    for folder, names in CLOSED_FOLDERS.items():
        where = os.path.join(content, folder)
        present = sorted(os.listdir(where)) if os.path.isdir(where) else []
        extra = [f for f in present if f not in names]
        missing = [f for f in names if f not in present]
        expected = "%s holds %s" % (folder, ", ".join(names) if len(names) < 6 else
                                    "%s to %s" % (names[0], names[-1]))
        for f in extra:
            report.error(os.path.join(where, f), 0, "not a file of the magazine: %s%s" % (
                expected, "; missing: %s" % ", ".join(missing) if missing else ""))
        for f in missing:
            report.error(os.path.join(where, f), 0, "file is missing: %s%s" % (
                expected, "; found instead: %s" % ", ".join(extra) if extra else ""))
    music = os.path.join(content, "music")
    wanted = {os.path.basename(rel) for _, rel, _ in BINARIES if rel.startswith("music/")}
    for f in sorted(os.listdir(music)) if os.path.isdir(music) else []:
        if f.lower().endswith((".xm", ".sid")) and f not in wanted:
            report.error(os.path.join(music, f), 0, "not a tune of the magazine: the music is "
                         "intro.sid and tune1.xm to tune4.xm")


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


def c_array(name, items):
    body = ",\n    ".join(c_string(i) for i in items)
    return "const char* const %s[%d] = {\n    %s,\n};\n" % (name, len(items), body)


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


def check_texts(content):
    """Every text checked; the generated C++ source, or None."""
    src = ['// Generated from content/ by tools/content/build_content.py. Do not edit.',
           '#include "assets/content.hpp"', '']
    world = os.path.join(content, "world")
    for number in issue.CHART_CHAPTERS:
        path = os.path.join(content, "chapters", "%02d.txt" % number)
        report.redirects[report.shown(path)] = origin.finder(world, path, number)
    for number in CHAPTERS:
        path = os.path.join(content, "chapters", "%02d.txt" % number)
        lines = read_text(path)
        if lines is not None:
            rules.check_chapter(path, number, lines)
        src.append(c_array("chapter%02d_lines" % number, lines or [b""]).replace(
            "const char* const", "static const char* const"))
    src.append("const chapter_text chapter_texts[CHAPTER_COUNT + 1] = {\n    {0, nullptr},")
    for number in CHAPTERS:
        src.append("    {%d, chapter%02d_lines}," % (rules.CHAPTERS[number - 1][1], number))
    src.append("};\n")

    path = os.path.join(content, "news.txt")
    news = read_text(path)
    if news is not None:
        rules.check_news(path, news)
    src.append(c_array("news_pieces", news or [b""]))

    for symbol, name, count, titles, upper in INTRO_FILES:
        path = os.path.join(content, "intro", name)
        lines = read_text(path)
        if lines is not None:
            rules.check_intro(path, lines, count, titles, upper)
            if symbol == "intro_normal_lines":
                rules.check_normal_titles(path, lines)
        src.append(c_array(symbol, lines or [b""]))

    path = os.path.join(content, "music", "credits.txt")
    lines = read_text(path)
    titles, composers = rules.parse_credits(path, lines) if lines is not None else ([b""] * 4, [b""] * 4)
    src.append(c_array("tune_titles", [b""] + titles))
    src.append(c_array("tune_composers", [b""] + composers))

    for dirpath, _, files in sorted(os.walk(world)):
        for f in sorted(files):
            if f.endswith(".txt"):
                read_text(os.path.join(dirpath, f), "utf-8")
    return "\n".join(src), titles


def check_binaries(content, titles):
    """Sizes and headers of the pictures and the music; the assembler and C++ sources."""
    asm = ASM_HEAD[:]
    cpp = ['// Generated from content/ by tools/content/build_content.py. Do not edit.',
           '#include "assets/assets.hpp"', '', 'extern "C" {']
    credits = os.path.join(content, "music", "credits.txt")
    for symbol, rel, size in BINARIES:
        path = os.path.join(content, rel)
        label = "veldrane_" + symbol
        cpp.append("extern const unsigned char %s[], %s_end[];" % (label, label))
        if not os.path.isfile(path):
            report.error(path, 0, "file is missing")
            continue
        with open(path, "rb") as f:
            data = f.read()
        if not data:
            report.error(path, 0, "is empty (0 bytes)")
            continue
        if size is not None and len(data) != size:
            report.error(path, 0, "must be %d bytes, is %d" % (size, len(data)))
        if rel.endswith(".bmp"):
            media.check_bmp(path, data)
        elif rel.endswith(".sid"):
            media.check_psid(path, data, SID_SONGS, SID_START)
        elif rel.endswith(".xm"):
            n = int(symbol[4])
            media.check_xm(path, data, *issue.TUNES[n])
            title = media.xm_title(data)
            want = titles[n - 1].decode("cp437")
            if want and title.strip().lower() != want.strip().lower():
                report.error(path, 0, "the module is named %r, but %s line %d credits tune %d as %r: "
                             "another tune in its place, or a title to update"
                             % (title, report.shown(credits), n, n, want))
        asm += asm_blob(label, os.path.abspath(path).replace("\\", "/"), len(data))
    asm += ["#if defined(__ELF__)", '.section .note.GNU-stack,"",@progbits', "#endif"]
    cpp.append("}\n")
    for symbol, rel, size in BINARIES:
        if symbol.startswith("tune"):
            continue
        label = "veldrane_" + symbol
        cpp.append("const asset %s = {%s, size_t(%s_end - %s)};" % (symbol, label, label, label))
    cpp.append("const asset tune_modules[TUNE_COUNT + 1] = {\n    {nullptr, 0},")
    for n in TUNES:
        label = "veldrane_tune%d_xm" % n
        cpp.append("    {%s, size_t(%s_end - %s)}," % (label, label, label))
    cpp.append("};\n")
    return "\n".join(asm) + "\n", "\n".join(cpp)


def start_media_checker(program, content):
    """The players' own view of the music, started while the texts are checked."""
    args = [program]
    for n, (channels, linear) in sorted(issue.TUNES.items()):
        path = os.path.join(content, "music", "tune%d.xm" % n)
        if os.path.isfile(path) and os.path.getsize(path):
            args += ["xm", path, report.shown(path), str(channels)]
    path = os.path.join(content, "music", "intro.sid")
    if os.path.isfile(path) and os.path.getsize(path):
        args += ["sid", path, report.shown(path), str(SID_SONGS), str(SID_START)]
    # A sanitizer build of the checker must not fail on the players' own leaks.
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    return subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)


def finish_media_checker(program, running):
    """Its messages, one a line, each naming its file."""
    out, err = running.communicate()
    for line in out.splitlines():
        if line.strip():
            report.add_raw(line)
    if running.returncode not in (0, 1) or (running.returncode == 1 and not out.strip()):
        report.add_raw("%s: the media checker failed (status %d): %s"
                       % (program, running.returncode, err.strip()))


def build(content, out, checker=None):
    """Checks all of content/; writes the sources and returns [] when it is sound, else the errors."""
    report.reset()
    report.set_root(content)
    running = start_media_checker(checker, content) if checker else None
    check_file_set(content)
    text_src, titles = check_texts(content)
    asm, cpp = check_binaries(content, titles)
    if running:
        finish_media_checker(checker, running)
    found = report.finish()
    if found:
        return found
    os.makedirs(out, exist_ok=True)
    write_if_changed(os.path.join(out, "content_text.cpp"), text_src)
    write_if_changed(os.path.join(out, "embed.S"), asm)
    write_if_changed(os.path.join(out, "embed.cpp"), cpp)
    return []


def main(argv):
    args = argv[1:]
    checker = None
    if len(args) == 4 and args[2] == "--media-checker":
        checker = args[3]
        args = args[:2]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = build(args[0], args[1], checker)
    for message in found:
        print(message, file=sys.stderr)
    if found:
        print("%d error%s in content/: nothing was built from it" % (len(found), "" if len(found) == 1 else "s"),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
