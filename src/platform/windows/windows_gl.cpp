// What the GL probe may ask of the system. Windows' drivers need no bounds set here. Under Wine, Direct3D is Wine's translation
// onto the host's GL, and a host whose GL is drawn in software then spends cores per frame
// where the probe cannot see it: there SDL's OpenGL renderer comes first, whose GL names the
// rasteriser, so the probe can pass it over for the window surface.
#include "platform/edition.hpp"

#include <SDL.h>
#include <windows.h>

namespace {
bool under_wine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
}  // namespace

void prepare_gl()
{
    if (under_wine() && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
}
