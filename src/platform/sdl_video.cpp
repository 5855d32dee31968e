// The display: a borderless desktop-sized window showing the 800x600 picture letterboxed,
// the event pump, frame pacing, and the end of the run.
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {
using frame_clock = std::chrono::steady_clock;

struct display_state {
    SDL_Window* window = nullptr;
    bool presenting = false;
    int width = 800;
    int height = 600;
    frame_clock::duration period = std::chrono::microseconds(16667);
    // The time the next frame may be shown; unset until the first present.
    frame_clock::time_point deadline{};
    bool shut_down = false;
    // A device stuck in its sink: exit must not flush or wait on anything the audio side holds.
    bool audio_stuck = false;
};
display_state display;

void drop_log_line(void*, int, SDL_LogPriority, const char*) {}

// With no screen at all SDL settles for a driver that draws nowhere; that counts as no
// display unless it was asked for by name.
bool real_display()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return true;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && std::strstr(wanted, driver) != nullptr;
}

void close_display()
{
    close_presentation();
    display.presenting = false;
    if (display.window != nullptr)
        SDL_DestroyWindow(display.window);
    display.window = nullptr;
}

// The pointer in picture pixels: the one under the hot spot, however the picture is scaled.
void map_pointer(Sint32* x, Sint32* y)
{
    int picture_x = 0, picture_y = 0;
    window_to_picture(presentation_fit(), *x, *y, &picture_x, &picture_y);
    *x = picture_x;
    *y = picture_y;
}

void pump_events()
{
    input_start_pump();
    SDL_Event event;
    // The window's close command and SDL's quit request are ignored: the program alone ends the run.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_MOUSEMOTION)
            map_pointer(&event.motion.x, &event.motion.y);
        else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
            map_pointer(&event.button.x, &event.button.y);
        else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            take_window_change();
        input_take_event(event);
    }
#ifdef __EMSCRIPTEN__
    // The page's own reading of the pointer: SDL's rounds it to whole CSS pixels.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    if (web_pointer(&motion.motion.x, &motion.motion.y)) {
        map_pointer(&motion.motion.x, &motion.motion.y);
        input_take_event(motion);
    }
#endif
}

#ifdef __EMSCRIPTEN__
// The canvas takes the device size the page fits it to, so the picture is scaled here, exactly,
// and never again by the browser.
void fit_canvas()
{
    int w = 0, h = 0;
    SDL_GetWindowSize(display.window, &w, &h);
    int wanted_w = w, wanted_h = h;
    web_canvas_size(&wanted_w, &wanted_h);
    if (wanted_w == w && wanted_h == h)
        return;
    SDL_SetWindowSize(display.window, wanted_w, wanted_h);
    take_window_change();
}
#endif

// Sleeps until the frame's deadline on a grid at the refresh rate. Where presenting waits
// for the display, the grid runs a little fast so the display's own flips set the pace and
// the grid never holds a frame past a flip.
void pace_frame()
{
#ifdef __EMSCRIPTEN__
    // The browser calls every frame from its own refresh; waiting here would only spin.
    return;
#endif
    const auto now = frame_clock::now();
    const auto period = display.period;
    // First frame, or far behind (a stall, a debugger): start afresh rather than rush frames out.
    if (display.deadline == frame_clock::time_point{} || now - display.deadline > period)
        display.deadline = now;
    else if (now < display.deadline)
        std::this_thread::sleep_until(display.deadline);
    display.deadline += period;
}
}  // namespace

namespace {
void set_hints()
{
    SDL_LogSetOutputFunction(drop_log_line, nullptr);
    // Ctrl+C and SIGTERM end the process as usual rather than turn into an ignored quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A window surface is the X server's shared memory, not a GL texture behind SDL's back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// A borderless window over the whole desktop: true full-screen modes misplace the window on
// X servers without a window manager.
bool open_window(const char* title, int width, int height, SDL_DisplayMode* desktop)
{
    if (SDL_GetDesktopDisplayMode(0, desktop) != 0 || desktop->w <= 0 || desktop->h <= 0) {
        desktop->w = width;
        desktop->h = height;
        desktop->refresh_rate = 0;
    }
#ifdef __EMSCRIPTEN__
    // The canvas starts as the picture, 1:1; the page fits it to the window.
    desktop->w = width;
    desktop->h = height;
#endif
    display.window = SDL_CreateWindow(title, 0, 0, desktop->w, desktop->h,
                                      SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (display.window == nullptr)
        return false;
    // Keys are read as keys: an input method composing text must not swallow K, V or Z.
    SDL_StopTextInput();
    return true;
}

// Only a GPU renderer waits for the flip; the other paths are paced at the refresh rate.
void start_pacing(presentation_kind kind, int refresh_rate)
{
    const bool flips = kind == presentation_kind::gpu && refresh_rate > 0;
    const double rate = refresh_rate > 0 ? refresh_rate * (flips ? 1.01 : 1.0) : 60.0;
    display.period = std::chrono::duration_cast<frame_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    display.deadline = {};
}

void take_pointer_position()
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_GetMouseState(&motion.motion.x, &motion.motion.y);
    map_pointer(&motion.motion.x, &motion.motion.y);
    input_take_event(motion);
}
}  // namespace

bool plat_open_display(const char* title, int width, int height)
{
    display.width = width;
    display.height = height;
    sid_warm_up();
    set_hints();
    quiet_output quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    clock_fine_timer(true);
    SDL_DisplayMode desktop{};
    if (!real_display() || !open_window(title, width, height, &desktop)) {
        plat_shutdown();
        return false;
    }
    // An unknown refresh rate (virtual X servers) comes with no real vsync: SDL would stand
    // in with whole-millisecond sleeps, so pace at 60 Hz here instead.
    const presentation_kind kind = open_presentation(display.window, desktop.refresh_rate > 0);
    if (kind == presentation_kind::none) {
        plat_shutdown();
        return false;
    }
    display.presenting = true;
    start_pacing(kind, desktop.refresh_rate);
    display.shut_down = false;

    watch_display(display.window);
    SDL_RaiseWindow(display.window);
    static const std::vector<uint32_t> black(static_cast<size_t>(width) * height, 0u);
    present_picture(black.data());
    input_reset();
    take_pointer_position();
    pump_events();
    return true;
}

void plat_present(const uint32_t* pixels)
{
    if (!display.presenting) {
        pump_events();
        return;
    }
#ifdef __EMSCRIPTEN__
    fit_canvas();
#endif
    present_picture(pixels);
    pump_events();
    pace_frame();
#ifdef __EMSCRIPTEN__
    static bool shown = false;
    if (!shown)
        web_first_frame();
    shown = true;
#endif
}

void plat_hide_pointer()
{
    SDL_ShowCursor(SDL_DISABLE);
}

void plat_shutdown()
{
    quiet_output quiet;
    xm_shutdown();
    sid_shutdown();
    display.audio_stuck = !audio_shutdown();
    close_display();
    // With a device stuck in its sink, quitting SDL would wait on it for good.
    if (!display.audio_stuck)
        SDL_Quit();
    else
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    clock_fine_timer(false);
    display.shut_down = true;
}

void end_after_lost_display(const char* line)
{
    static bool ending = false;
    if (!ending) {
        ending = true;
        xm_shutdown();
        sid_shutdown();
        audio_shutdown();
        write_error_line(line);
    }
    std::fflush(stdout);
    _exit(1);
}

void plat_exit(int status)
{
    if (!display.shut_down)
        plat_shutdown();
#ifdef __EMSCRIPTEN__
    web_exit(status);
#endif
    if (display.audio_stuck) {
        // exit() would flush every stdio stream, the stuck device's file among them.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    std::exit(status);
}
