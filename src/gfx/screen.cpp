// Screen buffer, background image and the whole-buffer primitives.
#include "gfx/screen.hpp"

#include "gfx/rgb.hpp"

#include <cstring>

uint32_t screen[SCREEN_W * SCREEN_H];
uint32_t background[SCREEN_W * SCREEN_H];

void copy_background()
{
    std::memcpy(screen, background, sizeof screen);
}

void clear_screen()
{
    std::memset(screen, 0, sizeof screen);
}

// Glows cover some 40,000 pixels a frame: let machines with AVX2 blend eight at a time. The
// clones are picked by an ifunc resolver, which only x86-64 ELF has.
#if defined(__x86_64__) && defined(__ELF__)
__attribute__((target_clones("avx2", "default")))
#endif
void alpha_box(int x, int y, int w, int h, int alpha, int red, int green, int blue)
{
    const uint32_t a = static_cast<uint32_t>(alpha);
    const uint32_t c = pack_rgb(static_cast<uint32_t>(red), static_cast<uint32_t>(green),
                                static_cast<uint32_t>(blue));
    // Red and blue share one multiply: their 16-bit lanes cannot carry into each other.
    const uint32_t src_rb = (c & 0xFF00FF) * a;
    const uint32_t src_g = (c & 0x00FF00) * a;
    for (int row = y; row <= y + h; row++) {
        uint32_t* p = screen + row * SCREEN_W;
        for (int col = x; col <= x + w; col++) {
            const uint32_t d = p[col];
            const uint32_t rb = (src_rb + (d & 0xFF00FF) * (256 - a)) & 0xFF00FF00;
            const uint32_t g = (src_g + (d & 0x00FF00) * (256 - a)) & 0x00FF0000;
            p[col] = (rb | g) >> 8;
        }
    }
}
