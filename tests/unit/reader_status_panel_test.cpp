// The status panel: both layouts, the label and value tints, the time and the clips.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "music/tunes.hpp"
#include "reader/status_panel.hpp"
#include "reader/transitions.hpp"
#include "reader_fixtures.hpp"

#include <gtest/gtest.h>

#include <cstring>

using namespace reader_test;

namespace {

class StatusPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_test_font();
        fill_screen(MARK);
        magazine_title = "VELDRANE 23";
        sound.tunes[2].title = "Quiet Engines";
        sound.tunes[2].composer = "Ferro Lune";
        sound.current_tune = 2;
    }
};

constexpr int LABEL = 10, VALUE = 9;

// Variants 9 and 10 paint no cell background, so a space reads back as an untouched cell.
std::string text_at(int y, const char* expected, int variant, int x = 266)
{
    std::string text =
        read_cells(x, y, static_cast<int>(std::strlen(expected)), 9, ink(variant));
    for (char& c : text)
        if (c == '\0')
            c = ' ';
    return text;
}

}  // namespace

TEST_F(StatusPanel, SoundOnShowsTuneAndComposer)
{
    fake.hours = 9;
    fake.minutes = 5;
    fake.seconds = 3;
    draw_status_panel();
    const struct {
        int y;
        const char* text;
        int variant;
    } lines[] = {
        {61, "VIEWING:", LABEL},           {74, "Editorial.", VALUE},
        {87, "MODULE PLAYING:", LABEL},    {101, "Quiet Engines", VALUE},
        {114, "COMPOSED BY:", LABEL},      {127, "Ferro Lune", VALUE},
        {141, "SYSTEM TIME: 09:05:03", LABEL},
    };
    for (const auto& l : lines)
        EXPECT_EQ(text_at(l.y, l.text, l.variant), l.text) << "row " << l.y;
    EXPECT_EQ(text_at(40, "VELDRANE 23", LABEL, 282), "VELDRANE 23");
}

TEST_F(StatusPanel, MutedShowsFourLinesAndTheTime)
{
    sound.mute = true;
    chapters.current_chapter = 12;  // named as soon as chosen, before the page changes
    fake.hours = 23;
    fake.minutes = 59;
    fake.seconds = 0;
    draw_status_panel();
    EXPECT_EQ(text_at(74, "Interface Help.", VALUE), "Interface Help.");
    EXPECT_EQ(text_at(101, "Sound is switched off.", VALUE), "Sound is switched off.");
    for (int y = 114; y <= 138; y++)
        for (int x = 266; x <= 511; x++)
            ASSERT_EQ(px(x, y), MARK) << x << "," << y;
    EXPECT_EQ(text_at(141, "SYSTEM TIME: 23:59:00", LABEL), "SYSTEM TIME: 23:59:00");
}

TEST_F(StatusPanel, TimeLineIsCutAtRowOneFifty)
{
    draw_status_panel();
    // 'S' at column 266: test glyph rows 1..11 are solid ink.
    EXPECT_EQ(px(266, 150), ink(LABEL));
    EXPECT_EQ(px(266, 151), MARK);
    EXPECT_EQ(px(266, 152), MARK);
}

TEST_F(StatusPanel, LongTextsAreCutAtTheirClips)
{
    sound.tunes[2].title = "A tune title much too long to fit";
    magazine_title = "A magazine title that runs on and on";
    draw_status_panel();
    EXPECT_EQ(px(511, 105), ink(VALUE));
    EXPECT_EQ(px(512, 105), MARK);
    EXPECT_EQ(px(502, 45), ink(LABEL));
    EXPECT_EQ(px(503, 45), MARK);
    // The title starts at its clip's left edge, column 282.
    EXPECT_EQ(px(282, 45), ink(LABEL));
    EXPECT_EQ(px(281, 45), MARK);
}
