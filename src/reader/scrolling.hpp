// Keyboard scrolling with UP and DOWN, and the scroll-bar thumb.
#pragma once

// The thumb's box: alpha_box arguments, so it covers THUMB_W + 1 by THUMB_H + 1 pixels from
// (THUMB_X, thumb_top()).
constexpr int THUMB_X = 765;
constexpr int THUMB_W = 13;
constexpr int THUMB_H = 30;
constexpr int SCROLL_BAR_END = 542;  // the row below the scroll bar's hot area

void handle_scroll_keys();
void draw_scroll_thumb();
// The thumb's box blended in a colour, where the thumb stands; only on a page that scrolls.
void blend_thumb_box(int alpha, int red, int green, int blue);
