// Start-up, the change-over and the reader loop: the frame every subsystem plugs into.
#pragma once

#include "reader/run_state.hpp"

void start_up();
void open_display();
bool reader_should_end();
void reader_frame();
// One frame of whichever phase the run is in (intro, then the change-over, then the reader);
// false once the run has ended. A host that owns the main loop calls it once per frame.
bool magazine_frame();
// The whole run after start-up: magazine_frame until it ends. Returns the exit status.
int run_magazine();
