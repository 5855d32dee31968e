// The two colour bands, the 49-row bar pattern and the logo, in the order the motion picks.
#include "intro/bars_logo.hpp"

#include "assets/assets.hpp"
#include "gfx/rgb.hpp"
#include "gfx/rounding.hpp"
#include "gfx/screen.hpp"
#include "intro/intro.hpp"
#include "intro/intro_font.hpp"

#include <algorithm>
#include <cstdint>

// The drawn columns 50..750 of both images, already looked up in the palette; 0 is transparent.
constexpr int LOGO_COLUMNS = 701;
constexpr int LOGO_IMAGE_W = 800;  // the images' rows, as stored
// Two logos of 65 rows, one above the other; draw_logo picks the half.
static uint32_t logo_pixels[130][LOGO_COLUMNS];

static const uint32_t band_a[21] = {
    0xAA0000, 0xAA0000, 0xAA0000, 0xDD5555, 0xDD5555, 0xDD5555, 0xDD5555,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xDD5555, 0xDD5555, 0xDD5555, 0xDD5555, 0xAA0000, 0xAA0000, 0xAA0000,
};
static const uint32_t band_b[21] = {
    0x0000AA, 0x0000AA, 0x0000AA, 0x5555DD, 0x5555DD, 0x5555DD, 0x5555DD,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0x5555DD, 0x5555DD, 0x5555DD, 0x5555DD, 0x0000AA, 0x0000AA, 0x0000AA,
};

// Row offsets 0..48; symmetric about offset 24.
static uint32_t bar_colour(int k)
{
    // Each entry holds the last offset of its run, in ascending order, so the first entry not
    // below k wins: k = 15 passes 2, 5, 8 and 14 and stops at 17, white. Its mirror, 33, is white
    // too.
    static const struct { int last; uint32_t colour; } runs[] = {
        {2, 0x00AA00},  {5, 0x55DD55},  {8, 0x00AA00},  {14, 0x55DD55}, {17, 0xFFFFFF},
        {20, 0x55DD55}, {27, 0xFFFFFF}, {30, 0x55DD55}, {33, 0xFFFFFF}, {39, 0x55DD55},
        {42, 0x00AA00}, {45, 0x55DD55}, {48, 0x00AA00},
    };
    for (const auto& run : runs)
        if (k <= run.last)
            return run.colour;
    return 0;
}

void build_logo_from(const unsigned char* palette, const unsigned char* images)
{
    uint32_t logo_palette[256];
    decode_palette(palette, logo_palette);
    // Column c comes from image column 50 + c. Transparency goes by colour, not by index: every
    // palette entry that decodes to black becomes 0 and is left out when drawn.
    for (int r = 0; r < 130; r++)
        for (int c = 0; c < LOGO_COLUMNS; c++)
            logo_pixels[r][c] = logo_palette[images[r * LOGO_IMAGE_W + 50 + c]];
}

void build_logo()
{
    build_logo_from(logo_pal.data, logo_img.data);
}

// Columns 50..749 of one row, one colour.
static void fill_row(int row, uint32_t colour)
{
    // Not clipped: the row must lie within 0 to 599.
    std::fill_n(screen + row * SCREEN_W + 50, 700, colour);
}

void draw_colour_bands()
{
    // Rows 390 to 410, then 430 to 450. The black title lines at 394 and 434 need these bands
    // beneath them, so this runs before draw_intro_layer.
    for (int k = 0; k < 21; k++)
        fill_row(390 + k, band_a[k]);
    for (int k = 0; k < 21; k++)
        fill_row(430 + k, band_b[k]);
}

void draw_bar_pattern(int top)
{
    // Fills rows top to top + 48, so top may be 0 to 551.
    for (int k = 0; k < 49; k++)
        fill_row(top + k, bar_colour(k));
}

void draw_logo(int x, int y)
{
    const int first_row = intro.alternative_set ? 65 : 0;
    for (int r = 0; r < 65; r++) {
        const uint32_t* src = logo_pixels[first_row + r];
        // Source column 50 lands on screen column x - 1.
        uint32_t* dst = screen + (y + r) * SCREEN_W + x - 1;
        // A 0 keeps the pixel already there, so bars drawn earlier show through the logo's gaps.
        for (int c = 0; c < LOGO_COLUMNS; c++)
            dst[c] = src[c] != 0 ? src[c] : dst[c];
    }
}

void draw_intro_layer()
{
    const int top = round_even(intro.bar_y);
    // What is drawn later covers what came before: on the way down the bars pass in front of the
    // logo and first title line, otherwise behind them. With bar_y at 100 and moving down, they
    // hide the logo's rows 105 to 148.
    if (intro.bar_moving_down) {
        draw_logo(50, 105);
        draw_title_line(intro_texts.title[0], 185, 0xFFFFFF);
        draw_bar_pattern(top);
    } else {
        draw_bar_pattern(top);
        draw_logo(50, 105);
        draw_title_line(intro_texts.title[0], 185, 0xFFFFFF);
    }
    // Drawn after either branch, so the bars never cover these four lines.
    draw_title_line(intro_texts.title[1], 370, 0xFFFFFF);
    draw_title_line(intro_texts.title[2], 394, 0x000000);
    draw_title_line(intro_texts.title[3], 434, 0x000000);
    draw_title_line(intro_texts.title[4], 524, 0xFFFFFF);
}
