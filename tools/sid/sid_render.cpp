// Renders one song of a PSID tune the way the magazine's SID player sets up libsidplayfp
// (reSIDfp with its filter, the tune's own chip model, mono 44,100 Hz, resampled, and the
// player's output gain, read from the kit's own header), and says
// what a listener would measure.
// usage: sid_render TUNE.sid SONG SECONDS [--wav OUT.wav] [--regs OUT.txt] [--mute VOICES]
//                   [--from SECONDS] [--blocks SECONDS]
//        sid_render TUNE.xm 1 SECONDS       the same figures for a module, played the way the
//                                           magazine's XM player plays it (libxmp, stereo, spline)
//   prints integrated loudness (LUFS), loudness range, true peak (dBFS) and clipped samples;
//   --regs writes each frame's registers of the three voices and the filter, one line a frame;
//   --mute 23 silences voices 2 and 3 (counted from 1); --from measures the loudness from that
//   second on (the render still starts at the top); --blocks also prints the loudness of each
//   block of that many seconds, to see a song's shape.
#include "platform/sdl_kit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidInfo.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>
#include <string>
#include <string_view>
#include <xmp.h>
#include <vector>

#include "loudness.hpp"

namespace {
constexpr int rate = SAMPLE_RATE;  // the program's own (issue_facts.hpp, through sdl_kit.hpp)
constexpr double pal_clock = 985248.0;
constexpr double cycles_per_frame = 19656.0;  // 312 lines of 63 cycles
constexpr int sample_limit = 32767;
constexpr std::string_view xm_magic = "Extended Module: ";
constexpr int register_count = 25;  // three voices and the filter
constexpr size_t read_chunk = 256;  // samples between readings: about one block of the emulation
constexpr int phase_bins = 20;      // of a frame, to find when the play routine runs

struct reading {
    uint_least32_t ms = 0;
    std::array<uint8_t, register_count> regs{};
};
constexpr float kit_gain = sid_output_gain;

struct options {
    std::string tune, wav, regs, mute;
    int song = 1;
    int seconds = 0;
    int from = 0;
    int blocks = 0;
};

bool parse(int argc, char** argv, options& o)
{
    if (argc < 4)
        return false;
    o.tune = argv[1];
    o.song = std::atoi(argv[2]);
    o.seconds = std::atoi(argv[3]);
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--wav")
            o.wav = argv[i + 1];
        else if (key == "--regs")
            o.regs = argv[i + 1];
        else if (key == "--mute")
            o.mute = argv[i + 1];
        else if (key == "--from")
            o.from = std::atoi(argv[i + 1]);
        else if (key == "--blocks")
            o.blocks = std::atoi(argv[i + 1]);
        else
            return false;
    }
    return (argc - 4) % 2 == 0 && o.song >= 1 && o.seconds > 0 && o.from >= 0 && o.from < o.seconds &&
           o.blocks >= 0;
}

void put16(std::ofstream& f, unsigned v)
{
    f.put(static_cast<char>(v & 0xff));
    f.put(static_cast<char>(v >> 8 & 0xff));
}

void put32(std::ofstream& f, unsigned v)
{
    put16(f, v & 0xffff);
    put16(f, v >> 16);
}

bool write_wav(const std::string& path, const std::vector<short>& x)
{
    std::ofstream f(path, std::ios::binary);
    const unsigned bytes = static_cast<unsigned>(x.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (short s : x)
        put16(f, static_cast<unsigned short>(s));
    return static_cast<bool>(f);
}

void report_loudness(const std::vector<short>& x, unsigned channels)
{
    const LoudnessReading l = read_loudness(x.data(), x.size() / channels, channels, rate);
    size_t clipped = 0;
    for (short s : x)
        clipped += (s >= sample_limit || s <= -sample_limit) ? 1 : 0;
    std::printf("integrated %.2f LUFS\nrange %.2f LU\ntrue_peak %.2f dBFS\nclipped %zu\n", l.integrated_lufs,
                l.range_lu, 20 * std::log10(std::max(l.true_peak, 1e-9)), clipped);
}
// As the magazine's SID player sets the engine up.
bool set_up(sidplayfp& engine, ReSIDfpBuilder& builder, SidTune& tune)
{
    builder.create(engine.info().maxsids());
    builder.filter(true);
    SidConfig config = engine.config();
    config.frequency = rate;
    config.playback = SidConfig::MONO;
    config.sidEmulation = &builder;
    config.samplingMethod = SidConfig::RESAMPLE_INTERPOLATE;
    config.fastSampling = false;
    config.powerOnDelay = 0;  // the same start on every render
    return engine.config(config) && engine.load(&tune);
}

int render_module(const std::vector<unsigned char>& bytes, int seconds)
{
    xmp_context ctx = xmp_create_context();
    if (xmp_load_module_from_memory(ctx, bytes.data(), static_cast<long>(bytes.size())) != 0 ||
        xmp_start_player(ctx, rate, 0) != 0) {
        std::fprintf(stderr, "sid_render: libxmp refuses the module\n");
        xmp_free_context(ctx);
        return 1;
    }
    xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    std::vector<short> x(static_cast<size_t>(seconds) * rate * 2);
    constexpr size_t chunk = 4096;
    for (size_t at = 0; at < x.size(); at += chunk) {
        const size_t n = std::min(chunk, x.size() - at);
        if (xmp_play_buffer(ctx, x.data() + at, static_cast<int>(n * 2), 0) != 0)
            break;
    }
    xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    report_loudness(x, 2);
    return 0;
}
// One line a frame, read a third of a frame after the play routine runs, so that no line catches
// the routine half way through its writes. The routine's moment in the frame is where the
// registers change.
bool write_regs(const std::string& path, const std::vector<reading>& readings)
{
    const double period = 1000.0 * cycles_per_frame / pal_clock;
    std::array<int, phase_bins> changes{};
    for (size_t i = 1; i < readings.size(); ++i)
        if (readings[i].regs != readings[i - 1].regs)
            ++changes[static_cast<size_t>(std::fmod(readings[i].ms, period) / period * phase_bins)];
    const auto play = std::max_element(changes.begin(), changes.end()) - changes.begin();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        return false;
    double due = (static_cast<double>(play) / phase_bins + 0.3) * period;
    for (const reading& r : readings) {
        if (r.ms < due)
            continue;
        for (int k = 0; k < register_count; ++k)
            std::fprintf(f, k ? " %02x" : "%02x", r.regs[k]);
        std::fputc('\n', f);
        due += period;
    }
    return std::fclose(f) == 0;
}
}  // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: sid_render TUNE.sid SONG SECONDS [--wav OUT] [--regs OUT] [--mute VOICES]"
                             " [--from S] [--blocks S]\n");
        return 2;
    }
    std::ifstream file(o.tune, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() > xm_magic.size() && std::memcmp(bytes.data(), xm_magic.data(), xm_magic.size()) == 0)
        return render_module(bytes, o.seconds);
    SidTune tune(bytes.data(), static_cast<uint_least32_t>(bytes.size()));
    if (!tune.getStatus() || tune.selectSong(static_cast<unsigned>(o.song)) == 0) {
        std::fprintf(stderr, "sid_render: cannot load song %d of %s\n", o.song, o.tune.c_str());
        return 1;
    }
    sidplayfp engine;
    ReSIDfpBuilder builder("sid_render");
    if (!set_up(engine, builder, tune)) {
        std::fprintf(stderr, "sid_render: the engine refuses the tune\n");
        return 1;
    }
    for (char v : o.mute)
        if (v >= '1' && v <= '3')
            engine.mute(0, static_cast<unsigned>(v - '1'), true);

    // Small chunks, and the registers read after each with the emulation's own time: it
    // runs ahead of the samples by up to a block of cycles, so the samples cannot tell it.
    std::vector<short> x(static_cast<size_t>(o.seconds) * rate);
    std::vector<reading> readings;
    for (size_t at = 0; at < x.size();) {
        const auto n = static_cast<uint_least32_t>(std::min<size_t>(read_chunk, x.size() - at));
        const uint_least32_t made = engine.play(x.data() + at, n);
        if (made == 0)
            break;
        for (size_t i = at; i < at + made; ++i)
            x[i] = static_cast<short>(std::clamp(std::lrint(x[i] * kit_gain), -sample_limit - 1L, long{sample_limit}));
        at += made;
        reading r;
        r.ms = engine.timeMs();
        uint8_t regs[32] = {};
        engine.getSidStatus(0, regs);
        std::copy(regs, regs + register_count, r.regs.begin());
        if (readings.empty() || readings.back().ms != r.ms)
            readings.push_back(r);
    }
    if (!o.regs.empty() && !write_regs(o.regs, readings))
        return 1;
    const size_t skip = std::min(x.size(), static_cast<size_t>(o.from) * rate);
    report_loudness(std::vector<short>(x.begin() + static_cast<std::ptrdiff_t>(skip), x.end()), 1);
    const size_t block = static_cast<size_t>(o.blocks) * rate;
    for (size_t at = skip; block > 0 && at + block <= x.size(); at += block)
        std::printf("block %zu %.2f LUFS\n", at / rate, read_loudness(x.data() + at, block, 1, rate).integrated_lufs);
    if (!o.wav.empty() && !write_wav(o.wav, x))
        return 1;
    return 0;
}
