// The chosen chapter and the blinds that close the page and open it on the new one.
#pragma once

constexpr int BLIND_STEP = 8;  // rows the blinds move per frame

enum class blinds_state { idle, closing, opening };

struct chapter_state {
    int current_chapter = 1;
    blinds_state blinds = blinds_state::idle;
    int blind_extent = 0;
};
extern chapter_state chapters;

// Starts closing toward `chapter` when idle and it differs from the current chapter.
void start_transition(int chapter);
void step_transition();
