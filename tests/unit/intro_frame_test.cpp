// The whole intro frame, pixel for pixel, against one composed here from the intro's rules:
// black, the two colour bands, the bar pattern, logo and first title line in the order the
// bars' direction gives, title lines 2 to 5, then the scroller's 51 slots.
#include "assets/assets.hpp"
#include "fake_platform.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro.hpp"
#include "intro/intro_font.hpp"
#include "program_state.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using frame = std::vector<uint32_t>;

// Three bytes per entry, red first, packed as 0xRRGGBB. A result of 0 doubles as the transparent
// mark: logo and glyph skip such pixels, whatever their index.
uint32_t palette_pixel(const unsigned char* palette, int index)
{
    const unsigned char* rgb = palette + 3 * index;
    return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

// Fills columns 50 to 749 inclusive. Nothing is clipped here, so the rows must lie inside the
// frame.
void fill_rows(frame& f, int top, int rows, uint32_t colour)
{
    for (int y = top; y < top + rows; y++)
        for (int x = 50; x <= 749; x++)
            f[y * 800 + x] = colour;
}

// Rows of the same colour, top to bottom: {rows, colour}.
void fill_runs(frame& f, int top, std::initializer_list<std::pair<int, uint32_t>> runs)
{
    for (const auto& [rows, colour] : runs) {
        fill_rows(f, top, rows, colour);
        top += rows;
    }
}

void bands(frame& f)
{
    fill_runs(f, 390, {{3, 0xAA0000}, {4, 0xDD5555}, {7, 0xFFFFFF}, {4, 0xDD5555}, {3, 0xAA0000}});
    fill_runs(f, 430, {{3, 0x0000AA}, {4, 0x5555DD}, {7, 0xFFFFFF}, {4, 0x5555DD}, {3, 0x0000AA}});
}

// The runs add up to 49 rows, mirrored about offset 24. composed passes a top from 45 to 215, so
// the last row is at most 263.
void bars(frame& f, int top)
{
    fill_runs(f, top, {{3, 0x00AA00}, {3, 0x55DD55}, {3, 0x00AA00}, {6, 0x55DD55}, {3, 0xFFFFFF},
                       {3, 0x55DD55}, {7, 0xFFFFFF}, {3, 0x55DD55}, {3, 0xFFFFFF}, {6, 0x55DD55},
                       {3, 0x00AA00}, {3, 0x55DD55}, {3, 0x00AA00}});
}

// Image columns 50..750 of the chosen image land one column left, from row 105.
void logo(frame& f, bool second)
{
    // Both images share one sheet 800 pixels wide; the second starts at its row 65.
    const int first = second ? 65 : 0;
    for (int r = 0; r < 65; r++)
        for (int c = 50; c <= 750; c++)
            if (const uint32_t p = palette_pixel(logo_pal.data, logo_img.data[(first + r) * 800 + c]))
                f[(105 + r) * 800 + 49 + (c - 50)] = p;
}

// The glyph for code k at (x, y), its drawn pixels in `colour`; on the scroller's row only
// columns 51..749 show.
void glyph(frame& f, int x, int y, unsigned char k, uint32_t colour)
{
    // The sheet is 1024 / 16 = 64 glyphs wide, codes 32 to 95. Another code draws nothing, though
    // title still advances 16 columns for it.
    if (k < 32 || k > 95)
        return;
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 16; c++) {
            const int index = intro_font_sheet.data[r * 1024 + (k - 32) * 16 + c];
            if (palette_pixel(intro_font_pal.data, index) == 0)
                continue;
            // The row alone tells the scroller from the title lines. Without this clip a slot
            // starting at column -16 would write into the end of the row above.
            if (y == 482 && !(50 < x + c && x + c < 750))
                continue;
            f[(y + r) * 800 + x + c] = colour;
        }
}

void title(frame& f, const std::string& text, int y, uint32_t colour)
{
    // 44 characters give (800 - 704) / 2 = column 48.
    int x = static_cast<int>(std::nearbyint((800 - 16.0 * text.size()) / 2.0));
    for (unsigned char k : text) {
        glyph(f, x, y, k, colour);
        x += 16;
    }
}

void scroller(frame& f, double t)
{
    const std::string& text = intro_texts.scroller;
    for (int i = 0; i <= 50; i++) {
        // Two sines of amplitude 60 around 120 keep the level within 0 to 240, so it fits one
        // colour byte.
        const double g = std::nearbyint(60 * std::sin((85 * t + i) / 9) + 60 * std::sin((95 * t + i) / 5) + 120);
        // Positions count from 1: with scroll_index 1, slot 0 shows text[0]. Slots past the end of
        // the text stay blank.
        const size_t position = static_cast<size_t>(intro.scroll_index + i);
        if (position > text.size())
            continue;
        const auto grey = static_cast<uint32_t>(g);
        // Halves round to the even column: with offset -9.5, slot 2 falls at 6.5 and is drawn at
        // 6.
        const int x = static_cast<int>(std::nearbyint(-16 + 16 * i + intro.scroll_offset));
        glyph(f, x, 482, static_cast<unsigned char>(text[position - 1]), grey << 16 | grey << 8 | grey);
    }
}

// The frame the intro shows at clock t, from the state before the frame.
frame composed(double t)
{
    frame f(800 * 600, 0);
    const double bar_y = 85.0 * std::sin(4.0 * t) + 130.0;
    // Compared with the previous frame's height, so an unchanged height counts as moving up and
    // puts the bars behind the logo.
    const bool down = bar_y > intro.bar_y;
    const int top = static_cast<int>(std::nearbyint(bar_y));
    bands(f);
    if (!down)
        bars(f, top);
    logo(f, intro.alternative_set);
    title(f, intro_texts.title[0], 185, 0xFFFFFF);
    if (down)
        bars(f, top);
    title(f, intro_texts.title[1], 370, 0xFFFFFF);
    title(f, intro_texts.title[2], 394, 0x000000);
    title(f, intro_texts.title[3], 434, 0x000000);
    title(f, intro_texts.title[4], 524, 0xFFFFFF);
    scroller(f, t);
    return f;
}

// The state set just before the tested frame. A scroll_index of 0 stands for the text's length
// minus 4, which leaves five characters in slots 0 to 4.
struct intro_case {
    const char* name;
    double clock;
    double bar_y_before;
    int scroll_index;
    double scroll_offset;
    bool alternative;
};

}  // namespace

TEST(IntroFrame, EveryPixelFollowsTheRules)
{
    const intro_case cases[] = {
        {"first frame, bars moving down", 0.1, 70.0, 1, 0.0, false},
        {"bars moving up, text in the strip", 1.3, 220.0, 62, -6.0, false},
        {"bars at rest count as moving up", 0.0, 130.0, 70, -14.0, false},
        {"second logo and texts, half-pixel offsets", 2.71, 40.0, 3, -9.5, true},
        {"near the text's end", 14.410982633887105, 100.0, 0, -2.0, true},
    };
    for (const intro_case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program_state();
        build_logo();
        prepare_intro_texts();
        build_intro_font();
        if (c.alternative) {
            // The chord, held for one frame, then released.
            fake.key_down[KEY_K] = fake.key_down[KEY_V] = fake.key_down[KEY_Z] = true;
            // This extra frame also moves the bars and the scroller, so the case's values are set
            // after it.
            step_intro();
            fake.key_down[KEY_K] = fake.key_down[KEY_V] = fake.key_down[KEY_Z] = false;
            ASSERT_TRUE(intro.alternative_set);
        }
        // Measured after the chord, since the switch replaces the scroller text.
        const int length = static_cast<int>(intro_texts.scroller.size());
        intro.scroll_index = c.scroll_index > 0 ? c.scroll_index : length - 4;
        intro.scroll_offset = c.scroll_offset;
        intro.bar_y = c.bar_y_before;
        fake.clock = c.clock;
        // Must come before step_intro, which changes the intro state that composed reads.
        const frame expected = composed(c.clock);
        frame shown;
        // Copies the screen at the moment it is presented, so later drawing cannot affect the
        // comparison.
        fake.on_present = [&] { shown.assign(std::begin(screen), std::end(screen)); };
        clear_screen();
        ASSERT_TRUE(step_intro());
        // If nothing was presented, shown is empty and the loop below would read past its end.
        ASSERT_EQ(shown.size(), expected.size());
        int wrong = 0;
        // Every wrong pixel is counted, but the first five alone are reported.
        for (int i = 0; i < 800 * 600; i++)
            if (shown[i] != expected[i] && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << i % 800 << ", " << i / 800 << ") is " << std::hex << shown[i]
                              << ", the rules give " << expected[i];
        EXPECT_EQ(wrong, 0);
    }
}
