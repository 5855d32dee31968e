// The news ticker along the bottom band, with its colour codes and speed keys.
#pragma once
#include <string>
#include <string_view>

constexpr int TICKER_START_SPEED = -1;  // one step to the left
constexpr int TICKER_MAX_SPEED = 5;     // pixels a frame, either way

// LEFT and RIGHT count once per press.
enum class speed_key { none, left, right };

struct ticker_state {
    std::string text;  // positions count from 1
    int window_start = 0;
    int pixel_offset = 0;
    int speed = TICKER_START_SPEED;
    int start_colour = 1;
    int draw_colour = 1;
    speed_key speed_latch = speed_key::none;  // the key whose press was counted, until released
};
extern ticker_state ticker;

void build_ticker_text();
void step_ticker();
void handle_speed_keys();
// A swipe along the ticker sets its speed, held to TICKER_MAX_SPEED either way.
void set_ticker_speed(int speed);
void draw_ticker_line(int x, int y, std::string_view text, int clip_left, int clip_right,
                      int clip_top, int clip_bottom);
