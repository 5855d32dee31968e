// The SID emulation's resampling: renders the intro tune with reSIDfp's two methods (the
// two-pass sinc resampler and plain interpolation between emulated samples), prints the CPU
// time each takes per second of sound and the level of each band of the two renders.
// usage: sid_resampling content/music/intro.sid [seconds]
#include <chrono>
#include <cmath>
#include <algorithm>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidInfo.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>
#include <vector>

namespace {
constexpr int rate = 44100;

struct render_result {
    std::vector<short> samples;
    double cpu_seconds = 0.0;
};

double thread_cpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

render_result render(const std::vector<unsigned char>& tune_bytes, SidConfig::sampling_method_t method, int seconds)
{
    SidTune tune(tune_bytes.data(), static_cast<uint_least32_t>(tune_bytes.size()));
    tune.selectSong(3);
    sidplayfp engine;
    ReSIDfpBuilder builder("sid_resampling");
    builder.create(1);
    builder.filter(true);
    SidConfig config = engine.config();
    config.frequency = rate;
    config.playback = SidConfig::MONO;
    config.sidEmulation = &builder;
    config.samplingMethod = method;
    // The same start on every render (by default it is random).
    config.powerOnDelay = 0;
    engine.config(config);
    engine.load(&tune);
    render_result result;
    result.samples.resize(static_cast<size_t>(seconds) * rate);
    const double start = thread_cpu();
    for (size_t at = 0; at < result.samples.size(); at += 1024)
        engine.play(result.samples.data() + at, static_cast<uint_least32_t>(std::min<size_t>(1024, result.samples.size() - at)));
    result.cpu_seconds = thread_cpu() - start;
    return result;
}

void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Mean power spectrum over Hann-windowed blocks of 4096 samples.
constexpr int block = 4096;
std::vector<double> spectrum(const std::vector<short>& x)
{
    std::vector<double> power(block / 2, 0.0);
    std::vector<std::complex<double>> a(block);
    for (size_t at = 0; at + block <= x.size(); at += block / 2) {
        for (int i = 0; i < block; ++i)
            a[i] = x[at + i] / 32768.0 * (0.5 - 0.5 * std::cos(2 * M_PI * i / block));
        fft(a);
        for (int k = 0; k < block / 2; ++k)
            power[k] += std::norm(a[k]);
    }
    return power;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sid_resampling TUNE.sid [seconds]\n");
        return 1;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const render_result sinc = render(bytes, SidConfig::RESAMPLE_INTERPOLATE, seconds);
    const render_result linear = render(bytes, SidConfig::INTERPOLATE, seconds);
    std::printf("CPU per second of sound: sinc resampler %.1f ms, interpolation %.1f ms\n",
                1000 * sinc.cpu_seconds / seconds, 1000 * linear.cpu_seconds / seconds);

    // Band levels of both renders. (Sample by sample they cannot be compared: interpolation
    // steps through the emulated cycles at a rate off by up to 1/1024 of a cycle per sample,
    // so the two drift apart by some samples a minute.)
    const std::vector<double> a = spectrum(sinc.samples), b = spectrum(linear.samples);
    const double edges[] = {20, 250, 1000, 4000, 8000, 12000, 16000, 20000, 22050};
    std::printf("| Band (Hz) | Interpolation against the sinc resampler (dB) |\n|---|---|\n");
    for (size_t band = 0; band + 1 < std::size(edges); ++band) {
        double pa = 1e-30, pb = 1e-30;
        for (int k = static_cast<int>(edges[band] * block / rate); k < edges[band + 1] * block / rate && k < block / 2; ++k) {
            pa += a[k];
            pb += b[k];
        }
        std::printf("| %.0f-%.0f | %+.2f |\n", edges[band], edges[band + 1], 10 * std::log10(pb / pa));
    }
    return 0;
}
