// Keyboard scrolling with UP and DOWN, and the scroll-bar thumb.
#pragma once

void handle_scroll_keys();
void draw_scroll_thumb();
