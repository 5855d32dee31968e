#!/usr/bin/env python3
"""Paints the 64x64 desktop icon: a striped "V" plate in the logo's white and reds.

usage: make_icon.py OUT.png
"""
import sys

from PIL import Image

SIZE = 64
WHITE, LIGHT, DARK = (252, 254, 252), (220, 86, 84), (172, 2, 4)


def inside_v(x, y):
    # Two slanted strokes meeting at the bottom centre.
    top, bottom = 10, 54
    if not top <= y <= bottom:
        return False
    t = (y - top) / (bottom - top)
    half = 22 * (1 - t) + 3
    centre = SIZE / 2 - 0.5
    left_edge = centre - half
    right_edge = centre + half
    stroke = 9 - 3 * t
    return left_edge <= x <= left_edge + stroke or right_edge - stroke <= x <= right_edge


def stripe(y):
    # White bands on top shading through light red into dark red, one black gap every 4 rows.
    if y % 4 == 3:
        return None
    if y < 26:
        return WHITE
    if y < 40:
        return LIGHT
    return DARK


def pixel(x, y):
    # A dark bevelled plate, lit from the top left.
    edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
    if edge == 0:
        return (10, 12, 20, 255)
    if edge <= 2:
        light = x < SIZE - 1 - edge and y < SIZE - 1 - edge and (x == edge or y == edge)
        return (120, 124, 140, 255) if light else (30, 32, 44, 255)
    if inside_v(x, y):
        colour = stripe(y) or (40, 0, 0)
        return colour + (255,)
    if inside_v(x - 1, y) or inside_v(x, y - 1):
        return (20, 0, 0, 255)
    shade = 34 + (SIZE - y) // 4
    return (shade // 2, shade // 2, shade, 255)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    icon = Image.new("RGBA", (SIZE, SIZE))
    icon.putdata([pixel(x, y) for y in range(SIZE) for x in range(SIZE)])
    icon.save(argv[1], format="PNG", optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
