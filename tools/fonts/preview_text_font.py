#!/usr/bin/env python3
"""Renders a page of text with the text font, as the reader draws it, to a PPM picture.

usage: preview_text_font.py SHEET PAL TEXT_FILE OUT.ppm [advance] [scale]
The text file is UTF-8 and is turned into code page 437; each cell is drawn whole (white variant).
"""
import sys


def main():
    sheet = open(sys.argv[1], "rb").read()
    pal = open(sys.argv[2], "rb").read()
    lines = open(sys.argv[3], encoding="utf-8").read().split("\n")
    advance = int(sys.argv[5]) if len(sys.argv) > 5 else 9
    scale = int(sys.argv[6]) if len(sys.argv) > 6 else 1
    cols = max(len(l) for l in lines)
    w, h = 8 + cols * advance + 9, 8 + len(lines) * 12
    img = bytearray(w * h * 3)
    for row, text in enumerate(lines):
        x = 4
        for b in text.replace("\u2302", "\x7f").encode("cp437"):
            if b >= 32:
                first = (b - 32) * 9 + 1
                for r in range(12):
                    for k in range(9):
                        p = sheet[r * 2048 + first + k]
                        o = ((4 + row * 12 + r) * w + x + k) * 3
                        img[o:o + 3] = pal[p * 3:p * 3 + 3]
            x += advance
    if scale > 1:
        big = bytearray(w * scale * h * scale * 3)
        for y in range(h * scale):
            for x in range(w * scale):
                o = ((y // scale) * w + x // scale) * 3
                big[(y * w * scale + x) * 3:(y * w * scale + x) * 3 + 3] = img[o:o + 3]
        img, w, h = big, w * scale, h * scale
    with open(sys.argv[4], "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h))
        f.write(img)


if __name__ == "__main__":
    main()
