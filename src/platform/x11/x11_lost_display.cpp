// A display that goes away under the program (the X server ends, the client is killed, the
// window is destroyed): Xlib would print a page and exit; we stop the music and end with one line.
#include "platform/edition.hpp"
#include "platform/x11/x11_watched.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {
Window watched_window = 0;
Display* watched_display = nullptr;

int on_connection_lost(Display*)
{
    end_after_lost_display("lost the display: the connection to the X server closed");
}

int on_x_error(Display*, XErrorEvent* error)
{
    const bool our_window = watched_window != 0 && error->resourceid == watched_window;
    if (our_window && (error->error_code == BadWindow || error->error_code == BadDrawable))
        end_after_lost_display("lost the display: the window was destroyed");
    // Any other error is about a request that failed; the run goes on without it.
    return 0;
}
}  // namespace

void watch_display(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    watched_window = 0;
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        watched_window = info.info.x11.window;
        watched_display = info.info.x11.display;
    }
    XSetIOErrorHandler(on_connection_lost);
    XSetErrorHandler(on_x_error);
}

Display* x11_watched_display()
{
    return watched_display;
}
