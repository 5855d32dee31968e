// The fake kit: nothing is shown or heard; the state is the test's to script and read.
#include "fake_platform.hpp"

// One global holds both the script and the record: a test sets its fields or calls the fake_
// helpers, the program runs against the plat_ functions, and the test then reads what was counted
// or logged. Time never passes by itself here. The plain clock moves on when read, the refresh
// clock when a picture is presented, and sleeping only adds to a total.
fake_state fake;

void fake_reset()
{
    // Restores the header's defaults, so the on_present hook and the recorded calls go too.
    fake = {};
}

void fake_press(plat_key key)
{
    fake.key_down[key] = true;
    fake.key_went_down[key] = true;
}

void fake_release(plat_key key)
{
    fake.key_down[key] = false;
}

void fake_wheel(int steps)
{
    // The cast makes a negative move wrap: one step back from 0 with wheel_step 1 gives
    // 0xFFFFFFFF.
    fake.wheel += static_cast<uint32_t>(steps * fake.wheel_step);
}

bool plat_open_display()
{
    fake.display_open = fake.display_ok;
    return fake.display_ok;
}

void plat_present(const uint32_t* pixels)
{
    if (pixels != nullptr)
        fake.presents++;
    fake.refreshes++;
    fake.refresh_clock += fake.refresh_period;
    // Runs last, so the hook sees this present already counted.
    if (fake.on_present)
        fake.on_present();
}

void plat_hide_pointer()
{
    fake.pointer_hidden = true;
}

void plat_shutdown()
{
    fake.display_open = false;
}

void plat_exit(int status)
{
    throw fake_exit{status};
}

bool plat_key_down(plat_key key) { return fake.key_down[key]; }

bool plat_key_went_down(plat_key key)
{
    const bool went_down = fake.key_went_down[key];
    // Asking uses the press up; a later release does not, so a quick tap is still reported.
    fake.key_went_down[key] = false;
    return went_down;
}

int plat_pointer_x() { return fake.pointer_x; }
int plat_pointer_y() { return fake.pointer_y; }
int plat_left_button() { return fake.left_button; }

bool plat_swipe(int* start_x, int* start_y, int* x, int* y)
{
    *start_x = fake.swipe_start[0], *start_y = fake.swipe_start[1];
    *x = fake.swipe_at[0], *y = fake.swipe_at[1];
    return fake.swiping;
}

void plat_set_wheel(int step, uint32_t counter)
{
    fake.wheel_step = step;
    fake.wheel = counter;
}

uint32_t plat_wheel_counter() { return fake.wheel; }

double plat_refresh_clock() { return fake.refresh_clock; }

double plat_clock()
{
    const double now = fake.clock;
    // Stepped after the read: from 0 with a step of 0.5, calls return 0, then 0.5.
    fake.clock += fake.clock_step;
    return now;
}

void plat_sleep_ms(int ms)
{
    fake.sleeps_ms += ms;
}

void plat_time_of_day(int* hours, int* minutes, int* seconds)
{
    *hours = fake.hours;
    *minutes = fake.minutes;
    *seconds = fake.seconds;
}

void plat_xm_play(const void* module, size_t size, int mode)
{
    fake.xm_calls.push_back({module, size, mode});
    fake.xm_playing = module;
}

void plat_sid_play(const void*, size_t, int subtune)
{
    fake.sid_calls.push_back("play");
    fake.sid_subtune = subtune;
}

void plat_sid_resume() { fake.sid_calls.push_back("resume"); }
void plat_sid_stop() { fake.sid_calls.push_back("stop"); }

// As the desktop's loop: each present waits for the display's next refresh, here by moving
// the refresh clock on.
void plat_run_frames(bool (*frame)())
{
    // Ends when frame returns false or plat_exit throws through it.
    while (frame()) {
    }
}
