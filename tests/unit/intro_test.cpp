// The intro: its exit test, the key chord, the bar motion, and what each layer draws where.
#include "assets/assets.hpp"
#include "assets/content.hpp"
#include "fake_platform.hpp"
#include "gfx/rgb.hpp"
#include "gfx/screen.hpp"
#include "intro/bars_logo.hpp"
#include "intro/intro.hpp"
#include "input/key_state.hpp"
#include "intro/intro_font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t WHITE = 0xFCFEFC;

uint32_t px(int x, int y)
{
    return screen[y * SCREEN_W + x];
}

// A font whose glyph for 'A' is a solid 16x16 square and every other glyph blank.
void solid_a_font()
{
    std::vector<unsigned char> pal(768, 0), sheet(1024 * 16, 0);
    pal[3] = 252, pal[4] = 254, pal[5] = 252;
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 16; c++)
            sheet[r * 1024 + ('A' - 32) * 16 + c] = 1;
    build_intro_font_from(pal.data(), sheet.data());
}

// Both logo images fully drawn in index 1 (white) over image columns 50..751, rows 1..64;
// index 5 is black in the palette and must stay transparent.
void full_logo()
{
    std::vector<unsigned char> pal(768, 0), img(800 * 130, 0);
    pal[3] = 252, pal[4] = 254, pal[5] = 252;
    for (int r = 1; r < 130; r++)
        for (int c = 50; c <= 751; c++)
            img[r * 800 + c] = (r == 65) ? 0 : 1;
    img[10 * 800 + 400] = 5;
    build_logo_from(pal.data(), img.data());
}

// The intro as the program runs it: started, its steps driven by the frame loop until it
// ends, then stopped.
void play_intro()
{
    start_intro();
    plat_run_frames(step_intro);
    end_intro();
}

class Intro : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_screen();
        solid_a_font();
        full_logo();
    }
};

}  // namespace

TEST_F(Intro, ButtonAlreadyDownEndsBeforeAnythingIsDrawn)
{
    fake.left_button = 1;
    play_intro();
    EXPECT_EQ(fake.presents, 0);
    EXPECT_EQ(fake.sid_calls, (std::vector<std::string>{"play", "resume", "stop"}));
    EXPECT_EQ(fake.sid_subtune, 2);
    EXPECT_EQ(fake.sleeps_ms, 50);
}

TEST_F(Intro, FreshEscEndsTheIntroOnTheFirstPassThatSeesIt)
{
    fake.on_present = [] {
        if (fake.presents == 3)
            fake_press(KEY_ESC);
    };
    play_intro();
    EXPECT_EQ(fake.presents, 3);
    // The press has been reported: held on, it is no fresh press for whoever asks next.
    EXPECT_EQ(read_key(KEY_ESC), 0x8000);
}

TEST_F(Intro, HeldEscFromBeforeTheIntroDoesNotEndIt)
{
    fake_press(KEY_ESC);
    read_key(KEY_ESC);
    fake.on_present = [] {
        if (fake.presents == 4)
            fake.left_button = 1;
    };
    play_intro();
    EXPECT_EQ(fake.presents, 4);
}

TEST_F(Intro, ChordSwitchesOnceAndRestartsTheScroller)
{
    prepare_intro_texts();
    int switched_at = -1;
    double offset_after_more_frames = 0.0;
    fake.on_present = [&] {
        if (fake.presents == 20) {
            fake_press(KEY_K);
            fake_press(KEY_V);
            fake_press(KEY_Z);
        }
        if (fake.presents == 21)
            switched_at = intro.alternative_set ? 20 : -1;
        if (fake.presents == 30)
            offset_after_more_frames = intro.scroll_offset;
        if (fake.presents == 40)
            fake.left_button = 1;
    };
    play_intro();
    EXPECT_EQ(switched_at, 20);
    EXPECT_TRUE(intro.alternative_set);
    EXPECT_EQ(intro_texts.title[2], intro_alt_lines[2]);
    EXPECT_EQ(intro_texts.scroller.substr(0, 61), std::string(61, ' '));
    // Held on, the keys change nothing more: the scroller kept moving from its restart.
    EXPECT_NE(offset_after_more_frames, 0.0);
    EXPECT_EQ(intro.scroll_index, 3);  // 19 frames after the restart, one step per 8
}

TEST_F(Intro, TwoKeysOfTheChordAreNotEnough)
{
    fake.on_present = [] {
        fake.key_down[KEY_K] = fake.key_down[KEY_Z] = true;
        if (fake.presents == 10)
            fake.left_button = 1;
    };
    play_intro();
    EXPECT_FALSE(intro.alternative_set);
}

TEST_F(Intro, EqualClockReadingsCountAsMovingUp)
{
    fake.clock = 0.0;  // sin(0) = 0: bar_y 130 on every pass
    std::vector<int> down;
    fake.on_present = [&] {
        down.push_back(intro.bar_moving_down);
        if (fake.presents == 3)
            fake.left_button = 1;
    };
    play_intro();
    // 130 > 70 on the first pass; equal afterwards.
    EXPECT_EQ(down, (std::vector<int>{1, 0, 0}));
}

TEST_F(Intro, BarsPassInFrontOfTheLogoGoingDownAndBehindGoingUp)
{
    intro.bar_y = 100.0;  // bar rows 100..148 over logo rows 105..169
    intro.bar_moving_down = true;
    draw_intro_layer();
    EXPECT_EQ(px(400, 120), 0x55DD55u);  // bar offset 20
    clear_screen();
    intro.bar_moving_down = false;
    draw_intro_layer();
    EXPECT_EQ(px(400, 120), WHITE);
    // Where the logo is transparent, the bars show through.
    EXPECT_EQ(px(399, 115), 0xFFFFFFu);  // image (400, 10) is a black palette entry; bar offset 15
}

TEST_F(Intro, BarPatternRowsAndColumns)
{
    draw_bar_pattern(215);
    EXPECT_EQ(px(50, 263), 0x00AA00u);
    EXPECT_EQ(px(749, 263), 0x00AA00u);
    EXPECT_EQ(px(50, 264), 0u);
    EXPECT_EQ(px(49, 240), 0u);
    EXPECT_EQ(px(750, 240), 0u);
    EXPECT_EQ(px(400, 215 + 24), 0xFFFFFFu);
    clear_screen();
    draw_bar_pattern(45);
    EXPECT_EQ(px(400, 45), 0x00AA00u);
    EXPECT_EQ(px(400, 44), 0u);
}

TEST_F(Intro, BarPatternHasItsFortyNineRowColours)
{
    // Runs of row offsets and their colours; symmetric about offset 24.
    const struct {
        int last;
        uint32_t colour;
    } runs[] = {
        {2, 0x00AA00},  {5, 0x55DD55},  {8, 0x00AA00},  {14, 0x55DD55}, {17, 0xFFFFFF},
        {20, 0x55DD55}, {27, 0xFFFFFF}, {30, 0x55DD55}, {33, 0xFFFFFF}, {39, 0x55DD55},
        {42, 0x00AA00}, {45, 0x55DD55}, {48, 0x00AA00},
    };
    std::fill(std::begin(screen), std::end(screen), 0x123456u);
    draw_bar_pattern(100);
    int k = 0;
    for (const auto& run : runs)
        for (; k <= run.last; k++) {
            EXPECT_EQ(px(50, 100 + k), run.colour) << "offset " << k;
            EXPECT_EQ(px(749, 100 + k), run.colour) << "offset " << k;
        }
    EXPECT_EQ(px(400, 99), 0x123456u);
    EXPECT_EQ(px(400, 149), 0x123456u);
}

TEST_F(Intro, TitleLinesStandOnTheirRowsInTheirColours)
{
    std::fill(std::begin(intro_texts.title), std::end(intro_texts.title), std::string(1, 'A'));
    std::fill(std::begin(screen), std::end(screen), 0x123456u);
    intro.bar_y = 300.0;  // the bars out of the way
    draw_intro_layer();
    const struct {
        int row;
        uint32_t colour;
    } lines[] = {{185, 0xFFFFFF}, {370, 0xFFFFFF}, {394, 0x000000}, {434, 0x000000}, {524, 0xFFFFFF}};
    for (const auto& l : lines) {
        EXPECT_NE(px(400, l.row - 1), l.colour) << "row " << l.row;
        EXPECT_EQ(px(400, l.row), l.colour) << "row " << l.row;
        EXPECT_EQ(px(400, l.row + 15), l.colour) << "row " << l.row;
        EXPECT_NE(px(400, l.row + 16), l.colour) << "row " << l.row;
    }
}

TEST_F(Intro, ColourBands)
{
    draw_colour_bands();
    struct { int row; uint32_t want; } rows[] = {
        {389, 0}, {390, 0xAA0000}, {393, 0xDD5555}, {397, 0xFFFFFF}, {404, 0xDD5555},
        {410, 0xAA0000}, {411, 0}, {430, 0x0000AA}, {433, 0x5555DD}, {440, 0xFFFFFF},
        {447, 0x5555DD}, {450, 0x0000AA}, {451, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(px(400, r.row), r.want) << "row " << r.row;
    EXPECT_EQ(px(49, 400), 0u);
    EXPECT_EQ(px(750, 400), 0u);
}

TEST_F(Intro, LogoImageColumnsLandOneColumnLeft)
{
    draw_logo(50, 105);
    EXPECT_EQ(px(48, 120), 0u);
    EXPECT_EQ(px(49, 120), WHITE);   // image column 50
    EXPECT_EQ(px(749, 120), WHITE);  // image column 750
    EXPECT_EQ(px(750, 120), 0u);     // image column 751 is never drawn
    EXPECT_EQ(px(400, 105), 0u);     // the image's first row is empty
    EXPECT_EQ(px(399, 115), 0u);     // a black palette entry is transparent
}

TEST_F(Intro, SecondLogoAfterTheSwitch)
{
    intro.alternative_set = true;
    draw_logo(50, 105);
    // Image row 65 (empty in the fixture) is drawn at screen row 105.
    EXPECT_EQ(px(400, 105), 0u);
    EXPECT_EQ(px(400, 106), WHITE);
}

TEST_F(Intro, TitleLinesAreCentred)
{
    struct { int length; int first_column; } cases[] = {{44, 48}, {9, 328}, {1, 392}};
    for (const auto& c : cases) {
        clear_screen();
        draw_title_line(std::string(c.length, 'A'), 370, 0xFFFFFF);
        EXPECT_EQ(px(c.first_column - 1, 370), 0u) << c.length;
        EXPECT_EQ(px(c.first_column, 370), 0xFFFFFFu) << c.length;
        EXPECT_EQ(px(c.first_column + 16 * c.length - 1, 385), 0xFFFFFFu) << c.length;
        EXPECT_EQ(px(c.first_column + 16 * c.length, 385), 0u) << c.length;
    }
    clear_screen();
    draw_title_line("", 370, 0xFFFFFF);
    EXPECT_TRUE(std::all_of(std::begin(screen), std::end(screen), [](uint32_t p) { return p == 0; }));
}

TEST_F(Intro, OnlyTheScrollerRowIsClipped)
{
    draw_intro_glyph(40, 482, 'A' - 31, 15, 0x808080);
    EXPECT_EQ(px(50, 482), 0u);
    EXPECT_EQ(px(51, 482), 0x808080u);
    EXPECT_EQ(px(55, 497), 0x808080u);
    draw_intro_glyph(740, 482, 'A' - 31, 15, 0x808080);
    EXPECT_EQ(px(749, 482), 0x808080u);
    EXPECT_EQ(px(750, 482), 0u);
    draw_intro_glyph(40, 300, 'A' - 31, 15, 0x808080);
    EXPECT_EQ(px(40, 300), 0x808080u);
    draw_intro_glyph(740, 483, 'A' - 31, 15, 0x808080);
    EXPECT_EQ(px(755, 483), 0x808080u);
}

TEST_F(Intro, ScrollerStepsAndWraps)
{
    intro_texts.scroller = std::string(61, ' ') + "AB";
    std::vector<double> offsets;
    for (int f = 0; f < 9; f++) {
        offsets.push_back(intro.scroll_offset);
        step_scroller();
    }
    EXPECT_EQ(offsets, (std::vector<double>{0, -2, -4, -6, -8, -10, -12, -14, -16}));
    EXPECT_EQ(intro.scroll_index, 2);
    intro.scroll_index = 63;  // the last character sits in slot 0
    intro.scroll_offset = -16.0;
    step_scroller();
    EXPECT_EQ(intro.scroll_index, 1);
}

TEST_F(Intro, ScrollerSlotsStandSixteenPixelsApartFromMinusSixteen)
{
    // Slot i starts at column -16 + 16 i plus the offset: slot 10 of the first frame at 144,
    // and at 142 on the next.
    intro_texts.scroller = std::string(10, ' ') + "A" + std::string(60, ' ');
    std::fill(std::begin(screen), std::end(screen), 0x123456u);
    step_scroller();
    EXPECT_EQ(px(143, 482), 0x123456u);
    EXPECT_NE(px(144, 482), 0x123456u);
    EXPECT_NE(px(159, 497), 0x123456u);
    EXPECT_EQ(px(160, 482), 0x123456u);
    std::fill(std::begin(screen), std::end(screen), 0x123456u);
    step_scroller();
    EXPECT_EQ(px(141, 482), 0x123456u);
    EXPECT_NE(px(142, 482), 0x123456u);
    EXPECT_EQ(px(158, 482), 0x123456u);
}

TEST_F(Intro, GreyLevelZeroDrawsBlack)
{
    // At this time both sines of slot 5 are within a hair of -1: grey level 0.
    fake.clock = 14.410982633887105;
    intro_texts.scroller = "AAAAAAAAAA";
    std::fill(std::begin(screen), std::end(screen), 0x123456);
    step_scroller();
    // Slot 5 holds the 6th character at x = 64; its pixels are written black.
    EXPECT_EQ(px(64, 482), 0u);
    EXPECT_NE(px(64 + 16, 482), 0x123456u);
}

namespace {

uint32_t plain_palette(const unsigned char* pal, int index)
{
    const unsigned char* p = pal + 3 * index;
    return pack_rgb(p[0], p[1], p[2]);
}

void noise_screen()
{
    uint32_t v = 12345;
    for (uint32_t& p : screen) {
        v = v * 1103515245u + 12345u;
        p = v >> 8;
    }
}

}  // namespace

// The drawing routines work from tables decoded at start-up; they must put down exactly the
// pixels of the plain per-pixel reading of the embedded sheet, images and palettes.
TEST_F(Intro, GlyphsMatchThePlainReadingOfTheSheet)
{
    build_intro_font();
    const unsigned char* sheet = intro_font_sheet.data;
    const unsigned char* pal = intro_font_pal.data;
    for (int glyph = 1; glyph <= 64; glyph++)
        for (int y : {300, 482})
            for (int x : {0, 37, 43, 50, 51, 400, 734, 740, 749, 784}) {
                noise_screen();
                std::vector<uint32_t> want(std::begin(screen), std::end(screen));
                for (int r = 0; r < 16; r++)
                    for (int c = 0; c < 16; c++) {
                        if (plain_palette(pal, sheet[r * 1024 + (glyph - 1) * 16 + c]) == 0)
                            continue;
                        if (y == 482 && !(50 < x + c && x + c < 750))
                            continue;
                        want[(y + r) * SCREEN_W + x + c] = 0x5A5A5A;
                    }
                draw_intro_glyph(x, y, glyph, 15, 0x5A5A5A);
                ASSERT_TRUE(std::equal(want.begin(), want.end(), std::begin(screen)))
                    << "glyph " << glyph << " at " << x << ", " << y;
            }
}

TEST_F(Intro, LogoMatchesThePlainReadingOfTheImages)
{
    build_logo();
    for (int alternative : {0, 1}) {
        intro.alternative_set = alternative;
        noise_screen();
        std::vector<uint32_t> want(std::begin(screen), std::end(screen));
        for (int r = 0; r < 65; r++)
            for (int c = 50; c <= 750; c++) {
                const uint32_t p = plain_palette(logo_pal.data, logo_img.data[(65 * alternative + r) * 800 + c]);
                if (p != 0)
                    want[(105 + r) * SCREEN_W + 49 + (c - 50)] = p;
            }
        draw_logo(50, 105);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), std::begin(screen))) << alternative;
    }
}
