// The kit: every operation the program needs of the machine (display, keys, mouse, clock, audio).
// The SDL build implements it beside this header; the tests link a fake instead.
// Its window's title and the name it gives the sound system are the PROGRAM_TITLE, its
// 16-bit samples play at SAMPLE_RATE (issue_facts.hpp).
#pragma once
#include "gfx/picture_size.hpp"
#include "issue_facts.hpp"  // PROGRAM_TITLE, SAMPLE_RATE

#include <cstddef>
#include <cstdint>

// Display. Opens a full-screen SCREEN_W x SCREEN_H picture; false when no display can be had.
bool plat_open_display();
// Shows the SCREEN_W x SCREEN_H 0x00RRGGBB buffer, takes in pending window events, waits for the refresh.
// A null buffer shows nothing new: the picture shown stays for one more refresh.
void plat_present(const uint32_t* pixels);
void plat_hide_pointer();
// Releases display and audio so the desktop is left as it was.
void plat_shutdown();
[[noreturn]] void plat_exit(int status);
// Calls `frame` once per display refresh until it returns false. In a browser the page drives
// the calls and this never returns: the run ends in plat_exit(0) after the last frame.
void plat_run_frames(bool (*frame)());

// The page around the program, where there is one (a browser's): told what is read and heard,
// and asked which chapter to read. On a desktop nobody listens and nobody asks.
// The chapter (1..13), tune (1..4) and sound switch now on; called whenever one changes.
void plat_reading(int chapter, int tune, bool mute);
// The chapter to open on after the intro; 0 for none in particular.
int plat_start_chapter();
// A chapter the page asks the reader to change to, handed over once; 0 for none.
int plat_take_chapter_request();

// Keys, as raw facts: down now, and gone down since the previous plat_key_went_down of that
// key (which clears it). The program's key state word is built from them in input/.
enum plat_key { KEY_ESC, KEY_K, KEY_V, KEY_Z, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_COUNT };
bool plat_key_down(plat_key key);
bool plat_key_went_down(plat_key key);

// Mouse, in picture coordinates 0..SCREEN_W - 1, 0..SCREEN_H - 1.
int plat_pointer_x();
int plat_pointer_y();
int plat_left_button();
void plat_set_wheel(int step, uint32_t counter);
// Raised by the step per wheel event away from the user, lowered per event toward the user.
uint32_t plat_wheel_counter();
// A finger swiping on a touch screen, in picture coordinates: where it landed and where it is
// now; false while none swipes. A finger that lifts without swiping arrives as a click.
bool plat_swipe(int* start_x, int* start_y, int* x, int* y);

// Clock: monotonic seconds from an arbitrary origin.
double plat_clock();
// The same clock for counting frame steps at each refresh; unlike plat_clock never held still
// by the browser tests.
double plat_refresh_clock();
void plat_sleep_ms(int ms);
void plat_time_of_day(int* hours, int* minutes, int* seconds);

// XM player: stops whatever plays, then plays the module from its start on the audio thread,
// looping. A null module only stops, and returns once stopped.
void plat_xm_play(const void* module, size_t size, int mode);

// SID player: loads the PSID tune and inits sub-tune `subtune` (0-based, as the tune's init
// routine receives it) with the output held paused; resume releases it; stop closes it.
void plat_sid_play(const void* tune, size_t size, int subtune);
void plat_sid_resume();
void plat_sid_stop();
