// What the SDL kit's own files share with each other (and the platform tests see): not for the program.
#pragma once
#include <cstddef>
#include <cstdint>

union SDL_Event;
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

// Starts SDL's audio subsystem once, quietly; false when no audio driver works.
bool audio_available();
// Opens a playback device for 16-bit signed samples at 44,100 Hz, held paused; 0 when none.
uint32_t audio_open(int channels, int frames, void (*callback)(void*, uint8_t*, int));
// Stops the callback at once; the device closes in the background.
void audio_close(uint32_t device);
void audio_resume(uint32_t device);
void audio_lock(uint32_t device);
void audio_unlock(uint32_t device);
// Quits the audio subsystem after the players have closed their devices; false when a close
// is stuck, and then SDL must not be quit either (that would wait on the stuck device too).
bool audio_shutdown();

// The end of a run whose display went away: the music stopped, the line on stderr, status 1,
// and no call that would talk to the display again.
[[noreturn]] void end_after_lost_display(const char* line);
// Turns a lost X connection or a destroyed window into that end.
void watch_display(SDL_Window* window);

// Asks for a 1 ms system timer (true) or gives it back (false); only Windows needs asking.
void clock_fine_timer(bool on);

// Where the 800x600 picture lands in the window: the largest 4:3 rectangle that fits, centred.
constexpr int PICTURE_W = 800;
constexpr int PICTURE_H = 600;
struct picture_fit {
    int x = 0;
    int y = 0;
    int w = PICTURE_W;
    int h = PICTURE_H;
};
picture_fit fit_picture(int window_w, int window_h);
// The picture pixel shown at a window pixel: the one whose area holds the pixel's centre.
// Over the bars the result lies outside the picture.
void window_to_picture(const picture_fit& fit, int x, int y, int* picture_x, int* picture_y);
// Scales the picture into a window-sized buffer (pitch in pixels), inside the fit only:
// nearest neighbour when enlarging, the exact area average when shrinking.
void scale_picture(const uint32_t* picture, uint32_t* out, int pitch, const picture_fit& fit);

// How the display shows the picture: scaled by a GPU, by our scaler into the window surface
// (when GL itself is software), or by SDL's software renderer (any other surface format).
enum class presentation_kind { none, gpu, surface, software_renderer };
presentation_kind open_presentation(SDL_Window* window, bool vsync);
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
// The audio kits' teardown, called by plat_shutdown.
void xm_shutdown();
void sid_shutdown();

// Looks into the players for the tests: each takes the device lock as the callback would.
bool xm_is_playing();
void xm_mix_now(uint8_t* stream, int len);
int sid_current_song();  // the engine's 1-based song number, 0 when nothing is loaded
bool sid_render_now(int16_t* samples, int count);
bool sid_registers(uint8_t regs[32]);

#ifdef __EMSCRIPTEN__
// The browser page's side (sdl_web.cpp): the canvas's size in device pixels as the page fits
// it (left as it is until the page says); the device pixel under the system pointer, from the
// canvas's corner, false until the pointer has been seen; the first frame shown; the end of
// the run.
void web_canvas_size(int* width, int* height);
bool web_pointer(int* x, int* y);
void web_first_frame();
[[noreturn]] void web_exit(int status);
// Set by the browser tests' build to hold the clock still; negative: the real clock.
extern double web_clock_held;
#endif
