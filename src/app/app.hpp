// Start-up, the change-over and the reader loop: the frame every subsystem plugs into.
#pragma once

extern const char* magazine_title;
extern int quit_flag;
extern int colour_phase;

void start_up();
void open_display();
bool reader_should_end();
void reader_frame();
// The whole run after start-up: intro, change-over, reader loop. Returns the exit status.
int run_magazine();
