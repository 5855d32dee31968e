// One step of the reader, as the intro's is step_intro: every layer of its frame in stacking
// order, and when it ends.
#pragma once

// ESC freshly pressed, or the quit button: the reader ends.
bool reader_should_end();
// Draws and runs one reader step, its picture shown if it is its refresh's last.
void reader_frame();
