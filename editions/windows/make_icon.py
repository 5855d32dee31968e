#!/usr/bin/env python3
"""Wraps the magazine's PNG icon in a Windows .ico (a PNG entry, as Windows 10 and 11 read)."""
import struct
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_icon.py ICON.png OUT.ico")
    png = open(sys.argv[1], "rb").read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit("%s: not a PNG file" % sys.argv[1])
    width, height = struct.unpack(">II", png[16:24])
    if width > 256 or height > 256:
        sys.exit("%s: %dx%d is larger than an icon may be" % (sys.argv[1], width, height))
    # ICONDIR, then one ICONDIRENTRY (256 is written as 0), then the image.
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(sys.argv[2], "wb") as out:
        out.write(head + entry + png)


main()
