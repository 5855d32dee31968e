// What a hook needs, read from a channel's notes: how often the melody repeats a note or leaps,
// and the one- or two-bar motif that comes back most often, where and on what it comes back.
#pragma once

#include <string>
#include <vector>

struct Onset {
    long row = 0;  // rows from the start of the order list
    int pitch = 0; // libxmp note number with the sample's transpose: C-0 is 1
    int ins = 0;   // 0-based instrument
};

struct Voice {
    int channel = 0;  // 1-based
    std::vector<Onset> onsets;
};

// Prints lead_moves/lead_repeated_pct/lead_leap_pct for `lead`, the motif found on it and every
// bar where any of `voices` states it (or, for melody_inverted_at, its inversion). `chords` holds
// the name of each bar's chord ("Bb" is "A#", "?" unknown); `names` each instrument's name.
void print_melody(const Voice& lead, const std::vector<Voice>& voices, int bar_rows,
                  const std::vector<std::string>& chords, const std::vector<std::string>& names);
