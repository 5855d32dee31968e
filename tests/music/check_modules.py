#!/usr/bin/env python3
"""Checks the four committed XM tunes with two independent players.

usage: check_modules.py XM_CHECK CONTENT_MUSIC_DIR

libxmp (through xm_check) renders each tune and measures level, length and the loop join;
openmpt123 --info must see an FT2-compatible module with the same counts and length, and print
no warning; its render must not clip. Both command-line players exit 0 on a broken file, so their
output is what counts.
"""
import array
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content"))
from issue import TUNES as EXPECTED  # noqa: E402  (tune: channels, linear frequency table)

MAX_BYTES = 1024 * 1024


def header_problems(data, channels, linear):
    problems = []
    if data[:17] != b"Extended Module: " or data[37] != 0x1A:
        return ["not an Extended Module"], 0
    if data[38:58] != b"FastTracker v2.00   ":
        problems.append("tracker name field %r" % data[38:58])
    if b"\0" in data[17:37]:
        problems.append("song name is not space-padded")
    version, size, _, _, chn, pat, ins, flags = struct.unpack_from("<HIHHHHHH", data, 58)
    if version != 0x0104 or size != 276:
        problems.append("version %#x, header size %d" % (version, size))
    if chn != channels:
        problems.append("%d channels, want %d" % (chn, channels))
    if bool(flags & 1) != linear:
        problems.append("frequency table is %s" % ("linear" if flags & 1 else "Amiga"))
    if len(data) > MAX_BYTES:
        problems.append("%d bytes, over 1 MB" % len(data))
    return problems, pat


def libxmp_report(xm_check, path):
    run = subprocess.run([xm_check, path], capture_output=True, text=True, timeout=300)
    info, fails = {}, []
    for line in run.stdout.splitlines():
        if line.startswith("FAIL: "):
            fails.append("libxmp: " + line[6:])
            continue
        parts = line.split()
        if len(parts) == 2 and parts[1].lstrip("-").isdigit():
            info[parts[0]] = int(parts[1])
    if run.returncode != 0 and not fails:
        fails.append("xm_check exited with %d: %s" % (run.returncode, run.stderr.strip()))
    return info, fails


def openmpt_report(path):
    run = subprocess.run(["timeout", "60", "openmpt123", "--info", path],
                         capture_output=True, text=True)
    text = run.stdout + run.stderr
    fails = []
    if "FastTracker 2 or compatible" not in text:
        fails.append("openmpt123: not played as FastTracker 2 compatible")
    for line in text.splitlines():
        if re.search(r"warn|error", line, re.I):
            fails.append("openmpt123 says: " + line.strip())
    info = {}
    for key, name in (("Channels", "channels"), ("Patterns", "patterns"),
                      ("Instruments", "instruments"), ("Samples", "samples"), ("Orders", "orders")):
        m = re.search(r"^%s\.*:\s*(\d+)" % key, text, re.M)
        if m:
            info[name] = int(m.group(1))
    m = re.search(r"^Duration\.*:\s*(?:(\d+):)?(\d+):(\d+(?:\.\d+)?)", text, re.M)
    if m:
        hours = int(m.group(1) or 0)
        info["duration_ms"] = round(((hours * 60 + int(m.group(2))) * 60 + float(m.group(3))) * 1000)
    if len(info) < 6:
        fails.append("openmpt123 --info output not understood")
    return info, fails


def openmpt_clipping(path):
    """Renders the tune with openmpt123 (16-bit) and counts the samples at full scale."""
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "tune.xm")
        shutil.copyfile(path, copy)
        subprocess.run(["timeout", "300", "openmpt123", "--quiet", "--render", "--no-float",
                        "--output-type", "wav", "--force", copy], capture_output=True)
        try:
            with wave.open(copy + ".wav") as w:
                pcm = array.array("h", w.readframes(w.getnframes()))
        except (OSError, EOFError, wave.Error):
            return ["openmpt123 wrote no render"]
    if not pcm:
        return ["openmpt123's render is empty"]
    clipped = sum(1 for v in pcm if v >= 32767 or v <= -32768)
    return ["openmpt123's render clips on %d samples" % clipped] if clipped else []


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    xm_check, folder = argv[1], argv[2]
    have_openmpt = shutil.which("openmpt123") is not None
    if not have_openmpt:
        print("openmpt123 not installed: skipping the second-player comparison")
    failed = False
    for n, (channels, linear) in EXPECTED.items():
        path = "%s/tune%d.xm" % (folder, n)
        with open(path, "rb") as f:
            data = f.read()
        problems, file_patterns = header_problems(data, channels, linear)
        xmp, fails = libxmp_report(xm_check, path)
        problems += fails
        # libxmp's XM loader appends one blank pattern of its own
        if xmp.get("patterns") != file_patterns + 1:
            problems.append("libxmp sees %s patterns, the file has %d" % (xmp.get("patterns"), file_patterns))
        if have_openmpt:
            mpt, fails = openmpt_report(path)
            problems += fails
            for key in ("channels", "instruments", "samples", "orders"):
                if mpt.get(key) != xmp.get(key):
                    problems.append("%s: openmpt123 %s, libxmp %s" % (key, mpt.get(key), xmp.get(key)))
            if mpt.get("patterns") != file_patterns:
                problems.append("openmpt123 sees %s patterns, the file has %d" % (mpt.get("patterns"), file_patterns))
            problems += openmpt_clipping(path)
            if abs(mpt.get("duration_ms", 0) - xmp.get("duration_ms", 0)) > 1000:
                problems.append("length: openmpt123 %s ms, libxmp %s ms"
                                % (mpt.get("duration_ms"), xmp.get("duration_ms")))
        status = "ok" if not problems else "FAILED"
        print("tune%d: %s (%d bytes, %.1f s, peak %s, rms %s)" % (
            n, status, len(data), xmp.get("duration_ms", 0) / 1000.0, xmp.get("peak"), xmp.get("rms")))
        for p in problems:
            print("  " + p)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
