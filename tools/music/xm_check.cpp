// Renders an XM module offline through libxmp and measures it: counts, length before the loop,
// peak and RMS overall and per order position, and how the loop point joins.
// usage: xm_check MODULE.xm [--wav OUT.wav]   exit 1 when a measurement is out of bounds.
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;
// Full scale is 32767; a peak this close means the mix is about to clip.
constexpr int peak_limit = 31000;
constexpr double min_rms = 800.0, max_rms = 12000.0;
constexpr int min_ms = 120000, max_ms = 240000;

double rms_of(const std::vector<int16_t>& pcm, size_t from, size_t to)
{
    double sum = 0.0;
    if (to <= from) return 0.0;
    for (size_t i = from; i < to; ++i) sum += double(pcm[i]) * pcm[i];
    return std::sqrt(sum / double(to - from));
}

void put_u32(FILE* f, uint32_t v) { std::fwrite(&v, 4, 1, f); }
void put_u16(FILE* f, uint16_t v) { std::fwrite(&v, 2, 1, f); }

void write_wav(const char* path, const std::vector<int16_t>& pcm)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    uint32_t bytes = uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f); put_u32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f); put_u32(f, 16); put_u16(f, 1); put_u16(f, 2);
    put_u32(f, rate); put_u32(f, rate * 4); put_u16(f, 4); put_u16(f, 16);
    std::fwrite("data", 1, 4, f); put_u32(f, bytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
}

struct Playback {
    std::vector<int16_t> pcm;                          // interleaved stereo
    std::map<int, std::pair<size_t, size_t>> spans;  // order position -> first, last sample index
    size_t loop_at = 0;                                // sample index where the loop is heard, 0: never
    int total_ms = 0;
};

// Plays through the loop point and one more second, noting where each order position starts.
Playback play(xmp_context ctx)
{
    Playback p;
    xmp_start_player(ctx, rate, 0);
    xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    xmp_frame_info fi;
    while (p.pcm.size() < size_t(rate) * 2 * 400) {
        if (xmp_play_frame(ctx) != 0) break;
        xmp_get_frame_info(ctx, &fi);
        p.total_ms = fi.total_time;
        if (fi.loop_count > 0 && p.loop_at == 0) p.loop_at = p.pcm.size();
        if (p.loop_at == 0) {
            auto& s = p.spans[fi.pos];
            if (s.second == 0) s.first = p.pcm.size();
            s.second = p.pcm.size() + size_t(fi.buffer_size / 2);
        }
        const int16_t* buf = static_cast<const int16_t*>(fi.buffer);
        p.pcm.insert(p.pcm.end(), buf, buf + fi.buffer_size / 2);
        if (p.loop_at && p.pcm.size() > p.loop_at + size_t(rate) * 2) break;
    }
    xmp_end_player(ctx);
    return p;
}

using Fail = std::function<void(const std::string&)>;

void check_positions(const Playback& p, const Fail& fail)
{
    for (auto& [pos, s] : p.spans) {
        int sp = 0;
        for (size_t i = s.first; i < s.second; ++i) sp = std::max(sp, std::abs(int(p.pcm[i])));
        std::printf("position %d rms %.0f peak %d\n", pos, rms_of(p.pcm, s.first, s.second), sp);
        if (rms_of(p.pcm, s.first, s.second) < 100.0) fail("order position " + std::to_string(pos) + " is silent");
    }
}

// Level, length and the loop join: sound on both sides of it at a similar level.
void check_level_and_loop(Playback& p, const Fail& fail)
{
    if (p.loop_at == 0) {
        fail("the module never loops");
        p.loop_at = p.pcm.size();
    }
    int peak = 0;
    for (int16_t v : p.pcm) peak = std::max(peak, std::abs(int(v)));
    double rms = rms_of(p.pcm, 0, p.loop_at);
    const size_t window = size_t(rate) / 20 * 2;  // 50 ms of stereo frames
    double before = rms_of(p.pcm, p.loop_at - std::min(window, p.loop_at), p.loop_at);
    double after = rms_of(p.pcm, p.loop_at, std::min(p.pcm.size(), p.loop_at + window));
    int loop_ms = int(std::lrint(double(p.loop_at / 2) * 1000.0 / rate));
    std::printf("duration_ms %d\nloop_ms %d\npeak %d\nrms %.0f\nseam_before_rms %.0f\nseam_after_rms %.0f\n",
                p.total_ms, loop_ms, peak, rms, before, after);
    if (peak > peak_limit) fail("peak " + std::to_string(peak) + " is at full scale");
    if (rms < min_rms || rms > max_rms) fail("RMS " + std::to_string(int(rms)) + " out of range");
    if (p.total_ms < min_ms || p.total_ms > max_ms)
        fail("length " + std::to_string(p.total_ms) + " ms not 2 to 4 minutes");
    if (std::abs(loop_ms - p.total_ms) > 1000)
        fail("loop heard at " + std::to_string(loop_ms) + " ms, not at the length");
    if (before < 150.0 || after < 150.0 || before > 3.0 * after || after > 3.0 * before) fail("loop point jumps in level");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: xm_check MODULE.xm [--wav OUT.wav]\n");
        return 2;
    }
    const char* wav = (argc >= 4 && std::strcmp(argv[2], "--wav") == 0) ? argv[3] : nullptr;
    xmp_context ctx = xmp_create_context();
    if (xmp_load_module(ctx, argv[1]) != 0) {
        std::printf("FAIL: libxmp cannot load %s\n", argv[1]);
        xmp_free_context(ctx);
        return 1;
    }
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    std::printf("type %s\nchannels %d\npatterns %d\ninstruments %d\nsamples %d\norders %d\n",
                mi.mod->type, mi.mod->chn, mi.mod->pat, mi.mod->ins, mi.mod->smp, mi.mod->len);
    Playback p = play(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);

    int fails = 0;
    const Fail fail = [&](const std::string& why) { std::printf("FAIL: %s\n", why.c_str()); ++fails; };
    check_level_and_loop(p, fail);
    check_positions(p, fail);
    if (wav) write_wav(wav, p.pcm);
    return fails ? 1 : 0;
}
