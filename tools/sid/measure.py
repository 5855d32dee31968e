#!/usr/bin/env python3
"""Listens to the intro's KSC tune by measuring renders of it.

usage: measure.py valid FILE.sid   header fields; every song sounds, and the songs differ
       measure.py intro FILE.sid   the intro song: sound throughout, a loop of a minute or
                                   more, vibrato and pulse sweeps on the lead

Needs sidplayfp and sox; exits 77 (skipped) when either is missing.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SKIP = 77
RATE = 44100
FRAME = RATE / 50.1245         # samples per PAL vertical blank
SILENT_RMS = 0.005             # after the high-pass; a set volume register alone gives 0


class Failure(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Failure(what)


# ---------------------------------------------------------------- header
def check_header(data):
    be = lambda o: data[o] << 8 | data[o + 1]
    check(data[:4] == b"PSID", "magic is not PSID")
    check(be(4) == 2, "version is not 2")
    check(be(6) == 0x7C, "data offset is not 0x7C")
    check(be(8) == 0, "load address field is not 0")
    load = data[0x7C] | data[0x7D] << 8
    end = load + len(data) - 0x7E
    init, play = be(0x0A), be(0x0C)
    check(load >= 0x0800 and end <= 0xD000, "image $%04x-$%04x overlaps BASIC or I/O" % (load, end))
    check(load <= init < end and load <= play < end, "init or play outside the image")
    check(be(0x0E) == 4 and be(0x10) == 3, "need 4 songs with start song 3")
    check(data[0x12:0x16] == b"\0\0\0\0", "speed field is not 0 (vertical blank)")
    check(be(0x76) == 0 and data[0x78:0x7C] == b"\0\0\0\0", "flags or page/extra SID fields not 0")
    for name, off in (("name", 0x16), ("author", 0x36), ("released", 0x56)):
        field = data[off:off + 32]
        text = field.split(b"\0")[0]
        check(text and all(32 <= c < 127 for c in text), "%s field is empty or not ASCII" % name)
        check(field[len(text):] == b"\0" * (32 - len(text)), "%s field not padded with zeros" % name)


# ---------------------------------------------------------------- rendering
def render(sid, song, seconds, tmp, mute=()):
    """Song counts from 1 here, as the player's -o does; init receives song - 1."""
    raw = os.path.join(tmp, "raw%d.wav" % song)
    out = os.path.join(tmp, "song%d.wav" % song)
    cmd = ["sidplayfp", "-q", "-o%d" % song, "-t%d" % seconds, "-w" + raw]
    cmd += ["-u%d" % v for v in mute] + [sid]
    # a bad header can leave the player running for ever
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=seconds * 4 + 60, check=True)
    subprocess.run(["sox", raw, "-c", "1", out, "highpass", "30"], check=True)
    with wave.open(out, "rb") as w:
        check(w.getsampwidth() == 2 and w.getframerate() == RATE, "unexpected render format")
        n = w.getnframes()
        samples = struct.unpack("<%dh" % n, w.readframes(n))
    return [s / 32768.0 for s in samples]


def rms(x):
    return math.sqrt(sum(v * v for v in x) / max(1, len(x)))


def zero_rate(x):
    """Upward zero crossings per second: a rough pitch and brightness figure."""
    ups = sum(1 for a, b in zip(x, x[1:]) if a < 0 <= b)
    return ups * RATE / max(1, len(x))


def frame_features(x):
    """Low (under 400 Hz) and high band level over one row (6 frames), hopping a frame.

    A row's worth of samples evens out the noise drums, whose detail never repeats."""
    a = math.exp(-2.0 * math.pi * 400.0 / RATE)
    n = int(len(x) / FRAME)
    lo, hi, y = [0.0] * n, [0.0] * n, 0.0
    for i in range(n):
        s0 = s1 = 0.0
        for v in x[int(i * FRAME):int((i + 1) * FRAME)]:
            y = a * y + (1.0 - a) * v
            s0 += y * y
            s1 += (v - y) * (v - y)
        lo[i], hi[i] = s0, s1
    return [(math.sqrt(sum(lo[i:i + 6])), math.sqrt(sum(hi[i:i + 6]))) for i in range(n - 6)]


# ---------------------------------------------------------------- valid
def cmd_valid(sid):
    with open(sid, "rb") as f:
        check_header(f.read())
    with tempfile.TemporaryDirectory() as tmp:
        stats = []
        for song in range(1, 5):
            x = render(sid, song, 10, tmp)
            a, z = rms(x), zero_rate(x)
            env = [rms(x[i:i + RATE]) for i in range(0, len(x) - RATE + 1, RATE)]
            print("song %d: rms %.4f, zero crossings %.0f/s, quietest second %.4f" % (song, a, z, min(env)))
            check(a > SILENT_RMS, "song %d is silent" % song)
            stats.append((song, a, z, env))
    for i, (s1, a1, z1, e1) in enumerate(stats):
        for s2, a2, z2, e2 in stats[i + 1:]:
            # two songs that render alike in level, brightness and shape over time are one song
            d_level = abs(a1 - a2) / max(a1, a2)
            d_bright = abs(z1 - z2) / max(z1, z2)
            d_shape = sum(abs(u - v) for u, v in zip(e1, e2)) / sum(max(u, v) for u, v in zip(e1, e2))
            check(max(d_level, d_bright, d_shape) > 0.1, "songs %d and %d sound the same" % (s1, s2))
    print("ok")


# ---------------------------------------------------------------- intro
def match_curve(feats, start, window):
    """(mismatch, lag) for every lag: how far the features from `start` on differ
    from those `lag` frames later, over `window` frames."""
    a = feats[start:start + window]
    s0 = sum(p for p, _ in a) / window
    s1 = sum(q for _, q in a) / window
    curve = []
    for lag in range(100, len(feats) - start - window):
        b = feats[start + lag:start + lag + window]
        d = sum(abs(p1 - p2) / s0 + abs(q1 - q2) / s1 for (p1, q1), (p2, q2) in zip(a, b))
        curve.append((d / window, lag))
    return curve


def periods(x, lo, hi):
    """(time, period in samples, duty) for every cycle between upward zero crossings."""
    ups = [i for i in range(1, len(x)) if x[i - 1] < 0 <= x[i]]
    # crossing times between samples, so that a period is not rounded to whole samples
    at = [i - 1 + x[i - 1] / (x[i - 1] - x[i]) for i in ups]
    out = []
    for i0, i1, t0, t1 in zip(ups, ups[1:], at, at[1:]):
        p = t1 - t0
        if lo <= p <= hi:
            high = sum(1 for v in x[i0:i1] if v > 0)
            out.append((t0 / RATE, p, high / (i1 - i0)))
    return out


def notes(cycles):
    """Runs of cycles on one pitch (within 4 %) that last at least 0.4 s."""
    runs, cur = [], []
    for c in cycles:
        if cur and (abs(c[1] - cur[-1][1]) > 0.04 * cur[-1][1] or c[0] - cur[-1][0] > 0.02):
            runs.append(cur)
            cur = []
        cur.append(c)
    runs.append(cur)
    return [r for r in runs if r and r[-1][0] - r[0][0] >= 0.4]


def cmd_intro(sid):
    with tempfile.TemporaryDirectory() as tmp:
        x = render(sid, 3, 150, tmp)
        lead = render(sid, 3, 40, tmp, mute=(2, 3))

    # sound throughout the first 70 s
    win = [rms(x[i:i + 5 * RATE]) for i in range(0, 70 * RATE, 5 * RATE)]
    print("rms per 5 s:", " ".join("%.3f" % v for v in win))
    check(min(win) > 0.02, "a quiet gap in the first 70 s")
    check(max(abs(v) for v in x) < 0.99, "render clips")

    # the loop: what plays 10 s in comes back whole only after the full song; bars
    # that merely resemble each other (a theme played again) match less well
    curve = match_curve(frame_features(x), 500, 1500)
    best = min(d for d, _ in curve)
    loop = min(lag for d, lag in curve if d <= 1.3 * best)
    near = min(d for d, lag in curve if lag < loop - 3)
    print("loop: %.1f s (mismatch %.3f); best match at a shorter lag %.3f" % (
        loop / 50.1245, best, near))
    check(loop / 50.1245 >= 60.0, "the tune repeats after %.1f s" % (loop / 50.1245))

    # the lead: vibrato on held notes and a sweeping pulse width
    held = notes(periods(lead, RATE // 2100, RATE // 150))
    check(len(held) >= 5, "too few held lead notes to judge (%d)" % len(held))
    swings, duties = [], []
    for run in held:
        body = run[len(run) // 3:]              # past the vibrato delay
        ps = [p for _, p, _ in body]
        mean = sum(ps) / len(ps)
        swings.append((max(ps) - min(ps)) / mean)
        ds = [d for _, _, d in run]
        duties.append(max(ds) - min(ds))
    swings.sort()
    duties.sort()
    print("held lead notes %d; pitch swing median %.3f; duty swing median %.3f" % (
        len(held), swings[len(swings) // 2], duties[len(duties) // 2]))
    check(swings[len(swings) // 2] > 0.02, "no vibrato on the lead")
    check(duties[len(duties) // 2] > 0.05, "no pulse-width sweep on the lead")
    print("ok")


def main(argv):
    if len(argv) != 3 or argv[1] not in ("valid", "intro"):
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("sidplayfp", "sox"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return SKIP
    try:
        (cmd_valid if argv[1] == "valid" else cmd_intro)(argv[2])
    except Failure as e:
        print("FAIL: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
