// The content table, the tag pass and the page buffer.
#include "reader/page_store.hpp"

#include "assets/content.hpp"
#include "reader/page_position.hpp"

#include <cstring>

const char* content_table[CONTENT_LINES][CHAPTER_COUNT + 1];
int line_colours[CONTENT_LINES][CHAPTER_COUNT + 1];
int line_rules[CONTENT_LINES][CHAPTER_COUNT + 1];
page_state page;

namespace {

bool is_end(const char* line)
{
    return std::strcmp(line, END_TAG) == 0;
}

// Tags count only as a whole line, compared exactly; the n-th colour tag is variant n.
int colour_tag_variant(const char* line)
{
    for (int v = 1; v <= COLOUR_TAG_COUNT; v++)
        if (std::strcmp(line, COLOUR_TAGS[v]) == 0)
            return v;
    return 0;
}

// 1..RULE_COUNT for a rule tag line, compared exactly (a tag with trailing spaces is text), else 0.
int rule_number(const char* line)
{
    if (line[0] != '<')
        return 0;
    for (int n = 1; n <= RULE_COUNT; n++)
        if (std::strcmp(line, RULE_TAGS[n]) == 0)
            return n;
    return 0;
}

}  // namespace

void run_tag_pass()
{
    for (int c = 1; c <= CHAPTER_COUNT; c++) {
        int colour = 1;
        for (int i = 1; i < CONTENT_LINES && !is_end(content_table[i][c]); i++) {
            const int variant = colour_tag_variant(content_table[i][c]);
            if (variant != 0) {
                colour = variant;
                content_table[i][c] = "";
            }
            line_colours[i][c] = colour;
            line_rules[i][c] = rule_number(content_table[i][c]);
        }
    }
}

void init_content()
{
    for (int i = 0; i < CONTENT_LINES; i++)
        for (int c = 0; c <= CHAPTER_COUNT; c++) {
            content_table[i][c] = "";
            line_colours[i][c] = 0;
            line_rules[i][c] = 0;
        }
    for (int c = 1; c <= CHAPTER_COUNT; c++) {
        const chapter_text& chapter = chapter_texts[c];
        for (int k = 1; k <= chapter.line_count && k < CONTENT_LINES; k++)
            content_table[k][c] = chapter.lines[k - 1];
    }
    run_tag_pass();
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
