// What the page reads of the reader's hands beside SDL's events: whole wheel notches (the
// browser merges a frame's wheel events), taps as clicks, and a finger's swipe.
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <emscripten.h>

namespace {
// A tap holds the button this long on the refresh clock: past two of the magazine's steps, so
// one of them sees it down however many refreshes a step spans.
constexpr double TAP_HOLD_SECONDS = 0.05;

struct web_input_state {
    bool tap_held = false;  // a tap's press has gone out; its release follows at tap_release
    double tap_release = 0.0;
};
web_input_state web_input;

// The notches the page has counted since it was last asked, away from the reader positive.
int take_notches()
{
    return EM_ASM_INT({
        const n = Module['wheelNotches'] | 0;
        Module['wheelNotches'] = 0;
        return n;
    });
}

// One tap the page has seen and the program has not, or false.
bool take_tap()
{
    return EM_ASM_INT({
        if (!(Module['taps'] > 0))
            return 0;
        Module['taps']--;
        return 1;
    }) != 0;
}

void send_notches(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches > 0 ? 1 : -1;
    for (int i = notches > 0 ? notches : -notches; i > 0; --i)
        input_take_event(event);
}

// A tap presses the button where the pointer is, and lets go once it has been held.
void send_tap_half(bool press)
{
    SDL_Event event{};
    event.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = plat_pointer_x();
    event.button.y = plat_pointer_y();
    input_take_event(event);
}

// A device pixel the page keeps, as the picture pixel it shows.
void to_picture(int device_x, int device_y, int* x, int* y)
{
    window_to_picture(presentation_fit(), device_x, device_y, x, y);
}
}  // namespace

void edition_pump()
{
    send_notches(take_notches());
    const double now = plat_refresh_clock();
    if (web_input.tap_held) {
        if (now < web_input.tap_release)
            return;
        send_tap_half(false);
        web_input.tap_held = false;
    } else if (take_tap()) {
        send_tap_half(true);
        web_input.tap_held = true;
        web_input.tap_release = now + TAP_HOLD_SECONDS;
    }
}

bool plat_swipe(int* start_x, int* start_y, int* x, int* y)
{
    int device[4] = {};
    const bool swiping = EM_ASM_INT({
        const s = Module['swipe'];
        if (!s)
            return 0;
        for (let i = 0; i < 4; i++)
            HEAP32[($0 >> 2) + i] = Math.min(16383, Math.max(-1, s[i] | 0));
        if (Module['swipeLifted']) {
            Module['swipe'] = null;
            Module['swipeLifted'] = false;
        }
        return 1;
    }, device) != 0;
    if (!swiping)
        return false;
    to_picture(device[0], device[1], start_x, start_y);
    to_picture(device[2], device[3], x, y);
    return true;
}
