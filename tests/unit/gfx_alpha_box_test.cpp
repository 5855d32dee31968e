// alpha_box's exact blend arithmetic and its box extent.
#include "gfx/screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Exercises the drawing primitives on the global screen array: each test fills it with a known
// colour, draws, then checks single pixels or counts those that differ from the fill. The tests
// share that array, so each sets its own starting contents.
void fill(uint32_t colour)
{
    std::fill(std::begin(screen), std::end(screen), colour);
}

// A pixel blended back to its old value would not count, so callers pick colours that must show.
int count_changed(uint32_t from)
{
    return static_cast<int>(std::count_if(std::begin(screen), std::end(screen),
                                          [from](uint32_t p) { return p != from; }));
}

}  // namespace

TEST(AlphaBox, BlendsEachChannelRoundedDown)
{
    // Each channel is (colour * alpha + under * (256 - alpha)) / 256, divided once after the sum.
    // Red 120 at alpha 100 over 255 gives 51780 / 256 = 202, or 0xCA; truncating the difference
    // separately would give 203.
    struct { uint32_t under; int alpha, r, g, b; uint32_t want; } cases[] = {
        {0x000000, 100, 120, 40, 40, 0x2E0F0F},
        {0xFFFFFF, 100, 120, 40, 40, 0xCAABAB},
        {0xFFFFFF, 125, 255, 255, 255, 0xFFFFFF},
        {0x123456, 0, 255, 0, 0, 0x123456},
        {0x000000, 70, 250, 100, 100, 0x441B1B},
    };
    for (const auto& c : cases) {
        fill(c.under);
        alpha_box(10, 10, 0, 0, c.alpha, c.r, c.g, c.b);
        EXPECT_EQ(screen[10 * SCREEN_W + 10], c.want) << std::hex << c.under << " alpha " << c.alpha;
    }
}

TEST(AlphaBox, CoversWidthPlusOneByHeightPlusOne)
{
    fill(0);
    alpha_box(0, 0, 0, 0, 100, 255, 255, 255);
    EXPECT_EQ(count_changed(0), 1);

    fill(0);
    alpha_box(765, 126, 13, 30, 70, 250, 100, 100);
    // Columns 765 to 778 and rows 126 to 156 are both inclusive, and the checks below probe the
    // last corner and the pixels just beyond it.
    EXPECT_EQ(count_changed(0), 14 * 31);
    EXPECT_NE(screen[126 * SCREEN_W + 765], 0u);
    EXPECT_NE(screen[156 * SCREEN_W + 778], 0u);
    EXPECT_EQ(screen[157 * SCREEN_W + 778], 0u);
    EXPECT_EQ(screen[156 * SCREEN_W + 779], 0u);
}

TEST(AlphaBox, AlphaZeroChangesNothing)
{
    // The unsigned product wraps, scattering varied colours over the screen so that a change to
    // any channel can show.
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        screen[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    uint32_t before[64];
    std::copy(screen + 100 * SCREEN_W, screen + 100 * SCREEN_W + 64, before);
    alpha_box(0, 100, 63, 0, 0, 255, 255, 255);
    EXPECT_TRUE(std::equal(before, before + 64, screen + 100 * SCREEN_W));
}

TEST(AlphaBox, TwoCallsCompound)
{
    // The second blend starts from the rounded 46, not 46.875, which would end at 75 in red
    // instead of 74.
    fill(0);
    alpha_box(5, 5, 0, 0, 100, 120, 40, 40);
    alpha_box(5, 5, 0, 0, 100, 120, 40, 40);
    // 46 + (120*100 + 46*156)/256 = 74; 15 + (40*100 + 15*156)/256 = 24.
    EXPECT_EQ(screen[5 * SCREEN_W + 5], 0x4A1818u);
}

TEST(Screen, CopyBackgroundAndClear)
{
    // The screen has fewer than 2^24 pixels, so each gets a distinct value and a misplaced copy
    // cannot match.
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        background[i] = static_cast<uint32_t>(i) & 0xFFFFFF;
    fill(0xABCDEF);
    copy_background();
    EXPECT_TRUE(std::equal(std::begin(background), std::end(background), std::begin(screen)));
    clear_screen();
    EXPECT_EQ(count_changed(0), 0);
}
