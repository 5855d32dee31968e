// Under Wine the window is an X window too, and another X client can destroy it: Wine then
// keeps the Windows window, shown nowhere, and takes away the property naming its X window.
// Windows itself never sets it. Its loss ends the run as a lost X display does elsewhere.
#include "platform/edition.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace {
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
        end_after_lost_display("lost the display: the window was destroyed");
}
