// The 9x12 text font and its ten colour variants.
#pragma once
#include <cstdint>

constexpr int GLYPH_W = 9;
constexpr int GLYPH_H = 12;
// The sheet's first cell; codes below it have none.
constexpr int FIRST_CODE = 32;

// The sheet column a code's cell starts at: cells stand GLYPH_W apart from column 1.
constexpr int sheet_column(int code)
{
    return (code - FIRST_CODE) * GLYPH_W + 1;
}

// Row per palette index, slot per variant 1..10; slot 0 stays black.
extern uint32_t colour_variants[256][11];

void build_text_font();
void draw_glyph(int x, int y, int column, int clip_left, int clip_right, int clip_top,
                int clip_bottom, int variant);
void draw_text(int x, int y, const char* text, int clip_left, int clip_right, int clip_top,
               int clip_bottom, int variant);
// The same from a given 2048x12 sheet and 256-entry palette (tests build fixtures with it).
void build_text_font_from(const unsigned char* sheet, const unsigned char* pal);
