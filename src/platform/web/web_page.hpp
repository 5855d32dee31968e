// What the browser page and the web edition's files tell each other (web_page.cpp).
#pragma once

// The canvas's size in device pixels as the page fits it (left as it is until the page says).
void web_canvas_size(int* width, int* height);
// The device pixel under the system pointer, from the canvas's corner; false until the
// pointer has been seen.
bool web_pointer(int* x, int* y);
// The page's input takes over from SDL's button and key events (web_input.cpp).
void web_input_open();
// Keys, wheel notches and the button the page has seen since, handed to input_take_event.
void web_take_input();
// The first frame is up.
void web_first_frame();
// The end of the run: the page shows the end card or the failure.
[[noreturn]] void web_exit(int status);
// Set by the browser tests' build to hold the clock still; negative: the real clock.
extern double web_clock_held;
