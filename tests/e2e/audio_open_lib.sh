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
    # Said once: nothing more comes with the frames that follow.
    sleep 0.5
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "stderr holds more than the one line: $(head -c 400 "$WORK/stderr")"
}

# esc_ends_within MS WHEN: ESC pressed and held until the program has ended, within MS of the press.
esc_ends_within() {
    local start elapsed_ms
    start=$(date +%s%N)
    xdotool keydown Escape
    while alive; do
        elapsed_ms=$((($(date +%s%N) - start) / 1000000))
        [ "$elapsed_ms" -le 3000 ] || break
        sleep 0.01
    done
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    xdotool keyup Escape
    alive && fail "ESC $2 did not end the program"
    await_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after ESC $2"
    [ "$elapsed_ms" -le "$1" ] || fail "ESC $2 took $elapsed_ms ms to end the program"
    echo "ESC $2 ended the program in $elapsed_ms ms"
}

# reader_runs: ESC leaves the intro, the reader shows and keeps drawing (its ticker moves).
reader_runs() {
    hold_key Escape
    [ -f "$WORK/background.rgb" ] ||
        convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
    wait_for_pixel reader 2 2 "$(pixel background 2 2)" 5
    shot ticker_a
    wait_for_change ticker_a ticker_b 563 588 23 753 "the reader stopped drawing" 3
}

# intro_runs: the intro's scroller moves.
intro_runs() {
    shot intro_a
    wait_for_change intro_a intro_b 482 497 0 799 "the intro does not move" 3
}
