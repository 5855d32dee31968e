// Screen pixels are 0x00RRGGBB: the one place that packs and unpacks them.
#pragma once
#include <cstdint>

constexpr uint32_t pack_rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return (red << 16) | (green << 8) | blue;
}

constexpr int red_of(uint32_t pixel) { return int((pixel >> 16) & 0xFF); }
constexpr int green_of(uint32_t pixel) { return int((pixel >> 8) & 0xFF); }
constexpr int blue_of(uint32_t pixel) { return int(pixel & 0xFF); }

// A 768-byte palette (red, green, blue per entry) as screen pixels.
inline void decode_palette(const unsigned char* bytes, uint32_t pixels[256])
{
    for (int i = 0; i < 256; i++)
        pixels[i] = pack_rgb(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
}
