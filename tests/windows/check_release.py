#!/usr/bin/env python3
"""Checks the release zip as a BBS or an archive would show it: the files a reader expects,
file_id.diz within 45 columns and 10 lines of plain ASCII, veldrane.nfo within 80 columns of
code page 437, the issue as text within 80 columns of UTF-8 and made from the content of the
source zip beside it, a licence text for the program and for every library linked in.
usage: check_release.py veldrane23-win64.zip veldrane23-src.zip"""
import os
import subprocess
import sys
import tempfile
import zipfile

TEXT = "veldrane23.txt"
EXPECTED = {"veldrane.exe", "file_id.diz", "veldrane.nfo", TEXT, "licences/veldrane.txt", "licences/fonts.txt",
            "licences/SDL2.txt", "licences/libxmp.txt", "licences/libsidplayfp.txt",
            "licences/gcc-runtime.txt", "licences/mingw-w64-runtime.txt"}
problems = []


def lines_of(raw, name):
    if b"\r\n" not in raw or raw.replace(b"\r\n", b"").find(b"\n") >= 0:
        problems.append("%s: lines must end in CR LF" % name)
    return raw.replace(b"\r\n", b"\n").rstrip(b"\n").split(b"\n")


def check_text(raw, name, columns, max_lines, codec):
    lines = lines_of(raw, name)
    if max_lines and len(lines) > max_lines:
        problems.append("%s: %d lines, at most %d" % (name, len(lines), max_lines))
    for n, line in enumerate(lines, 1):
        try:
            text = line.decode(codec)
        except UnicodeDecodeError:
            problems.append("%s:%d: not %s" % (name, n, codec))
            continue
        if len(text) > columns:
            problems.append("%s:%d: %d columns, at most %d" % (name, n, len(text), columns))
        if any(ord(c) < 32 for c in text):
            problems.append("%s:%d: a control character" % (name, n))


def check_issue_text(raw, source_zip, top):
    """The text against the one the source zip's own tool makes from its own content."""
    check_text(raw, TEXT, 80, None, "utf-8")
    with zipfile.ZipFile(source_zip) as z, tempfile.TemporaryDirectory() as work:
        for name in z.namelist():
            if name.startswith((top + "content/", top + "tools/content/")):
                z.extract(name, work)
        tree = os.path.join(work, top)
        made = os.path.join(work, "made")
        run = subprocess.run([sys.executable, os.path.join(tree, "tools/content/text_edition.py"),
                              os.path.join(tree, "content"), made + ".txt", made + ".html"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            problems.append("the source zip's text edition tool failed: %s" % run.stderr.strip())
            return
        with open(made + ".txt", "rb") as f:
            if f.read() != raw.replace(b"\r\n", b"\n"):
                problems.append("%s is not the text the source zip's content makes" % TEXT)


def main():
    release = zipfile.ZipFile(sys.argv[1])
    names = set(release.namelist())
    for missing in sorted(EXPECTED - names):
        problems.append("the zip holds no %s" % missing)
    for extra in sorted(names - EXPECTED):
        problems.append("the zip holds %s, which nobody asked for" % extra)
    if "file_id.diz" in names:
        check_text(release.read("file_id.diz"), "file_id.diz", 45, 10, "ascii")
    if "veldrane.nfo" in names:
        nfo = release.read("veldrane.nfo")
        check_text(nfo, "veldrane.nfo", 80, None, "cp437")
        if b"Halcyon Drift" not in nfo:
            problems.append("veldrane.nfo does not name the group")
    if "licences/veldrane.txt" in names and b"GNU GENERAL PUBLIC LICENSE" not in release.read("licences/veldrane.txt"):
        problems.append("licences/veldrane.txt holds no GPL text")
    source = set(zipfile.ZipFile(sys.argv[2]).namelist())
    top = sys.argv[2].rsplit("/", 1)[-1][:-4] + "/"
    if TEXT in names:
        check_issue_text(release.read(TEXT), sys.argv[2], top)
    for wanted in ("CMakeLists.txt", "src/app/main.cpp", "editions/windows/build.sh",
                   "libraries/libsidplayfp/COPYING", "libraries/README.txt"):
        if top + wanted not in source:
            problems.append("the source zip holds no %s" % (top + wanted))
    for p in problems:
        print("FAIL:", p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("PASS: release zip: %d files, diz and nfo within their limits; source zip: %d files"
          % (len(names), len(source)))


main()
