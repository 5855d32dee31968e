// The 16x16 intro font, the centred title lines and the grey-pulsing scroller.
#pragma once
#include <cstdint>
#include <string>

constexpr int INTRO_GLYPH = 16;        // pixels square
constexpr int INTRO_GLYPHS = 64;       // codes 32..95
constexpr int INTRO_SHEET_W = 1024;    // the sheet's glyphs side by side
constexpr int SCROLLER_ROW = 482;

void build_intro_font();
// The same from any 768-byte palette and 1024x16 glyph sheet.
void build_intro_font_from(const unsigned char* palette, const unsigned char* sheet);
void draw_intro_glyph(int x, int y, int glyph, int last_row, uint32_t colour);
void draw_intro_line(const std::string& text, int x, int y, int last_row, uint32_t colour);
// Centred: half the picture's width less half the line's.
void draw_title_line(const std::string& text, int y, uint32_t colour);
void step_scroller();
