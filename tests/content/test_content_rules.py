#!/usr/bin/env python3
"""Content that an editor breaks stops the build, naming the file, the line and the reason.

Each case copies content/, makes one small edit as an editor would and runs the content step
of the build: it must fail and the message must name the place and say what is wrong. Putting
the edited files back must make it pass again. The control cases are edits that look like
breaches but are fine: they must pass.

usage: test_content_rules.py CONTENT_DIR BUILD_CONTENT MEDIA_CHECKER MAKE_CHAPTERS
"""
import concurrent.futures
import filecmp
import os
import shutil
import struct
import subprocess
import sys
import tempfile

TOOLS = {}


# ---------------------------------------------------------------- edits
# Each edit changes the copy in folder d and returns the place the message must name.

def lines_of(d, rel):
    with open(os.path.join(d, rel), encoding="utf-8") as f:
        return f.read().split("\n")


def write_lines(d, rel, lines):
    with open(os.path.join(d, rel), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def where(rel, n=None):
    return "content/%s:%d:" % (rel, n) if n else "content/%s" % rel


def set_line(rel, pick, text):
    """Line `pick` (a number, or a test on the line) becomes text (or text(old line))."""
    def edit(d):
        lines = lines_of(d, rel)
        n = pick if isinstance(pick, int) else next(k for k, l in enumerate(lines, 1) if pick(l))
        lines[n - 1] = text(lines[n - 1]) if callable(text) else text
        write_lines(d, rel, lines)
        return where(rel, n)
    return edit


def prose_line(line):
    return len(line) > 40 and " " in line and "{" not in line and not line.startswith(("@@", "<"))


def delete_line(rel, n):
    def edit(d):
        lines = lines_of(d, rel)
        del lines[n - 1]
        write_lines(d, rel, lines)
        return where(rel)
    return edit


def rewrite_bytes(rel, change):
    def edit(d):
        path = os.path.join(d, rel)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(change(data))
        return where(rel)
    return edit


def raw_byte(rel, n, byte):
    """A byte put at the start of line n, as a tool with another encoding writes it."""
    def edit(d):
        rewrite_bytes(rel, lambda b: b"\n".join(l if k != n else byte + l
                                                for k, l in enumerate(b.split(b"\n"), 1)))(d)
        return where(rel, n)
    return edit


def patch(rel, offset, fmt, value):
    def change(data):
        data = bytearray(data)
        struct.pack_into(fmt, data, offset, value)
        return bytes(data)
    return rewrite_bytes(rel, change)


def rename(old, new):
    def edit(d):
        os.rename(os.path.join(d, old), os.path.join(d, new))
        return where(old)
    return edit


def copy_over(src, dst):
    def edit(d):
        shutil.copyfile(os.path.join(d, src), os.path.join(d, dst))
        return where(dst)
    return edit


def add_file(rel, text):
    def edit(d):
        with open(os.path.join(d, rel), "w", encoding="utf-8") as f:
            f.write(text)
        return where(rel)
    return edit


def both(first, second):
    def edit(d):
        return first(d) + " " + second(d)
    return edit


def in_world(edit):
    """An edit of the chart data set, then the chart chapters made again from it."""
    def run(d):
        place = edit(d)
        subprocess.run([sys.executable, TOOLS["chart"], os.path.join(d, "world"),
                        os.path.join(d, "chapters")], check=True, capture_output=True)
        return place
    return run


def group_activity(d):
    """A group's 'what they do' field that the group chapter prints: one comma made a dash."""
    rel = "world/groups.txt"
    lines = lines_of(d, rel)
    printed = "\n".join(lines_of(d, "chapters/05.txt")).lower()
    for n, line in enumerate(lines, 1):
        field = line.rsplit("|", 1)[-1].strip()
        if not line.startswith("#") and ", " in field and field.lower() in printed:
            lines[n - 1] = line.replace(field, field.replace(",", "\u2014", 1))
            write_lines(d, rel, lines)
            return where(rel, n)
    raise AssertionError("no printed activity field in groups.txt")


def whole_file(edit):
    """For a rule about the whole file: the message names the file, no line."""
    def run(d):
        return edit(d).split(":")[0]
    return run


def is_tag(tag):
    return lambda line: line == tag


B = "Extended Module: "
CASES = [
    # what an editor did, the edit, what the message must say besides the place; media checker
    ("misspelt colour tag", set_line("chapters/01.txt", is_tag("<GREEN>"), "<GREN>"), ["did you mean <GREEN>"]),
    ("tag in lower case", set_line("chapters/12.txt", is_tag("<BLUE>"), "<blue>"), ["upper case, <BLUE>"]),
    ("tag with a trailing space", set_line("chapters/01.txt", is_tag("<RED>"), "<RED> "), ["without spaces"]),
    ("byte that is not UTF-8", raw_byte("chapters/13.txt", 40, b"\xff"), ["not UTF-8"]),
    ("file saved as Latin-1",
     rewrite_bytes("chapters/01.txt", lambda b: b.decode().replace("e", "\u00e9", 1).encode("cp1252", "replace")),
     ["Latin-1", "save the file as UTF-8"]),
    ("file saved as UTF-16", rewrite_bytes("news.txt", lambda b: b.decode().encode("utf-16")), ["UTF-16"]),
    ("byte order mark", rewrite_bytes("chapters/13.txt", lambda b: b"\xef\xbb\xbf" + b), ["without BOM"]),
    ("Windows line ends", rewrite_bytes("music/credits.txt", lambda b: b.replace(b"\n", b"\r\n")),
     ["CR LF", "Unix (LF)"]),
    ("tab", set_line("chapters/11.txt", prose_line, lambda l: l.replace(" ", "\t", 1)),
     ["replace the tab with spaces"]),
    ("curly quotes", set_line("chapters/01.txt", prose_line, lambda l: "\u201c" + l[1:]), ["curly quote", 'type "']),
    ("emoji", set_line("chapters/13.txt", prose_line, lambda l: l[:-2] + "\U0001F600"), ["emoji"]),
    ("letter code page 437 lacks", set_line("chapters/01.txt", prose_line, lambda l: "\u0151" + l[1:]),
     ["U+0151", "not in code page 437"]),
    ("line one character too long", set_line("chapters/12.txt", 30, "x" * 83), ["83 characters long, at most 82"]),
    ("line deleted", delete_line("chapters/13.txt", 10), ["346 lines"]),
    ("news colour code mistyped", set_line("news.txt", 2, lambda l: "{X}" + l[3:]), ["'{X}' is not a colour code"]),
    ("news piece shortened", whole_file(set_line("news.txt", 5, "x")), ["2701 characters"]),
    ("intro title without a glyph", set_line("intro/normal-titles.txt", 5, "MOTTO {WITH} BRACES"), ["intro font"]),
    ("tune credit too long", set_line("music/credits.txt", 2, "A Title Far Too Long / Someone"),
     ["1 to 14 characters"]),
    ("breaches in two files at once",
     both(set_line("chapters/07.txt", 20, "y" * 90), set_line("intro/alt-scroller.txt", 2, ""))
     , ["90 characters", "empty scroller piece"]),
    ("curly quote in a chart chapter's prose",
     in_world(set_line("world/prose/04.txt", prose_line, lambda l: l.replace(" ", "\u2019", 1))),
     ["curly quote", "printed at content/chapters/04.txt:"]),
    ("dash in the chart data", in_world(group_activity), ["U+2014", "printed at content/chapters/"]),
    ("chapter renamed", rename("chapters/05.txt", "chapters/5.txt"), ["file is missing", "found instead: 5.txt"]),
    ("fourteenth chapter", add_file("chapters/14.txt", "<END>\n"), ["not a file of the magazine", "01.txt to 13.txt"]),
    ("tune renamed", rename("music/tune2.xm", "music/tune-2.xm"), ["file is missing"]),
    ("font sheet one byte short", rewrite_bytes("art/text-font.sheet", lambda b: b[:-1]), ["must be 24576 bytes"]),
    ("XM cut in half", rewrite_bytes("music/tune1.xm", lambda b: b[:len(b) // 2]), ["the file ends inside"], True),
    ("XM header size field", patch("music/tune3.xm", 60, "<I", 300), ["pattern 0"], True),
    ("XM pattern count", patch("music/tune4.xm", 70, "<H", 40), ["pattern"], True),
    ("XM channel count", patch("music/tune2.xm", 68, "<H", 8), ["8 channels, the tune table needs 4"], True),
    ("XM of another tune in its place", copy_over("music/tune3.xm", "music/tune2.xm"), ["another tune in its place"], True),
    ("XM of the 28-channel tune in a 4-channel place", copy_over("music/tune1.xm", "music/tune4.xm"),
     ["28 channels, the tune table needs 4", "linear frequency table"], True),
    ("XM of zero length", rewrite_bytes("music/tune4.xm", lambda b: b""), ["is empty"], True),
    ("XM frequency table flag", patch("music/tune1.xm", 74, "<H", 0), ["Amiga frequency table"], True),
    ("SID cut in half", rewrite_bytes("music/intro.sid", lambda b: b[:len(b) // 2]), ["cut short"], True),
    ("SID with two songs", patch("music/intro.sid", 14, ">H", 2), ["2 songs"], True),
    ("SID start song", patch("music/intro.sid", 16, ">H", 1), ["start song is 1"], True),
    ("SID init address", patch("music/intro.sid", 10, ">H", 0x0400), ["init address 0x0400"], True),
    ("BMP at 32 bits per pixel", patch("art/background.bmp", 28, "<H", 32), ["32 bits per pixel"]),
    ("BMP width and height swapped",
     both(patch("art/background.bmp", 18, "<i", 600), patch("art/background.bmp", 22, "<i", 800)), ["swapped"]),
    ("BMP stored top-down", patch("art/background.bmp", 22, "<i", -600), ["top-down"]),
    ("BMP file size field", patch("art/background.bmp", 2, "<I", 1440054), ["file size field"]),
]

CONTROLS = [
    ("line exactly at the limit", set_line("chapters/12.txt", 30, "x" * 82)),
    ("accented letter code page 437 has", set_line("chapters/01.txt", prose_line, lambda l: "\u00e9" + l[1:])),
    ("decomposed accent", set_line("chapters/01.txt", prose_line, lambda l: "e\u0301" + l[1:])),
    ("rule tag followed by spaces as text",
     set_line("chapters/13.txt", prose_line, lambda l: "<H13>   ")),
]


# ---------------------------------------------------------------- running

def check(content, out, media):
    args = [sys.executable, TOOLS["build"], content, out]
    if media:
        args += ["--media-checker", TOOLS["media"]]
    return subprocess.run(args, capture_output=True, text=True)


def restore(copy, original):
    """Puts back every file the edit touched; how many there were."""
    touched = 0
    for dirpath, _, files in os.walk(copy):
        for f in files:
            path = os.path.join(dirpath, f)
            source = os.path.join(original, os.path.relpath(path, copy))
            if not os.path.exists(source):
                os.remove(path)
                touched += 1
            elif not filecmp.cmp(path, source, shallow=False):
                shutil.copyfile(source, path)
                touched += 1
    for dirpath, _, files in os.walk(original):
        for f in files:
            source = os.path.join(dirpath, f)
            path = os.path.join(copy, os.path.relpath(source, original))
            if not os.path.exists(path):
                shutil.copyfile(source, path)
                touched += 1
    return touched


def run_case(original, tmp, k, case, control):
    name, edit = case[0], case[1]
    wanted = [] if control else case[2]
    media = not control and len(case) > 3 and case[3]
    base = os.path.join(tmp, str(k))
    copy = os.path.join(base, "content")
    shutil.copytree(original, copy)
    place = edit(copy)
    first = check(copy, os.path.join(base, "gen"), media)
    if control:
        if first.returncode != 0:
            return "FAIL: control %s: %s" % (name, first.stderr.strip())
        return "ok: control %s" % name
    missing = [w for w in place.split() + wanted if w not in first.stderr]
    if first.returncode == 0 or missing:
        return "FAIL: %s: exit %d, lacks %r in:\n%s" % (name, first.returncode, missing, first.stderr.strip())
    if restore(copy, original) == 0:
        return "FAIL: %s: the edit changed nothing" % name
    again = check(copy, os.path.join(base, "gen"), media)
    if again.returncode != 0:
        return "FAIL: %s: restored, still fails: %s" % (name, again.stderr.strip())
    return "ok: %s: %s" % (name, first.stderr.strip().splitlines()[0])


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    content = argv[1]
    TOOLS.update(build=argv[2], media=argv[3], chart=argv[4])
    with tempfile.TemporaryDirectory() as tmp:
        clean = check(content, os.path.join(tmp, "gen"), True)
        if clean.returncode != 0:
            print("FAIL: the committed content does not pass:\n" + clean.stderr.strip())
            return 1
        jobs = [(case, False) for case in CASES] + [(case, True) for case in CONTROLS]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda j: run_case(content, tmp, j[0], *j[1]), enumerate(jobs)))
    for line in results:
        print(line)
    failures = sum(r.startswith("FAIL") for r in results)
    print("%d passed, %d failed" % (len(results) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
