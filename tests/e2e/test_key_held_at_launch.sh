#!/usr/bin/env bash
# ESC pressed before the program starts and held while its window appears: the press counts,
# and the intro gives way to the reader. The server repeats no keys, so the press is the only
# one there is.
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
start_xvfb 800x600
# No key repeats on this server (what xset r off does).
python3 - <<'PY'
import ctypes
xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XChangeKeyboardControl.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = xlib.XOpenDisplay(None)
# XKeyboardControl: seven ints, then auto_repeat_mode; KBAutoRepeatMode, AutoRepeatModeOff.
values = (ctypes.c_int * 8)(0, 0, 0, 0, 0, 0, 0, 0)
xlib.XChangeKeyboardControl(display, 1 << 7, values)
xlib.XSync(display, 0)
PY
xdotool mousemove 799 599
convert "$ROOT/content/art/background.bmp" -depth 8 "rgb:$WORK/background.rgb"
xdotool keydown Escape
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" "$VELDRANE_BIN" >"$WORK/stdout" 2>"$WORK/stderr" &
APP_PID=$!
wait_for_pixel reader 2 2 "$(pixel background 2 2)"
xdotool keyup Escape
alive || fail "the program ended"
echo "PASS: ESC held as the window appears leaves the intro"
