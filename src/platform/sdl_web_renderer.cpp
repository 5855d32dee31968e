// The web edition's renderer path. The texture is the canvas's size, filled by our scaler and
// drawn 1:1: a GPU scaling it would pick either neighbour where a pixel centre meets a pixel
// boundary, and the pointer could not know what it is over.
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <vector>

namespace {
// The scaled picture, the texture's size.
std::vector<uint32_t> canvas;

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
}

// The canvas keeps its picture until it is drawn to again, and the page's refresh shows it.
void renderer_show_again(SDL_Renderer*, SDL_Texture*, const picture_fit&) {}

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
        if (canvas.size() != size)
            canvas.assign(size, 0u);
        scale_picture(pixels, canvas.data(), w, fit);
        SDL_UpdateTexture(texture, nullptr, canvas.data(), w * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}
