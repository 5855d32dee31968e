// The browser's GPU shows the picture: the 800x600 picture goes up as it is each frame, and a
// fragment shader gives every device pixel the picture pixel holding its centre, in integers,
// by the rule the pointer is mapped with (window_to_picture), never the sampler's own rounding.
// A window smaller than the picture is averaged by our scaler first and shown 1:1. Without
// WebGL 2 the shared code falls back on SDL's renderers.
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <vector>

// The page's side, in editions/web/gpu_library.js.
extern "C" {
int web_gpu_open();
void web_gpu_draw(const uint32_t* pixels, int w, int h, int fit_x, int fit_y, int fit_w, int fit_h,
                  int window_w, int window_h);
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
};
gpu_state gpu;

// Uploads a w x h picture and draws the window from it (null: draws from the last one again):
// see editions/web/gpu_library.js.
void draw_gl(const uint32_t* pixels, int w, int h, const picture_fit& fit, int window_w, int window_h)
{
    web_gpu_draw(pixels, w, h, fit.x, fit.y, fit.w, fit.h, window_w, window_h);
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
            web_gpu_draw(nullptr, 0, 0, fit.x, fit.y, fit.w, fit.h, window_w, window_h);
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
