// The text font: colour variants, background handling, clipping and the code-to-cell mapping.
#include "reader_fixtures.hpp"

#include <gtest/gtest.h>

using namespace reader_test;

namespace {

// Checks how character codes become pixels: first the tint table on its own, then draw_text and
// draw_glyph on a screen filled with MARK, which tells an unwritten pixel from one painted black.
// SetUp reloads the font before a test, which matters because one test rebuilds the tint table
// from its own palette. The last test holds draw_glyph to reference_glyph, a slow pixel-by-pixel
// drawing made on the same spot of the shared screen.
class TextFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_test_font();
        fill_screen(MARK);
    }
};

// The glyph drawing taken straight from its definition, pixel by pixel, to hold the fast one to.
void reference_glyph(const std::vector<unsigned char>& sheet, int x, int y, int column, int cl,
                     int cr, int ct, int cb, int v)
{
    // Both clip ranges include their end values: with cb at 150, a cell at y 150 still shows its
    // row 0 and one at 151 shows nothing.
    for (int r = 0; r < 12; r++) {
        if (!(ct <= y + r && y + r <= cb))
            continue;
        for (int k = 0; k < 9; k++) {
            if (!(cl <= x + k && x + k <= cr))
                continue;
            // Sheet rows are 2048 bytes apart. For 'a' the column is (97 - 32) * 9 + 1 = 586,
            // since code 32 starts at column 1.
            const int p = sheet[r * 2048 + column + k];
            // The sheet's first byte serves as the background index. Variants 9 and 10 leave the
            // screen alone there; lower variants write it through the tint table.
            if (v >= 9 && p == sheet[0])
                continue;
            screen[(y + r) * SCREEN_W + x + k] = colour_variants[p][v];
        }
    }
}

}  // namespace

TEST_F(TextFont, FullInkTakesEachVariantsTint)
{
    const uint32_t expected[11] = {
        0,
        pack_rgb(252, 254, 252), pack_rgb(252, 178, 176), pack_rgb(176, 254, 176), pack_rgb(176, 178, 252),
        pack_rgb(176, 178, 176), pack_rgb(252, 254, 176), pack_rgb(252, 178, 252), pack_rgb(176, 254, 252),
        pack_rgb(252, 203, 126), pack_rgb(252, 254, 126),
    };
    for (int v = 0; v <= 10; v++)
        EXPECT_EQ(colour_variants[7][v], expected[v]) << "variant " << v;
    EXPECT_EQ(colour_variants[6][9], pack_rgb(100, 78, 34));
}

TEST_F(TextFont, HalvesRoundToEven)
{
    std::vector<unsigned char> pal(768, 0);
    const std::vector<unsigned char> sheet(2048 * 12, 0);
    // Two ties are needed: rounding half up would turn 2.5 into 3, and cutting off would turn 3.5
    // into 3, so 2 and 4 together rule out both.
    pal[3 * 1 + 2] = 5;  // blue 5 x 0.5 = 2.5
    pal[3 * 2 + 2] = 7;  // blue 7 x 0.5 = 3.5
    build_text_font_from(sheet.data(), pal.data());
    EXPECT_EQ(colour_variants[1][10], static_cast<uint32_t>(2));
    EXPECT_EQ(colour_variants[2][10], static_cast<uint32_t>(4));
}

TEST_F(TextFont, BackgroundIsBlackInVariantsOneToEightAndKeptInNineAndTen)
{
    // Code '!' (33 = bits 0 and 5): cell row 0 is ink at columns 0 and 5, background elsewhere.
    for (int v = 1; v <= 10; v++) {
        // Without the refill, black left by variant 8 would still lie under variant 9, which does
        // not paint its background.
        fill_screen(MARK);
        draw_text(100, 200, "!", 0, 799, 0, 599, v);
        const uint32_t background = v <= 8 ? 0 : MARK;
        EXPECT_EQ(px(100, 200), ink(v)) << "variant " << v;
        EXPECT_EQ(px(101, 200), background) << "variant " << v;
        EXPECT_EQ(px(105, 200), ink(v)) << "variant " << v;
        EXPECT_EQ(px(108, 205), background) << "variant " << v;  // column 8 of the cell
        EXPECT_EQ(px(109, 205), MARK) << "variant " << v;
    }
}

TEST_F(TextFont, EachCodeDrawsItsOwnCell)
{
    // A test cell carries its code as bits along row 0, so a lookup that is one cell off reads
    // back as a different character.
    const char text[] = "Az~\x80\xB3\xDB\xFE";
    draw_text(30, 100, text, 0, 799, 0, 599, 1);
    EXPECT_EQ(read_cells(30, 100, 7, 9, ink(1)), std::string(text));
}

TEST_F(TextFont, SpaceAndCode255DrawTheSameBlankCell)
{
    draw_text(50, 50, " ", 0, 799, 0, 599, 3);
    draw_text(50, 80, "\xFF", 0, 799, 0, 599, 3);
    for (int r = 0; r < 12; r++)
        for (int k = 0; k < 9; k++) {
            ASSERT_EQ(px(50 + k, 50 + r), 0u);
            ASSERT_EQ(px(50 + k, 80 + r), 0u);
        }
    fill_screen(MARK);
    draw_text(50, 50, " \xFF", 0, 799, 0, 599, 10);
    EXPECT_EQ(read_cells(50, 50, 2, 9, ink(10)), std::string(2, '\0'));
}

TEST_F(TextFont, CodesBelow32LeaveAGap)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and 'B' is
    // one. The two codes still advance 9 pixels each, so B starts at 40 + 27 = 67.
    draw_text(40, 60, "A\x01\x1F" "B", 0, 799, 0, 599, 1);
    EXPECT_EQ(read_cells(40, 60, 4, 9, ink(1)), std::string("A\0\0B", 4));
    for (int x = 49; x < 67; x++)
        EXPECT_EQ(px(x, 65), MARK) << "column " << x;
}

TEST_F(TextFont, ClipEdgesAreInclusive)
{
    // 82 characters from column 29: the 81st starts at 749, so 752 is drawn and 753 is not.
    const std::string line(82, 'M');
    draw_text(29, 300, line.c_str(), 24, 752, 169, 555, 1);
    EXPECT_EQ(px(752, 305), ink(1));
    EXPECT_EQ(px(753, 305), MARK);
    EXPECT_EQ(px(28, 305), MARK);

    // A cell one row above the clip top shows rows 1..11.
    fill_screen(MARK);
    // At y 168 the cell's rows fall on 168..179, so the clip top at 169 removes row 0 alone.
    draw_glyph(100, 168, (77 - 32) * 9 + 1, 24, 752, 169, 555, 1);
    EXPECT_EQ(px(100, 168), MARK);
    EXPECT_EQ(px(100, 169), ink(1));
    EXPECT_EQ(px(100, 179), ink(1));

    // A cell at the clip bottom shows its first row only.
    fill_screen(MARK);
    draw_glyph(100, 555, (77 - 32) * 9 + 1, 24, 752, 169, 555, 1);
    EXPECT_EQ(px(100, 555), ink(1));  // 'M' = 77 has bit 0 set
    EXPECT_EQ(px(100, 556), MARK);
}

TEST_F(TextFont, FastGlyphMatchesTheDefinitionAtEveryClipPosition)
{
    const std::vector<unsigned char> sheet = test_sheet();
    // The cell and a one-pixel frame around it.
    const auto reset = [](int x, int y) {
        for (int r = -1; r <= 12; r++)
            for (int k = -1; k <= 9; k++)
                screen[(y + r) * SCREEN_W + x + k] = MARK;
    };
    // Two variants paint the background and two do not. The offsets run from fully outside to
    // inside: at the top left corner, dx -10 puts the cell on columns 190..198 and dy -13 on rows
    // 87..98.
    for (int v : {1, 5, 9, 10})
        for (int corner = 0; corner < 4; corner++)
            for (int dy = -13; dy <= 13; dy++)
                for (int dx = -10; dx <= 10; dx++) {
                    // Around each corner of the clip rectangle 200..300 x 100..150.
                    const int x = (corner & 1 ? 300 : 200) + dx;
                    const int y = (corner & 2 ? 150 : 100) + dy;
                    const int column = (('a' + corner) - 32) * 9 + 1;
                    reset(x, y);
                    reference_glyph(sheet, x, y, column, 200, 300, 100, 150, v);
                    uint32_t expected[14][11];
                    // The reference result is copied out because the fast glyph is drawn over the
                    // same pixels. The frame around the cell catches writes that stray outside it.
                    for (int r = -1; r <= 12; r++)
                        for (int k = -1; k <= 9; k++)
                            expected[r + 1][k + 1] = px(x + k, y + r);
                    reset(x, y);
                    draw_glyph(x, y, column, 200, 300, 100, 150, v);
                    for (int r = -1; r <= 12; r++)
                        for (int k = -1; k <= 9; k++)
                            ASSERT_EQ(px(x + k, y + r), expected[r + 1][k + 1])
                                << "variant " << v << " cell at " << x << "," << y << " pixel "
                                << k << "," << r;
                }
}

