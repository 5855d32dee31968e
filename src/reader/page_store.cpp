// The content table, the colour-tag pass and the page buffer.
#include "reader/page_store.hpp"

#include "assets/content.hpp"
#include "reader/page_position.hpp"

#include <cstring>

// Keeps the text of every chapter in one table, a column per chapter, with a colour for each line.
// init_content fills the table and then runs the colour pass, which needs the tags in place.
// load_chapter copies one column of text pointers into the page, so it must come after
// init_content.
const char* const chapter_names[CHAPTER_COUNT + 1] = {
    "",
    "Editorial.",
    "Monthly Chart.",
    "Monthly Overview.",
    "Group Of The Month.",
    "Group Release Stats.",
    "Yearly Stats.",
    "Yearly Overview.",
    "Group Of The Year.",
    "Alltime Stats.",
    "Alltime Overview.",
    "Monthly Interview.",
    "Interface Help.",
    "Rules.",
};

const char* content_table[CONTENT_LINES][CHAPTER_COUNT + 1];
int line_colours[CONTENT_LINES][CHAPTER_COUNT + 1];
page_state page;

namespace {

struct colour_tag {
    const char* text;
    int variant;
};

constexpr colour_tag colour_tags[] = {
    {"<WHITE>", 1}, {"<RED>", 2},    {"<GREEN>", 3},  {"<BLUE>", 4},
    {"<GREY>", 5},  {"<YELLOW>", 6}, {"<PURPLE>", 7}, {"<CYAN>", 8},
};

bool is_end(const char* line)
{
    return std::strcmp(line, "<END>") == 0;
}

// Tags count only as a whole line, compared exactly.
int colour_tag_variant(const char* line)
{
    for (const colour_tag& tag : colour_tags)
        if (std::strcmp(line, tag.text) == 0)
            return tag.variant;
    return 0;
}

}  // namespace

void run_colour_tag_pass()
{
    for (int c = 1; c <= CHAPTER_COUNT; c++) {
        // Each chapter starts at 1, and a tag's own row takes the new colour: a plain line, a red
        // tag and a plain line get 1, 2, 2.
        int colour = 1;
        for (int i = 1; i < CONTENT_LINES && !is_end(content_table[i][c]); i++) {
            const int variant = colour_tag_variant(content_table[i][c]);
            if (variant != 0) {
                colour = variant;
                // A second pass would find the tags gone and set these lines back to 1.
                content_table[i][c] = "";
            }
            line_colours[i][c] = colour;
        }
    }
}

void init_content()
{
    for (int i = 0; i < CONTENT_LINES; i++)
        for (int c = 0; c <= CHAPTER_COUNT; c++) {
            // The later scans pass these cells to strcmp, which cannot take null.
            content_table[i][c] = "";
            line_colours[i][c] = 0;
        }
    for (int c = 1; c <= CHAPTER_COUNT; c++) {
        const chapter_text& chapter = chapter_texts[c];
        for (int k = 1; k <= chapter.line_count && k < CONTENT_LINES; k++)
            content_table[k][c] = chapter.lines[k - 1];
    }
    run_colour_tag_pass();
}

void load_chapter(int chapter)
{
    for (int i = 0; i < CONTENT_LINES; i++)
        page.lines[i] = content_table[i][chapter];
    page.line_count = 1;
    for (int i = 0; i < CONTENT_LINES; i++)
        if (is_end(page.lines[i])) {
            // The count is the end marker's row: ten text lines fill rows 1 to 10, so it is 11.
            page.line_count = i;
            break;
        }
    reset_page_position();
    page.shown_chapter = chapter;
}
