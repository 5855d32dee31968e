// Spectra and loudness for the music measures: FFTW for the spectra, libebur128 for loudness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Power spectrum of `in` (any length; padded with zeros to `size`, a power of two) under a Hann
// window: bins 0 .. size/2.
std::vector<double> hann_power(const double* in, size_t count, size_t size);

// Spectral centroid in bins of a power spectrum (bin 0 left out); 0 for silence.
double centroid_bin(const std::vector<double>& power);

// Geometric over arithmetic mean of a power spectrum, bins 1 .. size/2: near 0 for lines,
// near 1 for white noise.
double flatness(const std::vector<double>& power);

// Peaks of a power spectrum no more than `range_db` under the strongest, from bin `first`:
// a bin above its neighbours and not under the next ones out.
int peaks_within(const std::vector<double>& power, double range_db, size_t first);

struct Loudness {
    double integrated_lufs = -200.0;  // gated, ITU-R BS.1770
    double true_peak_dbfs = -200.0;
    double range_lu = 0.0;
};

Loudness loudness_of(const int16_t* stereo, size_t frames, unsigned rate);
