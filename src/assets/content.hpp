// The texts, turned from UTF-8 into code page 437 at build time (generated source).
#pragma once

struct chapter_text {
    int line_count;             // index of the "<END>" line
    const char* const* lines;   // lines[k - 1] is page line k; the last is "<END>"
};

extern const chapter_text chapter_texts[14];  // 1..13
extern const char* const news_pieces[64];
extern const char* const intro_normal_lines[5];
extern const char* const intro_normal_pieces[7];
extern const char* const intro_alt_lines[5];
extern const char* const intro_alt_pieces[5];
extern const char* const tune_titles[5];     // 1..4
extern const char* const tune_composers[5];  // 1..4
