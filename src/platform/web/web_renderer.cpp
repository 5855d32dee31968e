// The web edition's renderer path (WebGL drawn in software: see web_gpu.cpp for the GPU's
// own). The texture is the canvas's size, filled by our scaler and drawn 1:1: a GPU scaling it
// would pick either neighbour where a pixel centre meets a pixel boundary, and the pointer
// could not know what it is over. Only the rows that changed since the last picture are scaled
// and sent: a large canvas is megabytes a frame, and most frames change a few bands.
#include "platform/edition.hpp"

#include <SDL.h>
#include <cstring>
#include <vector>

namespace {
struct canvas_state {
    // The scaled picture, the texture's size, and the texture it was last sent to whole.
    std::vector<uint32_t> scaled;
    SDL_Texture* texture = nullptr;
    picture_fit fit{0, 0, 0, 0};
    // The picture it shows.
    std::vector<uint32_t> shown;
};
canvas_state canvas;

// Unchanged rows between two changed bands that are sent with them rather than apart.
constexpr int band_gap = 16;

bool same_row(const uint32_t* a, const uint32_t* b)
{
    return std::memcmp(a, b, SCREEN_W * 4) == 0;
}

// Scales picture rows first..last again and sends the window rows they show.
void send_band(SDL_Texture* texture, const uint32_t* pixels, int w, const picture_fit& fit, int first, int last)
{
    int from = 0, to = 0;
    if (!scale_picture_rows(pixels, canvas.scaled.data(), w, fit, first, last, &from, &to))
        return;
    const SDL_Rect rows{0, from, w, to - from + 1};
    SDL_UpdateTexture(texture, &rows, canvas.scaled.data() + static_cast<size_t>(from) * w, w * 4);
}

// Sends the bands of rows that differ from the picture shown, each once its end is found;
// false when no row does.
bool send_changed_rows(SDL_Texture* texture, const uint32_t* pixels, int w, const picture_fit& fit)
{
    int band_first = -1, band_last = -1;
    bool sent = false;
    for (int y = 0; y < SCREEN_H; ++y) {
        const size_t at = static_cast<size_t>(y) * SCREEN_W;
        if (same_row(pixels + at, canvas.shown.data() + at))
            continue;
        if (band_first >= 0 && y - band_last > band_gap) {
            send_band(texture, pixels, w, fit, band_first, band_last);
            sent = true;
            band_first = -1;
        }
        if (band_first < 0)
            band_first = y;
        band_last = y;
    }
    if (band_first < 0)
        return sent;
    send_band(texture, pixels, w, fit, band_first, band_last);
    return true;
}

bool texture_size(SDL_Texture* texture, int* width, int* height)
{
    return SDL_QueryTexture(texture, nullptr, nullptr, width, height) == 0;
}
}  // namespace

void renderer_take_size(SDL_Renderer* renderer, SDL_Texture** texture, int width, int height,
                        const picture_fit&)
{
    int w = 0, h = 0;
    if (!texture_size(*texture, &w, &h) || (w == width && h == height))
        return;
    SDL_Texture* sized = streaming_texture(renderer, width, height);
    if (sized == nullptr)
        return;
    SDL_DestroyTexture(*texture);
    *texture = sized;
    // The new texture holds nothing yet: the next picture goes whole.
    canvas = {};
}

void renderer_show(SDL_Renderer* renderer, SDL_Texture* texture, const uint32_t* pixels,
                   const picture_fit& fit)
{
    int w = 0, h = 0;
    if (!texture_size(texture, &w, &h))
        return;
    if (w == SCREEN_W && h == SCREEN_H) {
        // The picture's own size, or a canvas the texture could not follow: as it is.
        SDL_UpdateTexture(texture, nullptr, pixels, SCREEN_W * 4);
        SDL_RenderClear(renderer);
        const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
        SDL_RenderCopy(renderer, texture, nullptr, &target);
    } else {
        // Our scaler writes inside the fit only: the bars stay as cleared here.
        const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h);
        const bool whole = canvas.scaled.size() != size || canvas.texture != texture || canvas.fit != fit;
        if (whole) {
            canvas.scaled.assign(size, 0u);
            scale_picture(pixels, canvas.scaled.data(), w, fit);
            SDL_UpdateTexture(texture, nullptr, canvas.scaled.data(), w * 4);
            canvas.texture = texture;
            canvas.fit = fit;
        } else if (!send_changed_rows(texture, pixels, w, fit)) {
            return;  // nothing changed: the canvas still shows it
        }
        canvas.shown.assign(pixels, pixels + SCREEN_W * SCREEN_H);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}
