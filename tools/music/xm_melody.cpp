// A motif is a bar or two of the lead with at least three notes. Another bar (or two) states it
// when its notes start on the same rows of the bar and move the same way, each step within two
// semitones of the motif's (so a copy in another key or on other degrees of the scale counts).
// Statements do not overlap; the motif stated most often wins, ties to the one with more notes,
// then to the earlier. The inversion moves the other way by the same rule.
#include "xm_melody.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int min_notes = 3;
constexpr int step_slack = 2;   // semitones a stated step may differ from the motif's
constexpr int leap_above = 2;   // a move of more than a whole tone is a leap

struct Motif {
    int bars = 0, first = -1, notes = 0, heard = 0;
};

std::vector<Onset> window(const std::vector<Onset>& on, long from, long to)
{
    std::vector<Onset> out;
    for (const Onset& o : on)
        if (o.row >= from && o.row < to) out.push_back({o.row - from, o.pitch, o.ins});
    return out;
}

int sign(int v) { return (v > 0) - (v < 0); }

bool states(const std::vector<Onset>& motif, const std::vector<Onset>& w, int direction)
{
    if (motif.size() < size_t(min_notes) || w.size() != motif.size()) return false;
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i].row != motif[i].row) return false;
        if (!i) continue;
        int a = (motif[i].pitch - motif[i - 1].pitch) * direction, b = w[i].pitch - w[i - 1].pitch;
        if (sign(a) != sign(b) || std::abs(a - b) > step_slack) return false;
    }
    return true;
}

// Bars (0-based) where `on` states the motif, left to right without overlap.
std::vector<int> statements(const std::vector<Onset>& motif, int bars, const std::vector<Onset>& on, int last_bar,
                            int bar_rows, int direction)
{
    std::vector<int> at;
    for (int b = 0; b + bars <= last_bar + 1;) {
        if (states(motif, window(on, long(b) * bar_rows, long(b + bars) * bar_rows), direction)) {
            at.push_back(b);
            b += bars;
        } else {
            ++b;
        }
    }
    return at;
}

int pitch_class_of(const std::string& name)
{
    static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::string root = name.substr(0, name.size() > 1 && name[1] == '#' ? 2 : 1);
    for (int i = 0; i < 12; ++i)
        if (root == names[i]) return i;
    return -1;
}

bool in_chord(int pitch, const std::string& chord)
{
    int root = pitch_class_of(chord);
    if (root < 0) return false;
    // pitches count from C-0 = 1, as libxmp numbers notes
    int third = chord.back() == 'm' ? 3 : 4, pc = ((pitch - 1 - root) % 12 + 12) % 12;
    return pc == 0 || pc == third || pc == 7;
}

// Appoggiaturas in a statement: a note on a beat outside the bar's chord that steps to a chord
// tone right after it.
int appoggiaturas(const std::vector<Onset>& w, int bar, int bar_rows, const std::vector<std::string>& chords)
{
    int count = 0;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        size_t b = size_t(bar) + size_t(w[i].row / bar_rows), nb = size_t(bar) + size_t(w[i + 1].row / bar_rows);
        if (w[i].row % 4 || b >= chords.size() || nb >= chords.size() || chords[b] == "?") continue;
        int step = std::abs(w[i + 1].pitch - w[i].pitch);
        if (step >= 1 && step <= 2 && !in_chord(w[i].pitch, chords[b]) && in_chord(w[i + 1].pitch, chords[nb])) ++count;
    }
    return count;
}

}  // namespace

void print_melody(const Voice& lead, const std::vector<Voice>& voices, int bar_rows,
                  const std::vector<std::string>& chords, const std::vector<std::string>& names)
{
    const std::vector<Onset>& on = lead.onsets;
    int moves = 0, repeated = 0, leaps = 0;
    for (size_t i = 1; i < on.size(); ++i) {
        int d = std::abs(on[i].pitch - on[i - 1].pitch);
        ++moves;
        repeated += d == 0;
        leaps += d > leap_above;
    }
    std::printf("lead_notes");
    for (const Onset& o : on) std::printf(" %ld:%d", o.row, o.pitch);
    std::printf("\nlead_moves %d\nlead_repeated_pct %.1f\nlead_leap_pct %.1f\n", moves,
                moves ? 100.0 * repeated / moves : 0.0, moves ? 100.0 * leaps / moves : 0.0);
    int last_bar = 0;
    for (const Voice& v : voices)
        if (!v.onsets.empty()) last_bar = std::max(last_bar, int(v.onsets.back().row / bar_rows));
    Motif best;
    std::vector<Onset> shape;
    for (int bars = 1; bars <= 2; ++bars)
        for (int b = 0; b + bars <= last_bar + 1; ++b) {
            std::vector<Onset> m = window(on, long(b) * bar_rows, long(b + bars) * bar_rows);
            if (m.size() < size_t(min_notes)) continue;
            std::vector<int> at = statements(m, bars, on, last_bar, bar_rows, 1);
            Motif c{bars, at.empty() ? b : at[0], int(m.size()), int(at.size())};
            if (c.heard > best.heard || (c.heard == best.heard && c.notes > best.notes) ||
                (c.heard == best.heard && c.notes == best.notes && c.first < best.first)) {
                best = c;
                shape = window(on, long(c.first) * bar_rows, long(c.first + bars) * bar_rows);
            }
        }
    if (best.heard == 0) {
        std::printf("motif none\n");
        return;
    }
    int repeats = 0;
    for (size_t i = 1; i < shape.size(); ++i) repeats += shape[i].pitch == shape[i - 1].pitch;
    std::printf("motif bars %d notes %d heard %d first_bar %d repeated_notes %d appoggiaturas %d\n", best.bars,
                best.notes, best.heard, best.first + 1, repeats, appoggiaturas(shape, best.first, bar_rows, chords));
    std::printf("motif_notes");
    for (const Onset& o : shape) std::printf(" %ld:%d", o.row, o.pitch);
    std::printf("\n");
    for (int direction : {1, -1})
        for (const Voice& v : voices)
            for (int b : statements(shape, best.bars, v.onsets, last_bar, bar_rows, direction)) {
                std::vector<Onset> w = window(v.onsets, long(b) * bar_rows, long(b + best.bars) * bar_rows);
                const std::string& inst = size_t(w[0].ins) < names.size() ? names[size_t(w[0].ins)] : "?";
                std::printf("%s %d channel %d instrument %s appoggiaturas %d\n",
                            direction > 0 ? "motif_at" : "motif_inverted_at", b + 1, v.channel,
                            inst.empty() ? "-" : inst.c_str(), appoggiaturas(w, b, bar_rows, chords));
            }
}
