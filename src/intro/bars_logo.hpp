// The colour bands, the swinging bar pattern and the logo.
#pragma once

void build_logo();
// The same from any 768-byte palette and 800x130 index images.
void build_logo_from(const unsigned char* palette, const unsigned char* images);
void draw_colour_bands();
void draw_bar_pattern(int top);
void draw_logo(int x, int y);
void draw_intro_layer();
