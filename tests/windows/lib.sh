# Shared by the Windows tests: the end-to-end helpers, with the .exe started under Wine.
# usage (sourced): test_x.sh path/to/veldrane.exe path/to/native/e2e_reference
# The Wine prefix and settings come from the environment (WINEPREFIX, WINEDEBUG, ...).
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

wine_cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -n "${KEEP_WORK:-}" ] && cp -r "$WORK" "$KEEP_WORK"
    cleanup
}
trap wine_cleanup EXIT

# start_app: as on Linux, through Wine. The previous run's wineserver must be gone first, or
# this run sees the old screen's size.
start_app() {
    wineserver -w
    SDL_AUDIODRIVER=${AUDIO_DRIVER:-disk} SDL_DISKAUDIOFILE="$WORK/audio.raw" \
        wine "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr" &
    APP_PID=$!
    wait_for_window
}

# The picture's place on a WIDTHxHEIGHT screen: scaled to fit at 4:3, centred.
set_screen() {
    SCREEN_W=${1%x*}
    SCREEN_H=${1#*x}
    read -r SCALE PIC_X PIC_Y < <(python3 -c "
w, h = $SCREEN_W, $SCREEN_H
s = min(w / 800, h / 600)
print(s, (w - round(800 * s)) // 2, (h - round(600 * s)) // 2)")
}

# to_screen X Y: the screen position at the middle of picture pixel (X, Y).
to_screen() {
    python3 -c "import math; print(math.floor($PIC_X + ($1 + 0.5) * $SCALE), math.floor($PIC_Y + ($2 + 0.5) * $SCALE))"
}

move_to() {
    local pos
    pos=$(to_screen "$1" "$2")
    xdotool mousemove ${pos% *} ${pos#* }
}

# picture NAME: a screenshot, and the picture's 800x600 pixels as $WORK/NAME.rgb, each read at
# the middle of its scaled block; $WORK/NAME.screen.rgb keeps the whole screen.
picture() {
    import -window root "$WORK/$1.png"
    convert "$WORK/$1.png" -depth 8 "rgb:$WORK/$1.screen.rgb"
    python3 - "$WORK/$1.screen.rgb" "$WORK/$1.rgb" "$SCREEN_W" "$SCALE" "$PIC_X" "$PIC_Y" <<'PY'
import math, sys
src, dst, w = sys.argv[1], sys.argv[2], int(sys.argv[3])
s, ox, oy = float(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
data = open(src, "rb").read()
cols = [(ox + math.floor((x + 0.5) * s)) * 3 for x in range(800)]
out = bytearray()
for y in range(600):
    row = (oy + math.floor((y + 0.5) * s)) * w * 3
    for c in cols:
        out += data[row + c:row + c + 3]
open(dst, "wb").write(out)
PY
}

# wait_for_frame NAME REFERENCE WHAT [seconds]: pictures until one matches the reference frame
# (but for the ticker, the clock line and the pointer's corner).
wait_for_frame() {
    local deadline=$((SECONDS + ${4:-10}))
    while :; do
        picture "$1"
        frame_matches "$1" "$2" >"$WORK/$1.diff" && return 0
        [ $SECONDS -ge $deadline ] && fail "$3: $(head -3 "$WORK/$1.diff" | tr '\n' ' ')"
        sleep 0.2
    done
}
