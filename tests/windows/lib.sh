# Shared by the Windows tests: the end-to-end helpers, with the .exe started under Wine.
# usage (sourced): test_x.sh path/to/veldrane.exe path/to/native/e2e_reference
# The Wine prefix and settings come from the environment (WINEPREFIX, WINEDEBUG, ...).
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

wine_cleanup() {
    local status=$?
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -n "${KEEP_WORK:-}" ] && cp -r "$WORK" "$KEEP_WORK"
    cleanup "$status"
}
trap wine_cleanup EXIT

# start_app: as on Linux, through Wine; AUDIO_DRIVER=system leaves the choice to SDL (WASAPI,
# which finds no device here). The previous run's wineserver must be gone first, or this run
# sees the old screen's size.
start_app() {
    wineserver -w
    local driver=${AUDIO_DRIVER:-disk}
    [ "$driver" = system ] && driver=
    SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE="$WORK/audio.raw" \
        wine "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr" &
    APP_PID=$!
    wait_for_window
}

# The picture's place on a WIDTHxHEIGHT screen: scaled to fit at 4:3, centred.
set_screen() {
    SCREEN_W=${1%x*}
    SCREEN_H=${1#*x}
    read -r SCALE PIC_W PIC_H PIC_X PIC_Y < <(python3 -c "
w, h = $SCREEN_W, $SCREEN_H
s = min(w / $PICTURE_W, h / $PICTURE_H)
pw, ph = round($PICTURE_W * s), round($PICTURE_H * s)
print(s, pw, ph, (w - pw) // 2, (h - ph) // 2)")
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

# picture NAME: a screenshot as $WORK/NAME.png, and the picture's 800x600 pixels as
# $WORK/NAME.rgb, each read at the middle of its scaled block (where -sample reads).
picture() {
    import -window root "$WORK/$1.png"
    convert "$WORK/$1.png" -crop "${PIC_W}x${PIC_H}+${PIC_X}+${PIC_Y}" +repage -sample "${PICTURE_W}x$PICTURE_H!" \
        -depth 8 "rgb:$WORK/$1.rgb"
}

# wait_for_frame NAME REFERENCE WHAT [seconds]: pictures until one matches the reference frame
# (but for the ticker, the clock line and the pointer's corner).
wait_for_frame() {
    FRAME_SHOT=picture wait_for_frame_match "$@"
}

# wait_for_page_change BEFORE AFTER WHAT Y0 Y1 X0 X1 [seconds]: pictures AFTER until its rows
# Y0..Y1, columns X0..X1 differ from picture BEFORE.
wait_for_page_change() {
    local deadline=$((SECONDS + ${8:-30}))
    while :; do
        picture "$2"
        SCREEN_W=$PICTURE_W region_differs "$1" "$2" "$4" "$5" "$6" "$7" && return 0
        [ $SECONDS -ge $deadline ] && fail "$3"
        sleep 0.1
    done
}

# point_to X Y BEFORE NAME: the pointer to picture (X, Y), then pictures NAME until the pointer
# shows there (the area below and right of the hot spot differs from picture BEFORE): under load
# Wine can lose a button or wheel event that comes before the move has arrived.
point_to() {
    local y1=$(($2 + 20)) x1=$(($1 + 16))
    [ $y1 -gt 599 ] && y1=599
    [ $x1 -gt 799 ] && x1=799
    move_to "$1" "$2"
    wait_for_page_change "$3" "$4" "the pointer's move to ($1, $2) did not show" "$2" "$y1" "$1" "$x1"
}
