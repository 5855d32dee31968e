#!/usr/bin/env bash
# At non-integer scales (1366x768: 1.28, 1280x1024: 1.6) the pointer is the picture pixel under
# the system pointer's hot spot. For window positions a pixel apart across several picture
# pixels, the pointer drawn around it must equal, pixel for pixel, the 800x600 run's pointer at
# the picture pixel under that position, enlarged as the screen enlarges the picture.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"

# map FIT_START FIT_LENGTH PICTURE_LENGTH POS: the picture pixel under window pixel POS's centre.
map() { echo $(((2 * ($4 - $1) + 1) * $3 / (2 * $2))); }
# first_window_pixel FIT_START FIT_LENGTH PICTURE_LENGTH P: the first window pixel that shows P.
first_window_pixel() {
    local pos=$1
    while [ "$(map "$1" "$2" "$3" "$pos")" -lt "$4" ]; do pos=$((pos + 1)); done
    echo "$pos"
}

# open_reader SIZE FIT_X FIT_Y FIT_W FIT_H: the reader, once window pixel (FIT_X + 5, FIT_Y + 5)
# shows the background's pixel under it.
open_reader() {
    local wide=$SCREEN_W px py colour
    fx=$2 fy=$3 fw=$4 fh=$5
    start_xvfb "$1"
    start_app
    xdotool mousemove 300 400
    hold_key Escape
    px=$(map "$2" "$4" "$PICTURE_W" $(($2 + 5)))
    py=$(map "$3" "$5" "$PICTURE_H" $(($3 + 5)))
    SCREEN_W=$PICTURE_W
    colour=$(pixel background "$px" "$py")
    SCREEN_W=$wide
    wait_for_pixel reader $(($2 + 5)) $(($3 + 5)) "$colour"
}

close_reader() {
    hold_key Escape
    await_exit
    stop_xvfb
}

# neighbourhood SHOT PICTURE: SHOT's window pixels around the pointer (picture 380..420 x
# 280..320) are the pixels of PICTURE (an 800x600 shot) under them; the first that is not is in
# $WORK/SHOT.diff.
neighbourhood() {
    python3 - "$WORK/$1.rgb" "$WORK/$2.rgb" "$SCREEN_W" "$fx" "$fy" "$fw" "$fh" >"$WORK/$1.diff" <<'PY'
import sys
scaled, small = (open(p, "rb").read() for p in sys.argv[1:3])
w, fx, fy, fw, fh = map(int, sys.argv[3:8])
for y in range(fy + (280 * fh) // 600, fy + (321 * fh) // 600):
    py = (2 * (y - fy) + 1) * 600 // (2 * fh)
    for x in range(fx + (380 * fw) // 800, fx + (421 * fw) // 800):
        px = (2 * (x - fx) + 1) * 800 // (2 * fw)
        a = scaled[(y * w + x) * 3:(y * w + x) * 3 + 3]
        b = small[(py * 800 + px) * 3:(py * 800 + px) * 3 + 3]
        if a != b:
            print("window", x, y, a.hex(), "picture", px, py, b.hex())
            sys.exit(1)
PY
}

# shot_until SHOT SECONDS WHAT CONDITION...: screenshots until CONDITION holds, or fails with WHAT.
shot_until() {
    local name=$1 deadline=$((SECONDS + $2)) what=$3
    shift 3
    while :; do
        shot "$name"
        "$@" && return 0
        [ $SECONDS -ge $deadline ] && fail "$what: $(cat "$WORK/$name.diff")"
        sleep 0.05
    done
}
differs() { ! neighbourhood "$@"; }

# leave_neighbourhood: the pointer to the screen's far corner, until the neighbourhood is the
# picture at rest, so that what shows next comes from the next move.
leave_neighbourhood() {
    xdotool mousemove $((SCREEN_W - 1)) $((fy + fh - 1))
    shot_until here 30 "the pointer did not leave the neighbourhood" neighbourhood here rest
}

# The 800x600 pointer at picture columns 398..404 on row 300 and rows 298..304 on column 400:
# each the first picture after the move that differs from the picture at rest.
SCREEN_W=$PICTURE_W
open_reader "${PICTURE_W}x$PICTURE_H" 0 0 "$PICTURE_W" "$PICTURE_H"
xdotool mousemove 799 599
"$REFERENCE_BIN" 1 1 0 "$WORK/ref1.rgb"
wait_for_frame_match rest ref1 "the reader at rest differs from the reference"
for pos in $(for c in $(seq 398 404); do echo "$c,300"; done; for r in $(seq 298 304); do echo "400,$r"; done); do
    leave_neighbourhood
    xdotool mousemove "${pos%,*}" "${pos#*,}"
    shot_until "p_${pos%,*}_${pos#*,}" 30 "the pointer at ($pos) did not show" differs "p_${pos%,*}_${pos#*,}" rest
done
close_reader

for screen in "1366x768 171 0 1024 768" "1280x1024 0 32 1280 960"; do
    read -r size fx fy fw fh <<<"$screen"
    SCREEN_W=${size%x*}
    open_reader "$size" "$fx" "$fy" "$fw" "$fh"
    row=$(first_window_pixel "$fy" "$fh" 600 300)
    column=$(first_window_pixel "$fx" "$fw" 800 400)
    # Every window pixel from the first showing column 399 to the last showing column 403, and
    # the same down the rows.
    x0=$(first_window_pixel "$fx" "$fw" 800 399)
    x1=$(($(first_window_pixel "$fx" "$fw" 800 404) - 1))
    y0=$(first_window_pixel "$fy" "$fh" 600 299)
    y1=$(($(first_window_pixel "$fy" "$fh" 600 304) - 1))
    positions=""
    for x in $(seq "$x0" "$x1"); do positions+=" $x,$row"; done
    for y in $(seq "$y0" "$y1"); do positions+=" $column,$y"; done
    for pos in $positions; do
        x=${pos%,*}
        y=${pos#*,}
        px=$(map "$fx" "$fw" 800 "$x")
        py=$(map "$fy" "$fh" 600 "$y")
        leave_neighbourhood
        xdotool mousemove "$x" "$y"
        shot_until scaled 30 \
            "$size: with the system pointer at ($x, $y) the pointer is not drawn at picture ($px, $py)" \
            neighbourhood scaled "p_${px}_${py}"
    done
    echo "ok: $size, $(echo $positions | wc -w) positions"
    close_reader
done
echo "PASS: the pointer is the picture pixel under the hot spot at 1366x768 and 1280x1024"
