// The desktop's renderer path: the 800x600 picture uploaded as it is, and the GPU scales it
// into its place in the window.
#include "platform/edition.hpp"

#include <SDL.h>

void renderer_take_size(SDL_Renderer*, SDL_Texture** texture, int, int, const picture_fit& fit)
{
    // Nearest keeps pixels crisp when enlarging; shrinking averages instead of dropping rows.
    const bool shrink = fit.w < SCREEN_W || fit.h < SCREEN_H;
    SDL_SetTextureScaleMode(*texture, shrink ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// The texture still holds it; a renderer's back buffer holds nothing once shown.
void renderer_show_again(SDL_Renderer* renderer, SDL_Texture* texture, const picture_fit& fit)
{
    SDL_RenderClear(renderer);
    const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
}

void renderer_show(SDL_Renderer* renderer, SDL_Texture* texture, const uint32_t* pixels,
                   const picture_fit& fit)
{
    SDL_UpdateTexture(texture, nullptr, pixels, SCREEN_W * 4);
    renderer_show_again(renderer, texture, fit);
}
