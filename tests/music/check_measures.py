#!/usr/bin/env python3
"""Holds the four tunes to the figures that make them sound alive rather than muffled or flat.

usage: check_measures.py XM_MEASURE CONTENT_MUSIC_DIR

xm_measure renders each tune through libxmp the way the magazine plays it; this checks its
report: loudness and true peak, the balance of the bands, how the colour moves, the lead and bass
against the mix, stereo, expression, that the 28-channel tune plays voices rather than copies of
one another, and that the instruments sound recorded rather than drawn (partials, noise in the
attack); and, across the tunes, that they sit at one loudness and share no tempo or run of eight
bars of chords, in any key.
"""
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
