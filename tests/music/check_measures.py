#!/usr/bin/env python3
"""Holds the four tunes to the figures that make them sound alive rather than muffled or flat.

usage: check_measures.py XM_MEASURE CONTENT_MUSIC_DIR

xm_measure renders each tune through libxmp the way the magazine plays it; this checks its
report: loudness and true peak, the balance of the bands, how the colour moves, the lead and bass
against the mix, stereo, expression, that the 28-channel tune plays voices rather than copies of
one another, and that the instruments sound recorded rather than drawn (partials, noise in the
attack, a knock in every plucked or struck one); the leads of the rewritten tunes as hooks
(repeated notes, few leaps, a motif that keeps coming back) and what each piece was written to do
(read from the module, with the section plan from its song source); and, across the tunes, that
they sit at one loudness and share no tempo, run of eight bars of chords in any key, or section
plan.
"""
import os
import re
import subprocess
import sys

# tune: lead channel, bass channel, four-channel Amiga-style stereo, sampled like recordings
# (tune 2 keeps the short loops of chip music)
TUNES = {1: (20, 9, False, True), 2: (3, 2, True, False), 3: (3, 2, True, True), 4: (3, 2, True, True)}
LOUDNESS_SPREAD_LU = 1.5


def measure(tool, path, lead, bass):
    run = subprocess.run([tool, path, "--lead", str(lead), "--bass", str(bass)],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        raise RuntimeError("xm_measure failed on %s: %s" % (path, run.stderr.strip()))
    report = {}
    for line in run.stdout.splitlines():
        key, _, rest = line.partition(" ")
        report.setdefault(key, []).append(rest.split())
    return report


def value(report, key, index=0):
    return float(report[key][0][index])


def level_checks(report):
    lufs, peak = value(report, "loudness_lufs"), value(report, "true_peak_dbfs")
    return [
        (-16.0 <= lufs <= -11.0, "integrated loudness %.1f LUFS, not -16 to -11" % lufs),
        (-3.0 <= peak <= -0.3, "true peak %.2f dBFS, not -3 to -0.3" % peak),
        (value(report, "clipped_samples") == 0, "%d samples clip" % value(report, "clipped_samples")),
    ]


def band_checks(report):
    low_mid, mid = value(report, "band_250_500"), value(report, "band_500_2k")
    return [
        (7.0 <= low_mid <= 16.0, "250-500 Hz carries %.1f %%, not 7 to 16 %%" % low_mid),
        (mid <= 32.0, "500 Hz-2 kHz carries %.1f %%, over 32 %%" % mid),
    ]


def sample_checks(report):
    pitched, noisy = value(report, "pitched_samples"), value(report, "noisy_attacks")
    partials = value(report, "median_partials")
    return [
        (partials >= 40, "the median pitched sample carries %d partials within 30 dB, under 40" % partials),
        (pitched > 0 and noisy * 4 >= pitched, "%d of %d pitched samples have noise in the attack" % (noisy, pitched)),
    ]


STRUCK_FLATNESS = 0.05


def struck_checks(report):
    """Plucked and struck samples (the one-shots) start with real noise, as a pick or hammer makes."""
    checks = []
    for f in report.get("sample", []):
        s = dict(zip(f[1::2], f[2::2]))
        if s["loop_frames"] == "0":
            flat = float(s["attack_flatness"])
            checks.append((flat >= STRUCK_FLATNESS, "one-shot sample %s: attack flatness %.3f, under %.2f" % (
                f[0], flat, STRUCK_FLATNESS)))
    return checks


def problems_of(n, report, stereo, recorded):
    lead = {k: float(v) for k, v in zip(report["lead"][0][2::2], report["lead"][0][3::2])}
    bass = {k: float(v) for k, v in zip(report["bass"][0][2::2], report["bass"][0][3::2])}
    length = value(report, "length_s")
    checks = [
        (value(report, "band_2k_6k") >= 3.5, "2-6 kHz share %.2f %% is under 3.5 %%" % value(report, "band_2k_6k")),
        (value(report, "centroid_ratio") >= 2.0,
         "centroid moves only x%.2f between sections" % value(report, "centroid_ratio")),
        (-7.0 <= lead["solo_db"] <= -4.0, "lead %.1f dB against the mix, not 4 to 7 dB under" % lead["solo_db"]),
        (bass["solo_db"] <= -4.0, "bass only %.1f dB under the mix" % -bass["solo_db"]),
        (value(report, "peak") < 32767, "peak reaches full scale"),
        (value(report, "expressive_kinds") >= 5, "%d kinds of expressive effect" % value(report, "expressive_kinds")),
        (lead["volumes"] >= 8, "the lead plays %d distinct volumes" % lead["volumes"]),
        (120.0 <= length <= 240.0 and len(report["length_s"][0]) == 1,
         "%.1f s before the loop, not 2 to 4 minutes" % length),
    ]
    checks += level_checks(report) + band_checks(report) + struck_checks(report)
    if recorded:
        checks += sample_checks(report)
    if stereo:
        side = value(report, "side_mid_db")
        checks.append((-10.0 <= side <= -5.0, "side/mid %.1f dB, not between -10 and -5" % side))
    else:
        played = len(report.get("channel", []))
        checks.append((played == value(report, "channels"), "only %d channels play notes" % played))
        checks.append((value(report, "doubled_pairs") == 0,
                       "channels doubling each other: %s" % report.get("doubled", [])))
    return [why for ok, why in checks if not ok]


NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def progression_runs(chords, length=8):
    """Every run of `length` bars as root steps and qualities, so a transposed copy matches."""
    steps = []
    for prev, cur in zip(chords, chords[1:]):
        if prev.rstrip("m") not in NAMES or cur.rstrip("m") not in NAMES:
            steps.append(None)
            continue
        step = (NAMES.index(cur.rstrip("m")) - NAMES.index(prev.rstrip("m"))) % 12
        steps.append((step, cur.endswith("m")))
    return {tuple(steps[i:i + length]) for i in range(len(steps) - length + 1)
            if None not in steps[i:i + length] and len(set(steps[i:i + length])) > 2}


SONGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "music", "songs")
ROWS_PER_BAR, BLOCK_BARS = 16, 4


def section_plan(n):
    """The song's sections from its source: name, first bar (from 1), bars, progression, transpose."""
    plan, bar = [], 1
    with open(os.path.join(SONGS, "tune%d.txt" % n), encoding="ascii") as f:
        for line in f:
            m = re.match(r"section\s+(\S+)\s+(\d+)\s+(\S+)(?:\s+transpose=(-?\d+))?", line)
            if m:
                plan.append((m.group(1), bar, int(m.group(2)), m.group(3), int(m.group(4) or 0)))
                bar += int(m.group(2))
    return plan


def bars_of(plan, names):
    return {b for name, first, bars, _, _ in plan if name in names for b in range(first, first + bars)}


def fields(line):
    return {k: v for k, v in zip(line[0::2], line[1::2])}


def motif(report):
    line = report.get("motif", [["none"]])[0]
    return {k: int(v) for k, v in fields(line).items()} if line[0] == "bars" else {}


def statements(report, key="motif_at"):
    """(bar, instrument, appoggiaturas) of every bar a melodic channel states the motif."""
    return [(int(f[0]), f[4], int(f[6])) for f in report.get(key, [])]


def lead_blocks(report):
    """The lead's notes in 4-bar blocks: first bar of the block -> ((row in block, pitch), ...)."""
    blocks = {}
    for token in report["lead_notes"][0]:
        row, pitch = (int(v) for v in token.split(":"))
        first = row // (ROWS_PER_BAR * BLOCK_BARS) * BLOCK_BARS + 1
        blocks.setdefault(first, []).append((row % (ROWS_PER_BAR * BLOCK_BARS), pitch))
    return {b: tuple(notes) for b, notes in blocks.items() if len(notes) >= 4}


def copies(report):
    """(block, earlier block, shift) for every 4-bar block of the lead that plays an earlier one
    again, note for note, shifted by `shift` semitones."""
    blocks = lead_blocks(report)
    out = []
    for b, notes in sorted(blocks.items()):
        for e, earlier in sorted(blocks.items()):
            if e >= b or len(earlier) != len(notes) or any(r1 != r2 for (r1, _), (r2, _) in zip(notes, earlier)):
                continue
            shifts = {p1 - p2 for (_, p1), (_, p2) in zip(notes, earlier)}
            if len(shifts) == 1:
                out.append((b, e, shifts.pop()))
    return out


# the lead as a hook (tunes whose lead is held to it): repeated notes and leaps as shares of its
# moves, and a motif heard five times (stated, then back four times)
HOOK_TUNES = (1, 2, 3, 4)
HOOK_REPEATED_PCT, HOOK_LEAP_PCT, HOOK_HEARD = 10.0, 40.0, 5


def hook_checks(report):
    rep, leap = value(report, "lead_repeated_pct"), value(report, "lead_leap_pct")
    heard = motif(report).get("heard", 0)
    return [
        (rep >= HOOK_REPEATED_PCT, "the lead repeats a note in %.1f %% of its moves, under %.0f %%" % (
            rep, HOOK_REPEATED_PCT)),
        (leap <= HOOK_LEAP_PCT, "the lead leaps in %.1f %% of its moves, over %.0f %%" % (leap, HOOK_LEAP_PCT)),
        (heard >= HOOK_HEARD, "the lead's motif is heard %d times, under %d" % (heard, HOOK_HEARD)),
    ]


def no_key_change_returns(report):
    """A section that comes back comes back in its key (or an octave away), not a step up."""
    moved = [c for c in copies(report) if c[2] % 12]
    return [(not moved, "lead blocks that return in another key (bar, earlier bar, semitones): %s" % moved)]


def tune1_checks(report, plan):
    m = motif(report)
    said = statements(report)
    last_a = bars_of(plan, {"A3"})
    anew = [c for c in copies(report) if c[0] in last_a]
    return no_key_change_returns(report) + [
        (value(report, "band_2k_6k") <= 12.0, "2-6 kHz carries %.1f %%, over 12 %%" % value(report, "band_2k_6k")),
        (value(report, "centroid_overall_hz") <= 1300, "the centroid is %d Hz, over 1,300" % value(
            report, "centroid_overall_hz")),
        (said and min(b for b, _, _ in said) <= 8, "the hook first comes in bar %s, not within 8" % (
            min(b for b, _, _ in said) if said else "-")),
        (not anew, "the last A plays earlier blocks again (bar, earlier bar, semitones): %s" % anew),
        (any(b in bars_of(plan, {"B2"}) and inst in ("horn", "strings") for b, inst, _ in said),
         "neither horn nor strings state the hook in B2"),
        (m.get("repeated_notes", 0) >= 1 and m.get("appoggiaturas", 0) >= 1,
         "the hook has %d repeated notes and %d appoggiaturas" % (m.get("repeated_notes", 0), m.get("appoggiaturas", 0))),
        (any(b in bars_of(plan, {"B1", "B2"}) and a for b, _, a in said), "B never quotes the hook with its appoggiatura"),
        (any(b in bars_of(plan, {"coda"}) and a for b, _, a in said), "the coda never quotes the hook with its appoggiatura"),
    ]


STOCK_IN_D = ("D", "A", "Bm", "G")   # I-V-vi-IV


def tune2_checks(report, plan):
    m = motif(report)
    chords = report["chords"][0]
    stock = [i + 1 for i in range(len(chords) - 3) if tuple(chords[i:i + 4]) == STOCK_IN_D]
    bass = {k: float(v) for k, v in fields(report["bass"][0][2:]).items()}
    inverted = [b for b, _, _ in statements(report, "motif_inverted_at") if b in bars_of(plan, {"B1", "B2"})]
    return no_key_change_returns(report) + [
        ("C" in chords, "no bar on C, the borrowed flat seventh: %s" % " ".join(chords)),
        (not stock, "I-V-vi-IV (D A Bm G) from bars %s" % stock),
        (m.get("bars") == 1 and m.get("repeated_notes", 0) >= 2,
         "the hook is %s bars with %d repeated notes, not one bar with two" % (m.get("bars"), m.get("repeated_notes", 0))),
        (len(inverted) >= 2, "B states the hook upside down in bars %s, not twice or more" % inverted),
        (bass["volumes"] >= 3, "the bass plays %d volumes: no accents" % bass["volumes"]),
    ]


def tune3_checks(report, plan):
    return no_key_change_returns(report)


def tune4_checks(report, plan):
    return no_key_change_returns(report) + [
        (value(report, "lead_band_2k_6k") <= 12.0, "the lead alone carries %.1f %% at 2-6 kHz, over 12 %%" % value(
            report, "lead_band_2k_6k")),
        (value(report, "band_250_500") >= 10.0, "250-500 Hz carries %.1f %%, under 10 %%" % value(report, "band_250_500")),
    ]


PIECES = {1: tune1_checks, 2: tune2_checks, 3: tune3_checks, 4: tune4_checks}


def section_shape(plan):
    """The form without names: lengths, which progression (by first appearance), transposes."""
    order = {}
    return tuple((bars, order.setdefault(prog, len(order)), tr) for _, _, bars, prog, tr in plan)


def shared_problems(reports):
    problems = []
    lufs = {n: value(r, "loudness_lufs") for n, r in reports.items()}
    if max(lufs.values()) - min(lufs.values()) > LOUDNESS_SPREAD_LU:
        problems.append("the tunes' loudness spreads over more than %.1f LU: %s" % (LOUDNESS_SPREAD_LU, lufs))
    tempos = {}
    for n, report in reports.items():
        tempo = tuple(report["tempo"][0])
        if tempo in tempos:
            problems.append("tunes %d and %d play at the same tempo and speed %s" % (tempos[tempo], n, tempo))
        tempos[tempo] = n
    shapes = {n: section_shape(section_plan(n)) for n in reports}
    for a in reports:
        for b in reports:
            if a < b and shapes[a] == shapes[b]:
                problems.append("tunes %d and %d share one section plan" % (a, b))
    runs = {n: progression_runs(report["chords"][0]) for n, report in reports.items()}
    for a in reports:
        for b in reports:
            if a < b and runs[a] & runs[b]:
                problems.append("tunes %d and %d share a chord progression" % (a, b))
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool, folder = argv[1], argv[2]
    failed = False
    reports = {}
    for n, (lead, bass, stereo, recorded) in TUNES.items():
        report = reports[n] = measure(tool, "%s/tune%d.xm" % (folder, n), lead, bass)
        problems = problems_of(n, report, stereo, recorded)
        if n in HOOK_TUNES:
            problems += [why for ok, why in hook_checks(report) if not ok]
        if n in PIECES:
            problems += [why for ok, why in PIECES[n](report, section_plan(n)) if not ok]
        m = motif(report)
        print("tune%d: lead repeats %.1f %%, leaps %.1f %%, motif of %s bar heard %s times from bar %s" % (
            n, value(report, "lead_repeated_pct"), value(report, "lead_leap_pct"), m.get("bars", "-"),
            m.get("heard", 0), m.get("first_bar", "-")))
        print("tune%d: %s (%.1f LUFS, peak %.2f dBFS, 2-6 kHz %.1f %%, centroid x%.2f, lead %s dB, bass %s dB, "
              "side/mid %.1f dB, median partials %d)" % (
                  n, "ok" if not problems else "FAILED", value(report, "loudness_lufs"),
                  value(report, "true_peak_dbfs"), value(report, "band_2k_6k"), value(report, "centroid_ratio"),
                  report["lead"][0][3], report["bass"][0][3], value(report, "side_mid_db"),
                  value(report, "median_partials")))
        for p in problems:
            print("  " + p)
        failed = failed or bool(problems)
    for p in shared_problems(reports):
        print(p)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
