#!/usr/bin/env python3
"""Packs the Windows release zip (the .exe, file_id.diz, the .nfo in code page 437, the issue as
text and the licence texts of the program and of every library linked in) and, beside it, a zip
of the source it was built from: our tree and the GPL library's source as built."""
import argparse
import os
import subprocess
import sys
import zipfile

# Every entry gets the date, so the same input packs the same bytes.
STAMP = (2026, 12, 1, 0, 0, 0)
DIZ_COLUMNS, DIZ_LINES, NFO_COLUMNS = 45, 10, 80
SKIP_DIRS = {".git", "autom4te.cache"}


def fail(path, line, reason):
    sys.exit("%s:%d: %s" % (path, line, reason))


def dos_lines(text):
    return "".join(line + "\r\n" for line in text.rstrip("\n").split("\n"))


def checked_text(path, columns, max_lines, codec):
    """The file as DOS text in `codec`; too wide, too long or unencodable stops the build."""
    text = open(path, encoding="utf-8").read()
    lines = text.rstrip("\n").split("\n")
    if max_lines is not None and len(lines) > max_lines:
        fail(path, max_lines + 1, "more than %d lines" % max_lines)
    for n, line in enumerate(lines, 1):
        if len(line) > columns:
            fail(path, n, "%d columns, at most %d" % (len(line), columns))
        if "\t" in line or line != line.rstrip():
            fail(path, n, "tab or trailing space")
        try:
            line.encode(codec)
        except UnicodeEncodeError as err:
            fail(path, n, "%r is not in %s" % (line[err.start], codec))
    return dos_lines(text).encode(codec)


def library_licences(libs):
    """(name in the zip, text) for each library linked into the .exe."""
    sid = os.path.join(libs, "libsidplayfp")
    sid_text = os.path.join(sid, "debian", "copyright")
    if not os.path.exists(sid_text):
        sid_text = os.path.join(sid, "COPYING")
    return [
        ("SDL2.txt", os.path.join(libs, "sdl2", "debian", "copyright")),
        ("libxmp.txt", os.path.join(libs, "libxmp", "debian", "copyright")),
        ("libsidplayfp.txt", sid_text),
        ("gcc-runtime.txt", "/usr/share/doc/gcc-mingw-w64-base/copyright"),
        ("mingw-w64-runtime.txt", "/usr/share/doc/mingw-w64-x86-64-dev/copyright"),
    ]


def add(archive, name, data):
    info = zipfile.ZipInfo(name, STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    archive.writestr(info, data)


def pack_release(args, path):
    texts = args.texts
    with zipfile.ZipFile(path + ".part", "w") as z:
        add(z, "veldrane.exe", open(args.exe, "rb").read())
        add(z, "file_id.diz", checked_text(os.path.join(texts, "file_id.diz"), DIZ_COLUMNS, DIZ_LINES, "ascii"))
        add(z, "veldrane.nfo", checked_text(os.path.join(texts, "veldrane.nfo"), NFO_COLUMNS, None, "cp437"))
        # The issue as text, as the build made it: UTF-8, with the DOS line ends of the zip's texts.
        add(z, os.path.basename(args.text), dos_lines(open(args.text, encoding="utf-8").read()).encode("utf-8"))
        program = open(os.path.join(texts, "LICENCE.txt"), encoding="utf-8").read()
        gpl = open("/usr/share/common-licenses/GPL-2", encoding="utf-8").read()
        add(z, "licences/veldrane.txt", dos_lines(program + "\n" + gpl))
        fonts = os.path.join(args.tree, "content", "art", "LICENSE-fonts.txt")
        add(z, "licences/fonts.txt", dos_lines(open(fonts, encoding="utf-8").read()))
        for name, source in library_licences(args.libs):
            add(z, "licences/" + name, dos_lines(open(source, encoding="utf-8", errors="replace").read()))
    os.replace(path + ".part", path)


def tree_files(tree):
    """Our tree's files as the checkout has them (edited and new files too, ignored ones not);
    without git (a tree unpacked from a source zip), every file but the build folders and the
    libraries' folder that the source zip adds."""
    try:
        out = subprocess.run(["git", "-C", tree, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True).stdout
        names = [n for n in out.decode().split("\0") if n]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for base, dirs, files in os.walk(tree):
            dirs[:] = [d for d in dirs if not d.startswith(("build", ".git", "__pycache__"))]
            names += [os.path.relpath(os.path.join(base, f), tree) for f in files]
        names = [n for n in names if not n.startswith("libraries" + os.sep)]
    return sorted(n for n in names if os.path.isfile(os.path.join(tree, n)))


def library_files(root):
    for base, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS)
        for f in sorted(files):
            full = os.path.join(base, f)
            if os.path.isfile(full) and not os.path.islink(full):
                yield full, os.path.relpath(full, root)


def debian_version(libs, name):
    with open(os.path.join(libs, name, "debian", "changelog"), encoding="utf-8") as f:
        first = f.readline().split()
    return "%s %s" % (first[0], first[1].strip("()"))


def pack_source(args, path):
    top = args.source_name + "/"
    sid = os.path.join(args.libs, "libsidplayfp")
    with zipfile.ZipFile(path + ".part", "w") as z:
        for name in tree_files(args.tree):
            add(z, top + name, open(os.path.join(args.tree, name), "rb").read())
        for full, rel in library_files(sid):
            add(z, top + "libraries/libsidplayfp/" + rel, open(full, "rb").read())
        note = ("The libraries in veldrane.exe, each built from this source:\n\n"
                "- libsidplayfp: libraries/libsidplayfp, the tree built (GPL; see its COPYING).\n"
                "- SDL2: Debian 12's source package %s.\n"
                "- libxmp: Debian 12's source package %s.\n\n"
                "editions/windows/build.sh fetches them and builds the release zip.\n"
                % (debian_version(args.libs, "sdl2"), debian_version(args.libs, "libxmp")))
        add(z, top + "libraries/README.txt", note)
    os.replace(path + ".part", path)


def main():
    p = argparse.ArgumentParser(description=__doc__)
    for opt in ("exe", "texts", "text", "tree", "libs", "out", "name", "source-name"):
        p.add_argument("--" + opt, required=True)
    args = p.parse_args()
    pack_release(args, os.path.join(args.out, args.name + ".zip"))
    pack_source(args, os.path.join(args.out, args.source_name + ".zip"))


main()
