// The page store: the content table, the tag pass and what each load leaves.
#include "assets/content.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class PageStore : public ::testing::Test {};

// Replaces column c with `lines` at 1, 2, ... (line 0 and the rest stay empty).
void put_column(int c, std::initializer_list<const char*> lines)
{
    for (int i = 0; i < CONTENT_LINES; i++) {
        content_table[i][c] = "";
        line_colours[i][c] = 0;
        line_rules[i][c] = 0;
    }
    int i = 1;
    for (const char* line : lines)
        content_table[i++][c] = line;
}

}  // namespace

TEST_F(PageStore, StartUpShowsChapterOneFromItsTop)
{
    load_chapter(1);
    EXPECT_EQ(page.shown_chapter, 1);
    EXPECT_EQ(page.line_count, chapter_texts[1].line_count);
    EXPECT_EQ(position.top_line, 1);
    EXPECT_EQ(position.scroll_offset, 1);
    EXPECT_STREQ(page.lines[0], "");
    EXPECT_STREQ(page.lines[page.line_count], "<END>");
}

TEST_F(PageStore, EveryChapterLoadsWithItsLineCount)
{
    // The counts themselves are the content's (tools/content/rules.py holds them); a page is
    // its chapter text up to the end mark.
    for (int c = 1; c <= CHAPTER_COUNT; c++) {
        const int count = chapter_texts[c].line_count;
        // Scroll the previous page away: every load starts again from the top.
        position.top_line = 17;
        position.scroll_offset = -9;
        load_chapter(c);
        EXPECT_EQ(page.line_count, count) << "chapter " << c;
        EXPECT_STREQ(page.lines[count], "<END>") << "chapter " << c;
        EXPECT_EQ(position.top_line, 1) << "chapter " << c;
        EXPECT_EQ(position.scroll_offset, 1) << "chapter " << c;
        EXPECT_EQ(page.shown_chapter, c);
        EXPECT_STREQ(page.lines[0], "") << "chapter " << c;
        for (int i = count + 1; i < CONTENT_LINES; i++)
            ASSERT_STREQ(page.lines[i], "") << "chapter " << c << " line " << i;
    }
}

TEST_F(PageStore, ChapterTextsLandAtTheirLineNumbers)
{
    for (int c = 1; c <= CHAPTER_COUNT; c++) {
        load_chapter(c);
        const chapter_text& text = chapter_texts[c];
        for (int k = 1; k < text.line_count; k++) {
            // Colour tags were turned into empty lines; everything else is copied as it stands.
            const std::string line = text.lines[k - 1];
            const bool colour_tag = line == "<WHITE>" || line == "<RED>" || line == "<GREEN>" ||
                                    line == "<BLUE>" || line == "<GREY>" || line == "<YELLOW>" ||
                                    line == "<PURPLE>" || line == "<CYAN>";
            ASSERT_EQ(page.lines[k], colour_tag ? std::string() : line)
                << "chapter " << c << " line " << k;
        }
    }
}

TEST_F(PageStore, TagPassColoursLinesAndNumbersRules)
{
    put_column(12, {"before any tag", "<GREEN>", "green text", "<H3>   ", "<H3>", "<green>",
                    "<CYAN> ", "<CYAN>", "cyan", "<H13>", "<h1>", "<END>", "<RED>", "<H1>"});
    put_column(13, {"starts white again", "<END>"});
    run_tag_pass();

    struct expected_line {
        int index;
        const char* text;
        int colour;
        int rule = 0;
    };
    const expected_line expected[] = {
        {1, "before any tag", 1},
        {2, "", 3},         // the tag keeps its place as an empty line
        {3, "green text", 3},
        {4, "<H3>   ", 3},  // not a tag: trailing spaces
        {5, "<H3>", 3, 3},  // rule tags stay in the table, with their number
        {6, "<green>", 3},  // tags are case-sensitive
        {7, "<CYAN> ", 3},
        {8, "", 8},
        {9, "cyan", 8},
        {10, "<H13>", 8, 13},
        {11, "<h1>", 8},
        {12, "<END>", 0},
        {13, "<RED>", 0},   // after the end nothing is resolved
        {14, "<H1>", 0},
    };
    for (const expected_line& e : expected) {
        EXPECT_STREQ(content_table[e.index][12], e.text) << "line " << e.index;
        EXPECT_EQ(line_colours[e.index][12], e.colour) << "line " << e.index;
        EXPECT_EQ(line_rules[e.index][12], e.rule) << "line " << e.index;
    }
    EXPECT_EQ(line_colours[0][12], 0);
    EXPECT_EQ(line_colours[1][13], 1);

    load_chapter(12);
    EXPECT_EQ(page.line_count, 12);
    EXPECT_STREQ(page.lines[2], "");
}

TEST_F(PageStore, EachColourTagGivesItsVariant)
{
    put_column(12, {"<RED>", "a", "<GREEN>", "b", "<BLUE>", "c", "<GREY>", "d", "<YELLOW>", "e",
                    "<PURPLE>", "f", "<CYAN>", "g", "<WHITE>", "h", "<END>"});
    run_tag_pass();
    const int variants[] = {2, 3, 4, 5, 6, 7, 8, 1};  // red .. cyan, then white
    for (int k = 0; k < 8; k++)
        EXPECT_EQ(line_colours[2 * k + 2][12], variants[k]) << content_table[2 * k + 2][12];
}

TEST_F(PageStore, APageWithoutAnEndHasLineCountOne)
{
    put_column(4, {"no end here"});
    load_chapter(4);
    EXPECT_EQ(page.line_count, 1);
}

TEST_F(PageStore, TheFirstEndCountsAndLinesAfterItAreKept)
{
    put_column(6, {"a", "<END>", "b", "<END>"});
    load_chapter(6);
    EXPECT_EQ(page.line_count, 2);
    EXPECT_STREQ(page.lines[3], "b");
}
