#!/usr/bin/env python3
"""Checks xm_measure's reading of a lead as a melody against a tune whose figures are counted by hand.

usage: check_melody_measures.py XM_MEASURE TOOLS_MUSIC_DIR

Writes an eight-bar module in C: three held chord voices (C E G) and a lead that states a one-bar
motif (a repeated note, F leaning on E on the second beat, a drop and a step up) in bars 1, 3
(a third higher, its steps a semitone wider or narrower) and 7, turns it upside down in bar 5,
and holds one note in the even bars. 28 notes, 27 moves: 4 repeat a note, 8 leap. A kick plays
bars 1 to 6 and a bass bars 1 to 5 and 7, so only the last is a stop bar.
"""
import os
import sys
import tempfile

MOTIF_ROWS = (0, 2, 4, 7, 8, 12)
BARS = [("e5", "e5", "f5", "e5", "c5", "d5"), ("c5",), ("g5", "g5", "a5", "g5", "e5", "f5"), ("a5",),
        ("c5", "c5", "b4", "c5", "e5", "d5"), ("c5",), ("e5", "e5", "f5", "e5", "c5", "d5"), ("c5",)]
PITCH = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def note(name):
    return 12 * int(name[1]) + PITCH[name[0]] + 1


def module(synth, xmfile, path):
    rows = [[xmfile.Cell() for _ in range(6)] for _ in range(8 * 16)]
    for bar, notes in enumerate(BARS):
        at = MOTIF_ROWS if len(notes) > 1 else (0,)
        for row, name in zip(at, notes):
            rows[bar * 16 + row][0] = xmfile.Cell(note(name), 1, 0x50)
        for ch, name in enumerate(("c4", "e4", "g4"), 1):
            rows[bar * 16][ch] = xmfile.Cell(note(name), 2, 0x40)
        for beat in range(4):
            if bar not in (5, 7):
                rows[bar * 16 + beat * 4][4] = xmfile.Cell(note(("c2", "g2", "c3", "g2")[beat]), 3, 0x40)
            if bar < 6:
                rows[bar * 16 + beat * 4][5] = xmfile.Cell(49, 4, 0x40)
    instruments = [synth.make("sawlead", {"loop": 64}), synth.make("pad", {"loop": 64}),
                   synth.make("bass", {"loop": 64}), synth.make("kick", {})]
    xmfile.write_xm(path, "melody fixture", 6, True, 6, 125, [0, 1], 0, [rows[:64], rows[64:]], instruments)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    sys.dont_write_bytecode = True
    sys.path.insert(0, argv[2])
    import synth    # noqa: E402
    import xmfile   # noqa: E402
    from measure_table import report_of   # noqa: E402
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "fixture.xm")
        module(synth, xmfile, path)
        r = report_of(argv[1], path, ["--lead", "1"])
    if "motif" not in r:
        print("FAILED: xm_measure printed no motif")
        return 1
    m = dict(zip(r["motif"][0][0::2], r["motif"][0][1::2]))
    at = [int(f[0]) for f in r.get("motif_at", [])]
    inverted = [int(f[0]) for f in r.get("motif_inverted_at", [])]
    repeated, leaps = float(r["lead_repeated_pct"][0][0]), float(r["lead_leap_pct"][0][0])
    checks = [
        (r["lead_moves"][0][0] == "27", "the lead makes %s moves, not 27" % r["lead_moves"][0][0]),
        (abs(repeated - 100.0 * 4 / 27) < 0.06, "repeated notes %.1f %%, not 14.8 %%" % repeated),
        (abs(leaps - 100.0 * 8 / 27) < 0.06, "leaps %.1f %%, not 29.6 %%" % leaps),
        (m == {"bars": "1", "notes": "6", "heard": "3", "first_bar": "1", "repeated_notes": "1", "appoggiaturas": "1"},
         "the motif: %s" % m),
        (at == [1, 3, 7], "the motif stated in bars %s, not 1, 3 and 7" % at),
        (inverted == [5], "the motif upside down in bars %s, not 5" % inverted),
        (r["chords"][0] == ["C"] * 8, "the chords read %s" % r["chords"][0]),
        (r["stop_bars"] == [["8"]], "stop bars %s, not 8" % r["stop_bars"]),
    ]
    failed = [why for ok, why in checks if not ok]
    for why in failed:
        print("FAILED: " + why)
    print("motif %s at %s, inverted at %s, repeated %.1f %%, leaps %.1f %%" % (m, at, inverted, repeated, leaps))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
