// What the page reads of the reader's hands beside SDL's events: whole wheel notches (the
// browser merges a frame's wheel events), the button's presses and releases (a mouse's and a
// tap's), the magazine's keys by their labels, and a finger's swipe. The page's own handlers
// take them: SDL's listeners on the canvas go with its WebGL context, and SDL reads a key by
// its place on a US keyboard.
#include "platform/platform.hpp"
#include "platform/edition.hpp"
#include "platform/web/web_page.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <initializer_list>

namespace {
// A press or release holds this long on the refresh clock before the next is sent: past two of
// the magazine's steps, so one of them sees each however many refreshes a step spans and
// however quickly the button went down and up.
constexpr double BUTTON_HOLD_SECONDS = 0.05;

// The keys as the page numbers them (input.js), in the order of plat_key.
constexpr SDL_Keycode page_keys[KEY_COUNT] = {
    SDLK_ESCAPE, SDLK_k, SDLK_v, SDLK_z, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,
};

struct web_input_state {
    double next_button_at = 0.0;  // when the next press or release may go out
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

struct button_change {
    bool press = false;
    int device_x = 0;  // where it happened, in device pixels from the canvas's corner
    int device_y = 0;
};

// The oldest press or release the page has seen and the program has not, with where it was
// (a drag's moves may all have come since); false for none.
bool take_button(button_change* change)
{
    const int packed = EM_ASM_INT({
        const queue = Module['presses'];
        if (!queue || !queue.length)
            return -1;
        const b = queue.shift();
        const fit = (v) => Math.min(16383, Math.max(-1, v | 0)) + 1;
        return (fit(b[1]) * 32768 + fit(b[2])) * 2 + (b[0] ? 1 : 0);
    });
    if (packed < 0)
        return false;
    change->press = (packed & 1) != 0;
    change->device_x = packed / 2 / 32768 - 1;
    change->device_y = packed / 2 % 32768 - 1;
    return true;
}

// The oldest key the page has seen, as its number * 4 + down * 2 + repeat, or -1.
int take_key()
{
    return EM_ASM_INT({
        const queue = Module['keys'];
        if (!queue || !queue.length)
            return -1;
        const k = queue.shift();
        return k[0] * 4 + (k[1] ? 2 : 0) + (k[2] ? 1 : 0);
    });
}

void send_notches(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches > 0 ? 1 : -1;
    for (int i = notches > 0 ? notches : -notches; i > 0; --i)
        input_take_event(event);
}

// A device pixel the page keeps, as the picture pixel it shows.
void to_picture(int device_x, int device_y, int* x, int* y)
{
    window_to_picture(presentation_fit(), device_x, device_y, x, y);
}

// The button goes down or up where it did; the pointer's next reading moves it on from there.
void send_button(const button_change& change)
{
    SDL_Event event{};
    event.type = change.press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    to_picture(change.device_x, change.device_y, &event.button.x, &event.button.y);
    input_take_event(event);
}

void send_keys()
{
    for (int taken = take_key(); taken >= 0; taken = take_key()) {
        const int k = taken / 4;
        if (k >= KEY_COUNT)
            continue;
        SDL_Event event{};
        event.type = (taken & 2) != 0 ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = page_keys[k];
        event.key.repeat = (taken & 1) != 0 ? 1 : 0;
        input_take_event(event);
    }
}
}  // namespace

// SDL's own button and key events would come twice, or (keys) by the wrong label.
void web_input_open()
{
    web_input = {};
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_KEYDOWN, SDL_KEYUP})
        SDL_EventState(type, SDL_IGNORE);
}

void web_take_input()
{
    send_keys();
    send_notches(take_notches());
    const double now = plat_refresh_clock();
    if (now < web_input.next_button_at)
        return;
    button_change change;
    if (!take_button(&change))
        return;
    send_button(change);
    web_input.next_button_at = now + BUTTON_HOLD_SECONDS;
}

bool edition_swipe(int* start_x, int* start_y, int* x, int* y)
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
