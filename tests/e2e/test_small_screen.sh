#!/usr/bin/env bash
# On a 640x480 screen the picture is shrunk by averaging: each screen pixel is the mean of the
# picture area it covers, so no row or column of the letters is dropped. The reader's still
# parts match the composed reference frame, averaged the same way.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SCREEN_W=640
start_xvfb 640x480
start_app
xdotool mousemove 639 479
hold_key Escape
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
"$REFERENCE_BIN" 1 1 0 "$WORK/ref1.rgb"
# The reference averaged down, once: $WORK/want.rgb, and $WORK/still.mask, a byte per screen
# pixel, 1 where no picture pixel that moves by itself goes into it.
python3 - "$WORK/ref1.rgb" "$WORK/want.rgb" "$WORK/still.mask" "$FACTS" <<'PY'
import json, sys
ref = open(sys.argv[1], "rb").read()
facts = json.load(open(sys.argv[4]))
W, H, w, h = facts["picture"]["width"], facts["picture"]["height"], 640, 480

def taps(n_in, n_out):
    # Overlap of source pixel i with output pixel o, in units of 1/n_out of a source pixel.
    out = []
    for o in range(n_out):
        lo, hi = o * n_in, (o + 1) * n_in
        out.append([(i, min(hi, (i + 1) * n_out) - max(lo, i * n_out))
                    for i in range(lo // n_out, (hi - 1) // n_out + 1)])
    return out

def moving(x, y):
    # The ticker, the clock line and the pointer's corner change by themselves.
    return any(left <= x <= right and top <= y <= bottom for left, top, right, bottom in facts["moving"].values())

cols, rows = taps(W, w), taps(H, h)
whole = W * H
want, still = bytearray(w * h * 3), bytearray(w * h)
for y in range(h):
    for x in range(w):
        if any(moving(sx, sy) for sx, _ in cols[x] for sy, _ in rows[y]):
            continue
        still[y * w + x] = 1
        total = [0, 0, 0]
        for sy, wy in rows[y]:
            for sx, wx in cols[x]:
                o = (sy * W + sx) * 3
                for c in range(3):
                    total[c] += ref[o + c] * wx * wy
        want[(y * w + x) * 3:(y * w + x) * 3 + 3] = bytes((t + whole // 2) // whole for t in total)
open(sys.argv[2], "wb").write(want)
open(sys.argv[3], "wb").write(still)
PY

# averaged_matches: the screen now is the averaged reference at every still pixel (once the
# start-up glows have faded); what differs is in $WORK/small.diff.
averaged_matches() {
    shot small
    python3 - "$WORK/small.rgb" "$WORK/want.rgb" "$WORK/still.mask" >"$WORK/small.diff" <<'PY'
import sys
small, want, still = (open(p, "rb").read() for p in sys.argv[1:4])
w = 640
bad = checked = 0
for i, keep in enumerate(still):
    if not keep:
        continue
    checked += 1
    if small[i * 3:i * 3 + 3] != want[i * 3:i * 3 + 3]:
        if bad < 5:
            print("pixel", i % w, i // w, small[i * 3:i * 3 + 3].hex(), "expected", want[i * 3:i * 3 + 3].hex())
        bad += 1
print(checked, "pixels checked,", bad, "differ")
sys.exit(1 if bad else 0)
PY
}
deadline=$((SECONDS + 30))
until averaged_matches; do
    [ $SECONDS -ge $deadline ] &&
        fail "the 640x480 reader is not the area average of the reference: $(tr '\n' ' ' <"$WORK/small.diff")"
    sleep 0.1
done
cat "$WORK/small.diff"
hold_key Escape
await_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC"
echo "PASS: 640x480 shows the picture averaged, not thinned"
