// Getting the picture onto the window. A GPU scales it through an SDL renderer; where GL is
// itself drawn in software (virtual machines, remote desktops) that costs cores per frame, so
// our own scaler writes straight into the window surface instead, which the X server copies.
#include "platform/edition.hpp"

#include <SDL.h>
#include <cstring>
#include <initializer_list>

namespace {
struct presentation_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The surface path's surface and the size its letterbox was cleared for.
    SDL_Surface* surface = nullptr;
    bool through_surface = false;
    bool clear_bars = true;
    // The edition draws the picture itself (edition_draw) into a window of this size.
    bool edition_drawing = false;
    int window_w = 0;
    int window_h = 0;
    picture_fit fit;
};
presentation_state presentation;

using gl_get_string = const unsigned char* (*)(unsigned int);

// GL drawn by the CPU: Mesa's rasterisers and Windows' own GDI stand-in.
bool gl_is_software(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr)
        return false;
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    const auto get_string = reinterpret_cast<gl_get_string>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr)
        return false;
    const auto* name = reinterpret_cast<const char*>(get_string(0x1F01));  // GL_RENDERER
    if (name == nullptr)
        return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "GDI Generic"})
        if (std::strstr(name, software) != nullptr)
            return true;
    return false;
}

bool open_renderer(bool vsync, bool software_gl_too)
{
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    presentation.renderer = SDL_CreateRenderer(presentation.window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (presentation.renderer != nullptr && !software_gl_too && gl_is_software(presentation.renderer)) {
        SDL_DestroyRenderer(presentation.renderer);
        presentation.renderer = nullptr;
        return false;
    }
    if (presentation.renderer == nullptr)
        return false;
    presentation.texture = streaming_texture(presentation.renderer, SCREEN_W, SCREEN_H);
    if (presentation.texture == nullptr) {
        SDL_DestroyRenderer(presentation.renderer);
        presentation.renderer = nullptr;
        return false;
    }
    return true;
}

// The surface path needs 32-bit pixels laid out as ours; anything else goes through SDL's
// own software renderer, which converts.
bool open_surface()
{
    SDL_Surface* surface = SDL_GetWindowSurface(presentation.window);
    if (surface == nullptr)
        return false;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    presentation.surface = surface;
    presentation.through_surface = true;
    presentation.clear_bars = true;
    return true;
}

// The size the picture is drawn into, as the path in use sees it now.
void output_size(int* w, int* h)
{
    *w = *h = 0;
    if (presentation.edition_drawing)
        SDL_GetWindowSize(presentation.window, w, h);
    else if (presentation.renderer != nullptr)
        SDL_GetRendererOutputSize(presentation.renderer, w, h);
    else if (presentation.surface != nullptr)
        *w = presentation.surface->w, *h = presentation.surface->h;
}

// The picture's place for the window's present size, and the renderer's texture with it.
void take_window_size()
{
    int w = 0, h = 0;
    output_size(&w, &h);
    presentation.fit = fit_picture(w, h);
    presentation.window_w = w;
    presentation.window_h = h;
    if (presentation.texture != nullptr)
        renderer_take_size(presentation.renderer, &presentation.texture, w, h, presentation.fit);
}

void present_through_surface(const uint32_t* pixels)
{
    // The surface is replaced when the window changes size, often at the old one's address:
    // its size is what tells.
    SDL_Surface* surface = SDL_GetWindowSurface(presentation.window);
    if (surface == nullptr)
        return;
    if (surface != presentation.surface || surface->w != presentation.window_w ||
        surface->h != presentation.window_h) {
        presentation.surface = surface;
        presentation.clear_bars = true;
        take_window_size();
    }
    const picture_fit fit = presentation.fit;
    auto* out = static_cast<uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    if (presentation.clear_bars)
        SDL_FillRect(surface, nullptr, 0);
    scale_picture(pixels, out, pitch, fit);
    if (presentation.clear_bars) {
        SDL_UpdateWindowSurface(presentation.window);
        presentation.clear_bars = false;
        return;
    }
    const SDL_Rect changed{fit.x, fit.y, fit.w, fit.h};
    SDL_UpdateWindowSurfaceRects(presentation.window, &changed, 1);
}

void draw_by_edition(const uint32_t* pixels)
{
    if constexpr (display_side::own_drawing)
        edition_draw(pixels, presentation.fit, presentation.window_w, presentation.window_h);
}

// A renderer whose output keeps its picture needs nothing drawn again.
void show_again()
{
    if constexpr (display_side::renderer_shows_again)
        renderer_show_again(presentation.renderer, presentation.texture, presentation.fit);
}

presentation_kind open_some_presentation(SDL_Window* window, bool vsync)
{
    presentation = {};
    presentation.window = window;
    if constexpr (display_side::own_drawing) {
        presentation.edition_drawing = edition_open_drawing(window);
        if (presentation.edition_drawing)
            return presentation_kind::gpu;
    }
    // Under a tight address-space limit GL is not even loaded: it dies where it cannot map.
    bool gl = true;
    if constexpr (system_side::limits_address_space)
        gl = gl_probe_has_room();
    if (gl && open_renderer(vsync, display_side::keeps_software_gl))
        return presentation_kind::gpu;
    if (open_surface())
        return presentation_kind::surface;
    // A window with no surface of its own (Wayland gives none) keeps GL, software or not.
    if (gl && open_renderer(vsync, true))
        return presentation_kind::gpu;
    presentation.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (presentation.renderer != nullptr)
        presentation.texture = streaming_texture(presentation.renderer, SCREEN_W, SCREEN_H);
    if (presentation.texture == nullptr) {
        if (presentation.renderer != nullptr)
            SDL_DestroyRenderer(presentation.renderer);
        presentation = {};
        if (!gl)
            say_line("the address-space limit leaves no room for the display");
        return presentation_kind::none;
    }
    return presentation_kind::software_renderer;
}
}  // namespace

SDL_Texture* streaming_texture(SDL_Renderer* renderer, int width, int height)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // the top byte is not alpha
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    return texture;
}

presentation_kind open_presentation(SDL_Window* window, bool vsync)
{
    const presentation_kind kind = open_some_presentation(window, vsync);
    if (kind != presentation_kind::none)
        take_window_size();
    return kind;
}

void present_picture(const uint32_t* pixels)
{
    // The window surface keeps what was drawn on it.
    if (pixels == nullptr) {
        if (presentation.edition_drawing)
            draw_by_edition(nullptr);
        else if (presentation.renderer != nullptr)
            show_again();
        return;
    }
    if (presentation.through_surface) {
        present_through_surface(pixels);
        return;
    }
    // A size change can come without its event (or before it): the fit follows the output.
    int w = 0, h = 0;
    output_size(&w, &h);
    if (w != presentation.window_w || h != presentation.window_h)
        take_window_size();
    if (presentation.edition_drawing)
        draw_by_edition(pixels);
    else if (presentation.renderer != nullptr)
        renderer_show(presentation.renderer, presentation.texture, pixels, presentation.fit);
}

void take_window_change()
{
    presentation.clear_bars = true;
    if (presentation.renderer != nullptr || presentation.edition_drawing) {
        take_window_size();
    } else if (presentation.through_surface) {
        // The old surface may be gone: the next present takes the new one. Meanwhile the
        // pointer maps by the window's new size, which the new surface will have.
        int w = 0, h = 0;
        SDL_GetWindowSize(presentation.window, &w, &h);
        presentation.fit = fit_picture(w, h);
        presentation.surface = nullptr;
        presentation.window_w = 0;
        presentation.window_h = 0;
    }
}

picture_fit presentation_fit()
{
    return presentation.fit;
}

void close_presentation()
{
    if constexpr (display_side::own_drawing) {
        if (presentation.edition_drawing)
            edition_close_drawing();
    }
    if (presentation.texture != nullptr)
        SDL_DestroyTexture(presentation.texture);
    if (presentation.renderer != nullptr)
        SDL_DestroyRenderer(presentation.renderer);
    presentation = {};
}
