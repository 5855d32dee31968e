// Where the picture lands in a window of any size, which picture pixel each window
// pixel shows, and our own scaler into a window surface: nearest when the window is larger,
// an exact area average when it is smaller.
#include "gfx/rgb.hpp"
#include "platform/sdl_kit.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// The picture pixel (of `length`) whose area holds the centre of window pixel `pos` of a
// picture stretched over `fit_length` pixels from `fit_start`; outside when over the bars.
int map_axis(int pos, int fit_start, int fit_length, int length)
{
    const long long twice_offset = 2LL * (pos - fit_start) + 1;
    const long long scaled = twice_offset * length;
    const long long span = 2LL * fit_length;
    // Floor division: pixels left of the picture give negative indices.
    return static_cast<int>(scaled >= 0 ? scaled / span : -((-scaled + span - 1) / span));
}

// The source pixels one output pixel averages, each with its overlap in units of
// 1/out_length of a source pixel: the weights of one output pixel sum to in_length.
struct area_taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<int> weight;
};

area_taps build_taps(int in_length, int out_length)
{
    area_taps taps;
    for (int o = 0; o < out_length; ++o) {
        const long long lo = 1LL * o * in_length;
        const long long hi = lo + in_length;
        const int first = static_cast<int>(lo / out_length);
        const int last = static_cast<int>((hi - 1) / out_length);
        taps.first.push_back(first);
        taps.count.push_back(last - first + 1);
        taps.offset.push_back(static_cast<int>(taps.weight.size()));
        for (int i = first; i <= last; ++i) {
            const long long from = std::max(lo, 1LL * i * out_length);
            const long long to = std::min(hi, 1LL * (i + 1) * out_length);
            taps.weight.push_back(static_cast<int>(to - from));
        }
    }
    return taps;
}

struct scaler_state {
    picture_fit fit{0, 0, 0, 0};
    std::vector<int> source_column;
    std::vector<int> source_row;
    area_taps columns;
    area_taps rows;
    // One row of horizontal sums per channel, and the vertical accumulation of them.
    std::vector<uint32_t> row_sums;
    std::vector<uint32_t> totals;
};
scaler_state scaler;

bool shrinking(const picture_fit& fit)
{
    return fit.w < SCREEN_W || fit.h < SCREEN_H;
}

void prepare_scaler(const picture_fit& fit)
{
    if (fit == scaler.fit)
        return;
    scaler = {};
    scaler.fit = fit;
    for (int x = 0; x < fit.w; ++x)
        scaler.source_column.push_back(map_axis(fit.x + x, fit.x, fit.w, SCREEN_W));
    for (int y = 0; y < fit.h; ++y)
        scaler.source_row.push_back(map_axis(fit.y + y, fit.y, fit.h, SCREEN_H));
    if (shrinking(fit)) {
        scaler.columns = build_taps(SCREEN_W, fit.w);
        scaler.rows = build_taps(SCREEN_H, fit.h);
        scaler.row_sums.resize(3 * static_cast<size_t>(fit.w));
        scaler.totals.resize(3 * static_cast<size_t>(fit.w));
    }
}

// The fit's rows from..to (from the fit's top) that show any of picture rows first..last;
// from > to when none do.
void rows_showing(int first, int last, int* from, int* to)
{
    const picture_fit& fit = scaler.fit;
    *from = fit.h;
    *to = -1;
    for (int y = 0; y < fit.h; ++y) {
        int top = 0, bottom = 0;
        if (shrinking(fit)) {
            top = scaler.rows.first[y];
            bottom = top + scaler.rows.count[y] - 1;
        } else {
            top = bottom = scaler.source_row[y];
        }
        if (bottom >= first && top <= last) {
            *from = std::min(*from, y);
            *to = y;
        }
    }
}

void scale_nearest(const uint32_t* picture, uint32_t* out, int pitch, int from, int to)
{
    const picture_fit& fit = scaler.fit;
    uint32_t* previous = nullptr;
    for (int y = from; y <= to; ++y) {
        uint32_t* row = out + static_cast<size_t>(fit.y + y) * pitch + fit.x;
        const int source = scaler.source_row[y];
        // Rows that show the same picture row are copies of the first of them.
        if (previous != nullptr && source == scaler.source_row[y - 1]) {
            std::memcpy(row, previous, static_cast<size_t>(fit.w) * 4);
        } else if (fit.w == SCREEN_W) {
            std::memcpy(row, picture + source * SCREEN_W, SCREEN_W * 4);
        } else {
            const uint32_t* in = picture + source * SCREEN_W;
            const int* column = scaler.source_column.data();
            for (int x = 0; x < fit.w; ++x)
                row[x] = in[column[x]];
        }
        previous = row;
    }
}

// Adds one picture row, filtered across and weighted by `weight`, to the totals.
void add_row_area(const uint32_t* in, int weight)
{
    const area_taps& taps = scaler.columns;
    uint32_t* total = scaler.totals.data();
    for (size_t x = 0; x < taps.first.size(); ++x) {
        uint32_t r = 0, g = 0, b = 0;
        const int* w = &taps.weight[taps.offset[x]];
        const uint32_t* p = in + taps.first[x];
        for (int i = 0; i < taps.count[x]; ++i) {
            r += red_of(p[i]) * w[i];
            g += green_of(p[i]) * w[i];
            b += blue_of(p[i]) * w[i];
        }
        total[3 * x] += r * weight;
        total[3 * x + 1] += g * weight;
        total[3 * x + 2] += b * weight;
    }
}

void scale_area(const uint32_t* picture, uint32_t* out, int pitch, int from, int to)
{
    const picture_fit& fit = scaler.fit;
    const area_taps& taps = scaler.rows;
    // Every output pixel's weights sum to the picture's width across and its height down.
    constexpr uint32_t whole = SCREEN_W * SCREEN_H;
    for (int y = from; y <= to; ++y) {
        std::fill(scaler.totals.begin(), scaler.totals.end(), 0u);
        for (int i = 0; i < taps.count[y]; ++i)
            add_row_area(picture + (taps.first[y] + i) * SCREEN_W, taps.weight[taps.offset[y] + i]);
        uint32_t* row = out + static_cast<size_t>(fit.y + y) * pitch + fit.x;
        const uint32_t* total = scaler.totals.data();
        for (int x = 0; x < fit.w; ++x) {
            const uint32_t r = (total[3 * x] + whole / 2) / whole;
            const uint32_t g = (total[3 * x + 1] + whole / 2) / whole;
            const uint32_t b = (total[3 * x + 2] + whole / 2) / whole;
            row[x] = pack_rgb(r, g, b);
        }
    }
}
}  // namespace

picture_fit fit_picture(int window_w, int window_h)
{
    picture_fit fit;
    // The larger picture of the 4:3 shape that fits, centred.
    if (static_cast<long long>(window_w) * SCREEN_H <= static_cast<long long>(window_h) * SCREEN_W) {
        fit.w = window_w;
        fit.h = static_cast<int>(std::lrint(window_w * (static_cast<double>(SCREEN_H) / SCREEN_W)));
    } else {
        fit.h = window_h;
        fit.w = static_cast<int>(std::lrint(window_h * (static_cast<double>(SCREEN_W) / SCREEN_H)));
    }
    fit.x = (window_w - fit.w) / 2;
    fit.y = (window_h - fit.h) / 2;
    return fit;
}

void window_to_picture(const picture_fit& fit, int x, int y, int* picture_x, int* picture_y)
{
    *picture_x = map_axis(x, fit.x, fit.w, SCREEN_W);
    *picture_y = map_axis(y, fit.y, fit.h, SCREEN_H);
}

void scale_picture(const uint32_t* picture, uint32_t* out, int pitch, const picture_fit& fit)
{
    if (fit.w <= 0 || fit.h <= 0)
        return;
    prepare_scaler(fit);
    if (shrinking(fit))
        scale_area(picture, out, pitch, 0, fit.h - 1);
    else
        scale_nearest(picture, out, pitch, 0, fit.h - 1);
}

bool scale_picture_rows(const uint32_t* picture, uint32_t* out, int pitch, const picture_fit& fit, int first,
                        int last, int* from, int* to)
{
    if (fit.w <= 0 || fit.h <= 0)
        return false;
    prepare_scaler(fit);
    rows_showing(std::max(first, 0), std::min(last, SCREEN_H - 1), from, to);
    if (*from > *to)
        return false;
    if (shrinking(fit))
        scale_area(picture, out, pitch, *from, *to);
    else
        scale_nearest(picture, out, pitch, *from, *to);
    *from += fit.y;
    *to += fit.y;
    return true;
}
