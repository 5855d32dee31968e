#!/usr/bin/env bash
# A chapter change closes the page with blinds and opens it on the new chapter: screenshots taken
# during the change show the page window exactly as one of the change's steps composes it.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
start_app
xdotool mousemove 150 86   # over the second chapter button, outside the page
hold_key Escape
"$REFERENCE_BIN" blinds 1 2 "$WORK/steps.rgb"
# The page window at rest (the start-up glows faded) before the click.
"$REFERENCE_BIN" 1 1 0 "$WORK/ref1.rgb"
deadline=$((SECONDS + 30))
until shot rest && ! region_differs rest ref1 169 556 24 752; do
    [ $SECONDS -ge $deadline ] && fail "the page window never matched chapter 1 at rest"
    sleep 0.1
done
xdotool mousedown 1
sleep 0.05
xdotool mouseup 1
for n in $(seq 20); do
    shot "during$n"
done
python3 - "$WORK" "$PICTURE_W" <<'PY' || fail "no screenshot showed a step of the blinds"
import hashlib, sys
work = sys.argv[1]
picture_w = int(sys.argv[2])
w, h = 729, 388
size = w * h * 3
steps = {}
with open(work + "/steps.rgb", "rb") as f:
    k = 0
    while True:
        block = f.read(size)
        if len(block) < size:
            break
        steps.setdefault(hashlib.sha1(block).digest(), k)
        k += 1
seen = []
for n in range(1, 21):
    shot = open("%s/during%d.rgb" % (work, n), "rb").read()
    region = b"".join(shot[(y * picture_w + 24) * 3:(y * picture_w + 24 + w) * 3] for y in range(169, 169 + h))
    step = steps.get(hashlib.sha1(region).digest())
    if step is not None:
        seen.append(step)
print("steps seen:", seen, "of", k)
# Closing steps are 0..48, opening 49..97 (49 is all black); a part-covered page must be seen.
sys.exit(0 if any(0 < s < k - 1 and s != 49 for s in seen) else 1)
PY
hold_key Escape
await_exit
status=$EXIT_STATUS
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: the blinds close and open step by step"
