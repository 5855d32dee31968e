// Every float-to-integer conversion in the program: nearest, halves to even.
#pragma once
#include <cmath>

inline int round_even(double v)
{
    return static_cast<int>(std::nearbyint(v));
}
