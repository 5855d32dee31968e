// Keys, pointer, button and wheel as kept from SDL events, fed without a display.
#include "input/key_state.hpp"
#include "platform/platform.hpp"
#include "platform/sdl_kit.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Builds a key event without sending it. Zeroing the whole event first leaves every field not set
// here at 0, and the default unknown scancode means a key can only be recognised by its keycode.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN,
                    int repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

void key_down(SDL_Keycode sym, int repeat = 0) { input_take_event(key_event(SDL_KEYDOWN, sym, SDL_SCANCODE_UNKNOWN, repeat)); }
void key_up(SDL_Keycode sym) { input_take_event(key_event(SDL_KEYUP, sym)); }

void window_event(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    input_take_event(e);
}

// The default position (10, 10) lies inside the picture, so tests that care only about the button
// need not pass one. The position matters all the same: a button event also moves the pointer.
void button(Uint32 type, Uint8 which, int x = 10, int y = 10)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    input_take_event(e);
}

void wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    input_take_event(e);
}

class InputState : public ::testing::Test {
protected:
    // The input state outlives a single test, so it is cleared before each one; otherwise a key
    // left down, as several tests leave it, would show up in the next.
    void SetUp() override { input_reset(); }
};

TEST_F(InputState, KeyWordReportsAPressOnceThenTheHold)
{
    key_down(SDLK_ESCAPE);
    // 0x8001 is the held bit 0x8000 plus the press bit 0x0001. Reading clears the press bit, so
    // the second read gives 0x8000 until the key is released.
    EXPECT_EQ(read_key(KEY_ESC), 0x8001);
    EXPECT_EQ(read_key(KEY_ESC), 0x8000);
    key_up(SDLK_ESCAPE);
    EXPECT_EQ(read_key(KEY_ESC), 0x0000);
}

TEST_F(InputState, PressAndReleaseBetweenTwoQueriesStillCount)
{
    key_down(SDLK_ESCAPE);
    key_up(SDLK_ESCAPE);
    // Both events arrive before the first read: the release drops the held bit, but the press bit
    // stays until a read takes it.
    EXPECT_EQ(read_key(KEY_ESC), 0x0001);
    EXPECT_EQ(read_key(KEY_ESC), 0x0000);
}

TEST_F(InputState, AutoRepeatIsNotAFreshPress)
{
    key_down(SDLK_ESCAPE);
    EXPECT_EQ(read_key(KEY_ESC), 0x8001);
    key_down(SDLK_ESCAPE, 1);
    key_down(SDLK_ESCAPE, 1);
    // The first read took the press bit and the two repeats must not set it again, so only the
    // hold is left.
    EXPECT_EQ(read_key(KEY_ESC), 0x8000);
}

TEST_F(InputState, EachKeyKeepsItsOwnWordByKeycode)
{
    struct case_row {
        SDL_Keycode sym;
        plat_key key;
    };
    const case_row rows[] = {
        {SDLK_ESCAPE, KEY_ESC}, {SDLK_k, KEY_K},       {SDLK_v, KEY_V},
        {SDLK_z, KEY_Z},        {SDLK_UP, KEY_UP},     {SDLK_DOWN, KEY_DOWN},
        {SDLK_LEFT, KEY_LEFT},  {SDLK_RIGHT, KEY_RIGHT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // The previous row's key was never released and would still read 0x8000 in the loop below.
        input_reset();
        // The label counts, not the position: Z where a QWERTY board has Y.
        input_take_event(key_event(SDL_KEYDOWN, row.sym, SDL_SCANCODE_Y));
        for (int k = 0; k < KEY_COUNT; ++k)
            EXPECT_EQ(read_key(static_cast<plat_key>(k)), k == row.key ? 0x8001 : 0);
    }
    // Y and Q have no word of their own, so pressing them must leave every word at 0.
    input_reset();
    key_down(SDLK_y);
    key_down(SDLK_q);
    for (int k = 0; k < KEY_COUNT; ++k)
        EXPECT_EQ(read_key(static_cast<plat_key>(k)), 0);
}

TEST_F(InputState, LosingFocusReleasesHeldKeysAndButton)
{
    key_down(SDLK_UP);
    key_down(SDLK_k);
    // This read takes the press bit of UP but not that of K, which is why the two differ after the
    // focus is lost: 0x0000 against 0x0001.
    EXPECT_EQ(read_key(KEY_UP), 0x8001);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(read_key(KEY_UP), 0x0000);
    // The press itself happened and is still reported once.
    EXPECT_EQ(read_key(KEY_K), 0x0001);
    // A press still counts until the next pump starts, even when the button is already up, so only
    // a new pump shows that the hold was dropped.
    input_start_pump();
    EXPECT_EQ(plat_left_button(), 0);
}

TEST_F(InputState, PointerIsClampedToThePicture)
{
    struct case_row {
        int x, y, want_x, want_y;
    };
    const case_row rows[] = {
        {400, 300, 400, 300}, {0, 0, 0, 0},       {799, 599, 799, 599},
        {-40, 100, 0, 100},   {900, 610, 799, 599}, {120, -3, 120, 0},
    };
    for (const auto& row : rows) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = row.x;
        e.motion.y = row.y;
        input_take_event(e);
        EXPECT_EQ(plat_pointer_x(), row.want_x) << row.x << "," << row.y;
        EXPECT_EQ(plat_pointer_y(), row.want_y) << row.x << "," << row.y;
    }
    // Button events are clamped like motion: x -10 becomes 0 and y 650 becomes 599.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, -10, 650);
    EXPECT_EQ(plat_pointer_x(), 0);
    EXPECT_EQ(plat_pointer_y(), 599);
}

TEST_F(InputState, LeftButtonTapWithinOnePumpReadsAsPressedForOneFrame)
{
    input_start_pump();
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_EQ(plat_left_button(), 1);
    // Unlike a key's press bit, the tap is not used up by reading; starting the next pump ends it.
    EXPECT_EQ(plat_left_button(), 1);
    input_start_pump();
    EXPECT_EQ(plat_left_button(), 0);
}

TEST_F(InputState, LeftButtonHeldAcrossFramesUntilReleased)
{
    input_start_pump();
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    input_start_pump();
    EXPECT_EQ(plat_left_button(), 1);
    input_start_pump();
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    // The press came in an earlier pump, so the release shows at once instead of lasting out the
    // frame.
    EXPECT_EQ(plat_left_button(), 0);
    input_start_pump();
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    EXPECT_EQ(plat_left_button(), 0);
}

TEST_F(InputState, WheelMovesOneStepPerEventInItsDirection)
{
    struct case_row {
        int step;
        uint32_t start;
        int y;
        Uint32 direction;
        uint32_t want;
    };
    const case_row rows[] = {
        {1, 0, 1, SDL_MOUSEWHEEL_NORMAL, 1},
        {1, 0, 5, SDL_MOUSEWHEEL_NORMAL, 1},       // magnitude ignored
        {1, 10, -3, SDL_MOUSEWHEEL_NORMAL, 9},
        {1, 10, 2, SDL_MOUSEWHEEL_FLIPPED, 9},     // flipped: away from the user is negative
        {1, 10, -1, SDL_MOUSEWHEEL_FLIPPED, 11},
        {1, 10, 0, SDL_MOUSEWHEEL_NORMAL, 10},     // sideways only
        {1, 0, -1, SDL_MOUSEWHEEL_NORMAL, 0xFFFFFFFFu},  // wraps
        {3, 0xFFFFFFFFu, 1, SDL_MOUSEWHEEL_NORMAL, 2},
        {4, 100, -2, SDL_MOUSEWHEEL_NORMAL, 96},
    };
    for (const auto& row : rows) {
        // Sets both the step and the counter, so no row depends on the one before. The counter is
        // unsigned and wraps: step 3 from 0xFFFFFFFF gives 2.
        plat_set_wheel(row.step, row.start);
        EXPECT_EQ(plat_wheel_counter(), row.start);
        wheel(row.y, row.direction);
        EXPECT_EQ(plat_wheel_counter(), row.want)
            << "step " << row.step << " from " << row.start << " y " << row.y;
    }
}

TEST_F(InputState, QuitAndCloseRequestsAreIgnored)
{
    key_down(SDLK_ESCAPE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input_take_event(quit);
    window_event(SDL_WINDOWEVENT_CLOSE);
    // The close request takes the same path as the focus loss that releases keys, so an intact
    // 0x8001 shows that neither event touched the key state.
    EXPECT_EQ(read_key(KEY_ESC), 0x8001);
}

}  // namespace
