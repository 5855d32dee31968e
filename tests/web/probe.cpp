// The web page as the browser tests drive it: the same run, with the clock held still on
// request, frames paused on request, the state each frame started from readable as JSON, and
// the picture on the screen scaled by the program's own scaler to any window.
#include "app/app.hpp"
#include "gfx/screen.hpp"
#include "intro/intro.hpp"
#include "music/tunes.hpp"
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"
#include "platform/web/web_page.hpp"
#include "reader/hot_spot_rows.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/run_state.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
bool paused = false;
char shown_state[512];
char last_state[512];
long frames = 0;  // refreshes
long steps = 0;   // the magazine's steps, 60 a second of the clock
std::vector<uint32_t> scaled;
std::string geometry;

// What the last frame started from. Only reader frames move the colour phase.
void note_state()
{
    steps++;
    int glow = mouse.thumb_glow;
    for (int i = 1; i <= HOT_SPOT_ROWS; i++)
        glow = mouse.spots[i].glow > glow ? mouse.spots[i].glow : glow;
    std::snprintf(last_state, sizeof last_state,
                  "{\"frames\":%ld,\"reader\":%d,\"clock\":%.17g,"
                  "\"intro\":{\"scroll_index\":%d,\"scroll_offset\":%.17g,\"previous_bar_y\":%.17g,"
                  "\"bar_moving_down\":%d,\"bar_y\":%.17g,\"alternative_set\":%d},"
                  "\"chapter\":%d,\"transition\":%d,\"top_line\":%d,\"scroll_offset\":%d,"
                  "\"line_count\":%d,\"tune\":%d,\"mute\":%d,\"glow\":%d,"
                  "\"pointer\":[%d,%d],\"colour_phase\":%d,\"ticker_speed\":%d,\"steps\":%ld}",
                  frames, colour_phase != 0 ? 1 : 0, web_clock_held, intro.scroll_index, intro.scroll_offset,
                  intro.previous_bar_y, intro.bar_moving_down, intro.bar_y, intro.alternative_set,
                  chapters.current_chapter, static_cast<int>(chapters.blinds), position.top_line,
                  position.scroll_offset, page.line_count, sound.current_tune, sound.mute, glow,
                  plat_pointer_x(), plat_pointer_y(), colour_phase, ticker.speed, steps);
}

bool probe_frame()
{
    if (paused)
        return true;
    const bool more = magazine_frame_noting_steps(note_state);
    std::snprintf(shown_state, sizeof shown_state, "%s", last_state);
    frames++;
    return more;
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void probe_hold_clock(double seconds) { web_clock_held = seconds; }
EMSCRIPTEN_KEEPALIVE void probe_pause(int on) { paused = on != 0; }
// The state the frame now on the screen started from.
EMSCRIPTEN_KEEPALIVE const char* probe_state() { return shown_state; }
// Where the buttons and the scroll bar's track lie, as the mouse knows them: hot spot n is
// row n of the table (row 0 unused).
EMSCRIPTEN_KEEPALIVE const char* probe_geometry()
{
    geometry = "{\"hot_spots\":[";
    for (int n = 0; n <= HOT_SPOT_ROWS; n++) {
        const hot_spot_row& r = hot_spot_rows[n];
        geometry += (n ? "," : "") + std::string("[") + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                    std::to_string(r.width) + "," + std::to_string(r.height) + "]";
    }
    geometry += "],\"track_y\":" + std::to_string(TRACK_Y) + ",\"track_length\":" + std::to_string(TRACK_LENGTH) +
                ",\"page_lines\":" + std::to_string(PAGE_LINES) + "}";
    return geometry.c_str();
}
// The picture last composed (the one on the screen while paused), as a w x h window of
// 0x00RRGGBB words shows it: black bars, the picture fitted and scaled.
EMSCRIPTEN_KEEPALIVE const uint32_t* probe_scaled(int w, int h)
{
    scaled.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    scale_picture(screen, scaled.data(), w, fit_picture(w, h));
    return scaled.data();
}
}

int main()
{
    start_up();
    plat_run_frames(probe_frame);
    plat_shutdown();
    plat_exit(0);
}
