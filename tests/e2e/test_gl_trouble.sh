#!/usr/bin/env bash
# GL that fails as the display opens, and an address-space limit GL cannot live under: an
# indirect context and missing drivers raise X errors in the GL probe; 1 GB of address space is
# less than a rasteriser thread per core asks for. Each time the program shows the reader as
# ever, says nothing, and ends with ESC, status 0.
. "$(dirname "$0")/lib.sh"
"$REFERENCE_BIN" 1 1 0 "$WORK/ref1.rgb"

# name | environment | address-space limit (kB)
cases="indirect GL|LIBGL_ALWAYS_INDIRECT=1|
missing GL drivers|LIBGL_DRIVERS_PATH=/nonexistent|
a 1 GB address space||1048576"

while IFS='|' read -r name setting limit; do
    start_xvfb 800x600
    # The limit binds the program alone, not this script's screenshots.
    (
        [ -z "$limit" ] || ulimit -v "$limit"
        exec env $setting SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
            "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr"
    ) &
    APP_PID=$!
    wait_for_window
    xdotool mousemove 799 599
    hold_key Escape
    wait_for_frame_match "reader" ref1 "$name: the reader differs from the reference"
    hold_key Escape
    await_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "$name: exit status $EXIT_STATUS"
    [ ! -s "$WORK/stderr" ] || fail "$name: stderr was: $(head -c 300 "$WORK/stderr")"
    stop_xvfb
    echo "ok: $name"
done <<<"$cases"
echo "PASS: GL that fails and a tight address space leave the reader as it is"
