// The whole contract of an edition: what the shared kit files (sdl_*.cpp beside this header) ask
// of the folders the build picks. An edition is three sides, each a folder whose files fill its
// part and whose header says which optional pieces it has:
//   the display     desktop/ or web/           display_side.hpp
//   the system      posix/ or windows/         system_side.hpp
//   the display's watch   x11/, windows/ or unwatched/   display_watch.hpp
// A piece a side lacks is never called (if constexpr), so no side holds a stub. A new edition
// copies the folders nearest it, fills their files in and sets their headers.
#pragma once
#include "display_side.hpp"
#include "display_watch.hpp"
#include "platform/sdl_kit.hpp"
#include "system_side.hpp"

// ---- The display side: every one has these.

// The window's size when it opens: the desktop's on a desktop; in a browser the picture's,
// until the page fits the canvas.
void edition_window_size(int desktop_w, int desktop_h, int* width, int* height);
// The process's end once the kit has shut down; with a device stuck in its sink nothing may
// flush or wait on what the audio side holds.
[[noreturn]] void edition_exit(int status, bool audio_stuck);
// Also plat_run_frames, plat_clock and plat_refresh_clock of platform.hpp.

// A playback device for 16-bit signed samples at SAMPLE_RATE, held paused. The handle is the
// player's at once; on a desktop the device opens on a thread of its own (a sink can block in
// its open), and until it is there the player is simply not heard. 0 when there will be none.
uint32_t audio_open(int channels, int frames, void (*callback)(void*, uint8_t*, int));
// Stops the callback at once; the device closes in the background.
void audio_close(uint32_t device);
void audio_resume(uint32_t device);
void audio_lock(uint32_t device);
void audio_unlock(uint32_t device);
// Quits the audio subsystem after the players have closed their devices; false when an open
// or a close is stuck, and then SDL must not be quit either (that would wait on it too).
bool audio_shutdown();

// Builds the SID emulation's tables in the background while the display opens.
void sid_warm_up();

// The renderer path: the picture's texture fitted to a new output size, and one picture
// drawn and shown through it.
void renderer_take_size(SDL_Renderer* renderer, SDL_Texture** texture, int width, int height,
                        const picture_fit& fit);
void renderer_show(SDL_Renderer* renderer, SDL_Texture* texture, const uint32_t* pixels,
                   const picture_fit& fit);

// ---- The display side's optional pieces, each under its flag in display_side.hpp.

// renderer_shows_again: the picture last shown, once more, for a refresh with nothing new.
void renderer_show_again(SDL_Renderer* renderer, SDL_Texture* texture, const picture_fit& fit);

// frame_hook: once a frame, after SDL's events: the input the edition reads beside them (in a
// browser: the pointer, keys, wheel notches, taps) handed to input_take_event, the page told
// when a picture was first shown, and the window given the size its surroundings give it for
// the next picture.
void edition_frame(SDL_Window* window, bool picture_shown);
// own_drawing: a presentation the edition draws itself, tried before SDL's renderers (in a
// browser its own WebGL 2 drawing). It shows one picture into the window's fit.
bool edition_open_drawing(SDL_Window* window);
void edition_draw(const uint32_t* pixels, const picture_fit& fit, int window_w, int window_h);
void edition_close_drawing();
// paces_frames: set up when the display opens, then a wait after each present for the time
// the next frame may be shown.
void start_pacing(presentation_kind kind, int refresh_rate);
void pace_frame();
// sleeps: plat_sleep_ms.
void edition_sleep_ms(int ms);
// swipes: plat_swipe.
bool edition_swipe(int* start_x, int* start_y, int* x, int* y);
// page: plat_reading, plat_start_chapter and plat_take_chapter_request.
void page_reading(int chapter, int tune, bool mute);
int page_start_chapter();
int page_take_chapter_request();
// watches_audio_opens: once a frame, an open that takes longer than its bound is given up,
// said once on stderr, and the run goes on silent.
void audio_watch_opens();
// waits_for_warm_up: waits for the warm-up sid_warm_up started, if it still runs.
void sid_wait_warm_up();
// sid_offload: the tune is rendered away from the audio callback (true when it will be), and
// the callback then takes the samples made so far (the rest is silence).
bool sid_offload_play(const void* tune, size_t size, int subtune);
int sid_offload_take(int16_t* samples, int count);
void sid_offload_stop();

// ---- The system side: every one has these.

// Writes one line to the real stderr, quiet section or not.
void write_error_line(const char* line);
// Bounds what GL asks for once loaded, or picks the renderer it is tried with, before SDL starts.
void prepare_gl();
// Also plat_time_of_day of platform.hpp.

// ---- The system side's optional pieces, each under its flag in system_side.hpp.

// quiets_output: stdout and stderr silenced between begin and end (sections nest).
void quiet_begin();
void quiet_end();
// limits_address_space: false when an address-space limit leaves too little room to load GL
// and try it.
bool gl_probe_has_room();
// fine_timer: asks for a 1 ms system timer (true) or gives it back (false).
void clock_fine_timer(bool on);

// Silences stdout and stderr for its lifetime where the system side can: SDL, ALSA and
// PulseAudio print their own complaints while a device is probed, and the program prints nothing.
struct quiet_output {
    quiet_output()
    {
        if constexpr (system_side::quiets_output)
            quiet_begin();
    }
    ~quiet_output()
    {
        if constexpr (system_side::quiets_output)
            quiet_end();
    }
    quiet_output(const quiet_output&) = delete;
    quiet_output& operator=(const quiet_output&) = delete;
};

// ---- The display's watch, every piece under its flag in display_watch.hpp.

// answers: false when the display takes a connection but does not answer within a few seconds
// (without the piece SDL finds what there is).
bool display_answers();
// held_keys: whether the display holds down the key of this name (SDL's).
bool display_key_held(const char* key_name);
// watches: turns a lost connection or a destroyed window into end_after_lost_display; other
// errors are failed requests the run goes on without. A null window watches the connection alone.
void watch_display(SDL_Window* window);
// checks_each_frame: once a frame, a loss the system tells no other way (under Wine, the X
// window destroyed) ends the run the same way.
void check_display();
// takes_unheld_focus: the window, shown again without the keyboard's focus, takes it where no
// window holds it (under Wine with no window manager the focus is nobody's once the X window
// was unmapped, and keys go nowhere).
void take_unheld_focus(SDL_Window* window);
