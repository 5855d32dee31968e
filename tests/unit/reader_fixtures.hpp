// Shared by the reader tests: a test font whose cells spell their own codes, and pixel helpers.
#pragma once
#include "gfx/rgb.hpp"
#include "gfx/screen.hpp"
#include "reader/text_font.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace reader_test {

constexpr uint32_t MARK = 0x123456;  // a colour nothing in the reader draws

inline uint32_t px(int x, int y)
{
    return screen[y * SCREEN_W + x];
}

inline void fill_screen(uint32_t colour)
{
    for (uint32_t& p : screen)
        p = colour;
}

// The font's own palette levels for indices 0..7; the rest is filler.
inline std::vector<unsigned char> test_palette()
{
    static const int levels[8][3] = {{0, 0, 0},       {132, 130, 132}, {84, 82, 84},
                                     {196, 194, 196}, {28, 30, 28},    {188, 190, 188},
                                     {100, 98, 68},   {252, 254, 252}};
    std::vector<unsigned char> pal(768);
    for (int i = 0; i < 256; i++)
        for (int c = 0; c < 3; c++)
            pal[i * 3 + c] = static_cast<unsigned char>(i < 8 ? levels[i][c] : (i * (c + 3)) & 255);
    return pal;
}

// Codes 33..254: cell row 0 holds the code's 8 bits as ink (index 7) or background (index 0)
// in cell columns 0..7; rows 1..11 are solid ink in columns 0..7; column 8 is background.
// Codes 32 and 255 are blank, as in the real sheet.
inline std::vector<unsigned char> test_sheet()
{
    std::vector<unsigned char> sheet(2048 * 12, 0);
    for (int c = 33; c <= 254; c++) {
        const int column = (c - 32) * 9 + 1;
        for (int k = 0; k < 8; k++) {
            sheet[column + k] = (c >> k) & 1 ? 7 : 0;
            for (int r = 1; r < 12; r++)
                sheet[r * 2048 + column + k] = 7;
        }
    }
    return sheet;
}

inline void load_test_font()
{
    const std::vector<unsigned char> sheet = test_sheet();
    const std::vector<unsigned char> pal = test_palette();
    build_text_font_from(sheet.data(), pal.data());
}

// Full ink of variant v in the test font.
inline uint32_t ink(int variant)
{
    return colour_variants[7][variant];
}

// Reads back the codes that the test font drew on row y (a cell's top row), one cell per
// `advance` pixels: '\0' where the cell was left untouched, ' ' for a blank cell.
inline std::string read_cells(int x, int y, int count, int advance, uint32_t ink_colour)
{
    std::string text;
    for (int i = 0; i < count; i++) {
        int code = 0;
        bool touched = false;
        for (int k = 0; k < 8; k++) {
            const uint32_t p = px(x + i * advance + k, y);
            if (p == ink_colour)
                code |= 1 << k;
            if (p != MARK)
                touched = true;
        }
        text += code != 0 ? static_cast<char>(code) : touched ? ' ' : '\0';
    }
    return text;
}

// Each channel of `under` blended with (red, green, blue) at `alpha` of 256, rounded down.
inline uint32_t blended(uint32_t under, int alpha, int red, int green, int blue)
{
    const auto mix = [alpha](int src, int dst) { return (src * alpha + dst * (256 - alpha)) / 256; };
    return pack_rgb(mix(red, red_of(under)), mix(green, green_of(under)), mix(blue, blue_of(under)));
}

// A picture whose channels all change from pixel to pixel, so a blend that is one step off in
// any channel or any colour constant shows somewhere in a box.
inline uint32_t pattern(int x, int y)
{
    return pack_rgb((x * 5 + y) & 255, (x * 3 + y * 7) & 255, (x * 11 + y * 2) & 255);
}

inline void pattern_screen()
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            screen[y * SCREEN_W + x] = pattern(x, y);
}

// An alpha_box rectangle: (width + 1) x (height + 1) pixels from (x, y).
struct box {
    int x, y, width, height;
};

// The number of pixels that differ from the pattern blended with the colour over the box, or
// from the bare pattern on the ring of pixels around it.
inline int box_errors(const box& s, int alpha, int red, int green, int blue)
{
    int errors = 0;
    for (int y = s.y - 1; y <= s.y + s.height + 1; y++)
        for (int x = s.x - 1; x <= s.x + s.width + 1; x++) {
            if (x < 0 || y < 0)
                continue;
            const bool in = s.x <= x && x <= s.x + s.width && s.y <= y && y <= s.y + s.height;
            const uint32_t want = in ? blended(pattern(x, y), alpha, red, green, blue) : pattern(x, y);
            errors += px(x, y) != want;
        }
    return errors;
}

}  // namespace reader_test
