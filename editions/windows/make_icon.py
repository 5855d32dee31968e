#!/usr/bin/env python3
"""Wraps the magazine's PNG icon in a Windows .ico (a PNG entry, as Windows 10 and 11 read)."""
import sys

from PIL import Image

LARGEST = 256


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_icon.py ICON.png OUT.ico")
    try:
        icon = Image.open(sys.argv[1])
        icon.load()
    except OSError as error:
        sys.exit("%s: not a picture: %s" % (sys.argv[1], error))
    if icon.format != "PNG":
        sys.exit("%s: not a PNG file" % sys.argv[1])
    if icon.width > LARGEST or icon.height > LARGEST:
        sys.exit("%s: %dx%d is larger than an icon may be" % (sys.argv[1], icon.width, icon.height))
    icon.convert("RGBA").save(sys.argv[2], format="ICO", sizes=[icon.size])


main()
