// The intro: its state, its two text sets and its frame loop.
#pragma once
#include "assets/content.hpp"

#include <string>

struct intro_state {
    int scroll_index = 1;  // 1-based position of the character in the leftmost slot
    double scroll_offset = 0.0;
    double previous_bar_y = 1.0;
    bool bar_moving_down = true;
    double bar_y = 70.0;
    bool alternative_set = false;
};
extern intro_state intro;

struct intro_text_set {
    std::string title[INTRO_TITLE_LINES];  // title lines 1.. at [0..]
    std::string scroller;
};
extern intro_text_set intro_texts;

void prepare_intro_texts();
// The intro's frame loop in three parts, so a host that owns the loop can drive it a frame at a
// time: start plays the SID tune, each step draws one frame and says whether the intro goes on
// (false on a fresh ESC or the left button), end stops the tune and waits 50 ms.
void start_intro();
bool step_intro();
void end_intro();
