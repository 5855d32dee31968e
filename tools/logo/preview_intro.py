#!/usr/bin/env python3
"""Paints a still of the intro screen with the logo and the intro font, to look at the art.

usage: preview_intro.py ART_DIR OUT.ppm [alternative 0|1] [bar top row, or -1 for none]
"""
import sys

W, H = 800, 600


def main():
    art = sys.argv[1]
    alt = len(sys.argv) > 3 and sys.argv[3] == "1"
    bar_top = int(sys.argv[4]) if len(sys.argv) > 4 else -1
    logo = open(art + "/logo.img", "rb").read()
    lpal = open(art + "/logo.pal", "rb").read()
    font = open(art + "/intro-font.sheet", "rb").read()
    img = [0] * (W * H)

    def fill_row(y, colour):
        for x in range(50, 750):
            img[y * W + x] = colour

    def draw_logo():
        b = 65 if alt else 0
        for r in range(65):
            for c in range(50, 751):
                p = logo[(b + r) * 800 + c]
                rgb = (lpal[3 * p] << 16) | (lpal[3 * p + 1] << 8) | lpal[3 * p + 2]
                if rgb:
                    img[(105 + r) * W + 49 + c - 50] = rgb

    def draw_line(text, y, colour, x=None):
        if x is None:
            x = 400 - 8 * len(text)
        for ch in text:
            g = ord(ch) - 32
            for r in range(16):
                for c in range(16):
                    if font[r * 1024 + g * 16 + c] and (y != 482 or 50 < x + c < 750):
                        img[(y + r) * W + x + c] = colour
            x += 16

    bars = [(3, 0x00AA00), (3, 0x55DD55), (3, 0x00AA00), (6, 0x55DD55), (3, 0xFFFFFF), (3, 0x55DD55),
            (7, 0xFFFFFF), (3, 0x55DD55), (3, 0xFFFFFF), (6, 0x55DD55), (3, 0x00AA00), (3, 0x55DD55),
            (3, 0x00AA00)]
    if bar_top >= 0:
        y = bar_top
        for n, colour in bars:
            for _ in range(n):
                fill_row(y, colour)
                y += 1
    draw_logo()
    for top, cols in ((390, (0xAA0000, 0xDD5555)), (430, (0x0000AA, 0x5555DD))):
        for k in range(21):
            colour = cols[0] if k < 3 or k > 17 else cols[1] if k < 7 or k > 13 else 0xFFFFFF
            fill_row(top + k, colour)
    if alt:
        lines = ["TRIKORA PRESENTS", "A FRESH RELEASE", "CRACKED AND TRAINED", "BY THE NIGHT SHIFT",
                 "CALL OUR BOARDS!"]
    else:
        lines = ["ISSUE 23 - DECEMBER 2026", "THE MONTHLY CHART", "VOTES, NEWS AND GOSSIP",
                 "0123456789 !?:;.,-+*/()", "PRESS ESC OR FIRE TO READ"]
    draw_line(lines[0], 185, 0xFFFFFF)
    draw_line(lines[1], 370, 0xFFFFFF)
    draw_line(lines[2], 394, 0x000000)
    draw_line(lines[3], 434, 0x000000)
    draw_line("HELLO TO ALL OUR READERS... \"QUOTES\" #1 & 50% @ [ABC] <XYZ>", 482, 0xB0B0B0, 56)
    draw_line(lines[4], 524, 0xFFFFFF)
    with open(sys.argv[2], "wb") as f:
        f.write(b"P6 %d %d 255\n" % (W, H))
        f.write(bytes(v for p in img for v in ((p >> 16) & 255, (p >> 8) & 255, p & 255)))


if __name__ == "__main__":
    main()
