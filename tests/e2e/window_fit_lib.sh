# Sourced after lib.sh: where the picture should sit in a window of any size, checked on
# screenshots of a window at the screen's top left.

# fit_check NAME WIDTH HEIGHT EDGES: true when screenshot NAME shows a WIDTHxHEIGHT window with
# black bars around the picture's fit; with EDGES=1 the picture also reaches the fit's edges
# (the reader's frame is nowhere black).
fit_check() {
    python3 - "$WORK/$1.rgb" "$SCREEN_W" "$2" "$3" "$4" "$PICTURE_W" "$PICTURE_H" >"$WORK/$1.fit" <<'PY'
import sys
path, screen_w, w, h, edges, pw, ph = sys.argv[1], *map(int, sys.argv[2:8])
data = open(path, "rb").read()
def black(x, y):
    o = (y * screen_w + x) * 3
    return data[o:o + 3] == b"\0\0\0"
# The program's rule: the larger 4:3 rectangle that fits, halves to even, centred.
if w * ph <= h * pw:
    fw, fh = w, round(w * ph / pw)
else:
    fw, fh = round(h * pw / ph), h
fx, fy = (w - fw) // 2, (h - fh) // 2
bad = []
for x in range(0, w, 7):
    for y in list(range(0, fy)) + list(range(fy + fh, h)):
        if not black(x, y):
            bad.append(("bar", x, y))
for y in range(0, h, 7):
    for x in list(range(0, fx)) + list(range(fx + fw, w)):
        if not black(x, y):
            bad.append(("bar", x, y))
if edges:
    for x in range(fx, fx + fw, 5):
        for y in (fy, fy + fh - 1):
            if black(x, y):
                bad.append(("edge", x, y))
    for y in range(fy, fy + fh, 5):
        for x in (fx, fx + fw - 1):
            if black(x, y):
                bad.append(("edge", x, y))
print("fit %dx%d at (%d, %d): %d wrong: %s" % (fw, fh, fx, fy, len(bad), bad[:4]))
sys.exit(1 if bad else 0)
PY
}

# wait_for_fit NAME WIDTH HEIGHT WHAT [EDGES]: screenshots until the picture sits in the fit of
# a WIDTHxHEIGHT window; fails with WHAT when the program ends or the deadline passes.
wait_for_fit() {
    local deadline=$((SECONDS + 30))
    while :; do
        if ! alive; then
            await_exit
            fail "$4: the program ended with status $EXIT_STATUS"
        fi
        shot "$1"
        fit_check "$1" "$2" "$3" "${5:-0}" && return 0
        [ $SECONDS -ge $deadline ] && fail "$4: $(cat "$WORK/$1.fit")"
        sleep 0.1
    done
}
