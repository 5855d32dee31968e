#!/usr/bin/env python3
"""A changed set of content files re-runs the content checks: no stale program is left standing.

Builds the program from a copy of the tree, then renames, adds and removes content files and
builds again after each step, as an editor would. A broken set must fail the build with the
names expected; put right, the build must pass and the program must be made again.

usage: test_content_build.py SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

NEEDED = ["CMakeLists.txt", "src", "content", "tools/content", "packaging"]


def step_rename(old, new):
    return lambda tree: os.rename(os.path.join(tree, "content", old), os.path.join(tree, "content", new))


def step_add(rel, text):
    def run(tree):
        with open(os.path.join(tree, "content", rel), "w") as f:
            f.write(text)
    return run


def step_remove(rel):
    return lambda tree: os.remove(os.path.join(tree, "content", rel))


def step_edit(rel, old, new):
    def run(tree):
        path = os.path.join(tree, "content", rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, 1))
    return run


STEPS = [
    # what the editor does, what the build must do (fail, pass, remake), what its output must name
    ("mv 05.txt 5.txt", step_rename("chapters/05.txt", "chapters/5.txt"), "fail",
     ["content/chapters/05.txt: file is missing", "content/chapters/5.txt", "01.txt to 13.txt"]),
    ("mv 5.txt 05.txt", step_rename("chapters/5.txt", "chapters/05.txt"), "pass", []),
    ("a fourteenth chapter", step_add("chapters/14.txt", "<END>\n"), "fail", ["content/chapters/14.txt"]),
    ("the fourteenth removed", step_remove("chapters/14.txt"), "pass", []),
    ("a word of chapter 1 changed", step_edit("chapters/01.txt", "e", "a"), "remake", []),
    ("alt-titles.txt removed", step_remove("intro/alt-titles.txt"), "fail",
     ["content/intro/alt-titles.txt: file is missing"]),
    ("a tune added under a new name", step_add("music/tune5.xm", "x"), "fail", ["content/music/tune5.xm"]),
]


def build(tree):
    return subprocess.run(["cmake", "--build", os.path.join(tree, "b"), "--target", "veldrane", "--", "-j4"],
                          capture_output=True, text=True)


def main(argv):
    source = argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        tree = os.path.join(tmp, "tree")
        for rel in NEEDED:
            src, dst = os.path.join(source, rel), os.path.join(tree, rel)
            if os.path.isdir(src):
                shutil.copytree(src, dst)
            else:
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                shutil.copyfile(src, dst)
        subprocess.run(["cmake", "-S", tree, "-B", os.path.join(tree, "b"), "-G", "Ninja",
                        "-DVELDRANE_TESTS=OFF", "-DVELDRANE_BENCH=OFF", "-DVELDRANE_TOOLS=OFF"],
                       check=True, capture_output=True)
        first = build(tree)
        if first.returncode != 0:
            print("FAIL: the copy does not build:\n" + first.stdout[-3000:])
            return 1
        program = os.path.join(tree, "b", "veldrane")
        failures = 0
        for what, step, must, wanted in STEPS:
            before = os.stat(program).st_mtime_ns
            step(tree)
            done = build(tree)
            output = done.stdout + done.stderr
            missing = [w for w in wanted if w not in output]
            remade = os.stat(program).st_mtime_ns != before
            if must == "fail":
                bad = done.returncode == 0 or missing
            else:
                # Passed, and up to date: a second build has nothing to do.
                bad = done.returncode != 0 or "no work to do" not in build(tree).stdout
                bad = bad or (must == "remake" and not remade)
            if bad:
                print("FAIL: %s: status %d, remade %s, lacks %r:\n%s"
                      % (what, done.returncode, remade, missing, output[-2000:]))
                failures += 1
            else:
                print("ok: %s" % what)
        print("%d passed, %d failed" % (len(STEPS) - failures, failures))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
