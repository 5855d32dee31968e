#!/usr/bin/env python3
"""Prints README table rows for modules measured by xm_measure, ours or anyone's.

usage: measure_table.py XM_MEASURE MODULE...   (a MODULE may be LABEL=PATH)
"""
import subprocess
import sys


def report_of(tool, path):
    run = subprocess.run([tool, path], capture_output=True, text=True, timeout=1200)
    report = {}
    for line in run.stdout.splitlines():
        key, _, rest = line.partition(" ")
        report.setdefault(key, []).append(rest.split())
    return report


def row(label, r):
    bands = r["bands_percent"][0]
    shares = " / ".join(bands[i] for i in (1, 3, 5, 7, 9, 11))
    samples = int(r["pitched_samples"][0][0])
    noisy = int(r["noisy_attacks"][0][0])
    return "| %s | %s | %s | %s | %s | %s | ×%s | %s | %d | %s | %d of %d | %s |" % (
        label, r["channels"][0][0], r["length_s"][0][0], r["loudness_lufs"][0][0], r["true_peak_dbfs"][0][0],
        shares, r["centroid_ratio"][0][0], r["side_mid_db"][0][0], samples, r["median_partials"][0][0],
        noisy, samples, r["median_loop_s"][0][0])


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    print("| module | ch | length s | LUFS | true peak dBFS | <150 / 150–250 / 250–500 / 500–2k / 2–6k / >6k % "
          "| centroid hi/lo | side/mid dB | pitched samples | median partials | noisy attacks "
          "| median loop s |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for arg in argv[2:]:
        label, _, path = arg.rpartition("=")
        print(row(label or path, report_of(argv[1], path)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
