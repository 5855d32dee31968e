// The intro: its state, its two text sets and its frame loop.
#pragma once
#include <string>

struct intro_state {
    int scroll_index = 1;  // 1-based position of the character in the leftmost slot
    double scroll_offset = 0.0;
    double previous_bar_y = 1.0;
    int bar_moving_down = 1;
    double bar_y = 70.0;
    int alternative_set = 0;
};
extern intro_state intro;

struct intro_text_set {
    std::string title[5];  // title lines 1..5 at [0..4]
    std::string scroller;
};
extern intro_text_set intro_texts;

void prepare_intro_texts();
void run_intro();
