// How a module's pitched samples sound on their own: partials, attack noise, loop and movement.
#pragma once

#include <xmp.h>

#include <set>
#include <vector>

struct SampleStats {
    int index = 0;             // 1-based sample number
    double rate = 0.0;         // frames a second at C-4 (C-5 for some formats): its own rate
    int partials = 0;          // spectral peaks within 30 dB of the strongest
    double attack_flatness = 0.0;
    int loop_frames = 0;       // 0: one-shot
    double centroid_move = 0.0;  // highest over lowest centroid inside the loop, minus one
    double level_move_db = 0.0;  // loudest over quietest window inside the loop
};

// Every sample of the instruments that play more than two distinct notes.
std::vector<SampleStats> measure_samples(const xmp_module* m, const std::vector<std::set<int>>& notes_of);

// Prints one line a sample and the medians and counts a listener compares modules by.
void print_samples(const std::vector<SampleStats>& stats);
