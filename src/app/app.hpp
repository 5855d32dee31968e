// Start-up, the change-over and the reader loop: the frame every subsystem plugs into.
#pragma once

#include "reader/run_state.hpp"

void start_up();
void open_display();
// One step of whichever phase the run is in (intro, then the change-over, then the reader);
// false once the run has ended.
bool magazine_step();
// One display refresh: the steps due by the clock, 60 a second, the last one's picture shown
// (none on a refresh that comes before the next step is due); false once the run has ended.
// The frame driver calls it once per refresh.
bool magazine_frame();
// The same, calling `note_step` before each step, so a watcher sees the state each picture is
// drawn from (the browser tests' probe).
bool magazine_frame_noting_steps(void (*note_step)());
