// Clock, sleep, the local time of day, and the system timer's resolution while running.
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <chrono>
#include <ctime>
#if defined(_WIN32)
#include <windows.h>
#include <timeapi.h>
#endif

namespace {
bool fine_timer = false;
}

#ifdef __EMSCRIPTEN__
double web_clock_held = -1.0;
#endif

double plat_clock()
{
#ifdef __EMSCRIPTEN__
    if (web_clock_held >= 0.0)
        return web_clock_held;
#endif
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void plat_sleep_ms(int ms)
{
#ifdef __EMSCRIPTEN__
    // A browser cannot sleep on its page's thread, only spin; its refresh paces the frames.
    (void)ms;
#else
    if (ms > 0)
        SDL_Delay(static_cast<Uint32>(ms));
#endif
}

void plat_time_of_day(int* hours, int* minutes, int* seconds)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    *hours = local.tm_hour;
    *minutes = local.tm_min;
    *seconds = local.tm_sec;
}

// Windows sleeps in steps of its timer tick, 15.6 ms unless asked: the 1 ms sleep and the
// frame pacing need 1 ms while the display is open; the setting is given back after.
void clock_fine_timer(bool on)
{
    if (on == fine_timer)
        return;
#if defined(_WIN32)
    if (on)
        timeBeginPeriod(1);
    else
        timeEndPeriod(1);
#endif
    fine_timer = on;
}
