#!/usr/bin/env python3
"""Listens to the intro's KSC tune by measuring renders of it.

usage: measure.py valid FILE.sid      header fields; every song sounds, and the songs differ
       measure.py intro FILE.sid      the intro song: sound throughout, vibrato and pulse
                                      sweeps on the lead
       measure.py length FILE.sid N   song N: how long it runs before it repeats or ends;
                                      songs 2 to 4 run two minutes and more, song 1 ends
       measure.py commands ACME       assembles the driver with its test songs (fixture.asm)
                                      and checks that each pattern command and table does
                                      what it says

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
FPS = 50.1245                  # PAL vertical blanks a second
FRAME = RATE / FPS             # samples per vertical blank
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
        x = render(sid, 3, 75, tmp)
        lead = render(sid, 3, 40, tmp, mute=(2, 3))

    # sound throughout the first 70 s
    win = [rms(x[i:i + 5 * RATE]) for i in range(0, 70 * RATE, 5 * RATE)]
    print("rms per 5 s:", " ".join("%.3f" % v for v in win))
    check(min(win) > 0.02, "a quiet gap in the first 70 s")
    check(max(abs(v) for v in x) < 0.99, "render clips")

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


# ---------------------------------------------------------------- length
def loop_length(x, start, window):
    """Seconds after which what plays from `start` frames on comes back whole, the
    mismatch there and the best mismatch at any shorter lag. Bars that merely resemble each other (a theme played again) match
    less well than the same bars with the same parts around them."""
    curve = match_curve(frame_features(x), start, window)
    best = min(d for d, _ in curve)
    lag = min(lag for d, lag in curve if d <= 1.3 * best)
    near = min(d for d, n in curve if n < lag - 3)
    return lag / FPS, best, near


def cmd_length(sid, song):
    with tempfile.TemporaryDirectory() as tmp:
        if song == 1:
            # a fanfare: sounds, then every voice has ended and the song is silent
            x = render(sid, 1, 40, tmp)
            env = [rms(x[i:i + RATE // 2]) for i in range(0, len(x) - RATE // 2 + 1, RATE // 2)]
            last = max(i for i, v in enumerate(env) if v > SILENT_RMS)
            print("song 1 ends after %.1f s" % ((last + 1) / 2))
            check(min(env[:6]) > SILENT_RMS, "song 1 does not sound from its start")
            check(last + 1 < 2 * 30, "song 1 still sounds after 30 s")
            return
        # a long song: the comparison starts 20 s in, past any introduction
        x = render(sid, song, 205, tmp)
    seconds, best, near = loop_length(x, 1000, 1500)
    print("song %d repeats after %.1f s (mismatch %.3f; best match at a shorter lag %.3f)" % (
        song, seconds, best, near))
    check(best < 0.2, "song %d: no repeat found within the render" % song)
    check(seconds >= 120.0, "song %d repeats after %.1f s" % (song, seconds))


# ---------------------------------------------------------------- commands
def pitch(cycles, t0, t1):
    """Median frequency in Hz of the cycles between t0 and t1 seconds."""
    hz = sorted(RATE / p for t, p, _ in cycles if t0 <= t < t1)
    check(hz, "no pitch between %.2f and %.2f s" % (t0, t1))
    return hz[len(hz) // 2]


def near(a, b, tol=0.03):
    return abs(a - b) <= tol * b


def level(x, t0, t1):
    return rms(x[int(t0 * RATE):int(t1 * RATE)])


def dip(x, t):
    """The quietest 10 ms within 60 ms of t, against the level around it."""
    around = level(x, t - 0.4, t - 0.1)
    lows = [level(x, t + k * 0.01, t + k * 0.01 + 0.01) for k in range(-6, 6)]
    return min(lows) / around


def brightness(x, t0, t1):
    """Mean squared slope over mean square: rises with the spectrum's centre."""
    seg = x[int(t0 * RATE):int(t1 * RATE)]
    return sum((b - a) ** 2 for a, b in zip(seg, seg[1:])) / max(1e-12, sum(v * v for v in seg))


def swing(cycles, t0, t1):
    ps = [p for t, p, _ in cycles if t0 <= t < t1]
    return (max(ps) - min(ps)) / (sum(ps) / len(ps))


A3, C4, E4, G4, A4 = 220.0, 261.63, 329.63, 392.0, 440.0
ROW = 6 / FPS                  # the test songs' row, in seconds


def fx_glide(x, c):
    lo, hi = pitch(c, 0.3, 1.8), pitch(c, 3.6, 3.8)
    steps = [pitch(c, 2.0 + 0.1 * k, 2.1 + 0.1 * k) for k in range(14)]
    print("glide: %.0f Hz, then %s, then %.0f Hz" % (lo, " ".join("%.0f" % v for v in steps), hi))
    check(near(lo, A3) and near(hi, A4), "glide does not start on a3 and end on a4")
    inside = [v for v in steps if 1.05 * A3 < v < 0.95 * A4]
    check(len(inside) >= 8, "the pitch jumps instead of gliding")
    check(all(b >= a * 0.99 for a, b in zip(steps, steps[1:])), "the glide does not rise steadily")
    check(dip(x, 16 * ROW) > 0.7, "the glide starts a new note")


def fx_slide(x, c):
    steps = [pitch(c, 0.1 + 0.2 * k, 0.3 + 0.2 * k) for k in range(8)]
    print("slide:", " ".join("%.0f" % v for v in steps))
    check(near(steps[0], A4) and near(steps[1], A4), "the slide does not wait its delay")
    check(steps[-1] < 0.85 * A4, "the pitch does not bend down")
    check(all(b < a for a, b in zip(steps[3:], steps[4:])), "the bend is not steady")


def fx_legato(x, c):
    hz = [pitch(c, (8 * k + 2) * ROW, (8 * k + 7) * ROW) for k in range(4)]
    dips = [dip(x, 8 * k * ROW) for k in (1, 2, 3)]
    print("legato: notes %s Hz; level at the joins %s" % (
        " ".join("%.0f" % v for v in hz), " ".join("%.2f" % v for v in dips)))
    check(all(near(v, w) for v, w in zip(hz, (A3, C4, E4, G4))), "legato notes on wrong pitches")
    check(dips[0] < 0.3, "a struck note does not restart its envelope")
    check(min(dips[1:]) > 0.7, "a legato note restarts the envelope")


def fx_vib(x, c):
    a, b = swing(c, 0.3, 1.8), swing(c, 2.2, 3.7)
    print("vibrato: swing %.4f shallow, %.4f deep" % (a, b))
    check(near(pitch(c, 0.3, 1.8), A4) and near(pitch(c, 2.2, 3.7), A4), "vibrato off its note")
    check(0.002 < a and b > 4 * a, "the vibrato depth does not follow VIB")


def fx_filter(x, c):
    low, swept, back = brightness(x, 0.5, 1.8), brightness(x, 3.2, 3.8), brightness(x, 4.2, 5.5)
    print("filter: brightness %.4f low, %.4f swept up, %.4f low again" % (low, swept, back))
    check(swept > 4 * low, "the sweep does not open the filter")
    check(back < 1.5 * low, "FCUT does not close the filter again")


def fx_chord(x, c):
    hz = [RATE / p for t, p, _ in c if 0.1 <= t < 1.8]
    shares = [sum(1 for v in hz if near(v, f)) / len(hz) for f in (A3, A3 * 2 ** (4 / 12), A3 * 2 ** (7 / 12))]
    plain = [RATE / p for t, p, _ in c if 2.1 <= t < 3.7]
    alone = sum(1 for v in plain if near(v, A3)) / len(plain)
    print("chord: shares of a3, c#4, e4 %s; after ARP 0 on a3 %.2f" % (
        " ".join("%.2f" % v for v in shares), alone))
    check(min(shares) > 0.15, "the chord does not cycle through its three notes")
    check(alone > 0.9, "ARP 0 does not end the chord")


def fx_accent(x, c):
    r = level(x, 2.3, 3.6) / level(x, 0.3, 1.6)
    print("accent: the ADSR note at %.2f of the instrument's level" % r)
    check(0.35 < r < 0.75, "ADSR does not set the note's sustain")


def fx_swing(x, c):
    # rows of 6, 4, 8, 4, 8 ... frames: the pitch changes at those times
    # a note counts from the first of two cycles in a row on its pitch, so that a
    # cycle torn across the change is not taken for a row of its own
    heard = [(t, A3 if near(RATE / p, A3, 0.06) else C4 if near(RATE / p, C4, 0.06) else None)
             for t, p, _ in c]
    changes, prev = [], None
    for (t, a), (_, b) in zip(heard, heard[1:]):
        if a and a == b and a != prev:
            changes.append(t)
            prev = a
    rows = [(b - a) * FPS for a, b in zip(changes, changes[1:])][1:9]
    print("swing: rows of", " ".join("%.1f" % v for v in rows), "frames")
    check(len(rows) == 8, "too few rows to judge")
    check(all(abs(r - (4 if i % 2 == 0 else 8)) < 1.2 for i, r in enumerate(rows)),
          "rows do not alternate 4 and 8 frames")


def fx_pulse(x, c):
    # the chip's output is inverted: the share of each cycle below zero is the pulse width
    def width(t0, t1):
        ds = sorted(1.0 - d for t, _, d in c if t0 <= t < t1)
        return ds[len(ds) // 2]
    steps = [width(0.02 + 0.2 * k, 0.12 + 0.2 * k) for k in range(5)]
    late = width(1.6, 3.6)
    print("pulse table: width %s, then %.2f" % (" ".join("%.2f" % v for v in steps), late))
    check(abs(steps[0] - 0x200 / 4096) < 0.05, "the table does not set the width first")
    check(all(b > a for a, b in zip(steps, steps[1:])), "the width does not widen step by step")
    check(abs(late - 0x9D0 / 4096) < 0.08, "the width does not stop where the table holds it")


def fx_ftable(x, c):
    note = 24 * ROW
    b = [brightness(x, t, t + 0.15) for t in (0.02, 1.5, note + 0.02, note + 1.5)]
    print("filter table: brightness %.4f opening, %.4f closed; the second note %.4f, %.4f" % tuple(b))
    check(b[0] > 4 * b[1], "the filter table does not open the note and close it again")
    check(b[2] > 4 * b[3], "the next struck note does not start the table again")


FIXTURES = [fx_glide, fx_slide, fx_legato, fx_vib, fx_filter, fx_chord, fx_accent, fx_swing,
            fx_pulse, fx_ftable]


def cmd_commands(acme):
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        sid = os.path.join(tmp, "fixture.sid")
        subprocess.run([acme, "-DFIXTURE=1", "-DSONGS=16", "-f", "plain", "-o", sid, "intro.asm"],
                       cwd=here, check=True)
        for song, fx in enumerate(FIXTURES, 1):
            x = render(sid, song, 6, tmp)
            fx(x, periods(x, RATE // 2100, RATE // 60))
    print("ok")


def main(argv):
    if not (len(argv) == 3 and argv[1] in ("valid", "intro", "commands")
            or len(argv) == 4 and argv[1] == "length" and argv[3] in "1234"):
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("sidplayfp", "sox"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return SKIP
    try:
        if argv[1] == "length":
            cmd_length(argv[2], int(argv[3]))
        else:
            {"valid": cmd_valid, "intro": cmd_intro, "commands": cmd_commands}[argv[1]](argv[2])
    except Failure as e:
        print("FAIL: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
