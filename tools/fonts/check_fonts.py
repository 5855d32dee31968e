#!/usr/bin/env python3
"""Checks the committed font sheets for what the drawing code relies on.

usage: check_fonts.py ART_DIR
"""
import sys


def text_font(art, errors):
    sheet = open(art + "/text-font.sheet", "rb").read()
    pal = open(art + "/text-font.pal", "rb").read()
    if len(sheet) != 2048 * 12 or len(pal) != 768:
        errors.append("text font: sheet or palette has the wrong size")
        return
    if max(sheet) > 7:
        errors.append("text font: index above 7")
    for r in range(12):
        row = sheet[r * 2048:(r + 1) * 2048]
        if row[0] or any(row[2017:]):
            errors.append("text font: ink in column 0 or after column 2016, row %d" % r)
    for code in (32, 255):
        first = (code - 32) * 9 + 1
        if any(sheet[r * 2048 + first + k] for r in range(12) for k in range(9)):
            errors.append("text font: code %d is not blank" % code)
    for code in range(33, 255):
        first = (code - 32) * 9 + 1
        if not any(sheet[r * 2048 + first + k] for r in range(12) for k in range(9)):
            errors.append("text font: code %d has no ink" % code)
    want = [0, 0, 0, 132, 130, 132, 84, 82, 84, 196, 194, 196, 28, 30, 28, 188, 190, 188, 100, 98, 68,
            252, 254, 252]
    if list(pal[:24]) != want:
        errors.append("text font: palette entries 0..7 differ")
    # Lines must run to the cell edges so that neighbours join: the horizontal line and the
    # cross reach columns 0 and 8, the vertical line rows 0 and 11.
    for code, what in ((196, "─"), (197, "┼"), (205, "═"), (206, "╬")):
        first = (code - 32) * 9 + 1
        rows = [r for r in range(12) if sheet[r * 2048 + first] == 7 and sheet[r * 2048 + first + 8] == 7]
        if not rows:
            errors.append("text font: %s does not reach both side edges" % what)
    for code, what in ((179, "│"), (197, "┼"), (186, "║"), (206, "╬")):
        first = (code - 32) * 9 + 1
        cols = [k for k in range(9) if sheet[first + k] == 7 and sheet[11 * 2048 + first + k] == 7]
        if not cols:
            errors.append("text font: %s does not reach top and bottom" % what)


def intro_font(art, errors):
    sheet = open(art + "/intro-font.sheet", "rb").read()
    pal = open(art + "/intro-font.pal", "rb").read()
    if len(sheet) != 1024 * 16 or len(pal) != 768:
        errors.append("intro font: sheet or palette has the wrong size")
        return
    if set(sheet) - {0, 1}:
        errors.append("intro font: index other than 0 and 1")
    if list(pal[:6]) != [0, 0, 0, 252, 254, 252]:
        errors.append("intro font: palette entries 0 and 1 differ")
    for code in range(32, 96):
        n = code - 32
        ink = any(sheet[r * 1024 + 16 * n + c] for r in range(16) for c in range(16))
        if ink != (code not in (32, 94, 95)):
            errors.append("intro font: code %d should %sbe blank" % (code, "" if code in (32, 94, 95) else "not "))


def main():
    errors = []
    text_font(sys.argv[1], errors)
    intro_font(sys.argv[1], errors)
    for e in errors:
        print(e)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
