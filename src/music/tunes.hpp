// The four reader tunes, the current one and the sound switch.
#pragma once
#include "assets/content.hpp"

#include <cstddef>

struct tune_entry {
    const unsigned char* module = nullptr;
    size_t byte_count = 0;
    const char* title = "";
    const char* composer = "";
};

struct sound_state {
    tune_entry tunes[TUNE_COUNT + 1];  // entry 0 unused
    int current_tune = 1;
    bool mute = false;
};
extern sound_state sound;

void set_tune_credits();
void attach_tune_modules();
void stop_music();
void play_tune(int n);
// The sound button: off stops the music; on starts the current tune from its beginning.
void switch_sound();
// A tune button: tune n becomes the current one, the sound comes on, and n starts afresh.
void choose_tune(int n);
