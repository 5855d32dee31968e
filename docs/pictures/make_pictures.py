#!/usr/bin/env python3
"""The README's pictures of the program, drawn by the end-to-end tests' reference renderer
(tests/e2e/reference.cpp composes frames the way the program does): the intro, a chapter page
and the monthly chart. The picture of the text mode on a phone comes from the browser tests
(tests/web/text_mode.js).

usage: make_pictures.py E2E_REFERENCE PICTURES_DIR           (writes the PNG files)
       make_pictures.py E2E_REFERENCE PICTURES_DIR --check   (fails unless they are what the
                                                              program draws now)
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

W, H = 800, 600
# name: the reference renderer's arguments, OUT standing for the frame it writes.
PICTURES = {
    # The intro's first frame at 2.5 s, with the scroller well into its text.
    "intro.png": ["intro-frame", "2.5", "75", "0", "130", "OUT"],
    # Chapter 1 as it opens, tune 1 on.
    "chapter.png": ["1", "1", "0", "OUT"],
    # The monthly chart (chapter 2), tune 2 on.
    "monthly-chart.png": ["2", "2", "0", "OUT"],
}


def render(reference, args, work):
    out = os.path.join(work, "frame.rgb")
    subprocess.run([reference] + [out if a == "OUT" else a for a in args], check=True)
    with open(out, "rb") as f:
        rgb = f.read()
    if len(rgb) != W * H * 3:
        sys.exit("%s %s: %d bytes, not an 800x600 frame" % (reference, " ".join(args), len(rgb)))
    return rgb


def encode_png(rgb, path):
    Image.frombytes("RGB", (W, H), rgb).save(path, "PNG", compress_level=9)


def decode_png(path):
    """(width, height, RGB bytes) of a picture; an alpha channel is dropped."""
    with Image.open(path) as picture:
        return picture.width, picture.height, picture.convert("RGB").tobytes()


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--check"):
        print(__doc__, file=sys.stderr)
        return 2
    reference, folder, checking = argv[1], argv[2], len(argv) == 4
    stale = []
    with tempfile.TemporaryDirectory() as work:
        for name, args in PICTURES.items():
            rgb = render(reference, args, work)
            path = os.path.join(folder, name)
            if not checking:
                encode_png(rgb, path)
                continue
            try:
                shown = decode_png(path)
            except (OSError, ValueError, SyntaxError) as e:
                shown = (0, 0, str(e))
            if shown != (W, H, rgb):
                stale.append(name)
    for name in stale:
        print("%s: not what the program draws now; make it again with: %s %s %s"
              % (os.path.join(folder, name), argv[0], reference, folder), file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
