// The 16x16 intro font, the centred title lines and the grey-pulsing scroller.
#pragma once
#include <cstdint>
#include <string>

void build_intro_font();
// The same from any 768-byte palette and 1024x16 glyph sheet.
void build_intro_font_from(const unsigned char* palette, const unsigned char* sheet);
void draw_intro_glyph(int x, int y, int glyph, int last_row, uint32_t colour);
void draw_intro_line(const std::string& text, int x, int y, int last_row, uint32_t colour);
// Centred at 400 - 8 * length.
void draw_title_line(const std::string& text, int y, uint32_t colour);
void draw_scroller();
