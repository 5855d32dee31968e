// The compiled-in binary assets (pictures, fonts, palettes, music), each with its byte count.
#pragma once
#include "assets/content.hpp"

#include <cstddef>

struct asset {
    const unsigned char* data;
    size_t size;
};

extern const asset background_bmp;
extern const asset text_font_sheet;
extern const asset text_font_pal;
extern const asset intro_font_sheet;
extern const asset intro_font_pal;
extern const asset logo_img;
extern const asset logo_pal;
extern const asset intro_sid;
extern const asset tune_modules[TUNE_COUNT + 1];  // entry 0 unused

// The background BMP's pixels into the background image.
void decode_background();
// The same from any bottom-up 24-bit SCREEN_W x SCREEN_H BMP image in memory.
void decode_background_from(const unsigned char* bmp);
