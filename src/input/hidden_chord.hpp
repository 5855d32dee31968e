// The K+V+Z chord that opens the intro's hidden text set.
#pragma once

// Queries K, V and Z (all three, every call: each query clears that key's fresh-press bit) and
// says whether the sign-extended key words ANDed together are non-zero.
bool hidden_chord_held();
