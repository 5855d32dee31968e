#!/usr/bin/env python3
"""Content that breaks a rule stops the build, naming the file, the line and the reason.

Each case copies content/ to a temporary folder, breaks one rule and runs the checker.
usage: test_content_rules.py CONTENT_DIR CHECKER
"""
import os
import shutil
import subprocess
import sys
import tempfile


def replace_line(path, number, text):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines[number - 1] = text
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def delete_line(path, number):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    del lines[number - 1]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def truncate_to(path, size):
    with open(path, "r+b") as f:
        f.truncate(size)


def truncate(path):
    with open(path, "r+b") as f:
        f.truncate(os.path.getsize(path) - 1)


CASES = [
    # what is broken, how, what the message must say
    ("character outside code page 437",
     lambda d: replace_line(os.path.join(d, "chapters/01.txt"), 20, "snow \u2603 man"),
     ["chapters/01.txt:20:", "not in code page 437"]),
    ("line too long",
     lambda d: replace_line(os.path.join(d, "chapters/12.txt"), 30, "x" * 83),
     ["chapters/12.txt:30:", "83 characters"]),
    ("miscounted tag",
     lambda d: replace_line(os.path.join(d, "chapters/13.txt"), 40, "<H13>"),
     ["chapters/13.txt:", "<H13>", "19 times"]),
    ("wrong line count",
     lambda d: delete_line(os.path.join(d, "chapters/08.txt"), 10),
     ["chapters/08.txt:", "must have 21 lines"]),
    ("wrong asset size",
     lambda d: truncate(os.path.join(d, "art/text-font.sheet")),
     ["art/text-font.sheet", "must be 24576 bytes"]),
    ("news length",
     lambda d: replace_line(os.path.join(d, "news.txt"), 5, "x"),
     ["news.txt", "2701 characters"]),
    ("intro character",
     lambda d: replace_line(os.path.join(d, "intro/normal-titles.txt"), 5, "MOTTO {WITH} BRACES"),
     ["normal-titles.txt:5:", "intro font"]),
    ("letter without an intro glyph",
     lambda d: replace_line(os.path.join(d, "intro/normal-titles.txt"), 5, "Stra\u00dfe"),
     ["normal-titles.txt:5:", "intro font"]),
    ("truncated SID tune",
     lambda d: truncate_to(os.path.join(d, "music/intro.sid"), 6),
     ["intro.sid", "too short"]),
    ("tune credit too long",
     lambda d: replace_line(os.path.join(d, "music/credits.txt"), 2, "A Title Far Too Long / Someone"),
     ["credits.txt:2:", "1 to 14 characters"]),
]


def run(checker, content, out):
    return subprocess.run([sys.executable, checker, content, out], capture_output=True, text=True)


def main(argv):
    content, checker = argv[1], argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        clean = run(checker, content, os.path.join(tmp, "gen"))
        if clean.returncode != 0:
            print("FAIL: the committed content does not pass:", clean.stderr.strip())
            return 1
        for name, breaks, wanted in CASES:
            copy = os.path.join(tmp, "content")
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(content, copy)
            breaks(copy)
            result = run(checker, copy, os.path.join(tmp, "gen2"))
            missing = [w for w in wanted if w not in result.stderr]
            if result.returncode == 0 or missing:
                print("FAIL: %s: exit %d, message %r lacks %r"
                      % (name, result.returncode, result.stderr.strip(), missing))
                failures += 1
            else:
                print("ok: %s: %s" % (name, result.stderr.strip()))
    print("%d passed, %d failed" % (len(CASES) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
