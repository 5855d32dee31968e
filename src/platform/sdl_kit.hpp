// What the SDL kit's own files share with each other (and the platform tests see): not for the program.
#pragma once
#include "gfx/picture_size.hpp"

#include <cstddef>
#include <cstdint>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// Silences stdout and stderr for its lifetime: SDL, ALSA and PulseAudio print their own
// complaints while a device is probed, and the program prints nothing.
struct quiet_output {
    quiet_output();
    ~quiet_output();
    quiet_output(const quiet_output&) = delete;
    quiet_output& operator=(const quiet_output&) = delete;
};
// Writes one line to the real stderr, quiet section or not.
void write_error_line(const char* line);
// SDL's own log lines go nowhere.
void silence_sdl_log();

// Starts SDL's audio subsystem once, quietly; false when no audio driver works.
bool audio_available();
// A playback device for 16-bit signed samples at SAMPLE_RATE, held paused. The handle is the
// player's at once; on a desktop the device opens on a thread of its own (a sink can block in
// its open), and until it is there the player is simply not heard. 0 when there will be none.
uint32_t audio_open(int channels, int frames, void (*callback)(void*, uint8_t*, int));
// Stops the callback at once; the device closes in the background.
void audio_close(uint32_t device);
void audio_resume(uint32_t device);
void audio_lock(uint32_t device);
void audio_unlock(uint32_t device);
// Once a frame: an open that takes longer than its bound is given up, said once on stderr,
// and the run goes on silent.
void audio_watch_opens();
// Quits the audio subsystem after the players have closed their devices; false when an open
// or a close is stuck, and then SDL must not be quit either (that would wait on it too).
bool audio_shutdown();

// The end of a run whose display went away: the music stopped, the line on stderr, status 1,
// and no call that would talk to the display again.
[[noreturn]] void end_after_lost_display(const char* line);
// False when the X server takes a connection but does not answer within a few seconds
// (true where there is none to ask: SDL then finds what there is).
bool display_answers();
// Whether the display holds down the key of this name (SDL's); false where it cannot say.
bool display_key_held(const char* key_name);
// Turns a lost X connection or a destroyed window into that end; other X errors are failed
// requests the run goes on without. A null window watches the connection alone.
void watch_display(SDL_Window* window);
// The window, shown again without the keyboard's focus, takes it where no window holds it:
// under Wine with no window manager the focus is nobody's once the X window was unmapped,
// and keys go nowhere.
void take_unheld_focus(SDL_Window* window);
// Once a frame: a loss the system tells no other way (under Wine, the X window destroyed) ends
// the run the same way.
void check_display();

// Bounds what GL asks for once loaded (Mesa's threads, its shader cache), before SDL starts.
void prepare_gl();
// False when an address-space limit leaves too little room to load GL and try it.
bool gl_probe_has_room();

// Asks for a 1 ms system timer (true) or gives it back (false); only Windows needs asking.
void clock_fine_timer(bool on);

// Where the picture lands in the window: the largest 4:3 rectangle that fits, centred.
struct picture_fit {
    int x = 0;
    int y = 0;
    int w = SCREEN_W;
    int h = SCREEN_H;
    bool operator==(const picture_fit&) const = default;
};
picture_fit fit_picture(int window_w, int window_h);
// The picture pixel shown at a window pixel: the one whose area holds the pixel's centre.
// Over the bars the result lies outside the picture.
void window_to_picture(const picture_fit& fit, int x, int y, int* picture_x, int* picture_y);
// Scales the picture into a window-sized buffer (pitch in pixels), inside the fit only:
// nearest neighbour when enlarging, the exact area average when shrinking.
void scale_picture(const uint32_t* picture, uint32_t* out, int pitch, const picture_fit& fit);
// Scales again only the window rows that show picture rows first..last, which it gives as
// from..to; false when none do.
bool scale_picture_rows(const uint32_t* picture, uint32_t* out, int pitch, const picture_fit& fit, int first,
                        int last, int* from, int* to);

// How the display shows the picture: scaled by a GPU, by our scaler into the window surface
// (when GL itself is software), or by SDL's software renderer (any other surface format).
enum class presentation_kind { none, gpu, surface, software_renderer };
presentation_kind open_presentation(SDL_Window* window, bool vsync);
// A null picture draws the one shown again where the display needs a whole frame each refresh.
void present_picture(const uint32_t* pixels);
// After the window was exposed or resized: the letterbox is drawn again and the fit renewed.
void take_window_change();
picture_fit presentation_fit();
void close_presentation();

// Input state, fed from the display's event pump.
void input_start_pump();
void input_take_event(const SDL_Event& event);
void input_reset();

// Builds the SID emulation's tables in the background while the display opens.
void sid_warm_up();
// The chip's own volume is 4 bits and reSIDfp leaves it well under full scale: this brings
// the tune up to the modules' loudness.
constexpr float sid_output_gain = 2.4F;
// The SID engine's own steps, wherever it runs: load a sub-tune (false when it cannot play),
// render samples at the output's loudness (how many it made), and let it go.
bool sid_engine_load(const void* tune, size_t size, int subtune);
int sid_engine_render(int16_t* samples, int count);
void sid_engine_release();
// The audio kits' teardown, called by plat_shutdown.
void xm_shutdown();
void sid_shutdown();

// Looks into the players for the tests: each takes the device lock as the callback would.
bool xm_is_playing();
void xm_mix_now(uint8_t* stream, int len);
int sid_current_song();  // the engine's 1-based song number, 0 when nothing is loaded
bool sid_render_now(int16_t* samples, int count);  // as the callback renders: at the output's gain
bool sid_registers(uint8_t regs[32]);

// What differs between the editions. Each side lives in files named for it (sdl_desktop_*,
// sdl_web_*; sdl_posix_* and sdl_windows_* for the system calls), and the build picks one side
// as it picks this kit over the fake one; the shared files call only these.

// The window's size when it opens: the desktop's on a desktop; in a browser the picture's,
// until the page fits the canvas.
void edition_window_size(int desktop_w, int desktop_h, int* width, int* height);
// Before each picture is shown: the window takes the size its surroundings give it.
void edition_fit_window(SDL_Window* window);
// After each picture is shown.
void edition_picture_shown();
// A pointer reading the edition keeps beside SDL's events, in window pixels; false for none.
bool edition_pointer(int* x, int* y);
// Input the edition reads beside SDL's events (in a browser: wheel notches, taps), handed to
// input_take_event at the end of each pump.
void edition_pump();
// The process's end once the kit has shut down; with a device stuck in its sink nothing may
// flush or wait on what the audio side holds.
[[noreturn]] void edition_exit(int status, bool audio_stuck);

// Frame pacing: set up when the display opens, then a wait after each present for the time
// the next frame may be shown.
void start_pacing(presentation_kind kind, int refresh_rate);
void pace_frame();

// A presentation the edition draws itself, tried before SDL's renderers (in a browser its own
// WebGL 2 drawing); false where there is none. It shows one picture into the window's fit.
bool edition_open_drawing(SDL_Window* window);
void edition_draw(const uint32_t* pixels, const picture_fit& fit, int window_w, int window_h);
void edition_close_drawing();
// A GL renderer kept though GL is drawn in software (in a browser: destroying one takes the
// canvas's listeners with it, and the edition's renderer path is made for software WebGL).
bool edition_keeps_software_gl();

// The renderer path: a streaming texture for the picture, fitted to a new output size, and
// one picture drawn and shown through it.
SDL_Texture* streaming_texture(SDL_Renderer* renderer, int width, int height);
void renderer_take_size(SDL_Renderer* renderer, SDL_Texture** texture, int width, int height,
                        const picture_fit& fit);
void renderer_show(SDL_Renderer* renderer, SDL_Texture* texture, const uint32_t* pixels,
                   const picture_fit& fit);
// The picture last shown, once more, for a refresh with nothing new.
void renderer_show_again(SDL_Renderer* renderer, SDL_Texture* texture, const picture_fit& fit);

// The audio side every edition shares (sdl_audio.cpp): the hints and the log, set on the
// display's thread before any audio starts; the device as the players want it, opened
// quietly; and SDL's audio subsystem quit.
void audio_prepare();
uint32_t audio_open_device(int channels, int frames, void (*callback)(void*, uint8_t*, int));
void audio_quit();

// The SID emulation's filter tables, built once per process by a throwaway engine.
void sid_build_filter_tables();
// An edition that can render the tune away from the page's thread takes it here (true), and
// the audio callback then takes the samples made so far (the rest is silence); false where
// the engine runs on the callback itself.
bool sid_elsewhere_play(const void* tune, size_t size, int subtune);
int sid_elsewhere_take(int16_t* samples, int count);
void sid_elsewhere_stop();
// Waits for the warm-up sid_warm_up started, if it still runs.
void sid_wait_warm_up();
