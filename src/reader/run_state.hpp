// What the reader shares with the app that drives it: the app sets the title and raises the
// colour phase, the quit button sets the quit flag, and the app ends the run on it.
#pragma once

extern const char* magazine_title;
extern bool quit_flag;    // set by the quit button
extern int colour_phase;  // reader frames x 14; the colour-cycling rule moves with it

// Raises the colour phase by 14; it wraps as a 32-bit signed count, after some 150 million frames.
void advance_colour_phase();
