// Draws the visible part of the shown chapter into the page window.
#pragma once

constexpr int PAGE_X = 24;
constexpr int PAGE_Y = 169;
constexpr int PAGE_W = 728;
constexpr int PAGE_H = 386;

void render_page(int top_line);
