// Draws the visible part of the shown chapter into the page window.
#pragma once
#include "issue_facts.hpp"  // PAGE_X, PAGE_Y, PAGE_W, PAGE_H: the page window

void render_page(int top_line);
