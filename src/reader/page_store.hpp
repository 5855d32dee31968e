// The chapters in one content table, their line colours, and the page shown now.
#pragma once
#include "assets/content.hpp"

constexpr int MAX_PAGE_LINES = 5000;
constexpr int CONTENT_LINES = MAX_PAGE_LINES + 1;  // lines 0..MAX_PAGE_LINES

// Columns are chapters 1..CHAPTER_COUNT; colour tags become empty lines after the tag pass.
extern const char* content_table[CONTENT_LINES][CHAPTER_COUNT + 1];
extern int line_colours[CONTENT_LINES][CHAPTER_COUNT + 1];
// 1..RULE_COUNT where the line is a rule tag (its text stays in the table), else 0.
extern int line_rules[CONTENT_LINES][CHAPTER_COUNT + 1];

struct page_state {
    const char* lines[CONTENT_LINES] = {};  // the page buffer
    int shown_chapter = 1;
    int line_count = MAX_PAGE_LINES;
};
extern page_state page;

void init_content();
// The one reading of the mark-up: resolves the colour tags of content_table into line_colours
// and the rule tags into line_rules; init_content runs it.
void run_tag_pass();
// Copies the chapter into the page buffer, makes it the shown one and resets the position.
void load_chapter(int chapter);
