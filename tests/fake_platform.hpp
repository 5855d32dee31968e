// The kit for tests: scripted keys, pointer and clock; records presents and audio calls.
#pragma once
#include "platform/platform.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct fake_xm_call {
    const void* module;
    size_t size;
    int mode;
};

struct fake_state {
    bool display_ok = true;
    bool display_open = false;
    bool pointer_hidden = false;
    bool key_down[KEY_COUNT] = {};
    bool key_went_down[KEY_COUNT] = {};
    int pointer_x = 0, pointer_y = 0;
    int left_button = 0;
    bool swiping = false;  // a finger swipes from swipe_start to swipe_at (picture pixels)
    int swipe_start[2] = {}, swipe_at[2] = {};
    uint32_t wheel = 0;
    int wheel_step = 1;
    double clock = 0.0;
    double clock_step = 0.0;  // added after every clock read
    // The display: the refresh clock moves on by a period at every present, as a wait for
    // the next refresh does.
    double refresh_clock = 0.0;
    double refresh_period = 1.0 / 60.0;
    int hours = 12, minutes = 34, seconds = 56;
    int presents = 0;   // pictures shown
    int refreshes = 0;  // presents, with or without a new picture
    int sleeps_ms = 0;
    std::function<void()> on_present;  // runs inside every present, picture or not: script input here
    std::vector<fake_xm_call> xm_calls;
    const void* xm_playing = nullptr;
    std::vector<std::string> sid_calls;
    int sid_subtune = -1;
    // The page around the program: what it was told (chapter, tune, mute), what it answers.
    std::vector<std::array<int, 3>> readings;
    int start_chapter = 0;
    std::vector<int> chapter_requests;  // handed over one per ask, front first
};
extern fake_state fake;

// What plat_exit throws, so a test can see the status.
struct fake_exit {
    int status;
};

void fake_reset();
void fake_press(plat_key key);    // down, and went down since the last query
void fake_release(plat_key key);
void fake_wheel(int steps);       // + away from the user
