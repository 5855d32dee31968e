# Shared by the tests of an audio sink that blocks in its open (sourced after lib.sh).

# The give-up line the program says once on stderr when a device does not open in time.
GIVE_UP_LINE="veldrane: the audio device did not open within 2 seconds; playing without sound"

# wait_for_give_up SECONDS: the line shows on stderr within the time, exactly once.
wait_for_give_up() {
    local deadline=$((SECONDS + $1))
    until grep -qF "$GIVE_UP_LINE" "$WORK/stderr"; do
        [ $SECONDS -ge $deadline ] && fail "no word on stderr of the device that did not open: $(head -c 200 "$WORK/stderr")"
        alive || fail "the program ended while its audio device was opening"
        sleep 0.1
    done
    # Said once: nothing more comes with the frames that follow (the intro's scroller and the
    # reader's ticker both move in these rows).
    shot said_a
    wait_for_change said_a said_b 482 $TICKER_BOTTOM 0 $((PICTURE_W - 1)) "the program stopped drawing after the give-up" 10
    wait_for_change said_b said_c 482 $TICKER_BOTTOM 0 $((PICTURE_W - 1)) "the program stopped drawing after the give-up" 10
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "stderr holds more than the one line: $(head -c 400 "$WORK/stderr")"
}

# time_esc WHEN: ESC pressed and held until the program has ended; ESC_MS is how long that took.
time_esc() {
    local start
    start=$(date +%s%N)
    xdotool keydown Escape
    while alive; do
        ESC_MS=$((($(date +%s%N) - start) / 1000000))
        [ "$ESC_MS" -le 3000 ] || break
        sleep 0.01
    done
    ESC_MS=$((($(date +%s%N) - start) / 1000000))
    xdotool keyup Escape
    alive && fail "ESC $1 did not end the program"
    await_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC $1"
}

# measure_healthy_esc: the same ESC in the reader of a run whose device opens at once (SDL's
# dummy driver), on this machine now. A loaded machine slows every exit, the healthy one too;
# what a blocked device may add is measured on top of it.
measure_healthy_esc() {
    AUDIO_DRIVER=dummy start_app
    intro_runs
    reader_runs
    time_esc "in a healthy reader"
    HEALTHY_ESC_MS=$ESC_MS
    echo "ESC in a healthy reader ended the program in $HEALTHY_ESC_MS ms"
}

# esc_ends_within MS WHEN SETUP: SETUP brings a fresh program to the state WHEN names; then ESC
# ends it within MS of the press, beyond what it takes a healthy run here (measure_healthy_esc
# first; on a quiet machine that is a few tens of ms). A busy machine stalls a process now and
# then for longer than the bound, so an attempt over it is tried again, three times in all: a
# real hang (seconds) fails each of them.
esc_ends_within() {
    local limit=$(($1 + ${HEALTHY_ESC_MS:-0})) attempt
    for attempt in 1 2 3; do
        "$3"
        time_esc "$2"
        if [ "$ESC_MS" -le "$limit" ]; then
            echo "ESC $2 ended the program in $ESC_MS ms (a healthy run: ${HEALTHY_ESC_MS:-0} ms)"
            return 0
        fi
        echo "NOTE: ESC $2 took $ESC_MS ms (a healthy run: ${HEALTHY_ESC_MS:-0} ms); trying again"
    done
    fail "ESC $2 took $ESC_MS ms to end the program in each of three runs (a healthy run: ${HEALTHY_ESC_MS:-0} ms)"
}

# reader_runs: ESC leaves the intro, the reader shows and keeps drawing (its ticker moves).
reader_runs() {
    hold_key Escape
    [ -f "$WORK/background.rgb" ] ||
        convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
    wait_for_pixel reader 2 2 "$(pixel background 2 2)" 5
    shot ticker_a
    wait_for_change ticker_a ticker_b $TICKER_BAND "the reader stopped drawing" 3
}

# intro_runs: the intro's scroller moves.
intro_runs() {
    shot intro_a
    wait_for_change intro_a intro_b 482 497 0 799 "the intro does not move" 3
}
