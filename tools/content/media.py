"""The pictures' and the music's headers, read field by field.

The program decodes the background without reading its header and hands the music to the
players as it is, so a wrong field would show or play wrongly without notice: here each field is
checked against the shape the program relies on, and each wrong one is named.
The players themselves load the music in the native checker (check_media.cpp).
"""
import struct

import report
from issue import PICTURE_H, PICTURE_W

BMP_WIDTH, BMP_HEIGHT = PICTURE_W, PICTURE_H
PSID_HEADER = 0x7C


def check_bmp(path, data):
    if len(data) < 54:
        report.error(path, 0, "%d bytes is too short for a BMP header (54 bytes)" % len(data))
        return
    (magic, file_size, res1, res2, offset, info_size, width, height, planes, bpp, compression,
     image_size, _, _, colours, important) = struct.unpack("<2sIHHIIiiHHIIiiII", data[:54])
    pixels = BMP_WIDTH * BMP_HEIGHT * 3
    checks = [
        (magic == b"BM", "signature is %r, a BMP file starts with 'BM'" % magic),
        (file_size == len(data), "file size field says %d, the file has %d bytes" % (file_size, len(data))),
        (res1 == 0 and res2 == 0, "reserved fields are %d and %d, must be 0" % (res1, res2)),
        (info_size == 40, "information header is %d bytes, the picture needs the 40-byte one "
         "(save without colour space information)" % info_size),
        (offset == 54, "pixel data offset is %d, must be 54 (no palette, no extra header)" % offset),
        ((width, abs(height)) != (BMP_HEIGHT, BMP_WIDTH), "width and height are swapped: %d x %d, "
         "the picture is %d x %d" % (width, height, BMP_WIDTH, BMP_HEIGHT)),
        (width == BMP_WIDTH or (width, abs(height)) == (BMP_HEIGHT, BMP_WIDTH),
         "width is %d, must be %d" % (width, BMP_WIDTH)),
        (height >= 0, "height is %d: the rows are stored top-down, the picture must be stored "
         "bottom-up (positive height)" % height),
        (abs(height) == BMP_HEIGHT or (width, abs(height)) == (BMP_HEIGHT, BMP_WIDTH),
         "height is %d, must be %d" % (height, BMP_HEIGHT)),
        (planes == 1, "planes field is %d, must be 1" % planes),
        (bpp == 24, "%d bits per pixel, the picture needs 24" % bpp),
        (compression == 0, "compression is %d, the pixels must be stored uncompressed (0)" % compression),
        (image_size in (0, pixels, pixels + 2), "image size field is %d, must be %d" % (image_size, pixels + 2)),
        (colours == 0 and important == 0, "palette colours %d and important colours %d, a 24-bit "
         "picture has none (0)" % (colours, important)),
        (len(data) < offset + pixels + 2 or data[offset + pixels:offset + pixels + 2] == b"\0\0",
         "the two bytes after the pixels must be zero"),
    ]
    for ok, reason in checks:
        if not ok:
            report.error(path, 0, reason)


def check_psid(path, data, songs_at_least, start_song):
    """The PSID header and where its code lands; returns False when the file is unusable."""
    if len(data) < PSID_HEADER + 2:
        report.error(path, 0, "%d bytes is too short for a PSID version 2 header and its data "
                     "(at least %d)" % (len(data), PSID_HEADER + 2))
        return False
    be = lambda o: data[o] << 8 | data[o + 1]
    ok = True

    def bad(reason):
        nonlocal ok
        ok = False
        report.error(path, 0, reason)

    if data[:4] != b"PSID":
        bad("signature is %r, must be 'PSID'" % data[:4])
    if be(4) != 2:
        bad("version field is %d, must be 2" % be(4))
    if be(6) != PSID_HEADER:
        bad("data offset field is 0x%X, must be 0x7C" % be(6))
    if be(8) != 0:
        bad("load address field is 0x%04X, must be 0 (the address leads the data)" % be(8))
    songs, start = be(14), be(16)
    if not songs_at_least <= songs <= 256:
        bad("%d songs, the intro plays song %d: needs %d to 256" % (songs, start_song, songs_at_least))
    if start != start_song:
        bad("start song is %d, must be %d" % (start, start_song))
    if data[0x12:0x16] != b"\0\0\0\0":
        bad("speed field is 0x%s, must be 0 (every song on the 50 Hz vertical blank)" % data[0x12:0x16].hex())
    if be(0x76) != 0:
        bad("flags field is 0x%04X, must be 0" % be(0x76))
    load = data[PSID_HEADER] | data[PSID_HEADER + 1] << 8
    end = load + len(data) - PSID_HEADER - 2
    init, play = be(10) or load, be(12)
    if load < 0x07E8:
        bad("load address 0x%04X is below 0x07E8, where the player's memory ends" % load)
    if end > 0x10000:
        bad("data runs from 0x%04X to 0x%X, past the end of memory" % (load, end))
    if not load <= init < end:
        bad("init address 0x%04X is outside the loaded data (0x%04X to 0x%04X)" % (init, load, end - 1))
    if play and not load <= play < end:
        bad("play address 0x%04X is outside the loaded data (0x%04X to 0x%04X)" % (play, load, end - 1))
    return ok


def _xm_pattern(data, at, index, channels):
    """One pattern's header and packed notes; the offset after it, or an error text."""
    if at + 9 > len(data):
        return None, "pattern %d: the file ends inside its header (byte %d)" % (index, len(data))
    head, packing, rows, size = struct.unpack("<IBHH", data[at:at + 9])
    if head < 9 or packing != 0 or not 1 <= rows <= 256:
        return None, ("pattern %d: header size %d, packing %d, %d rows: not a pattern header "
                      "(the header size or pattern count is wrong)" % (index, head, packing, rows))
    body = at + head
    if body + size > len(data):
        return None, "pattern %d: the file ends inside its notes (byte %d of %d)" % (index, len(data), body + size)
    if size:
        notes, k = 0, body
        while k < body + size:
            b = data[k]
            k += 1 + (bin(b & 0x1F).count("1") if b & 0x80 else 4)
            notes += 1
        if notes != rows * channels or k != body + size:
            return None, ("pattern %d: holds %d notes, %d rows x %d channels need %d "
                          "(the channel count does not match the patterns)"
                          % (index, notes, rows, channels, rows * channels))
    return body + size, None


def _xm_instrument(data, at, index):
    if at + 29 > len(data):
        return None, "instrument %d: the file ends inside its header (byte %d)" % (index, len(data))
    size, = struct.unpack("<I", data[at:at + 4])
    samples, = struct.unpack("<H", data[at + 27:at + 29])
    if size < 29 or samples > 16 or (samples and size < 33):
        return None, "instrument %d: header size %d, %d samples: not an instrument header" % (index, size, samples)
    if not samples:
        return at + size, None
    sample_head, = struct.unpack("<I", data[at + 29:at + 33])
    k = at + size
    lengths = []
    for s in range(samples):
        if k + sample_head > len(data) or sample_head < 18:
            return None, "instrument %d sample %d: the file ends inside its header (byte %d)" % (index, s + 1, len(data))
        lengths.append(struct.unpack("<I", data[k:k + 4])[0])
        k += sample_head
    k += sum(lengths)
    if k > len(data):
        return None, "instrument %d: the file ends inside its sample data (byte %d of %d)" % (index, len(data), k)
    return k, None


def check_xm(path, data, channels, linear):
    """Header fields against the tune table's shape, then every pattern and instrument walked."""
    if len(data) < 80 or data[:17] != b"Extended Module: ":
        report.error(path, 0, "not an Extended Module (the file must start with 'Extended Module: ')")
        return
    version, head, length, restart, chn, patterns, instruments, flags = struct.unpack("<HIHHHHHH", data[58:76])
    problems = []
    if version != 0x0104:
        problems.append("version 0x%04X, must be 0x0104" % version)
    if head < 20 or 60 + head > len(data):
        problems.append("header size field %d does not fit the file" % head)
    if chn != channels:
        problems.append("%d channels, the tune table needs %d" % (chn, channels))
    if bool(flags & 1) != linear:
        problems.append("%s frequency table, the tune table needs the %s one"
                        % ("linear" if flags & 1 else "Amiga", "linear" if linear else "Amiga"))
    if not 1 <= length <= 256:
        problems.append("song length %d, must be 1 to 256" % length)
    if patterns > 256 or instruments > 128:
        problems.append("%d patterns and %d instruments, at most 256 and 128" % (patterns, instruments))
    if not problems and restart >= length:
        problems.append("restart position %d is past the song length %d" % (restart, length))
    if not problems:
        orders = data[80:80 + length]
        wrong = [k for k, p in enumerate(orders) if p >= patterns]
        if wrong:
            problems.append("order %d plays pattern %d, the module has %d" % (wrong[0], orders[wrong[0]], patterns))
    for reason in problems:
        report.error(path, 0, reason)
    if problems:
        return
    at = 60 + head
    for p in range(patterns):
        at, why = _xm_pattern(data, at, p, chn)
        if why:
            report.error(path, 0, why)
            return
    for i in range(instruments):
        at, why = _xm_instrument(data, at, i + 1)
        if why:
            report.error(path, 0, why)
            return
    if at != len(data):
        report.error(path, 0, "%d bytes after the last instrument: the file is not one module "
                     "(header size, pattern or instrument count wrong?)" % (len(data) - at))


def xm_title(data):
    return data[17:37].rstrip(b" \0").decode("cp437", "replace") if len(data) >= 37 else ""
