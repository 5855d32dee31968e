// The 16x16 intro font: title lines and the scroller whose letters pulse in grey.
#include "intro/intro_font.hpp"

#include "assets/assets.hpp"
#include "gfx/rgb.hpp"
#include "gfx/rounding.hpp"
#include "gfx/screen.hpp"
#include "intro/intro.hpp"
#include "platform/platform.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

// Per glyph and row, bit c set where column c's palette pixel is not black (drawn).
static uint16_t glyph_masks[INTRO_GLYPHS][INTRO_GLYPH];

void build_intro_font_from(const unsigned char* palette, const unsigned char* sheet)
{
    uint32_t font_palette[256];
    decode_palette(palette, font_palette);
    for (int g = 0; g < INTRO_GLYPHS; g++)
        for (int r = 0; r < INTRO_GLYPH; r++) {
            // Bit c stands for column c, so a glyph's leftmost pixel is the lowest bit.
            uint16_t mask = 0;
            // Glyphs lie side by side in the sheet: row 3 of g = 2 starts at 3 * 1024 + 2 * 16 =
            // 3104.
            for (int c = 0; c < INTRO_GLYPH; c++)
                if (font_palette[sheet[r * INTRO_SHEET_W + g * INTRO_GLYPH + c]] != 0)
                    mask |= uint16_t(1u << c);
            glyph_masks[g][r] = mask;
        }
}

void build_intro_font()
{
    build_intro_font_from(intro_font_pal.data, intro_font_sheet.data);
}

void draw_intro_glyph(int x, int y, int glyph, int last_row, uint32_t colour)
{
    // Codes outside 32..95 have no glyph: draw nothing.
    if (glyph < 1 || glyph > INTRO_GLYPHS)
        return;
    // Only the scroller row is clipped, to columns 51..749.
    int first_col = 0, last_col = 15;
    if (y == SCROLLER_ROW) {
        first_col = std::max(0, 51 - x);
        last_col = std::min(15, 749 - x);
    }
    // A glyph wholly outside the columns ends here, which also keeps the shifts below in range: x
    // = -16 would give a first_col of 67.
    if (first_col > last_col)
        return;
    // Keeps bits first_col..last_col: at x = 740 last_col is 9, and 0xFFFF >> 6 leaves 0x03FF.
    const unsigned clip = (0xFFFFu >> (15 - last_col)) & (0xFFFFu << first_col);
    for (int r = 0; r <= last_row; r++) {
        unsigned mask = glyph_masks[glyph - 1][r] & clip;
        // Rows other than the scroller's are not clipped, so the caller must keep the glyph inside
        // the picture.
        uint32_t* dst = screen + (y + r) * SCREEN_W + x;
        while (mask != 0) {
            dst[std::countr_zero(mask)] = colour;
            // Clears the lowest set bit, so the loop runs once per drawn pixel.
            mask &= mask - 1;
        }
    }
}

void draw_intro_line(const std::string& text, int x, int y, int last_row, uint32_t colour)
{
    for (unsigned char ch : text) {
        // Code 32 becomes glyph 1; a code without a glyph still advances x and leaves a gap.
        draw_intro_glyph(x, y, ch - 31, last_row, colour);
        x += INTRO_GLYPH;
    }
}

void draw_title_line(const std::string& text, int y, uint32_t colour)
{
    const int n = static_cast<int>(text.size());
    draw_intro_line(text, round_even((SCREEN_W - INTRO_GLYPH * n) / 2.0), y, INTRO_GLYPH - 1, colour);
}

void step_scroller()
{
    const std::string& text = intro_texts.scroller;
    const int length = static_cast<int>(text.size());
    for (int i = 0; i <= 50; i++) {
        // The clock is read afresh for each of the two terms.
        const double a = 60.0 * std::sin((85.0 * plat_clock() + i) / 9.0);
        const double b = 60.0 * std::sin((95.0 * plat_clock() + i) / 5.0);
        // Each sine term stays within 60 of zero, so g stays in 0..240 and fits a colour byte.
        const uint32_t g = static_cast<uint32_t>(round_even(a + b + 120.0));
        const int position = intro.scroll_index + i;  // 1-based
        if (position > length)
            continue;
        const int x = round_even(-INTRO_GLYPH + INTRO_GLYPH * i + intro.scroll_offset);
        draw_intro_line(text.substr(position - 1, 1), x, SCROLLER_ROW, 15, pack_rgb(g, g, g));
    }
    intro.scroll_offset += -2.0;
    // At -18 the offset becomes -2 as the index moves on one letter, so the letters still on
    // screen continue without a jump.
    if (intro.scroll_offset < -INTRO_GLYPH) {
        intro.scroll_offset += INTRO_GLYPH;
        intro.scroll_index += 1;
        if (intro.scroll_index > length)
            intro.scroll_index = 1;
    }
}
