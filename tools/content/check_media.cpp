// Loads the music with the players the program uses and says what they make of it: libxmp for
// the XM modules, libsidplayfp for the PSID tune. The header walk in media.py cannot tell a
// module that parses but will not play; this can. Run by build_content.py at build time.
//
// usage: check_media [xm FILE NAME CHANNELS]... [sid FILE NAME SONGS START]
// Prints one "NAME: reason" line per problem and exits 1 if there was any, 2 on a usage error.
#include "issue_facts.hpp"

#include <xmp.h>

#include <sidplayfp/SidConfig.h>
#include <sidplayfp/SidInfo.h>
#include <sidplayfp/SidTune.h>
#include <sidplayfp/SidTuneInfo.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int problems = 0;

void complain(const std::string& name, const std::string& reason)
{
    std::printf("%s: %s\n", name.c_str(), reason.c_str());
    ++problems;
}

std::vector<unsigned char> slurp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plays the module for a few seconds; false when the player stops at once.
bool plays(xmp_context ctx)
{
    if (xmp_start_player(ctx, SAMPLE_RATE, 0) != 0)
        return false;
    int frames = 0;
    while (frames < 250 && xmp_play_frame(ctx) == 0)
        ++frames;
    xmp_end_player(ctx);
    return frames > 0;
}

void check_xm(const char* path, const std::string& name, int channels)
{
    std::vector<unsigned char> data = slurp(path);
    xmp_context ctx = xmp_create_context();
    int status = xmp_load_module_from_memory(ctx, data.data(), static_cast<long>(data.size()));
    if (status != 0) {
        complain(name, status == -XMP_ERROR_FORMAT ? "libxmp does not recognise it as a module"
                                                   : "libxmp cannot load it: the file is damaged or cut short");
        xmp_free_context(ctx);
        return;
    }
    xmp_module_info mi{};
    xmp_get_module_info(ctx, &mi);
    const xmp_module& mod = *mi.mod;
    if (std::string(mod.type).find("XM") == std::string::npos && std::string(mod.type).find("Fast") == std::string::npos)
        complain(name, std::string("libxmp loads it as ") + mod.type + ", not as an Extended Module");
    if (mod.chn != channels)
        complain(name, "libxmp plays " + std::to_string(mod.chn) + " channels, the tune table needs " +
                           std::to_string(channels));
    // What the player read must be what the header says: a shifted field shows here. (libxmp
    // adds an empty pattern of its own, so only the orders are compared.)
    const int orders = data.size() > 65 ? data[64] | data[65] << 8 : -1;
    if (orders != mod.len)
        complain(name, "libxmp reads " + std::to_string(mod.len) + " orders, the header gives " +
                           std::to_string(orders));
    if (mod.len < 1 || mod.pat < 1)
        complain(name, "libxmp finds " + std::to_string(mod.len) + " orders and " + std::to_string(mod.pat) +
                           " patterns: nothing to play");
    else if (mi.num_sequences < 1 || mi.seq_data[0].duration < 1000)
        complain(name, "libxmp times the song at " +
                           std::to_string(mi.num_sequences ? mi.seq_data[0].duration : 0) + " ms");
    else if (!plays(ctx))
        complain(name, "libxmp loads it but cannot play it");
    xmp_release_module(ctx);
    xmp_free_context(ctx);
}

std::string hex(unsigned v)
{
    char s[8];
    std::snprintf(s, sizeof s, "0x%04X", v);
    return s;
}

// Where the song first stays silent for three seconds within its first twelve: the seconds
// into the song, -1 when it never does, -2 when the engine would not run.
double first_silence(SidTune& tune, unsigned song)
{
    if (tune.selectSong(song) == 0)
        return -2.0;
    sidplayfp engine;
    ReSIDfpBuilder builder("check_media");
    builder.create(engine.info().maxsids());
    if (!builder.getStatus())
        return -2.0;
    SidConfig config = engine.config();
    config.frequency = SAMPLE_RATE;
    config.playback = SidConfig::MONO;
    config.sidEmulation = &builder;
    config.samplingMethod = SidConfig::INTERPOLATE;
    config.fastSampling = true;  // only silence is measured, not how it sounds
    builder.filter(false);
    if (!engine.config(config) || !engine.load(&tune))
        return -2.0;
    constexpr uint_least32_t block = SAMPLE_RATE / 2;  // half a second
    std::vector<short> pcm(block);
    int quiet = 0;
    for (int k = 0; k < 24; ++k) {
        if (engine.play(pcm.data(), block) < block)
            return -2.0;
        double sum = 0.0;
        for (short v : pcm)
            sum += double(v) * v;
        quiet = std::sqrt(sum / block) < 20.0 ? quiet + 1 : 0;
        if (quiet == 6)
            return (k - 5) * 0.5;
    }
    return -1.0;
}

void check_sid(const char* path, const std::string& name, unsigned songs_at_least, unsigned start)
{
    std::vector<unsigned char> data = slurp(path);
    SidTune tune(data.data(), static_cast<uint_least32_t>(data.size()));
    if (!tune.getStatus()) {
        complain(name, std::string("libsidplayfp cannot load it: ") + tune.statusString());
        return;
    }
    const SidTuneInfo& info = *tune.getInfo();
    if (info.songs() < songs_at_least)
        complain(name, "libsidplayfp finds " + std::to_string(info.songs()) + " songs, the intro plays song " +
                           std::to_string(start));
    if (info.startSong() != start)
        complain(name, "libsidplayfp starts song " + std::to_string(info.startSong()) + ", must be " +
                           std::to_string(start));
    const unsigned load = info.loadAddr(), end = load + info.c64dataLen();
    if (info.initAddr() < load || info.initAddr() >= end || (info.playAddr() && (info.playAddr() < load || info.playAddr() >= end)))
        complain(name, "libsidplayfp sees init " + hex(info.initAddr()) + " and play " + hex(info.playAddr()) +
                           " outside the data at " + hex(load) + " to " + hex(end - 1));
    if (info.songs() < start)
        return;
    // Cut short, a tune keeps its header and its player but plays zeros where its notes were.
    double silent = first_silence(tune, start);
    if (silent == -2.0)
        complain(name, "libsidplayfp cannot play song " + std::to_string(start));
    else if (silent >= 0.0)
        complain(name, "song " + std::to_string(start) + " falls silent " + std::to_string(int(silent * 2) / 2) +
                           (int(silent * 2) % 2 ? ".5" : "") + " s in and stays so: is the file cut short?");
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc;) {
        std::string kind = argv[i];
        if (kind == "xm" && i + 3 < argc) {
            check_xm(argv[i + 1], argv[i + 2], std::atoi(argv[i + 3]));
            i += 4;
        } else if (kind == "sid" && i + 4 < argc) {
            check_sid(argv[i + 1], argv[i + 2], unsigned(std::atoi(argv[i + 3])), unsigned(std::atoi(argv[i + 4])));
            i += 5;
        } else {
            std::fprintf(stderr, "usage: check_media [xm FILE NAME CHANNELS]... [sid FILE NAME SONGS START]\n");
            return 2;
        }
    }
    return problems ? 1 : 0;
}
