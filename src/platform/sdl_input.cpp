// Keys, pointer, button and wheel as the program polls them, kept from the events the display pumps.
#include "platform/platform.hpp"
#include "platform/edition.hpp"

#include <SDL.h>
#include <algorithm>

namespace {
// Matched by keycode, so the keys are the ones labelled so on the user's layout.
constexpr SDL_Keycode key_codes[KEY_COUNT] = {
    SDLK_ESCAPE, SDLK_k, SDLK_v, SDLK_z, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,
};

struct input_state {
    bool key_down[KEY_COUNT] = {};
    bool key_went_down[KEY_COUNT] = {};
    int pointer_x = 0;
    int pointer_y = 0;
    bool button_down = false;
    // A tap whose press and release come in one pump still reads as pressed for that frame.
    bool button_pressed_in_pump = false;
    int wheel_step = 1;
    uint32_t wheel = 0;
    // Until the window first has the focus: a key already held then is a press.
    bool first_focus = true;
};
input_state input;

int key_index(SDL_Keycode code)
{
    for (int k = 0; k < KEY_COUNT; ++k)
        if (key_codes[k] == code)
            return k;
    return -1;
}

void set_pointer(int x, int y)
{
    // Over the letterbox bars the mapped coordinates run outside the picture.
    input.pointer_x = std::clamp(x, 0, SCREEN_W - 1);
    input.pointer_y = std::clamp(y, 0, SCREEN_H - 1);
}

void take_focus_change(bool gained)
{
    for (bool& down : input.key_down)
        down = false;
    if (!gained) {
        // A release that happens elsewhere never reaches us.
        input.button_down = false;
        return;
    }
    // Keys held while the focus came back count as down, but not as freshly pressed; at the
    // first focus a key held since before the window showed is the reader's press (SDL knows
    // only of the modifiers held then, the display of every key).
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    for (int k = 0; k < KEY_COUNT; ++k) {
        const int code = SDL_GetScancodeFromKey(key_codes[k]);
        input.key_down[k] = held != nullptr && code > 0 && code < count && held[code] != 0;
        if constexpr (display_watch::held_keys) {
            if (input.first_focus && !input.key_down[k] && display_key_held(SDL_GetKeyName(key_codes[k]))) {
                input.key_down[k] = true;
                input.key_went_down[k] = true;
            }
        }
    }
    input.first_focus = false;
}
}  // namespace

void input_start_pump()
{
    input.button_pressed_in_pump = false;
}

void input_take_event(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN: {
        const int k = key_index(event.key.keysym.sym);
        if (k >= 0) {
            input.key_down[k] = true;
            if (event.key.repeat == 0)
                input.key_went_down[k] = true;
        }
        break;
    }
    case SDL_KEYUP: {
        const int k = key_index(event.key.keysym.sym);
        if (k >= 0)
            input.key_down[k] = false;
        break;
    }
    case SDL_MOUSEMOTION:
        set_pointer(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        set_pointer(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) {
            input.button_down = true;
            input.button_pressed_in_pump = true;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        set_pointer(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT)
            input.button_down = false;
        break;
    case SDL_MOUSEWHEEL: {
        int y = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            y = -y;
        // One step per event, however far the wheel says it went.
        if (y > 0)
            input.wheel += static_cast<uint32_t>(input.wheel_step);
        else if (y < 0)
            input.wheel -= static_cast<uint32_t>(input.wheel_step);
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            take_focus_change(false);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            take_focus_change(true);
        break;
    default:
        break;
    }
}

void input_reset()
{
    input = {};
}

bool plat_key_down(plat_key key) { return input.key_down[key]; }

bool plat_key_went_down(plat_key key)
{
    const bool went_down = input.key_went_down[key];
    input.key_went_down[key] = false;
    return went_down;
}

int plat_pointer_x() { return input.pointer_x; }
int plat_pointer_y() { return input.pointer_y; }
int plat_left_button() { return input.button_down || input.button_pressed_in_pump ? 1 : 0; }

void plat_set_wheel(int step, uint32_t counter)
{
    input.wheel_step = step;
    input.wheel = counter;
}

uint32_t plat_wheel_counter() { return input.wheel; }
