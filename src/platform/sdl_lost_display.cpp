// A display that goes away under the program (the X server ends, the client is killed, the
// window is destroyed): Xlib would print a page and exit; we stop the music and end with one line.
// And one that never answers: its opening is bounded, as an audio device's is; the keys the
// display holds down, which SDL learns of only when they change; and under Wine, the X window
// and the focus that Wine loses track of.
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(VELDRANE_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
Window watched_window = 0;
Display* watched_display = nullptr;

// How long an X server may take to answer a new connection; a remote one over a slow link
// answers well within it.
constexpr auto patience_for_display = std::chrono::seconds(5);

struct display_probe {
    std::mutex lock;
    std::condition_variable changed;
    bool answered = false;
};

int on_connection_lost(Display*)
{
    end_after_lost_display("veldrane: lost the display: the connection to the X server closed\n");
}

int on_x_error(Display*, XErrorEvent* error)
{
    const bool our_window = watched_window != 0 && error->resourceid == watched_window;
    if (our_window && (error->error_code == BadWindow || error->error_code == BadDrawable))
        end_after_lost_display("veldrane: lost the display: the window was destroyed\n");
    // Any other error is about a request that failed; the run goes on without it.
    return 0;
}
}  // namespace

bool display_answers()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return true;
    // A server that takes the connection and never answers holds XOpenDisplay for good: the
    // connection is tried on a thread of its own, which is left behind if it does not come back.
    auto probe = std::make_shared<display_probe>();
    try {
        std::thread([probe] {
            if (Display* display = XOpenDisplay(nullptr))
                XCloseDisplay(display);
            std::lock_guard hold(probe->lock);
            probe->answered = true;
            probe->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return true;
    }
    std::unique_lock hold(probe->lock);
    return probe->changed.wait_for(hold, patience_for_display, [&probe] { return probe->answered; });
}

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
bool display_key_held(const char* key_name)
{
    if (watched_display == nullptr || key_name == nullptr)
        return false;
    // SDL's key names are X's keysym names for these keys (Escape, Up, K).
    const KeySym symbol = XStringToKeysym(key_name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(watched_display, symbol);
    if (code == 0)
        return false;
    char keys[32] = {};
    XQueryKeymap(watched_display, keys);
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

void check_display() {}
#else
bool display_key_held(const char*)
{
    return false;
}

bool display_answers()
{
    return true;
}
#endif

#if defined(_WIN32)
#include <windows.h>

namespace {
// Under Wine the window is an X window too, and another X client can destroy it: Wine then
// keeps the Windows window, shown nowhere, and takes away the property naming its X window.
// Windows itself never sets it.
constexpr const char* wine_x_window = "__wine_x11_whole_window";
// Wine may make the X window anew (a new visual) and name it again a moment later.
constexpr int frames_without_x_window = 3;

struct wine_watch {
    HWND window = nullptr;
    bool had_x_window = false;
    int frames_without = 0;
};
wine_watch wine;
}  // namespace

void watch_display(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    wine = {};
    if (window == nullptr)
        return;
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WINDOWS)
        wine.window = info.info.win.window;
    // SDL holds a borderless window's client area at its first size unless it may be resized,
    // and a size given from outside (Wine's window manager) would crop the picture; the
    // window's style stays borderless.
    SDL_SetWindowResizable(window, SDL_TRUE);
}

void check_display()
{
    if (wine.window == nullptr)
        return;
    if (GetPropA(wine.window, wine_x_window) != nullptr) {
        wine.had_x_window = true;
        wine.frames_without = 0;
        return;
    }
    if (wine.had_x_window && ++wine.frames_without >= frames_without_x_window)
        end_after_lost_display("veldrane: lost the display: the window was destroyed\n");
}

void take_unheld_focus(SDL_Window* window)
{
    // Wine hands a focus that left for no window of its own to the desktop window.
    const HWND foreground = GetForegroundWindow();
    if (foreground == nullptr || foreground == GetDesktopWindow())
        SDL_RaiseWindow(window);
}
#else
void take_unheld_focus(SDL_Window*) {}
#endif

#if !defined(_WIN32) && !defined(VELDRANE_X11)
void watch_display(SDL_Window*) {}

void check_display() {}
#endif
