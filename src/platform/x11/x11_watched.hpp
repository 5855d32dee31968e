// The X connection the watch found behind the window, for the X11 files that ask it more.
#pragma once

struct _XDisplay;

// Null until watch_display has seen a window on X.
_XDisplay* x11_watched_display();
