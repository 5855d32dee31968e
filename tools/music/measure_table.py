#!/usr/bin/env python3
"""Prints README table rows for modules measured by xm_measure, ours or anyone's.

usage: measure_table.py XM_MEASURE MODULE...   (a MODULE may be LABEL=PATH, and PATH:N names
the lead's channel where xm_measure's guess is not the tune's own)
"""
import subprocess
import sys


def report_of(tool, path, roles):
    run = subprocess.run([tool, path] + roles, capture_output=True, text=True, timeout=1200)
    report = {}
    for line in run.stdout.splitlines():
        key, _, rest = line.partition(" ")
        report.setdefault(key, []).append(rest.split())
    return report


def attack_median(r):
    """The median attack flatness of the pitched samples, and of the one-shots (plucked, struck)."""
    def median(values):
        return "%.3f" % sorted(values)[len(values) // 2] if values else "–"
    samples = [dict(zip(f[1::2], f[2::2])) for f in r.get("sample", [])]
    every = [float(s["attack_flatness"]) for s in samples]
    struck = [float(s["attack_flatness"]) for s in samples if s["loop_frames"] == "0"]
    return "%s / %s" % (median(every), median(struck))


def melody(r):
    """The lead's repeated notes and leaps as shares of its moves, and its motif: bars, times heard."""
    motif = r.get("motif", [["none"]])[0]
    heard = "%s bar × %s" % (motif[1], motif[5]) if motif[0] == "bars" else "none"
    return "%s / %s | %s" % (r["lead_repeated_pct"][0][0], r["lead_leap_pct"][0][0], heard)


def row(label, r):
    bands = r["bands_percent"][0]
    shares = " / ".join(bands[i] for i in (1, 3, 5, 7, 9, 11))
    samples = int(r["pitched_samples"][0][0])
    noisy = int(r["noisy_attacks"][0][0])
    return "| %s | %s | %s | %s | %s | %s | %s | ×%s | %s | %d | %s | %d of %d | %s | %s | %s |" % (
        label, r["channels"][0][0], r["length_s"][0][0], r["loudness_lufs"][0][0], r["true_peak_dbfs"][0][0],
        shares, "{:,}".format(int(r["centroid_overall_hz"][0][0])), r["centroid_ratio"][0][0], r["side_mid_db"][0][0], samples, r["median_partials"][0][0],
        noisy, samples, attack_median(r), r["median_loop_s"][0][0], melody(r))


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    print("| module | ch | length s | LUFS | true peak dBFS | <150 / 150–250 / 250–500 / 500–2k / 2–6k / >6k % "
          "| centroid Hz | centroid hi/lo | side/mid dB | pitched samples | median partials | noisy attacks "
          "| median attack flatness, all / one-shots | median loop s | lead repeated / leaps % | motif |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for arg in argv[2:]:
        label, _, path = arg.rpartition("=")
        path, _, lead = path.partition(":")
        roles = ["--lead", lead] if lead else []
        print(row(label or path, report_of(argv[1], path, roles)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
