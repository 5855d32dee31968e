#!/usr/bin/env python3
"""Checks that xm_measure tells a drawn sample from a recorded-sounding one.

usage: check_sample_measures.py XM_MEASURE TOOLS_MUSIC_DIR

Writes a two-instrument module: a single-cycle sine loop, as trackers draw them, and a long loop
of detuned saws after a noisy attack, as our instruments are sampled, and one saw voice without
and with a slow tremolo. The first must measure one partial, no attack noise, no movement in its
64-frame loop; the second many partials, noise in its attack and a colour that moves inside its
loop; the single voice a steady level, and with the tremolo a level that swells.
"""
import math
import os
import subprocess
import sys
import tempfile


def drawn(synth):
    cycle = [math.sin(2.0 * math.pi * i / 64) * 0.9 for i in range(64)]
    return synth.Instrument("drawn", cycle * 4, 12, 192, 64)


def recorded(synth):
    p = {"atk": 12, "breath": 0.6, "breath_hz": 2500, "morph": 2, "sweep": 2.0, "loop": 128, "cutoff": 14}
    return synth.make("sawlead", p)


def one_voice(synth, trem):
    return synth.make("sawlead", {"atk": 12, "loop": 128, "cutoff": 14, "voices": 1, "trem": trem, "trems": 1})


def module(xmfile, path, instruments):
    rows = [[xmfile.Cell() for _ in range(len(instruments))] for _ in range(64)]
    for ch in range(len(instruments)):
        for k, note in enumerate((49, 51, 53, 56)):
            rows[k * 16][ch] = xmfile.Cell(note, ch + 1, 0x50)
    xmfile.write_xm(path, "sample fixture", len(instruments), True, 6, 125, [0], 0, [rows], instruments)


def report_of(tool, path):
    run = subprocess.run([tool, path], capture_output=True, text=True, timeout=120)
    samples = {}
    for line in run.stdout.splitlines():
        f = line.split()
        if f[:1] == ["sample"]:
            samples[int(f[1])] = {f[i]: float(f[i + 1]) for i in range(2, len(f) - 1, 2)}
    return samples


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    sys.dont_write_bytecode = True
    sys.path.insert(0, argv[2])
    import synth    # noqa: E402
    import xmfile   # noqa: E402
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "fixture.xm")
        module(xmfile, path, [drawn(synth), recorded(synth), one_voice(synth, 0.0), one_voice(synth, 0.4)])
        samples = report_of(argv[1], path)
    if sorted(samples) != [1, 2, 3, 4]:
        print("FAILED: xm_measure reports pitched samples %s, want 1 to 4" % sorted(samples))
        return 1
    d, r, s, w = samples[1], samples[2], samples[3], samples[4]
    checks = [
        (d["partials"] == 1, "the sine loop measures %d partials, not 1" % d["partials"]),
        (d["attack_flatness"] < 0.01, "the sine loop measures attack noise %.4f" % d["attack_flatness"]),
        (d["loop_frames"] == 64 and d["centroid_move"] == 0.0, "the sine loop: %s" % d),
        (r["partials"] >= 24, "the saw layers measure only %d partials" % r["partials"]),
        (r["attack_flatness"] > 0.01, "the breathy attack measures noise %.4f" % r["attack_flatness"]),
        (r["centroid_move"] > 0.1, "the moving loop measures centroid movement %.3f" % r["centroid_move"]),
        (s["level_move_db"] < 1.5, "one steady voice swells %.1f dB" % s["level_move_db"]),
        (w["level_move_db"] > 6.0, "a tremolo of 0.6 to 1.4 swells only %.1f dB" % w["level_move_db"]),
    ]
    failed = [why for ok, why in checks if not ok]
    for why in failed:
        print("FAILED: " + why)
    print("drawn: %s\nrecorded: %s\nsteady: %s\nswelling: %s" % (d, r, s, w))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
