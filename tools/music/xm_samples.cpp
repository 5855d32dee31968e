// Pitched samples measured from their data as stored: the steady part for partials (the loop as it
// repeats, or a one-shot after its first 10 ms), the first 30 ms for noise in the attack, and short
// windows across the loop for how far its colour moves.
#include "xm_samples.h"

#include "xm_spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Measures the samples that pitched instruments play and prints the figures with their medians.
// measure_samples picks the samples and hands each to measure_one, where samples_of turns the
// stored data into doubles and played() cuts the stretches to analyse. Those stretches go through
// hann_power, and the partials, flatness and centroids are read from the spectra.
constexpr size_t steady_fft = 8192;
constexpr double partial_range_db = 30.0;
constexpr double attack_s = 0.030, steady_skip_s = 0.010;
constexpr size_t attack_min_frames = 256;
constexpr size_t move_window = 1024, move_hop = 512;
constexpr double noisy_flatness = 0.01;
constexpr double lowest_partial_hz = 20.0;
constexpr int pitched_notes = 3;

std::vector<double> samples_of(const xmp_sample& s)
{
    std::vector<double> out(size_t(std::max(0, s.len)));
    // Null data leaves zeros at the full length, which measure as silence: no partials and
    // flatness 0.
    if (!s.data) return out;
    for (size_t i = 0; i < out.size(); ++i) {
        if (s.flg & XMP_SAMPLE_16BIT) out[i] = reinterpret_cast<const int16_t*>(s.data)[i] / 32768.0;
        else out[i] = reinterpret_cast<const int8_t*>(s.data)[i] / 128.0;
    }
    return out;
}

// lpe is one past the loop's last frame. A loop of fewer than two frames, or one that ends beyond
// the data, counts as a one-shot.
bool looped(const xmp_sample& s) { return (s.flg & XMP_SAMPLE_LOOP) && s.lpe > s.lps + 1 && s.lpe <= s.len; }

// `count` frames from `from` as the player hears them: a looped sample wraps into its loop.
std::vector<double> played(const std::vector<double>& d, const xmp_sample& s, size_t from, size_t count)
{
    std::vector<double> out;
    out.reserve(count);
    for (size_t i = from; out.size() < count; ++i) {
        size_t at = i;
        // With lps 100 and lpe 300, frame 350 reads 100 + 250 % 200 = 150.
        if (looped(s) && at >= size_t(s.lpe)) at = size_t(s.lps) + (at - size_t(s.lps)) % size_t(s.lpe - s.lps);
        // A one-shot that runs out returns fewer than count frames, so callers pass on the real
        // size.
        if (at >= d.size()) break;
        out.push_back(d[at]);
    }
    return out;
}

size_t pow2_at_least(size_t n)
{
    size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// The highest and lowest of a measure over the loop's 1024-frame windows, as played; windows
// the measure gives no value for (0 or less) are left out. {0, 0} for a short or no loop.
template <typename Measure>
std::pair<double, double> loop_window_range(const std::vector<double>& d, const xmp_sample& s, Measure measure)
{
    const size_t len = size_t(s.lpe - s.lps);
    if (!looped(s) || len <= move_window) return {0.0, 0.0};
    double hi = 0.0, lo = 1e300;
    for (size_t at = 0; at < len; at += move_hop) {
        const double v = measure(played(d, s, size_t(s.lps) + at, move_window));
        if (v <= 0.0) continue;
        hi = std::max(hi, v);
        lo = std::min(lo, v);
    }
    return hi > 0.0 ? std::pair{hi, lo} : std::pair{0.0, 0.0};
}

// How far the level swells inside the loop: loudest over quietest window, in dB.
double level_move_db(const std::vector<double>& d, const xmp_sample& s)
{
    const auto [hi, lo] = loop_window_range(d, s, [](const std::vector<double>& w) {
        double sum = 0.0;
        for (double v : w) sum += v * v;
        return sum;
    });
    return hi > 0.0 ? 10.0 * std::log10(hi / lo) : 0.0;
}

double centroid_move(const std::vector<double>& d, const xmp_sample& s)
{
    const auto [hi, lo] = loop_window_range(d, s, [](const std::vector<double>& w) {
        return centroid_bin(hann_power(w.data(), w.size(), move_window));
    });
    return hi > 0.0 ? hi / lo - 1.0 : 0.0;
}

SampleStats measure_one(const xmp_module* m, int sid, const xmp_subinstrument& sub)
{
    const xmp_sample& s = m->xxs[sid];
    SampleStats st;
    st.index = sid + 1;
    st.rate = 8363.0 * std::pow(2.0, (sub.xpo + sub.fin / 128.0) / 12.0);
    std::vector<double> d = samples_of(s);
    const size_t from = looped(s) ? size_t(s.lps) : size_t(steady_skip_s * st.rate);
    std::vector<double> steady = played(d, s, from, steady_fft);
    const size_t first = size_t(lowest_partial_hz / st.rate * double(steady_fft)) + 1;
    if (!steady.empty()) st.partials = peaks_within(hann_power(steady.data(), steady.size(), steady_fft),
                                                    partial_range_db, first);
    const size_t n = std::max(attack_min_frames, size_t(attack_s * st.rate));
    std::vector<double> attack = played(d, s, 0, n);
    if (!attack.empty()) st.attack_flatness = flatness(hann_power(attack.data(), attack.size(), pow2_at_least(n)));
    st.loop_frames = looped(s) ? s.lpe - s.lps : 0;
    st.centroid_move = centroid_move(d, s);
    st.level_move_db = level_move_db(d, s);
    return st;
}

}  // namespace

// notes_of must hold an entry for each of the m->ins instruments, in the same order.
std::vector<SampleStats> measure_samples(const xmp_module* m, const std::vector<std::set<int>>& notes_of)
{
    std::vector<SampleStats> out;
    std::set<int> seen;
    for (int i = 0; i < m->ins; ++i) {
        if (int(notes_of[size_t(i)].size()) < pitched_notes) continue;
        const xmp_instrument& in = m->xxi[i];
        for (int k = 0; k < in.nsm; ++k) {
            int sid = in.sub[k].sid;
            if (sid < 0 || sid >= m->smp || m->xxs[sid].len < int(attack_min_frames)) continue;
            // The first sub-instrument to reach a sample sets the tuning it is measured at; later
            // ones sharing it add nothing.
            if ((m->xxs[sid].flg & XMP_SAMPLE_SYNTH) || !seen.insert(sid).second) continue;  // no PCM, or seen
            out.push_back(measure_one(m, sid, in.sub[k]));
        }
    }
    return out;
}

void print_samples(const std::vector<SampleStats>& stats)
{
    std::vector<int> partials;
    std::vector<double> loops;
    int noisy = 0;
    for (const SampleStats& s : stats) {
        std::printf("sample %d rate %.0f partials %d attack_flatness %.4f loop_frames %d loop_s %.3f centroid_move %.3f "
                    "level_move_db %.1f\n",
                    s.index, s.rate, s.partials, s.attack_flatness, s.loop_frames, s.loop_frames / s.rate,
                    s.centroid_move, s.level_move_db);
        partials.push_back(s.partials);
        if (s.loop_frames) loops.push_back(s.loop_frames / s.rate);
        if (s.attack_flatness > noisy_flatness) ++noisy;
    }
    std::sort(partials.begin(), partials.end());
    std::sort(loops.begin(), loops.end());
    std::printf("pitched_samples %zu\n", stats.size());
    std::printf("median_partials %d\n", partials.empty() ? 0 : partials[partials.size() / 2]);
    std::printf("noisy_attacks %d\n", noisy);
    std::printf("median_loop_s %.3f\n", loops.empty() ? 0.0 : loops[loops.size() / 2]);
}
