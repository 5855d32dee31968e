// The text font's glyph sheet, its colour variant table, and glyph and text drawing.
#include "reader/text_font.hpp"

#include "issue_facts.hpp"

#include "assets/assets.hpp"
#include "gfx/rgb.hpp"
#include "gfx/rounding.hpp"
#include "gfx/screen.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

// The 11 slots of a palette index lie side by side, so one variant's colours stand 11 entries
// apart; draw_glyph steps through the table that way.
uint32_t colour_variants[256][11];

namespace {

constexpr int SHEET_W = 2048;
constexpr int SHEET_SIZE = SHEET_W * GLYPH_H;  // 24576

unsigned char glyph_sheet[SHEET_SIZE];
// Taken from the sheet's top-left pixel, which belongs to no cell because cells start at column 1.
unsigned char transparent_index = 0;

// Variants 1..8 paint the whole cell, so each glyph's cell is coloured once at start-up and
// drawn as straight row copies: [variant][code - 32][row][column].
constexpr int GLYPH_COUNT = 224;
struct cell_row {
    uint32_t pixels[GLYPH_W];
};
cell_row painted_cells[9][GLYPH_COUNT][GLYPH_H];

// Variants 9 and 10 draw ink only: per glyph row, bit k set where column k is not transparent.
uint16_t ink_masks[GLYPH_COUNT][GLYPH_H];

uint32_t scale(unsigned char component, double factor)
{
    return static_cast<uint32_t>(round_even(component * factor));
}

}  // namespace

// The order matters: painted cells need the finished colours and the copied sheet, and the ink
// masks need transparent_index. The sheet must hold 24576 bytes and the palette 768.
void build_text_font_from(const unsigned char* sheet, const unsigned char* pal)
{
    for (int i = 0; i < 256; i++) {
        const unsigned char r = pal[i * 3], g = pal[i * 3 + 1], b = pal[i * 3 + 2];
        colour_variants[i][0] = 0;
        for (int v = 1; v <= TINT_COUNT; v++)
            colour_variants[i][v] =
                pack_rgb(scale(r, TINTS[v].red), scale(g, TINTS[v].green), scale(b, TINTS[v].blue));
    }
    std::memcpy(glyph_sheet, sheet, SHEET_SIZE);
    transparent_index = glyph_sheet[0];
    for (int v = 1; v <= 8; v++)
        for (int g = 0; g < GLYPH_COUNT; g++)
            for (int r = 0; r < GLYPH_H; r++)
                for (int k = 0; k < GLYPH_W; k++)
                    painted_cells[v][g][r].pixels[k] = colour_variants[glyph_sheet[r * SHEET_W + sheet_column(g + FIRST_CODE) + k]][v];
    for (int g = 0; g < GLYPH_COUNT; g++)
        for (int r = 0; r < GLYPH_H; r++) {
            // Nine columns need more than a byte: ink in columns 0 and 8 gives 0x101.
            uint16_t mask = 0;
            for (int k = 0; k < GLYPH_W; k++)
                if (glyph_sheet[r * SHEET_W + sheet_column(g + FIRST_CODE) + k] != transparent_index)
                    mask |= uint16_t(1u << k);
            ink_masks[g][r] = mask;
        }
}

// Must run before any text is drawn; until then the masks are zero and variants 9 and 10 leave no
// ink.
void build_text_font()
{
    build_text_font_from(text_font_sheet.data, text_font_pal.data);
}

// Copies ready cells for variants 1 to 8, walks ink masks for 9 and 10, and reads the sheet itself
// for a column that starts no cell. Only the clip limits the writes, so position and clip together
// must keep them on the screen.
void draw_glyph(int x, int y, int column, int clip_left, int clip_right, int clip_top,
                int clip_bottom, int variant)
{
    // The clip turns into one range of cell rows and one of cell columns.
    const int r0 = std::max(0, clip_top - y);
    const int r1 = std::min(GLYPH_H - 1, clip_bottom - y);
    const int k0 = std::max(0, clip_left - x);
    // The right edge is drawn too: x 498 with clip_right 502 gives k1 = 4, five columns.
    const int k1 = std::min(GLYPH_W - 1, clip_right - x);
    // Past this test 0 <= k0 <= k1 <= 8 holds, which the mask shifts below rely on.
    if (r0 > r1 || k0 > k1)
        return;
    const int glyph = (column - 1) / GLYPH_W;
    // Column 10 is glyph 1. Column -8 also leaves remainder 0 but would give glyph -1, so the
    // lower bound is needed.
    const bool aligned = column >= 1 && (column - 1) % GLYPH_W == 0 && glyph < GLYPH_COUNT;
    if (variant >= 1 && variant <= 8 && aligned) {
        const cell_row* rows = painted_cells[variant][glyph];
        if (k0 == 0 && k1 == GLYPH_W - 1) {
            // Whole rows: fixed-size copies the compiler turns into a few moves.
            for (int r = r0; r <= r1; r++)
                std::memcpy(screen + (y + r) * SCREEN_W + x, rows[r].pixels, sizeof(cell_row));
            return;
        }
        for (int r = r0; r <= r1; r++) {
            uint32_t* dst = screen + (y + r) * SCREEN_W + x;
            for (int k = k0; k <= k1; k++)
                dst[k] = rows[r].pixels[k];
        }
        return;
    }
    const uint32_t* colours = &colour_variants[0][variant];
    if (variant >= 9 && aligned) {
        // Keeps bits k0 to k1: for 2 and 6, 0x7F & 0x7FC leaves 0x7C.
        const unsigned clip = (0x1FFu >> (GLYPH_W - 1 - k1)) & (0x1FFu << k0);
        for (int r = r0; r <= r1; r++) {
            const unsigned char* src = glyph_sheet + r * SHEET_W + column;
            uint32_t* dst = screen + (y + r) * SCREEN_W + x;
            // m &= m - 1 drops the lowest set bit, so the loop visits just the ink columns, left
            // to right.
            for (unsigned m = ink_masks[glyph][r] & clip; m != 0; m &= m - 1) {
                const int k = std::countr_zero(m);
                dst[k] = colours[src[k] * 11];
            }
        }
        return;
    }
    // Variant 0 also ends up here and paints the whole cell from slot 0.
    for (int r = r0; r <= r1; r++) {
        const unsigned char* src = glyph_sheet + r * SHEET_W + column;
        uint32_t* dst = screen + (y + r) * SCREEN_W + x;
        if (variant >= 9) {
            for (int k = k0; k <= k1; k++)
                if (src[k] != transparent_index)
                    dst[k] = colours[src[k] * 11];
        } else {
            for (int k = k0; k <= k1; k++)
                dst[k] = colours[src[k] * 11];
        }
    }
}

void draw_text(int x, int y, const char* text, int clip_left, int clip_right, int clip_top,
               int clip_bottom, int variant)
{
    // Read as unsigned, codes from 128 up stay positive and find their cells. An empty string
    // draws nothing.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        // Codes without a cell leave a gap.
        if (*p >= FIRST_CODE)
            draw_glyph(x, y, sheet_column(*p), clip_left, clip_right, clip_top, clip_bottom, variant);
        x += GLYPH_W;
    }
}
