"""Writes an Extended Module (version 0x0104) from patterns and synthesised instruments.

Field values that both common players rely on: tracker name "FastTracker v2.00   ", a
space-padded song name, header size 276, instrument header size 263, sample sizes in bytes and
16-bit sample data stored as deltas.
"""
import struct

NOTE_OFF = 97


class Cell:
    __slots__ = ("note", "inst", "vol", "eff", "param")

    def __init__(self, note=0, inst=0, vol=0, eff=0, param=0):
        self.note, self.inst, self.vol, self.eff, self.param = note, inst, vol, eff, param

    def empty(self):
        return not (self.note or self.inst or self.vol or self.eff or self.param)


def text_field(text, size, pad=b" "):
    raw = text.encode("ascii")[:size]
    return raw + pad * (size - len(raw))


def pack_pattern(rows):
    out = bytearray()
    for row in rows:
        for c in row:
            fields = [(1, c.note), (2, c.inst), (4, c.vol), (8, c.eff), (16, c.param)]
            mask = 0
            for bit, v in fields:
                if v:
                    mask |= bit
            if mask == 31:
                out += bytes([c.note, c.inst, c.vol, c.eff, c.param])
                continue
            out.append(0x80 | mask)
            for bit, v in fields:
                if mask & bit:
                    out.append(v)
    return bytes(out)


def sample_bytes(data):
    """Floats -1..1 to 16-bit little-endian deltas."""
    out = bytearray()
    prev = 0
    for v in data:
        s = max(-32767, min(32767, round(v * 32767.0)))
        d = (s - prev) & 0xFFFF
        prev = s
        out += struct.pack("<H", d)
    return bytes(out)


def instrument_bytes(inst):
    head = bytearray()
    head += struct.pack("<I", 263)
    head += text_field(inst.name, 22, b"\0")
    head += bytes([0])
    head += struct.pack("<H", 1)
    head += struct.pack("<I", 40)
    head += bytes(96)  # every note plays sample 0
    env = list(inst.envelope)[:12]
    pts = bytearray()
    for x, y in env:
        pts += struct.pack("<HH", x, y)
    pts += bytes(48 - len(pts))
    head += pts
    head += bytes(48)  # no panning envelope
    head += bytes([len(env), 0])
    sustain = max(0, inst.env_sustain)
    head += bytes([sustain, 0, 0, 0, 0, 0])
    vol_type = 0
    if env:
        vol_type = 1 | (2 if inst.env_sustain >= 0 else 0)
    head += bytes([vol_type, 0])
    vt, vs, vd, vr = inst.vibrato
    head += bytes([vt, vs, vd, vr])
    head += struct.pack("<H", inst.fadeout)
    head += bytes(22)
    assert len(head) == 263

    frames = len(inst.data)
    loop_type = 1 if inst.loop_len else 0
    samp = bytearray()
    samp += struct.pack("<III", frames * 2, inst.loop_start * 2, inst.loop_len * 2)
    samp += bytes([inst.volume, 0, loop_type | 0x10, inst.pan, inst.relative & 0xFF, 0])
    samp += text_field(inst.name, 22, b"\0")
    assert len(samp) == 40
    return bytes(head) + bytes(samp) + sample_bytes(inst.data)


def write_xm(path, title, channels, linear, speed, tempo, orders, restart, patterns, instruments):
    """patterns: list of row lists (each row a list of Cell, one per channel)."""
    out = bytearray()
    out += b"Extended Module: "
    out += text_field(title, 20)
    out += b"\x1a"
    out += text_field("FastTracker v2.00", 20)
    out += struct.pack("<H", 0x0104)
    out += struct.pack("<I", 276)
    out += struct.pack("<HHHHHHHH", len(orders), restart, channels, len(patterns),
                       len(instruments), 1 if linear else 0, speed, tempo)
    out += bytes(orders) + bytes(256 - len(orders))
    for rows in patterns:
        data = pack_pattern(rows)
        out += struct.pack("<IBHH", 9, 0, len(rows), len(data))
        out += data
    for inst in instruments:
        out += instrument_bytes(inst)
    with open(path, "wb") as f:
        f.write(out)
    return len(out)
