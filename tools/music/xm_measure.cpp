// Renders a module (XM, MOD, S3M, IT: whatever libxmp reads) at 44.1 kHz with spline interpolation,
// the way the magazine plays it, and prints what a listener would judge it by: level and peak,
// band shares, how the spectral centroid moves, each channel soloed against the mix, side/mid,
// the effect kinds in the patterns, the lead's volumes and its own bands, tempo, speed, the chord of
// each bar, the stop bars, and the lead as a melody: repeated notes, leaps and its most returning
// motif.
// usage: xm_measure MODULE [--lead N] [--bass N] [--bar ROWS] [--max-seconds S]
// Channels are numbered from 1. Without --lead/--bass the tool guesses them from the patterns.
#include "xm_melody.h"
#include "xm_samples.h"
#include "xm_spectrum.h"

#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr int fft_size = 4096;
// Windows are made of whole FFT blocks: 4.0 * 44100 / 4096 = 43.07, cut to 43 blocks. The skip
// leaves the opening out of the window list, while the band shares and overall centroid still
// include it.
constexpr double centroid_window_s = 4.0, centroid_skip_s = 8.0;
// Event note values above the playable keys. They fail the 1 to XMP_MAX_KEYS test, so code that
// tracks held notes has to test for them separately.
constexpr int key_off = 0x81, key_cut = 0x82, key_fade = 0x83;

struct Options {
    const char* path = nullptr;
    int lead = 0, bass = 0;  // 1-based, 0: guess
    int bar_rows = 16;
    double max_seconds = 600.0;
};

struct Render {
    std::vector<int16_t> pcm;  // interleaved stereo
    // Counted in frames, so the matching index into pcm is twice this value.
    size_t loop_at = 0;        // frame index (stereo pairs) of the loop, 0 if it never looped
    // Filled by the full mix render alone and for complete bars alone; rows left over at the end
    // give no entry.
    std::vector<std::string> bars;     // chord of each bar
    std::vector<std::string> tempo;    // "bar:bpm/speed" where it changes
};

struct ChannelStats {
    int notes = 0;
    std::set<long> drum_rows;   // rows from the start of the order list where a drum is struck
    std::vector<Onset> onsets;  // pitched notes in order
    std::vector<int> pitches;  // pitched notes with the sample's transpose
    std::set<int> volumes;
    // Packed as (position * 256 + row) * 12 + pitch class. Position 2, row 5, pitch class 1 gives
    // (512 + 5) * 12 + 1 = 6205. Keys stay distinct as long as rows are below 256.
    std::set<long> hits;  // (order position, row, pitch class) of every pitched note
    // -200 stands for silence, and it stays in place for a channel without notes, which is not
    // rendered.
    double solo_db = -200.0;
    double solo_peak_db = -200.0;
};

// Judges by use, not by name: an instrument that plays at most two different notes in the whole
// order list counts as a drum. A kick struck on one key is a drum, a bass line on three keys is
// not. An instrument number out of range is not a drum. notes_of must have one entry per
// instrument, as notes_per_instrument builds it.
bool is_drum(const xmp_module* m, int ins, const std::vector<std::set<int>>& notes_of)
{
    return ins >= 0 && ins < m->ins && notes_of[ins].size() <= 2;
}

// Semitones to add to a pattern note to get the pitch of the sample it triggers. Notes count from
// 1 and the key map from 0, hence note - 1. A key mapped outside the instrument's samples falls
// back to the first one, and an instrument without samples gives 0.
int transpose_of(const xmp_module* m, int ins, int note)
{
    if (ins < 0 || ins >= m->ins || note < 1 || note > XMP_MAX_KEYS) return 0;
    const xmp_instrument& in = m->xxi[ins];
    int sub = in.map[note - 1].ins;
    if (sub < 0 || sub >= in.nsm) sub = 0;
    return in.nsm > 0 ? in.sub[sub].xpo : 0;
}

// A pattern holds a track number per channel, and the events sit in the track. Nothing is range
// checked, so callers keep the row below the pattern's row count. The reference points into the
// loaded module and dies with it.
const xmp_event& event_at(const xmp_module* m, int pattern, int row, int ch)
{
    const xmp_pattern* p = m->xxp[pattern];
    return m->xxt[p->index[ch]]->event[row];
}

// Effect kinds by libxmp's internal effect numbers (effect and volume column alike).
std::vector<std::string> kinds_of(int fx, int param)
{
    // One effect can count as two kinds: 0x05 slides volume while a tone portamento goes on. An
    // empty cell reads as effect 0 with parameter 0, so it must yield nothing or each blank cell
    // would count as an arpeggio.
    switch (fx) {
    case 0x00: return param ? std::vector<std::string>{"arpeggio"} : std::vector<std::string>{};
    case 0x01: case 0x02: return {"slide"};
    case 0x03: return {"tone-porta"};
    case 0x04: case 0xac: return {"vibrato"};
    case 0x05: return {"tone-porta", "volume-slide"};
    case 0x06: return {"vibrato", "volume-slide"};
    case 0x07: return {"tremolo"};
    case 0x08: return {"set-pan"};
    case 0x09: case 0x8c: return {"sample-offset"};
    case 0x0a: case 0xa4: case 0xc0: case 0xc1: return {"volume-slide"};
    case 0xc2: case 0xc3: return {"fine-volume-slide"};
    case 0x0c: return {"set-volume"};
    case 0x0b: case 0x0d: return {"jump"};
    case 0x0f: case 0xa3: case 0xab: return {"speed-tempo"};
    case 0x10: case 0x11: return {"global-volume"};
    case 0x14: return {"key-off"};
    case 0x19: case 0xb5: case 0x8a: return {"pan-slide"};
    case 0x1b: return {"retrig"};
    case 0x1d: return {"tremor"};
    case 0x21: return {"fine-slide"};
    case 0xb4: return {"arpeggio"};
    case 0x0e:
        // The high four bits of the parameter pick the extended command: 0xC3 gives 0xC, a note
        // cut.
        switch (param >> 4) {
        case 0x1: case 0x2: return {"fine-slide"};
        case 0x8: return {"set-pan"};
        case 0x9: return {"retrig"};
        case 0xa: case 0xb: return {"fine-volume-slide"};
        case 0xc: return {"note-cut"};
        case 0xd: return {"note-delay"};
        case 0x6: case 0xe: return {"pattern-loop-delay"};
        default: return {"extended"};
        }
    default: return {"other"};
    }
}

bool expressive(const std::string& k)
{
    // The spellings must match those kinds_of returns. A kind absent here is still printed with
    // its count but does not add to expressive_kinds.
    static const std::set<std::string> set = {"slide", "tone-porta", "vibrato", "tremolo", "sample-offset",
                                              "volume-slide", "fine-volume-slide", "pan-slide", "retrig",
                                              "tremor", "fine-slide", "note-cut", "note-delay"};
    return set.count(k) != 0;
}

// Names the major or minor triad that best covers twelve pitch class weights, index 0 being C.
// With C, E and G at 16 each, C major scores 16 * 1.2 + 16 + 16 = 51.2 against a total of 48, so
// the answer is "C". No weight at all gives "-".
std::string chord_name(const double* w)
{
    static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    double total = 0.0;
    for (int i = 0; i < 12; ++i) total += w[i];
    if (total <= 0.0) return "-";
    double best = -1.0;
    std::string name = "?";
    for (int root = 0; root < 12; ++root) {
        for (int minor = 0; minor < 2; ++minor) {
            double in = w[root] * 1.2 + w[(root + (minor ? 3 : 4)) % 12] + w[(root + 7) % 12];
            // A tie keeps the earlier candidate, and major is tried before minor. A bare C and G
            // score the same for both, so they are named "C".
            if (in > best) {
                best = in;
                name = std::string(names[root]) + (minor ? "m" : "");
            }
        }
    }
    // The extra root weight lets this ratio pass 1. Twelve equal weights give 3.2 / 12 = 0.27,
    // which is too spread out to name.
    return best / total >= 0.6 ? name : "?";
}

// Ends the program when loading fails, so callers get a context that is ready to play and need no
// check. Each one must be handed to finish.
xmp_context start(const char* path)
{
    xmp_context ctx = xmp_create_context();
    if (xmp_load_module(ctx, path) != 0) {
        std::fprintf(stderr, "xm_measure: libxmp cannot load %s\n", path);
        std::exit(1);
    }
    xmp_start_player(ctx, rate, 0);
    // This has to follow xmp_start_player, because libxmp accepts the interpolation setting only
    // once the player is running.
    xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
    return ctx;
}

// Undoes start in reverse order. Pointers into the module, such as those from xmp_get_module_info,
// are dead afterwards.
void finish(xmp_context ctx)
{
    xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
}

// Notes and instruments carry over from row to row, so a held note keeps counting. The weights are
// cleared at each bar, while rows runs on through the whole song and gives the bar number.
struct ChordState {
    std::vector<int> note, ins, arp;  // per channel: sounding note, its instrument, arpeggio param
    double weights[12] = {};
    int rows = 0;
};

// Adds one row to the bar's weights. Each sounding note adds 1 per row, so a note held for 8 rows
// weighs eight times as much as one cut after a single row.
void chord_row(const xmp_module* m, const xmp_frame_info& fi, ChordState& cs, const std::vector<std::set<int>>& notes_of)
{
    for (int ch = 0; ch < m->chn; ++ch) {
        const xmp_event& e = event_at(m, fi.pattern, fi.row, ch);
        // Events number instruments from 1, with 0 for none given; the arrays here count from 0.
        if (e.ins) cs.ins[ch] = e.ins - 1;
        if (e.note >= 1 && e.note <= XMP_MAX_KEYS) cs.note[ch] = e.note;
        if (e.note == key_off || e.note == key_cut || e.note == key_fade) cs.note[ch] = 0;
        cs.arp[ch] = (e.fxt == 0 && e.fxp) ? e.fxp : 0;
        if (!cs.note[ch] || is_drum(m, cs.ins[ch], notes_of)) continue;
        // Adding 1200, a multiple of 12, keeps the remainder from going negative under a downward
        // transpose. Note 61 without transpose gives 1260 % 12 = 0, a C.
        int pc = (cs.note[ch] - 1 + transpose_of(m, cs.ins[ch], cs.note[ch]) + 1200) % 12;
        cs.weights[pc] += 1.0;
        if (cs.arp[ch]) {
            // Each half of the parameter is an offset in semitones: 0x47 on C adds E and G, so one
            // channel can spell a whole chord.
            cs.weights[(pc + (cs.arp[ch] >> 4)) % 12] += 1.0;
            cs.weights[(pc + (cs.arp[ch] & 15)) % 12] += 1.0;
        }
    }
}

// Plays the module once through to its loop (or its end), muting every channel but `solo` if given.
Render render(const Options& o, const std::vector<std::set<int>>& notes_of, int solo, size_t frames_wanted)
{
    // With frames_wanted at 0 the render stops at the loop; otherwise it plays on through the loop
    // until it has that many frames, so a solo covers the same stretch as the mix. Each call opens
    // its own context, which keeps its mutes and position away from the caller's.
    Render r;
    xmp_context ctx = start(o.path);
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    const xmp_module* m = mi.mod;
    if (solo >= 0)
        for (int ch = 0; ch < m->chn; ++ch) xmp_channel_mute(ctx, ch, ch == solo ? 0 : 1);
    ChordState cs;
    cs.note.assign(m->chn, 0);
    cs.ins.assign(m->chn, -1);
    cs.arp.assign(m->chn, 0);
    int last_pos = -1, last_row = -1, last_tempo = -1;
    // Measured in samples, two per frame, to compare directly with pcm.size().
    const size_t cap = size_t(o.max_seconds * rate) * 2;
    xmp_frame_info fi;
    while (r.pcm.size() < cap) {
        // Checked before each libxmp frame, so the result can run past the wanted length by part
        // of one. Callers clamp to their own frame count.
        if (frames_wanted && r.pcm.size() >= frames_wanted * 2) break;
        if (xmp_play_frame(ctx) != 0) break;
        xmp_get_frame_info(ctx, &fi);
        // Tested before the buffer is appended, so loop_at is the first frame of the repeat. In
        // the mix render the repeat itself stays out of pcm, which would otherwise count in the
        // levels.
        if (fi.loop_count > 0 && r.loop_at == 0) {
            r.loop_at = r.pcm.size() / 2;
            if (!frames_wanted) break;
        }
        // A libxmp frame is one tick and a row lasts several ticks, so a row is taken when
        // position or row number changes. Solo renders skip this, as the mix already supplies
        // chords and tempo.
        if (solo < 0 && r.loop_at == 0 && (fi.pos != last_pos || fi.row != last_row)) {
            last_pos = fi.pos;
            last_row = fi.row;
            if (cs.rows % o.bar_rows == 0) {
                // Packs both values into one number to compare: 125 bpm at speed 6 becomes 12506.
                // The test runs on the first row of a bar, so a change in mid-bar shows up at the
                // next bar if it still holds.
                int tempo = fi.bpm * 100 + fi.speed;
                if (tempo != last_tempo)
                    r.tempo.push_back(std::to_string(cs.rows / o.bar_rows + 1) + ":" + std::to_string(fi.bpm) + "/" +
                                      std::to_string(fi.speed));
                last_tempo = tempo;
            }
            chord_row(m, fi, cs, notes_of);
            // The row is counted after its notes are added, so with 16 rows to a bar the chord is
            // named once the sixteenth is in.
            if (++cs.rows % o.bar_rows == 0) {
                r.bars.push_back(chord_name(cs.weights));
                std::fill(std::begin(cs.weights), std::end(cs.weights), 0.0);
            }
        }
        // buffer_size is in bytes, hence half as many 16-bit samples. The data is copied out
        // before the next frame is played.
        const int16_t* buf = static_cast<const int16_t*>(fi.buffer);
        r.pcm.insert(r.pcm.end(), buf, buf + fi.buffer_size / 2);
    }
    finish(ctx);
    return r;
}

// Covers both channels over the first frames, cut to what pcm holds. A shorter render is averaged
// over its own length, and an empty one gives 0.
double rms_of(const std::vector<int16_t>& pcm, size_t frames)
{
    double sum = 0.0;
    frames = std::min(frames, pcm.size() / 2);
    for (size_t i = 0; i < frames * 2; ++i) sum += double(pcm[i]) * pcm[i];
    return frames ? std::sqrt(sum / double(frames * 2)) : 0.0;
}

// For amplitude ratios: 0.5 gives -6.0. Zero maps to -200, since its logarithm would be minus
// infinity.
double db(double ratio) { return ratio > 0.0 ? 20.0 * std::log10(ratio) : -200.0; }

// Quiet windows (breaks, fade-outs) have the centroid of their noise floor: they are left out.
void print_centroids(const std::vector<double>& cent, const std::vector<double>& wenergy)
{
    double mean = 0.0;
    for (double e : wenergy) mean += e;
    mean = wenergy.empty() ? 0.0 : mean / double(wenergy.size());
    double hi = 0.0, lo = 1e9;
    std::printf("centroid_hz");
    for (size_t i = 0; i < cent.size(); ++i) {
        std::printf(" %.0f", cent[i]);
        // A window below 1% of the mean energy is still printed but does not enter the ratio.
        // Counted windows at 800 and 2000 Hz give 2.50; if none counts, hi stays 0 and the ratio
        // prints as 0.00.
        if (wenergy[i] < mean * 0.01) continue;
        hi = std::max(hi, cent[i]);
        lo = std::min(lo, cent[i]);
    }
    std::printf("\ncentroid_ratio %.2f\n", (lo > 0.0 && hi > 0.0) ? hi / lo : 0.0);
}

// The mix's band shares and centroid; with a prefix (a soloed channel's) the shares and overall
// centroid alone.
void print_spectrum(const std::vector<int16_t>& pcm, size_t frames, const char* prefix = "")
{
    static const double edges[] = {150.0, 250.0, 500.0, 2000.0, 6000.0};
    // One more than the number of edges, since the last band has no upper limit. The band search
    // relies on this to stay inside edges.
    constexpr int bands = 6;
    double band[bands] = {};
    const size_t per_window = size_t(centroid_window_s * rate / fft_size);
    std::vector<double> cent;
    std::vector<double> wenergy;
    double cf = 0.0, ce = 0.0, all_f = 0.0, all_e = 0.0;
    size_t in_window = 0;
    std::vector<double> buf(fft_size);
    // Blocks do not overlap, and a tail shorter than 4096 frames is left out.
    for (size_t start = 0; start + fft_size <= frames; start += fft_size) {
        double fe = 0.0, ff = 0.0;
        for (int c = 0; c < 2; ++c) {
            // Left and right are transformed separately and their powers added, so sound in
            // opposite phase still counts; summing to mono first would cancel it.
            for (int i = 0; i < fft_size; ++i) buf[size_t(i)] = pcm[(start + size_t(i)) * 2 + size_t(c)];
            std::vector<double> power = hann_power(buf.data(), buf.size(), fft_size);
            // Bin 0, the constant offset, is skipped. Bins lie 10.77 Hz apart: bin 13 at 140.0 Hz
            // falls in the lowest band, bin 14 at 150.7 Hz in the next.
            for (int k = 1; k < fft_size / 2; ++k) {
                double f = double(k) * rate / fft_size, p = power[size_t(k)];
                int b = 0;
                while (b < bands - 1 && f >= edges[b]) ++b;
                band[b] += p;
                fe += p;
                // Power times frequency, later divided by the power: 3 at 100 Hz and 1 at 500 Hz
                // give 800 / 4 = 200 Hz.
                ff += p * f;
            }
        }
        all_f += ff;
        all_e += fe;
        if (double(start) / rate >= centroid_skip_s) {
            cf += ff;
            ce += fe;
            // A window is stored when full, so an unfinished one at the end is dropped.
            if (++in_window == per_window) {
                cent.push_back(ce > 0 ? cf / ce : 0.0);
                wenergy.push_back(ce);
                cf = ce = 0.0;
                in_window = 0;
            }
        }
    }
    double total = 0.0;
    for (double b : band) total += b;
    // For a silent render this avoids dividing by zero, and the shares print as 0.
    if (total <= 0.0) total = 1.0;
    std::printf("%sbands_percent <150 %.1f  150-250 %.1f  250-500 %.1f  500-2k %.1f  2k-6k %.1f  >6k %.1f\n", prefix,
                100 * band[0] / total, 100 * band[1] / total, 100 * band[2] / total, 100 * band[3] / total,
                100 * band[4] / total, 100 * band[5] / total);
    std::printf("%sband_250_500 %.2f\n%sband_500_2k %.2f\n%sband_2k_6k %.2f\n", prefix, 100.0 * band[2] / total, prefix,
                100.0 * band[3] / total, prefix, 100.0 * band[4] / total);
    std::printf("%scentroid_overall_hz %.0f\n", prefix, all_e > 0.0 ? all_f / all_e : 0.0);
    if (!*prefix) print_centroids(cent, wenergy);
}

void print_stereo(const std::vector<int16_t>& pcm, size_t frames)
{
    double mid = 0.0, side = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        double l = pcm[i * 2], r = pcm[i * 2 + 1];
        // Mid is (l + r) / 2 and side (l - r) / 2, so the squares carry a factor of 0.25. These
        // are powers, hence 10 * log10 below. Sound in one channel alone makes them equal, 0 dB;
        // identical channels have no side and print -200.
        mid += (l + r) * (l + r) * 0.25;
        side += (l - r) * (l - r) * 0.25;
    }
    std::printf("side_mid_db %.1f\n", (mid > 0 && side > 0) ? 10.0 * std::log10(side / mid) : -200.0);
}

// Scans every pattern the order list plays: effect kinds and per-channel notes and volumes.
void scan_patterns(const xmp_module* m, std::map<std::string, int>& kinds, std::vector<ChannelStats>& chans,
                   const std::vector<std::set<int>>& notes_of)
{
    // Carried across rows and patterns, because a cell may give a note without repeating its
    // instrument.
    std::vector<int> ins(m->chn, -1);
    long at = 0;
    for (int pos = 0; pos < m->len; ++pos) {
        int pat = m->xxo[pos];
        // Order entries beyond the last pattern have no pattern to read and take up no rows.
        if (pat >= m->pat) continue;
        for (int row = 0; row < m->xxp[pat]->rows; ++row, ++at) {
            for (int ch = 0; ch < m->chn; ++ch) {
                const xmp_event& e = event_at(m, pat, row, ch);
                for (auto& k : kinds_of(e.fxt, e.fxp)) ++kinds[k];
                if (e.f2t || e.f2p)
                    for (auto& k : kinds_of(e.f2t, e.f2p)) ++kinds[k];
                if (e.ins) ins[ch] = e.ins - 1;
                ChannelStats& c = chans[ch];
                // Stored plus one, so that 0 can mean no volume given: 65 is volume 64.
                if (e.vol) c.volumes.insert(e.vol - 1);
                if (e.fxt == 0x0c) c.volumes.insert(e.fxp);
                if (e.note < 1 || e.note > XMP_MAX_KEYS || ins[ch] < 0 || ins[ch] >= m->ins) continue;
                ++c.notes;
                // A note that names its instrument but no volume starts at the sample's default,
                // read here from the instrument's first sample.
                if (!e.vol && e.fxt != 0x0c && e.ins && m->xxi[ins[ch]].nsm > 0)
                    c.volumes.insert(m->xxi[ins[ch]].sub[0].vol);
                // Drum hits count as notes but stay out of pitches, onsets and hits, so they
                // cannot sway the medians, the melody or the doubling test.
                if (is_drum(m, ins[ch], notes_of)) {
                    c.drum_rows.insert(at);
                    continue;
                }
                int pitch = e.note + transpose_of(m, ins[ch], e.note);
                c.pitches.push_back(pitch);
                c.onsets.push_back({at, pitch, ins[ch]});
                c.hits.insert((long(pos) * 256 + row) * 12 + (pitch + 1200) % 12);
            }
        }
    }
}

std::vector<std::set<int>> notes_per_instrument(const xmp_module* m)
{
    // Holds the notes as written, before transpose. is_drum depends on this table, so it must be
    // built before the patterns are scanned.
    std::vector<std::set<int>> out(m->ins);
    std::vector<int> ins(m->chn, -1);
    for (int pos = 0; pos < m->len; ++pos) {
        int pat = m->xxo[pos];
        if (pat >= m->pat) continue;
        for (int row = 0; row < m->xxp[pat]->rows; ++row)
            for (int ch = 0; ch < m->chn; ++ch) {
                const xmp_event& e = event_at(m, pat, row, ch);
                if (e.ins) ins[ch] = e.ins - 1;
                if (e.note >= 1 && e.note <= XMP_MAX_KEYS && ins[ch] >= 0 && ins[ch] < m->ins) out[ins[ch]].insert(e.note);
            }
    }
    return out;
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the middle two:
// 60, 62, 64, 67 gives 64.
int median(std::vector<int> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Pairs of channels that play the same pitch classes on the same rows (unison or octaves) for
// nine notes in ten: one voice copied, not two voices.
int doubled_pairs(const std::vector<ChannelStats>& chans)
{
    int pairs = 0;
    for (size_t a = 0; a < chans.size(); ++a)
        for (size_t b = a + 1; b < chans.size(); ++b) {
            const auto &x = chans[a].hits, &y = chans[b].hits;
            if (x.size() < 16 || y.size() < 16) continue;
            size_t same = 0;
            for (long h : x) same += y.count(h);
            // Measured against the smaller set, in whole numbers: with 40 and 30 hits, 27 shared
            // give 270 >= 270, a pair. A channel that doubles just part of a busier one is thus
            // found too.
            if (same * 10 >= std::min(x.size(), y.size()) * 9) {
                std::printf("doubled channels %zu %zu\n", a + 1, b + 1);
                ++pairs;
            }
        }
    return pairs;
}

// Bass: the lowest melodic channel. Lead: the loudest melodic channel an octave or more above it.
void guess_roles(std::vector<ChannelStats>& chans, Options& o)
{
    // Needs solo_db filled in for the channels that play. A channel with fewer than 16 pitched
    // notes is not considered for either role.
    int bass = -1, lead = -1;
    for (size_t ch = 0; ch < chans.size(); ++ch) {
        if (chans[ch].pitches.size() < 16) continue;
        if (bass < 0 || median(chans[ch].pitches) < median(chans[size_t(bass)].pitches)) bass = int(ch);
    }
    for (size_t ch = 0; ch < chans.size(); ++ch) {
        if (int(ch) == bass || chans[ch].pitches.size() < 16) continue;
        if (bass >= 0 && median(chans[ch].pitches) < median(chans[size_t(bass)].pitches) + 12) continue;
        if (lead < 0 || chans[ch].solo_db > chans[size_t(lead)].solo_db) lead = int(ch);
    }
    // a lead that hops between channels (four-channel modules): take the loudest melodic one left
    const bool hopping = lead < 0;
    for (size_t ch = 0; hopping && ch < chans.size(); ++ch) {
        if (int(ch) == bass || chans[ch].pitches.size() < 16) continue;
        if (lead < 0 || chans[ch].solo_db > chans[size_t(lead)].solo_db) lead = int(ch);
    }
    // A role given on the command line stays. With no candidate the index is -1, which becomes 0,
    // and that is reported as none.
    if (!o.bass) o.bass = bass + 1;
    if (!o.lead) o.lead = lead + 1;
}

Options parse(int argc, char** argv)
{
    Options o;
    // A second bare argument clears the path and ends the loop, which main answers with the usage
    // line. The bar length is held to at least 1 because it is used as a divisor.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--lead" && more) o.lead = std::atoi(argv[++i]);
        else if (a == "--bass" && more) o.bass = std::atoi(argv[++i]);
        else if (a == "--bar" && more) o.bar_rows = std::max(1, std::atoi(argv[++i]));
        else if (a == "--max-seconds" && more) o.max_seconds = std::atof(argv[++i]);
        else if (!o.path) o.path = argv[i];
        else o.path = nullptr, i = argc;
    }
    return o;
}

// Level, loudness and true peak of the mix up to its loop; returns its RMS.
double print_levels(const Render& mix, size_t frames)
{
    double rms = rms_of(mix.pcm, frames);
    int peak = 0;
    size_t clipped = 0;
    for (size_t i = 0; i < frames * 2; ++i) {
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(int(mix.pcm[i])));
        clipped += (mix.pcm[i] >= 32767 || mix.pcm[i] <= -32768) ? 1 : 0;
    }
    std::printf("length_s %.1f%s\n", double(frames) / rate, mix.loop_at ? "" : " (no loop)");
    // Full scale is 32768, so an RMS of 3277 reads -20.0 dBFS.
    std::printf("level_dbfs %.1f\npeak_dbfs %.2f\npeak %d\n", db(rms / 32768.0), db(peak / 32768.0), peak);
    Loudness loud = loudness_of(mix.pcm.data(), frames, rate);
    std::printf("loudness_lufs %.1f\ntrue_peak_dbfs %.2f\nloudness_range_lu %.1f\nclipped_samples %zu\n",
                loud.integrated_lufs, loud.true_peak_dbfs, loud.range_lu, clipped);
    return rms;
}

// Every channel that plays, soloed against the mix, then the lead and bass by role (guessed into
// `o` where not given).
void print_channels(Options& o, const std::vector<std::set<int>>& notes_of, std::vector<ChannelStats>& chans,
                    size_t frames, double rms)
{
    const int nchn = int(chans.size());
    for (int ch = 0; ch < nchn; ++ch) {
        ChannelStats& c = chans[size_t(ch)];
        if (!c.notes) continue;
        // Replays the module for each channel with notes, so the running time grows with their
        // number.
        Render solo = render(o, notes_of, ch, frames);
        // Relative to the mix: a channel with half its RMS reads -6.0.
        c.solo_db = db(rms_of(solo.pcm, frames) / rms);
        int solo_peak = 0;
        for (size_t i = 0; i < std::min(frames * 2, solo.pcm.size()); ++i)
            solo_peak = std::max(solo_peak, std::abs(int(solo.pcm[i])));
        c.solo_peak_db = db(solo_peak / 32768.0);
    }
    // Must come after the solo renders, whose levels decide the lead, and before the roles are
    // printed.
    guess_roles(chans, o);
    for (int ch = 0; ch < nchn; ++ch) {
        const ChannelStats& c = chans[size_t(ch)];
        if (!c.notes) continue;
        std::printf("channel %d solo_db %.1f notes %d median_note %d volumes %zu peak_dbfs %.1f\n", ch + 1, c.solo_db,
                    c.notes, median(c.pitches), c.volumes.size(), c.solo_peak_db);
    }
    auto role = [&](const char* name, int ch) {
        if (ch < 1 || ch > nchn) std::printf("%s none\n", name);
        else std::printf("%s channel %d solo_db %.1f volumes %zu\n", name, ch, chans[size_t(ch - 1)].solo_db,
                         chans[size_t(ch - 1)].volumes.size());
    };
    std::printf("doubled_pairs %d\n", doubled_pairs(chans));
    role("lead", o.lead);
    role("bass", o.bass);
    if (o.lead >= 1 && o.lead <= nchn && chans[size_t(o.lead - 1)].notes) {
        // The solo renders above are dropped once measured, so the lead is rendered again for its
        // spectrum.
        Render solo = render(o, notes_of, o.lead - 1, frames);
        print_spectrum(solo.pcm, std::min(frames, solo.pcm.size() / 2), "lead_");
    }
}

void print_score(const std::map<std::string, int>& kinds, const Render& mix)
{
    int expr = 0;
    std::printf("effects");
    for (auto& [k, n] : kinds) {
        std::printf(" %s:%d", k.c_str(), n);
        // Counts kinds, not uses: 200 slides and one vibrato make 2.
        if (expressive(k)) ++expr;
    }
    std::printf("\nexpressive_kinds %d\n", expr);
    std::printf("tempo");
    for (auto& t : mix.tempo) std::printf(" %s", t.c_str());
    std::printf("\nchords");
    for (auto& b : mix.bars) std::printf(" %s", b.c_str());
    std::printf("\n");
}

// Stop bars: bars where something plays but no drum is struck and the bass starts no note.
void print_stops(const std::vector<ChannelStats>& chans, int bass, int bar_rows)
{
    // Keyed by bar from 0: with 16 rows to a bar, row 35 falls in bar 2, printed as 3. Only note
    // starts are recorded, so a bar with nothing but held notes is not listed.
    std::map<long, int> drums, basses, others;
    for (size_t ch = 0; ch < chans.size(); ++ch) {
        for (long r : chans[ch].drum_rows) ++drums[r / bar_rows];
        for (const Onset& o : chans[ch].onsets) ++(int(ch) + 1 == bass ? basses : others)[o.row / bar_rows];
    }
    std::printf("stop_bars");
    for (auto& [bar, n] : others)
        if (n && !drums.count(bar) && !basses.count(bar)) std::printf(" %ld", bar + 1);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    Options o = parse(argc, argv);
    if (!o.path) {
        std::fprintf(stderr, "usage: xm_measure MODULE [--lead N] [--bass N] [--bar ROWS] [--max-seconds S]\n");
        return 2;
    }
    // Stays open to the end because m points into it. No frame is played here; the renders use
    // contexts of their own.
    xmp_context ctx = start(o.path);
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    const xmp_module* m = mi.mod;
    std::printf("module %s\ntitle %s\ntype %s\nchannels %d\n", o.path, m->name, m->type, m->chn);
    std::vector<std::set<int>> notes_of = notes_per_instrument(m);
    std::map<std::string, int> kinds;
    std::vector<ChannelStats> chans(size_t(m->chn));
    scan_patterns(m, kinds, chans, notes_of);
    print_samples(measure_samples(m, notes_of));

    Render mix = render(o, notes_of, -1, 0);
    // A module that never loops is measured over all that was rendered.
    const size_t frames = mix.loop_at ? mix.loop_at : mix.pcm.size() / 2;
    const double rms = print_levels(mix, frames);
    print_spectrum(mix.pcm, frames);
    print_stereo(mix.pcm, frames);
    print_channels(o, notes_of, chans, frames, rms);
    // Read after print_channels, which fills in a guessed lead.
    const int lead = o.lead;
    print_score(kinds, mix);
    std::vector<Voice> voices;
    // The same floor of 16 pitched notes as in guess_roles keeps sparse channels out of the melody
    // comparison.
    for (int ch = 0; ch < m->chn; ++ch)
        if (chans[size_t(ch)].onsets.size() >= 16) voices.push_back({ch + 1, chans[size_t(ch)].onsets});
    std::vector<std::string> names;
    for (int i = 0; i < m->ins; ++i) names.emplace_back(m->xxi[i].name);
    print_stops(chans, o.bass, o.bar_rows);
    if (lead >= 1 && lead <= m->chn) print_melody({lead, chans[size_t(lead - 1)].onsets}, voices, o.bar_rows, mix.bars, names);
    finish(ctx);
    return 0;
}
