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
import struct
import subprocess
import sys
import tempfile
import zlib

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


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def encode_png(rgb):
    rows = b"".join(b"\0" + rgb[y * W * 3:(y + 1) * W * 3] for y in range(H))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def decode_png(data):
    """(width, height, RGB bytes) of an 8-bit RGB or RGBA PNG without interlacing."""
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise ValueError("unsupported PNG")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = row
        if channels == 3:
            out += row
        else:
            for x in range(width):
                out += row[x * 4:x * 4 + 3]
    return width, height, bytes(out)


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
                with open(path, "wb") as f:
                    f.write(encode_png(rgb))
                continue
            try:
                with open(path, "rb") as f:
                    shown = decode_png(f.read())
            except (OSError, ValueError, zlib.error) as e:
                shown = (0, 0, str(e))
            if shown != (W, H, rgb):
                stale.append(name)
    for name in stale:
        print("%s: not what the program draws now; make it again with: %s %s %s"
              % (os.path.join(folder, name), argv[0], reference, folder), file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
