"""Reading the texts in content/ as editors' tools save them.

Texts are UTF-8 without a byte order mark, with Unix line ends. A decomposed accent is the same
letter as the composed one, so each line is normalised to NFC before it becomes code page 437.
Every problem is reported at its own line with what to do about it.
"""
import os
import unicodedata

import report

SAVE_UTF8 = "save the file as UTF-8 without BOM"

# Characters that editors' tools put in on their own, with what to type instead.
LOOKALIKES = {
    "\u2018": "'", "\u2019": "'", "\u201a": "'", "\u201b": "'", "\u2032": "'",
    "\u201c": '"', "\u201d": '"', "\u201e": '"', "\u2033": '"',
    "\u2013": "-", "\u2014": "-", "\u2212": "-", "\u2010": "-", "\u2011": "-",
    "\u2026": "...",
}
INVISIBLE = {"\u200b": "zero-width space", "\u200c": "zero-width non-joiner",
             "\u200d": "zero-width joiner", "\u2060": "word joiner", "\ufeff": "byte order mark",
             "\u00ad": "soft hyphen", "\u2028": "line separator", "\u2029": "paragraph separator"}


def is_emoji(ch):
    cp = ord(ch)
    return (cp >= 0x1F000 or 0x2600 <= cp <= 0x27BF or 0x2B00 <= cp <= 0x2BFF
            or cp in (0xFE0F, 0xFE0E, 0x20E3) or 0x1F1E6 <= cp <= 0x1F1FF)


def _utf16(raw):
    if raw[:2] in (b"\xff\xfe", b"\xfe\xff"):
        return True
    # UTF-16 text without a mark: every other byte of ASCII text is zero.
    sample = raw[:400]
    return len(sample) >= 4 and sample.count(b"\0") * 3 >= len(sample)


def _decode_line(path, n, data):
    """One line's bytes as text, or None after reporting where it is not UTF-8."""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as e:
        byte = data[e.start]
        try:
            latin = data.decode("cp1252")
            hint = " (the file looks saved as Latin-1 or Windows-1252: there it is %r)" % latin[e.start]
        except UnicodeDecodeError:
            hint = ""
        report.error(path, n, "byte 0x%02X is not UTF-8%s: %s" % (byte, hint, SAVE_UTF8),
                     len(data[:e.start].decode("utf-8", "replace")) + 1)
        return None


def _check_char(path, n, col, ch, charset):
    """Reports a character the file may not hold; True when it is fine."""
    if ch == "\t":
        report.error(path, n, "tab character: replace the tab with spaces", col)
    elif ch in LOOKALIKES:
        report.error(path, n, "%s %r (U+%04X): type %s instead (the fonts have no such mark)"
                     % ("curly quote" if ch in "\u2018\u2019\u201a\u201b\u201c\u201d\u201e" else "typographic mark",
                        ch, ord(ch), LOOKALIKES[ch]), col)
    elif ch in INVISIBLE:
        report.error(path, n, "invisible %s (U+%04X): delete it" % (INVISIBLE[ch], ord(ch)), col)
    elif is_emoji(ch):
        report.error(path, n, "emoji or pictograph U+%04X: the fonts cannot draw it, remove it"
                     % ord(ch), col)
    elif ord(ch) < 32 or ord(ch) == 127:
        report.error(path, n, "control character U+%04X: delete it" % ord(ch), col)
    elif charset == "cp437":
        try:
            ch.encode("cp437")
        except UnicodeEncodeError:
            report.error(path, n, "character %r (U+%04X) is not in code page 437, which the text "
                         "font draws: use another letter or spell it out" % (ch, ord(ch)), col)
            return False
        return True
    else:
        return True
    return False


def read_text(path, charset="cp437"):
    """The file's lines: cp437 bytes (charset "cp437") or NFC text ("utf-8").

    A line with a problem is reported and kept, its bad characters dropped, so that the checks
    after this still count lines right. The data files ("utf-8") are only checked for their
    encoding: what they print is checked where it is printed. None when the file is missing or
    not UTF-8 text at all.
    """
    if not os.path.isfile(path):
        report.error(path, 0, "file is missing")
        return None
    with open(path, "rb") as f:
        raw = f.read()
    if _utf16(raw):
        report.error(path, 1, "saved as UTF-16: %s" % SAVE_UTF8)
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(path, 1, "starts with a byte order mark (BOM): %s" % SAVE_UTF8)
        raw = raw[3:]
    rows = raw.split(b"\n")
    if rows and rows[-1] == b"":
        rows.pop()
    crlf = [n for n, r in enumerate(rows, 1) if r.endswith(b"\r")]
    if crlf:
        report.error(path, crlf[0], "Windows line ends (CR LF) on %d line%s: save the file with "
                     "Unix (LF) line ends" % (len(crlf), "" if len(crlf) == 1 else "s"))
    out = []
    for n, data in enumerate(rows, 1):
        if data.endswith(b"\r"):
            data = data[:-1]
        text = _decode_line(path, n, data)
        if text is None:
            text = data.decode("utf-8", "replace").replace("\ufffd", "")
        text = unicodedata.normalize("NFC", text)
        if charset != "cp437":
            out.append(text)
            continue
        kept = "".join(ch for col, ch in enumerate(text, 1) if _check_char(path, n, col, ch, charset))
        out.append(kept.encode("cp437"))
    return out
