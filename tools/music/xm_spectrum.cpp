// Spectra through FFTW (one plan per size, kept for the run); loudness read by the tools' meter.
#include "xm_spectrum.h"
#include "loudness.hpp"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Turns samples into power spectra and reads single figures from them. hann_power fills the input
// buffer of the plan for its size, executes it and copies the power out, so calls of one size
// share buffers and must not overlap. The power is left unscaled, because centroid_bin, flatness
// and peaks_within depend only on ratios within one spectrum.
struct Plan {
    double* in = nullptr;
    fftw_complex* out = nullptr;
    fftw_plan plan = nullptr;
};

std::map<size_t, Plan> plans;

Plan& plan_for(size_t size)
{
    Plan& p = plans[size];
    if (!p.plan) {
        p.in = fftw_alloc_real(size);
        p.out = fftw_alloc_complex(size / 2 + 1);
        p.plan = fftw_plan_dft_r2c_1d(int(size), p.in, p.out, FFTW_ESTIMATE);
    }
    return p;
}

double to_db(double ratio) { return ratio > 0.0 ? 20.0 * std::log10(ratio) : -200.0; }

}  // namespace

std::vector<double> hann_power(const double* in, size_t count, size_t size)
{
    Plan& p = plan_for(size);
    // The window spans count, not size, so short input fades out before the padding: count 4 in
    // size 8 is weighted 0, 0.5, 1, 0.5, then zeros.
    count = std::min(count, size);
    for (size_t i = 0; i < size; ++i) {
        double w = i < count ? 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(count)) : 0.0;
        p.in[i] = i < count ? in[i] * w : 0.0;
    }
    fftw_execute(p.plan);
    std::vector<double> power(size / 2 + 1);
    for (size_t k = 0; k <= size / 2; ++k) power[k] = p.out[k][0] * p.out[k][0] + p.out[k][1] * p.out[k][1];
    return power;
}

double centroid_bin(const std::vector<double>& power)
{
    double e = 0.0, f = 0.0;
    for (size_t k = 1; k < power.size(); ++k) {
        e += power[k];
        f += power[k] * double(k);
    }
    return e > 0.0 ? f / e : 0.0;
}

double flatness(const std::vector<double>& power)
{
    // Bin 0 counts towards top, and so towards the floor, though both means leave it out.
    double top = 0.0;
    for (double v : power) top = std::max(top, v);
    if (top <= 0.0) return 0.0;
    const double floor = top * 1e-12;  // digital silence between lines is not -inf
    double logs = 0.0, sum = 0.0;
    for (size_t k = 1; k < power.size(); ++k) {
        logs += std::log(power[k] + floor);
        sum += power[k] + floor;
    }
    const double n = double(power.size() - 1);
    return std::exp(logs / n) / (sum / n);
}

int peaks_within(const std::vector<double>& power, double range_db, size_t first)
{
    double top = 0.0;
    for (size_t k = first; k < power.size(); ++k) top = std::max(top, power[k]);
    // These are power ratios, so 30 dB keeps peaks down to a thousandth of the top.
    const double floor = top * std::pow(10.0, -range_db / 10.0);
    int count = 0;
    for (size_t k = std::max<size_t>(first, 2); k + 2 < power.size(); ++k) {
        const double v = power[k];
        if (v < floor || v <= power[k - 1] || v <= power[k + 1]) continue;
        // In 9, 2, 5, 1, 1 the 5 beats its direct neighbours but is dropped because of the 9 two
        // bins away.
        if (v < power[k - 2] || v < power[k + 2]) continue;
        ++count;
    }
    return count;
}

Loudness loudness_of(const int16_t* stereo, size_t frames, unsigned rate)
{
    const LoudnessReading r = read_loudness(stereo, frames, 2, rate);
    Loudness l;
    // Silence can read as minus infinity; the default of -200 then stays.
    if (std::isfinite(r.integrated_lufs)) l.integrated_lufs = r.integrated_lufs;
    if (std::isfinite(r.range_lu)) l.range_lu = r.range_lu;
    l.true_peak_dbfs = to_db(r.true_peak);
    return l;
}
