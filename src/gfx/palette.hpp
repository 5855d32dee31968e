// 768-byte palettes (red, green, blue per entry) as screen pixels 0x00RRGGBB.
#pragma once
#include <cstdint>

inline void decode_palette(const unsigned char* bytes, uint32_t pixels[256])
{
    for (int i = 0; i < 256; i++) {
        const unsigned char* p = bytes + 3 * i;
        pixels[i] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
}
