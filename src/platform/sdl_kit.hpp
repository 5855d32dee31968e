// What the SDL kit's shared files give each other and the editions (and the platform tests see):
// not for the program. What each edition gives back is platform/edition.hpp.
#pragma once
#include "gfx/picture_size.hpp"

#include <cstddef>
#include <cstdint>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// SDL's own log lines go nowhere.
void silence_sdl_log();

// Starts SDL's audio subsystem once, quietly; false when no audio driver works.
bool audio_available();
// Writes "veldrane: TEXT" as one line to the real stderr: the one kind of line the program prints.
void say_line(const char* text);
// The end of a run whose display went away: the music stopped, TEXT on stderr as say_line
// writes it, status 1, and no call that would talk to the display again.
[[noreturn]] void end_after_lost_display(const char* line);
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
// A streaming texture for the picture on a renderer.
SDL_Texture* streaming_texture(SDL_Renderer* renderer, int width, int height);

// Input state, fed from the display's event pump.
void input_start_pump();
void input_take_event(const SDL_Event& event);
void input_reset();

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

// The audio side every edition shares (sdl_audio.cpp): the hints and the log, set on the
// display's thread before any audio starts; the device as the players want it, opened
// quietly; and SDL's audio subsystem quit.
void audio_prepare();
uint32_t audio_open_device(int channels, int frames, void (*callback)(void*, uint8_t*, int));
void audio_quit();

// The SID emulation's filter tables, built once per process by a throwaway engine.
void sid_build_filter_tables();
