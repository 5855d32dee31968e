// The browser's GPU shows the picture: the 800x600 picture goes up as it is each frame, and a
// fragment shader gives every device pixel the picture pixel that lookups made here name for
// its column and row: the one holding its centre, by the rule the pointer is mapped with
// (window_to_picture), never the sampler's own rounding. A window smaller than the picture is
// averaged by our scaler first and shown 1:1. Without WebGL 2 the shared code falls back on
// SDL's renderers.
#include "platform/edition.hpp"

#include <SDL.h>
#include <vector>

// The page's side, in editions/web/gpu_library.js.
extern "C" {
int web_gpu_open();
void web_gpu_lookups(const int32_t* columns, int column_count, const int32_t* rows, int row_count);
void web_gpu_draw(const uint32_t* pixels, int w, int h, int window_w, int window_h);
void web_gpu_close();
}

namespace {
struct gpu_state {
    bool open = false;
    // The averaged picture when the window is smaller than the picture.
    std::vector<uint32_t> shrunk;
    // The window size last drawn into.
    int drawn_w = 0;
    int drawn_h = 0;
    // The lookups' window, fit and texture they were made for, and the lookups themselves.
    picture_fit looked_up{-1, -1, -1, -1};
    int looked_up_w = 0;
    int looked_up_h = 0;
    bool looked_up_shrunk = false;
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
};
gpu_state gpu;

// The texel of each window pixel along one axis, -1 over the bars: the picture pixel the
// pointer rule gives or, for a picture already shrunk to the fit, the fit's own pixel.
void build_lookup(std::vector<int32_t>& map, int window_length, bool across, const picture_fit& fit, bool shrunk)
{
    map.assign(static_cast<size_t>(window_length), -1);
    const int start = across ? fit.x : fit.y, length = across ? fit.w : fit.h;
    const int picture_length = across ? SCREEN_W : SCREEN_H;
    for (int p = 0; p < window_length; ++p) {
        if (p < start || p >= start + length)
            continue;
        int x = 0, y = 0;
        window_to_picture(fit, across ? p : fit.x, across ? fit.y : p, &x, &y);
        const int texel = shrunk ? p - start : (across ? x : y);
        if (texel >= 0 && texel < (shrunk ? length : picture_length))
            map[static_cast<size_t>(p)] = texel;
    }
}

// Uploads a w x h picture and draws the window from it (null: draws from the last one again):
// see editions/web/gpu_library.js.
void draw_gl(const uint32_t* pixels, int w, int h, const picture_fit& fit, int window_w, int window_h)
{
    const bool shrunk = w != SCREEN_W || h != SCREEN_H;
    if (gpu.looked_up != fit || gpu.looked_up_w != window_w || gpu.looked_up_h != window_h ||
        gpu.looked_up_shrunk != shrunk) {
        build_lookup(gpu.columns, window_w, true, fit, shrunk);
        build_lookup(gpu.rows, window_h, false, fit, shrunk);
        web_gpu_lookups(gpu.columns.data(), static_cast<int>(gpu.columns.size()), gpu.rows.data(),
                        static_cast<int>(gpu.rows.size()));
        gpu.looked_up = fit;
        gpu.looked_up_w = window_w;
        gpu.looked_up_h = window_h;
        gpu.looked_up_shrunk = shrunk;
    }
    web_gpu_draw(pixels, w, h, window_w, window_h);
}
}  // namespace

bool edition_open_drawing(SDL_Window*)
{
    gpu = {};
    gpu.open = web_gpu_open() != 0;
    return gpu.open;
}

void edition_draw(const uint32_t* pixels, const picture_fit& fit, int window_w, int window_h)
{
    if (!gpu.open || window_w <= 0 || window_h <= 0)
        return;
    // Again: the canvas shows its last picture until drawn on, so only a canvas resized (and
    // so cleared) since needs it; drawing every refresh of a fast display would only queue
    // GPU work the page then waits on.
    const bool resized = window_w != gpu.drawn_w || window_h != gpu.drawn_h;
    gpu.drawn_w = window_w;
    gpu.drawn_h = window_h;
    if (pixels == nullptr) {
        if (resized)
            draw_gl(nullptr, gpu.looked_up_shrunk ? fit.w : SCREEN_W, gpu.looked_up_shrunk ? fit.h : SCREEN_H, fit,
                    window_w, window_h);
        return;
    }
    if (fit.w >= SCREEN_W && fit.h >= SCREEN_H) {
        draw_gl(pixels, SCREEN_W, SCREEN_H, fit, window_w, window_h);
        return;
    }
    // Shrinking: the exact area average on the CPU, then shown one texel per device pixel.
    const size_t size = static_cast<size_t>(fit.w) * static_cast<size_t>(fit.h);
    if (gpu.shrunk.size() != size)
        gpu.shrunk.assign(size, 0u);
    const picture_fit inside{0, 0, fit.w, fit.h};
    scale_picture(pixels, gpu.shrunk.data(), fit.w, inside);
    draw_gl(gpu.shrunk.data(), fit.w, fit.h, fit, window_w, window_h);
}

void edition_close_drawing()
{
    web_gpu_close();
    gpu = {};
}
