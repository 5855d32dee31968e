#!/usr/bin/env python3
"""Checks the committed logo images for what the intro's logo drawing relies on.

usage: check_logo.py ART_DIR
"""
import sys


def main():
    art = sys.argv[1]
    img = open(art + "/logo.img", "rb").read()
    pal = open(art + "/logo.pal", "rb").read()
    errors = []
    if len(img) != 800 * 130 or len(pal) != 768:
        errors.append("logo: image or palette has the wrong size")
    else:
        if list(pal[:12]) != [0, 0, 0, 252, 254, 252, 220, 86, 84, 172, 2, 4]:
            errors.append("logo: palette entries 0..3 differ")
        if set(img) - {0, 1, 2, 3}:
            errors.append("logo: index above 3")
        for first in (0, 65):
            if any(img[first * 800:(first + 1) * 800]):
                errors.append("logo: row %d is not empty" % first)
            rows = [img[(first + r) * 800:(first + r + 1) * 800] for r in range(65)]
            if any(row[:51] != bytes(51) or any(row[752:]) for row in rows):
                errors.append("logo %d: ink outside columns 51..751" % (first // 65 + 1))
            for colour in (1, 2, 3):
                if not any(colour in row for row in rows):
                    errors.append("logo %d: colour %d unused" % (first // 65 + 1, colour))
    for e in errors:
        print(e)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
