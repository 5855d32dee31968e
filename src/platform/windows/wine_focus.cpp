// Under Wine with no window manager the focus is nobody's once the X window was unmapped, and
// keys go nowhere: the window, shown again without it, takes it.
#include "platform/edition.hpp"

#include <SDL.h>
#include <windows.h>

void take_unheld_focus(SDL_Window* window)
{
    // Wine hands a focus that left for no window of its own to the desktop window.
    const HWND foreground = GetForegroundWindow();
    if (foreground == nullptr || foreground == GetDesktopWindow())
        SDL_RaiseWindow(window);
}
