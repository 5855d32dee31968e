// The display: a borderless desktop-sized window showing the 800x600 picture letterboxed,
// the event pump, and the end of the run.
#include "platform/platform.hpp"
#include "platform/edition.hpp"

#include <SDL.h>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>
#include <unistd.h>

namespace {
struct display_state {
    SDL_Window* window = nullptr;
    bool presenting = false;
    bool shut_down = false;
    // A device stuck in its sink: exit must not flush or wait on anything the audio side holds.
    bool audio_stuck = false;
};
display_state display;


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

void pump_events(bool picture_shown)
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
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED &&
            (SDL_GetWindowFlags(display.window) & SDL_WINDOW_INPUT_FOCUS) == 0) {
            if constexpr (display_watch::takes_unheld_focus)
                take_unheld_focus(display.window);
        }
        input_take_event(event);
    }
    if constexpr (display_watch::checks_each_frame)
        check_display();
    if constexpr (display_side::frame_hook)
        edition_frame(display.window, picture_shown);
}

void set_hints()
{
    silence_sdl_log();
    prepare_gl();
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
bool open_window(SDL_DisplayMode* desktop)
{
    if (SDL_GetDesktopDisplayMode(0, desktop) != 0 || desktop->w <= 0 || desktop->h <= 0) {
        desktop->w = SCREEN_W;
        desktop->h = SCREEN_H;
        desktop->refresh_rate = 0;
    }
    int window_w = 0, window_h = 0;
    edition_window_size(desktop->w, desktop->h, &window_w, &window_h);
    display.window = SDL_CreateWindow(PROGRAM_TITLE, 0, 0, window_w, window_h,
                                      SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (display.window == nullptr)
        return false;
    // Keys are read as keys: an input method composing text must not swallow K, V or Z.
    SDL_StopTextInput();
    return true;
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

bool plat_open_display()
{
    sid_warm_up();
    set_hints();
    quiet_output quiet;
    if constexpr (display_watch::answers) {
        if (!display_answers())
            return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    if constexpr (system_side::fine_timer)
        clock_fine_timer(true);
    SDL_DisplayMode desktop{};
    if (!real_display() || !open_window(&desktop)) {
        plat_shutdown();
        return false;
    }
    // The GL probe can raise X errors (an indirect context, drivers that are not there): they
    // are failed requests, not the end of the run. It may also replace the window.
    if constexpr (display_watch::watches)
        watch_display(nullptr);
    // An unknown refresh rate (virtual X servers) comes with no real vsync: SDL would stand
    // in with whole-millisecond sleeps, so pace at 60 Hz here instead.
    const presentation_kind kind = open_presentation(display.window, desktop.refresh_rate > 0);
    if (kind == presentation_kind::none) {
        plat_shutdown();
        return false;
    }
    display.presenting = true;
    if constexpr (display_side::paces_frames)
        start_pacing(kind, desktop.refresh_rate);
    display.shut_down = false;

    if constexpr (display_watch::watches)
        watch_display(display.window);
    SDL_RaiseWindow(display.window);
    static const std::vector<uint32_t> black(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0u);
    present_picture(black.data());
    input_reset();
    take_pointer_position();
    pump_events(false);
    return true;
}

void plat_present(const uint32_t* pixels)
{
    if constexpr (display_side::watches_audio_opens)
        audio_watch_opens();
    if (!display.presenting) {
        pump_events(false);
        return;
    }
    present_picture(pixels);
    pump_events(pixels != nullptr);
    if constexpr (display_side::paces_frames)
        pace_frame();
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
    if constexpr (system_side::fine_timer)
        clock_fine_timer(false);
    display.shut_down = true;
}

void say_line(const char* text)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s: %s\n", PROGRAM_NAME, text);
    write_error_line(line);
}

void end_after_lost_display(const char* line)
{
    static bool ending = false;
    if (!ending) {
        ending = true;
        xm_shutdown();
        sid_shutdown();
        audio_shutdown();
        say_line(line);
    }
    std::fflush(stdout);
    _exit(1);
}

void plat_exit(int status)
{
    if (!display.shut_down)
        plat_shutdown();
    edition_exit(status, display.audio_stuck);
}
