// Prints the issue as the program holds and draws it, for the text edition's test to hold the
// edition against: every chapter line after the tag pass with its colour and whether the
// page renderer draws it as a rule (and as a bar), the ink of each colour variant as drawn, the
// chapter names, the news pieces and the tune credits. Bytes are printed in hex.
// usage: edition_dump            (the embedded issue)
//        edition_dump --page     (lines from stdin as chapter 1's text, through the same passes)
//        edition_dump --rules    (the same, each line then drawn at colour phase 0: the seven
//                                 rows a bar covers across the page window, in hex)
#include "assets/content.hpp"
#include "gfx/rgb.hpp"
#include "gfx/screen.hpp"
#include "reader/page_position.hpp"
#include "reader/page_renderer.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/text_font.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Rows of the window's first full line when the page stands one line above it, offset 0.
constexpr int LINE_Y = PAGE_Y;
constexpr int THIN_ROW = LINE_Y + 6;  // one-pixel rules
constexpr int BAR_ROW = LINE_Y + 3;   // the top row of a seven-row bar
constexpr int LEFT_OF_TEXT = PAGE_X + 1;  // rules reach it, glyphs never do

void print_hex(const char* text)
{
    if (!*text)
        std::printf("-");
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        std::printf("%02x", *p);
}

// Draws page line `line` alone as the first line of the window and looks left of the text.
void print_line(int line)
{
    std::fill_n(screen, SCREEN_W * SCREEN_H, 0u);
    position.top_line = line - 1;
    position.scroll_offset = 0;
    render_page(line - 1);
    const bool rule = screen[THIN_ROW * SCREEN_W + LEFT_OF_TEXT] != 0;
    const bool bar = screen[BAR_ROW * SCREEN_W + LEFT_OF_TEXT] != 0;
    std::printf("line %d %d %d %d ", line, line_colours[line][page.shown_chapter], rule ? 1 : 0, bar ? 1 : 0);
    print_hex(page.lines[line]);
    std::printf("\n");
}

// A full block in each variant: the colour its ink is drawn in.
void print_variants()
{
    for (int v = 1; v <= 10; v++) {
        std::fill_n(screen, SCREEN_W * SCREEN_H, 0u);
        draw_text(100, 100, "\xdb", 0, SCREEN_W - 1, 0, SCREEN_H - 1, v);
        const uint32_t p = screen[(100 + GLYPH_H / 2) * SCREEN_W + 100 + GLYPH_W / 2];
        std::printf("variant %d %02x%02x%02x\n", v, red_of(p), green_of(p), blue_of(p));
    }
}

void print_chapter(int c)
{
    load_chapter(c);
    std::printf("chapter %d %d ", c, page.line_count);
    print_hex(CHAPTER_NAMES[c]);
    std::printf("\n");
    for (int i = 1; i < page.line_count; i++)
        print_line(i);
}

// Chapter 1's column replaced by the lines on stdin, then the tag pass run again.
void read_fixture()
{
    static std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);)
        lines.push_back(line);
    for (int i = 1; i < CONTENT_LINES; i++)
        content_table[i][1] = i <= static_cast<int>(lines.size()) ? lines[i - 1].c_str() : "";
    run_tag_pass();
}

// Each line of chapter 1 drawn alone as the window's first line: "rows LINE", then the seven
// rows a bar covers, each the window's columns as RRGGBB.
void print_rule_rows()
{
    load_chapter(1);
    colour_phase = 0;
    for (int line = 1; line < page.line_count; line++) {
        std::fill_n(screen, SCREEN_W * SCREEN_H, 0u);
        position.top_line = line - 1;
        position.scroll_offset = 0;
        render_page(line - 1);
        std::printf("rows %d", line);
        for (int row = BAR_ROW; row < BAR_ROW + 7; row++) {
            std::printf(" ");
            for (int x = PAGE_X; x < PAGE_X + PAGE_W; x++) {
                const uint32_t p = screen[row * SCREEN_W + x];
                std::printf("%02x%02x%02x", red_of(p), green_of(p), blue_of(p));
            }
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    build_text_font();
    init_content();
    if (argc == 2 && std::strcmp(argv[1], "--page") == 0) {
        read_fixture();
        print_chapter(1);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--rules") == 0) {
        read_fixture();
        print_rule_rows();
        return 0;
    }
    print_variants();
    for (int c = 1; c <= CHAPTER_COUNT; c++)
        print_chapter(c);
    for (const char* piece : news_pieces) {
        std::printf("news ");
        print_hex(piece);
        std::printf("\n");
    }
    for (int t = 1; t <= TUNE_COUNT; t++) {
        std::printf("tune %d ", t);
        print_hex(tune_titles[t]);
        std::printf(" ");
        print_hex(tune_composers[t]);
        std::printf("\n");
    }
    return 0;
}
