// The texts, turned from UTF-8 into code page 437 at build time (generated source).
#pragma once
#include "issue_facts.hpp"  // CHAPTER_COUNT, TUNE_COUNT, NEWS_PIECES: numbered from 1, entry 0 unused

constexpr int INTRO_TITLE_LINES = 5;

struct chapter_text {
    int line_count;             // index of the "<END>" line
    const char* const* lines;   // lines[k - 1] is page line k; the last is "<END>"
};

extern const chapter_text chapter_texts[CHAPTER_COUNT + 1];
extern const char* const news_pieces[NEWS_PIECES];
extern const char* const intro_normal_lines[INTRO_TITLE_LINES];
extern const char* const intro_normal_pieces[7];
extern const char* const intro_alt_lines[INTRO_TITLE_LINES];
extern const char* const intro_alt_pieces[5];
extern const char* const tune_titles[TUNE_COUNT + 1];
extern const char* const tune_composers[TUNE_COUNT + 1];
