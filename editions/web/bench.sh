#!/usr/bin/env bash
# The reader's worst frame and the intro frame in wasm under Node beside the native benchmark,
# in one run on one machine. Prints each frame's time (the fastest of the repetitions on both
# sides, as a shared machine slows the others) and the wasm/native ratio.
# usage: editions/web/bench.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRANE_TOOLS=OFF >/dev/null
cmake --build build-bench --target veldrane_bench >/dev/null
"$here/build.sh" build-web veldrane_web_bench >/dev/null

frames='BM_buffer_memcpy|BM_reader_frame_worst|BM_intro_frame'
native=$(./build-bench/veldrane_bench --benchmark_filter="^($frames)\$" --benchmark_repetitions=15 \
             --benchmark_format=json 2>/dev/null)
# 3.1.6's runtime predates Node's own fetch.
# Optimised code from the start: no baseline tier in the figures.
wasm=$(node --no-experimental-fetch --no-liftoff build-web/app/veldrane_web_bench.js)

python3 - "$native" "$wasm" <<'PY'
import json, sys
native = {}
for b in json.loads(sys.argv[1])["benchmarks"]:
    if b.get("run_type") == "iteration":
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        t = b["real_time"] * scale
        native[b["run_name"]] = min(t, native.get(b["run_name"], t))
wasm = dict((n, float(t)) for n, t in (line.split() for line in sys.argv[2].splitlines()))
print("%-24s %12s %12s %8s" % ("frame", "native µs", "wasm µs", "ratio"))
for name in ("BM_buffer_memcpy", "BM_reader_frame_worst", "BM_intro_frame"):
    print("%-24s %12.1f %12.1f %8.2f" % (name, native[name], wasm[name], wasm[name] / native[name]))
PY
