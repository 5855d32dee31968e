// Decoding the embedded bottom-up 24-bit BMP into the background image.
#include "assets/assets.hpp"
#include "gfx/rgb.hpp"
#include "gfx/screen.hpp"

#include <cstdint>

void decode_background()
{
    decode_background_from(background_bmp.data);
}

constexpr int BMP_HEADER = 54;  // bytes before the pixels of a plain 24-bit BMP

void decode_background_from(const unsigned char* bmp)
{
    // The header is not read: the pixel data starts after it, bottom row first, blue-green-red.
    for (int y = 0; y < SCREEN_H; y++) {
        const unsigned char* src = bmp + BMP_HEADER + static_cast<size_t>(SCREEN_H - 1 - y) * SCREEN_W * 3;
        uint32_t* dst = background + y * SCREEN_W;
        for (int x = 0; x < SCREEN_W; x++, src += 3)
            dst[x] = pack_rgb(src[2], src[1], src[0]);
    }
}
