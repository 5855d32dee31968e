// Paints the reader's background picture: a brushed-metal frame lit from the top left,
// the black page and ticker windows, the blue status glass and every labelled button.
// usage: paint_background OUT.bmp [FONT_DIR]
#include "gfx/picture_size.hpp"
#include "issue_facts.hpp"
#include "reader/hot_spot_rows.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr int W = SCREEN_W;
constexpr int H = SCREEN_H;

struct rgb {
    double r, g, b;
};

rgb mix(rgb a, rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

rgb scale(rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// The picture is painted in doubles and quantised once at the end.
std::vector<rgb> pic(W * H);

rgb& at(int x, int y) { return pic[y * W + x]; }

// Inclusive rectangle.
struct rect {
    int x0, y0, x1, y1;
};

// xorshift64*: our own generator, so the noise never depends on a library version.
uint64_t rng_state = 0x5EEDBA5E23000001ULL;

double next_unit() {
    rng_state ^= rng_state >> 12;
    rng_state ^= rng_state << 25;
    rng_state ^= rng_state >> 27;
    const uint64_t v = rng_state * 0x2545F4914F6CDD1DULL;
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

double next_signed() { return next_unit() * 2.0 - 1.0; }

// Light and shade: lift moves toward a cool white, sink toward black.
void lift(rgb& c, double a) { c = mix(c, {236, 240, 255}, a); }
void sink(rgb& c, double a) { c = scale(c, 1.0 - a); }

// A smooth bump on -1..1, used for glints and sheens.
double bump(double u) {
    if (u <= -1.0 || u >= 1.0) return 0.0;
    const double v = 1.0 - u * u;
    return v * v;
}

// ---- masks -------------------------------------------------------------------------

struct mask {
    std::vector<uint8_t> bits = std::vector<uint8_t>(W * H, 0);
    bool has(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && bits[y * W + x]; }
};

mask make_mask(std::initializer_list<rect> parts) {
    mask m;
    for (const rect& r : parts)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) m.bits[y * W + x] = 1;
    return m;
}

// Raised: bright top/left edges, dark bottom/right. Recessed: the opposite.
// Where a top/left and a bottom/right edge are equally near (mitred corners) the pixel
// keeps its colour.
void bevel(const mask& m, int width, bool raised, double hi, double lo) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!m.has(x, y)) continue;
            int tl = 0, br = 0;
            for (int k = 1; k <= width && !tl; ++k)
                if (!m.has(x - k, y) || !m.has(x, y - k)) tl = k;
            for (int k = 1; k <= width && !br; ++k)
                if (!m.has(x + k, y) || !m.has(x, y + k)) br = k;
            if (!tl && !br) continue;
            if (tl && br && tl == br) continue;
            const bool light_side = tl && (!br || tl < br);
            const int k = light_side ? tl : br;
            const double s = static_cast<double>(width - k + 1) / width;
            if (light_side == raised)
                lift(at(x, y), hi * s);
            else
                sink(at(x, y), lo * s);
        }
}

// A soft shadow that a raised shape throws to the bottom right.
void cast_shadow(const mask& m, int reach, double strength) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (m.has(x, y)) continue;
            for (int k = 1; k <= reach; ++k)
                if (m.has(x - k, y - k)) {
                    sink(at(x, y), strength * (reach - k + 1) / reach);
                    break;
                }
        }
}

void fill(rect r, rgb c) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) at(x, y) = c;
}

void darken(rect r, double a) {
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) sink(at(x, y), a);
}

// An engraved line: a dark groove with the lit lower lip under it.
void groove_h(int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        sink(at(x, y), 0.5);
        lift(at(x, y + 1), 0.10);
    }
}

// A specular glint along a row: strongest at the middle of x0..x1.
void glint(int y, int x0, int x1, double a) {
    const double mid = 0.5 * (x0 + x1), half = 0.5 * (x1 - x0);
    for (int x = x0; x <= x1; ++x) lift(at(x, y), a * bump((x - mid) / half));
}

// ---- coverage maps: text and vector icons ------------------------------------------

struct coverage {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
    uint8_t get(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? a[y * w + x] : 0; }
};

// Rows and columns of a coverage map that actually hold ink.
struct ink_box {
    int x0, y0, x1, y1;
};

ink_box ink_of(const coverage& c) {
    ink_box b{c.w, c.h, -1, -1};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.a[y * c.w + x]) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

FT_Library ft;
std::string font_dir = FONT_DIR;

FT_Face open_face(const char* file, int pixels) {
    FT_Face face;
    const std::string path = font_dir + "/" + file;
    if (FT_New_Face(ft, path.c_str(), 0, &face)) {
        std::fprintf(stderr, "paint_background: cannot open %s\n", path.c_str());
        std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, pixels);
    return face;
}

// Renders a line of text; spacing adds whole pixels between letters. Light hinting keeps
// the horizontals crisp at button sizes.
coverage render_text(FT_Face face, const std::string& text, int spacing) {
    const int asc = static_cast<int>(face->size->metrics.ascender >> 6);
    const int desc = static_cast<int>(-(face->size->metrics.descender >> 6));
    struct placed {
        std::vector<uint8_t> bits;
        int w, h, left, top, ox;
    };
    std::vector<placed> glyphs;
    long pen = 0;  // 26.6
    int right = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) continue;
        const FT_GlyphSlot g = face->glyph;
        placed p;
        p.w = static_cast<int>(g->bitmap.width);
        p.h = static_cast<int>(g->bitmap.rows);
        p.left = g->bitmap_left;
        p.top = g->bitmap_top;
        p.ox = static_cast<int>((pen + 32) >> 6);
        p.bits.resize(static_cast<size_t>(p.w) * p.h);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) p.bits[y * p.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        right = std::max(right, p.ox + p.left + p.w);
        glyphs.push_back(std::move(p));
        pen += g->advance.x + spacing * 64;
    }
    coverage c;
    c.w = right + 2;
    c.h = asc + desc + 2;
    c.a.assign(static_cast<size_t>(c.w) * c.h, 0);
    for (const placed& p : glyphs)
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const int cx = p.ox + p.left + x, cy = asc - p.top + y;
                if (cx < 0 || cy < 0 || cx >= c.w || cy >= c.h) continue;
                uint8_t& d = c.a[cy * c.w + cx];
                d = std::max(d, p.bits[y * p.w + x]);
            }
    return c;
}

// Rasterises a shape given by an inside test on a w x h box, 4x4 samples per pixel.
coverage render_shape(int w, int h, const std::function<bool(double, double)>& inside) {
    coverage c;
    c.w = w;
    c.h = h;
    c.a.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++n;
            c.a[y * w + x] = static_cast<uint8_t>(std::lrint(n * 255.0 / 16.0));
        }
    return c;
}

// Draws coverage with its ink box's top-left at (x, y): first a one-pixel dark shadow
// down and to the right, then the ink.
void draw_ink(const coverage& c, int x, int y, rgb ink, rgb shadow, double shadow_a) {
    const ink_box b = ink_of(c);
    for (int pass = 0; pass < 2; ++pass) {
        const int d = pass == 0 ? 1 : 0;
        for (int cy = b.y0; cy <= b.y1; ++cy)
            for (int cx = b.x0; cx <= b.x1; ++cx) {
                const double a = c.a[cy * c.w + cx] / 255.0;
                if (a <= 0.0) continue;
                rgb& p = at(x + cx - b.x0 + d, y + cy - b.y0 + d);
                p = pass == 0 ? mix(p, shadow, a * shadow_a) : mix(p, ink, a);
            }
    }
}

// Centres the ink of c in rectangle r; dy nudges it down (for optical centring).
void draw_centred(const coverage& c, rect r, rgb ink, rgb shadow, double shadow_a, int dy = 0) {
    const ink_box b = ink_of(c);
    const int iw = b.x1 - b.x0 + 1, ih = b.y1 - b.y0 + 1;
    const int x = r.x0 + (r.x1 - r.x0 + 1 - iw) / 2;
    const int y = r.y0 + (r.y1 - r.y0 + 1 - ih) / 2 + dy;
    draw_ink(c, x, y, ink, shadow, shadow_a);
}

// Engraved text: a dark cut with a lit lower-right lip.
void draw_engraved(const coverage& c, int x, int y, double depth) {
    const ink_box b = ink_of(c);
    for (int cy = b.y0; cy <= b.y1; ++cy)
        for (int cx = b.x0; cx <= b.x1; ++cx) {
            const double a = c.a[cy * c.w + cx] / 255.0;
            if (a > 0.0) lift(at(x + cx - b.x0 + 1, y + cy - b.y0 + 1), 0.22 * a);
        }
    for (int cy = b.y0; cy <= b.y1; ++cy)
        for (int cx = b.x0; cx <= b.x1; ++cx) {
            const double a = c.a[cy * c.w + cx] / 255.0;
            if (a > 0.0) sink(at(x + cx - b.x0, y + cy - b.y0), depth * a);
        }
}

// ---- the metal ---------------------------------------------------------------------

void paint_metal() {
    const rgb top{74, 80, 96}, bottom{24, 25, 31};
    std::vector<double> raw(W + 64), streak(W);
    for (int y = 0; y < H; ++y) {
        const double t = static_cast<double>(y) / (H - 1);
        // Darker toward the bottom, faster at first: the upper deck catches the light.
        const rgb base = mix(top, bottom, std::sqrt(t));
        // Brushed streaks: noise smeared along x, plus a per-row offset.
        for (double& v : raw) v = next_signed();
        double run = 0.0;
        for (int i = 0; i < 32; ++i) run += raw[i];
        for (int x = 0; x < W; ++x) {
            streak[x] = run / std::sqrt(32.0);
            run += raw[x + 32] - raw[x];
        }
        const double row = next_signed() * 2.2;
        for (int x = 0; x < W; ++x) {
            // A broad sheen from the top left.
            const double sheen = 1.0 + 0.16 * bump((x * 0.7 + y * 1.4 - 180.0) / 420.0) - 0.10 * x / W;
            const double n = streak[x] * 5.0 + row + next_signed() * 3.0;
            at(x, y) = {base.r * sheen + n, base.g * sheen + n, base.b * sheen + n * 1.1};
        }
    }
}

// Hairline highlights where the brushing caught the light.
void paint_hairlines() {
    for (int i = 0; i < 60; ++i) {
        const int y = static_cast<int>(next_unit() * (H - 6)) + 3;
        const int len = 40 + static_cast<int>(next_unit() * 220);
        const int x0 = static_cast<int>(next_unit() * (W - len - 6)) + 3;
        glint(y, x0, x0 + len, 0.05 + 0.07 * next_unit());
    }
}

// Deep blue glass with a soft gradient, faint scanlines and darker edges.
void paint_glass(rect r) {
    const rgb top{14, 26, 104}, bottom{7, 13, 78};
    const double h = r.y1 - r.y0, w = r.x1 - r.x0;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            const double ty = (y - r.y0) / h, tx = (x - r.x0) / w;
            rgb c = mix(top, bottom, ty);
            // A faint reflection across the upper left of the glass.
            const double refl = 0.10 * bump((tx * 1.2 + ty * 2.0 - 0.55) / 0.55);
            c = mix(c, {60, 90, 170}, refl);
            const int ex = std::min(x - r.x0, r.x1 - x), ey = std::min(y - r.y0, r.y1 - y);
            const int e = std::min(ex, ey);
            if (e < 3) c = scale(c, 0.84 + 0.05 * e);
            if ((y - r.y0) & 1) c = scale(c, 0.91);
            const double n = next_signed() * 0.8;
            at(x, y) = {c.r + n * 0.5, c.g + n * 0.7, c.b + n};
        }
}

// A domed rivet or, with slot set, a slotted screw head.
void paint_rivet(double cx, double cy, double radius, bool slot) {
    const double lx = -0.50, ly = -0.58, lz = 0.64;  // toward the top-left light
    const int x0 = static_cast<int>(cx - radius - 2), x1 = static_cast<int>(cx + radius + 2);
    const int y0 = static_cast<int>(cy - radius - 2), y1 = static_cast<int>(cy + radius + 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double head = 0.0, rim = 0.0;
            rgb acc{0, 0, 0};
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4.0 - cx, dy = y + (sy + 0.5) / 4.0 - cy;
                    const double d2 = dx * dx + dy * dy;
                    if (d2 < radius * radius) {
                        const double nx = dx / radius, ny = dy / radius;
                        const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
                        double lum = std::max(0.0, nx * lx + ny * ly + nz * lz);
                        double v = 28.0 + 120.0 * lum;
                        const double spec = std::max(0.0, lum - 0.82) * 5.0;
                        v += 120.0 * spec * spec;
                        if (slot && std::fabs(dx + dy) < 0.55 * radius * 0.35 + 0.35) v *= 0.25;
                        acc.r += v * 0.95;
                        acc.g += v;
                        acc.b += v * 1.12;
                        head += 1.0;
                    } else if (d2 < (radius + 1.2) * (radius + 1.2)) {
                        rim += 1.0;
                    }
                }
            rgb& p = at(x, y);
            // The ring around the head is the countersink: dark, with a lit lower-right lip.
            if (rim > 0.0) {
                const bool lower_right = (x - cx) + (y - cy) > 0;
                if (lower_right)
                    lift(p, 0.18 * rim / 16.0);
                else
                    sink(p, 0.55 * rim / 16.0);
            }
            if (head > 0.0) p = mix(p, scale(acc, 1.0 / head), head / 16.0);
        }
}

// ---- buttons -----------------------------------------------------------------------

struct face_style {
    rgb top, bottom;
};

const face_style steel{{92, 99, 118}, {58, 62, 76}};
const face_style ember{{112, 52, 48}, {66, 28, 28}};

void paint_button(rect r, const face_style& s) {
    const double h = std::max(1, r.y1 - r.y0);
    for (int y = r.y0; y <= r.y1; ++y) {
        const double row = next_signed() * 1.6;
        for (int x = r.x0; x <= r.x1; ++x) {
            const rgb c = mix(s.top, s.bottom, (y - r.y0) / h);
            const double n = row + next_signed() * 1.6;
            at(x, y) = {c.r + n, c.g + n, c.b + n};
        }
    }
    glint(r.y0 + 2, r.x0 + 2, r.x1 - 2, 0.10);
    const mask m = make_mask({r});
    bevel(m, 2, true, 0.55, 0.70);
}

const rgb label_ink{226, 230, 240};
const rgb label_shadow{6, 7, 10};

// ---- layout ------------------------------------------------------------------------

// A pixel round the program's page window, the ticker's band as the tests know it, and the
// groove from below the up arrow to above the down arrow, three rows above the thumb's track.
const rect page_area{PAGE_X - 1, PAGE_Y - 1, PAGE_X + PAGE_W + 1, PAGE_Y + PAGE_H + 1};
const rect ticker_area{TICKER_BAND[0], TICKER_BAND[1], TICKER_BAND[2], TICKER_BAND[3]};
const rect title_glass{279, 38, 501, 51};
const rect panel_glass{STATUS_PANEL[0], STATUS_PANEL[1], STATUS_PANEL[2], STATUS_PANEL[3]};
const rect scroll_track{hot_spot_rows[ROW_ARROW_UP].x, TRACK_Y - 3,
                        hot_spot_rows[ROW_ARROW_UP].x + hot_spot_rows[ROW_ARROW_UP].width,
                        hot_spot_rows[ROW_ARROW_DOWN].y - 1};

struct button {
    rect r;
    const char* label;
};

// Every button is painted into its hot-spot row's rectangle, as the reader's table has it.
rect hot(int row) {
    const hot_spot_row& h = hot_spot_rows[row];
    return {h.x, h.y, h.x + h.width, h.y + h.height};
}

const button chapters[] = {
    {hot(ROW_CHAPTER_1 + 0), "EDITORIAL"},          {hot(ROW_CHAPTER_1 + 1), "MONTHLY CHART"},
    {hot(ROW_CHAPTER_1 + 2), "MONTHLY OVERVIEW"},   {hot(ROW_CHAPTER_1 + 3), "GROUP OF THE MONTH"},
    {hot(ROW_CHAPTER_1 + 4), "GROUP RELEASE STATS"}, {hot(ROW_CHAPTER_1 + 5), "YEARLY STATS"},
    {hot(ROW_CHAPTER_1 + 6), "YEARLY OVERVIEW"},   {hot(ROW_CHAPTER_1 + 7), "GROUP OF THE YEAR"},
    {hot(ROW_CHAPTER_1 + 8), "ALLTIME STATS"},    {hot(ROW_CHAPTER_1 + 9), "ALLTIME OVERVIEW"},
};
const rect sound_button = hot(ROW_SOUND);
const rect close_button = hot(ROW_QUIT);
const rect arrow_up = hot(ROW_ARROW_UP);
const rect arrow_down = hot(ROW_ARROW_DOWN);
const rect tunes[] = {hot(ROW_TUNE_1), hot(ROW_TUNE_1 + 1), hot(ROW_TUNE_1 + 2), hot(ROW_TUNE_1 + 3)};
const button tabs[] = {
    {hot(ROW_FIRST_TAB), "INTERVIEW"},
    {hot(ROW_FIRST_TAB + 1), "HELP"},
    {hot(ROW_FIRST_TAB + 2), "RULES"},
};

rect inner(rect r, int d) { return {r.x0 + d, r.y0 + d, r.x1 - d, r.y1 - d}; }

void paint_structure() {
    // Outer edge of the whole frame.
    bevel(make_mask({{0, 0, W - 1, H - 1}}), 2, true, 0.45, 0.75);

    // The seam between the control deck and the page deck.
    groove_h(160, 2, W - 3);
    glint(162, 40, 760, 0.10);

    // Trays that hold the two columns of chapter buttons.
    for (rect t : {rect{67, 54, 246, 157}, rect{534, 54, 713, 157}}) {
        darken(inner(t, 2), 0.50);
        bevel(make_mask({t}), 2, false, 0.30, 0.65);
    }

    // The bezel of the status glass: a narrow tower for the title over the wide panel.
    const mask bezel = make_mask({{271, 34, 509, 57}, {257, 55, 520, 158}});
    cast_shadow(bezel, 3, 0.45);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (bezel.has(x, y)) at(x, y) = scale(at(x, y), 1.10);
    bevel(bezel, 2, true, 0.45, 0.70);
    glint(34, 290, 490, 0.35);
    glint(55, 259, 269, 0.20);
    glint(55, 511, 518, 0.10);
    for (rect g : {title_glass, panel_glass}) {
        const rect well{g.x0 - 2, g.y0 - 2, g.x1 + 2, g.y1 + 2};
        bevel(make_mask({well}), 2, false, 0.35, 0.75);
        paint_glass(g);
    }

    // Page window and ticker band: recessed, black inside.
    bevel(make_mask({{page_area.x0 - 3, page_area.y0 - 3, page_area.x1 + 3, page_area.y1 + 3}}), 3, false, 0.40,
          0.80);
    bevel(make_mask({{ticker_area.x0 - 3, ticker_area.y0 - 3, ticker_area.x1 + 3, ticker_area.y1 + 3}}), 3, false,
          0.40, 0.80);

    // Scroll-bar channel: a dark recessed track between the two arrow buttons.
    const rect channel{761, 104, 783, 572};
    darken(inner(channel, 2), 0.55);
    bevel(make_mask({channel}), 2, false, 0.35, 0.75);
    for (int y = scroll_track.y0; y <= scroll_track.y1; ++y)
        for (int x = scroll_track.x0; x <= scroll_track.x1; ++x) {
            const double t = (y - scroll_track.y0) / static_cast<double>(scroll_track.y1 - scroll_track.y0);
            rgb c = mix({20, 21, 28}, {12, 12, 17}, t);
            // Rounded floor: the middle of the track is a touch lighter.
            const double u = (x - 772.0) / 9.0;
            c = scale(c, 0.80 + 0.35 * bump(u));
            const double n = next_signed() * 0.8;
            at(x, y) = {c.r + n, c.g + n, c.b + n};
        }
    bevel(make_mask({scroll_track}), 1, false, 0.10, 0.60);

    // Sockets for the small buttons.
    for (rect b : {close_button, sound_button}) {
        const rect s{b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2};
        darken(inner(s, 1), 0.60);
        bevel(make_mask({s}), 1, false, 0.30, 0.70);
    }
    const rect tune_strip{337, 15, 437, 33};
    darken(inner(tune_strip, 1), 0.60);
    bevel(make_mask({tune_strip}), 1, false, 0.30, 0.70);
}

// Vent slots at the top left, like a cooling grille.
void paint_vents() {
    for (int i = 0; i < 5; ++i) {
        const int y = 8 + i * 5;
        const rect slot{98, y, 274, y + 2};
        darken(slot, 0.70);
        bevel(make_mask({slot}), 1, false, 0.35, 0.60);
    }
    paint_rivet(88.5, 18.5, 3.2, false);
    paint_rivet(284.5, 18.5, 3.2, false);
}

void paint_logo(FT_Face big) {
    const rect plate{452, 4, 712, 32};
    const mask m = make_mask({plate});
    cast_shadow(m, 3, 0.45);
    for (int y = plate.y0; y <= plate.y1; ++y)
        for (int x = plate.x0; x <= plate.x1; ++x) at(x, y) = scale(at(x, y), 0.72);
    bevel(m, 2, true, 0.45, 0.70);
    glint(plate.y0, 470, 640, 0.40);
    paint_rivet(460, 18, 2.8, false);
    paint_rivet(704, 18, 2.8, false);

    const coverage text = render_text(big, "VELDRANE", 3);
    const ink_box b = ink_of(text);
    const int iw = b.x1 - b.x0 + 1, ih = b.y1 - b.y0 + 1;
    const int ox = plate.x0 + (plate.x1 - plate.x0 + 1 - iw) / 2;
    const int oy = plate.y0 + (plate.y1 - plate.y0 + 1 - ih) / 2;
    // Outline: the ink grown by one pixel; and a drop shadow further out.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = b.y0 - 3; y <= b.y1 + 3; ++y)
            for (int x = b.x0 - 3; x <= b.x1 + 3; ++x) {
                int a = 0;
                if (pass == 0) {
                    a = text.get(x - 2, y - 2);
                } else {
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) a = std::max<int>(a, text.get(x + dx, y + dy));
                }
                if (!a) continue;
                rgb& p = at(ox + x - b.x0, oy + y - b.y0);
                p = mix(p, {4, 4, 8}, (pass == 0 ? 0.55 : 0.95) * a / 255.0);
            }
    // Chrome: a bright sky over a sharp horizon, a dark ground rising to a blue glow.
    for (int y = b.y0; y <= b.y1; ++y) {
        const double t = (y - b.y0) / static_cast<double>(ih - 1);
        rgb c;
        if (t < 0.48)
            c = mix({250, 252, 255}, {150, 166, 206}, t / 0.48);
        else if (t < 0.56)
            c = mix({52, 58, 90}, {40, 44, 74}, (t - 0.48) / 0.08);
        else
            c = mix({40, 44, 74}, {150, 176, 236}, (t - 0.56) / 0.44);
        for (int x = b.x0; x <= b.x1; ++x) {
            const int a = text.get(x, y);
            if (!a) continue;
            rgb& p = at(ox + x - b.x0, oy + y - b.y0);
            p = mix(p, c, a / 255.0);
        }
    }
}

void paint_buttons(FT_Face label_face, FT_Face tab_face, FT_Face digit_face, FT_Face caption_face) {
    for (const button& b : chapters) {
        paint_button(b.r, steel);
        draw_centred(render_text(label_face, b.label, 1), inner(b.r, 2), label_ink, label_shadow, 0.90);
    }
    for (const button& b : tabs) {
        cast_shadow(make_mask({b.r}), 2, 0.40);
        paint_button(b.r, steel);
        draw_centred(render_text(tab_face, b.label, 1), inner(b.r, 2), label_ink, label_shadow, 0.90);
    }
    for (int i = 0; i < 4; ++i) {
        paint_button(tunes[i], steel);
        const std::string digit(1, static_cast<char>('1' + i));
        draw_centred(render_text(digit_face, digit, 0), inner(tunes[i], 2), label_ink, label_shadow, 0.90);
    }
    // Caption for the tune buttons, cut into the metal.
    const coverage music = render_text(caption_face, "MUSIC", 1);
    const ink_box mb = ink_of(music);
    draw_engraved(music, 333 - (mb.x1 - mb.x0 + 1), 21, 0.65);

    // Close: an X on a red face.
    paint_button(close_button, ember);
    const coverage cross = render_shape(10, 8, [](double x, double y) {
        const double u = x - 5.0, v = (y - 4.0) * 1.25;
        return std::fabs(u - v) < 1.3 || std::fabs(u + v) < 1.3;
    });
    draw_centred(cross, inner(close_button, 2), label_ink, label_shadow, 0.90);

    // Sound: a speaker with two waves.
    paint_button(sound_button, ember);
    const coverage speaker = render_shape(13, 9, [](double x, double y) {
        const double cy = 4.5;
        if (x >= 0.5 && x < 3.0 && std::fabs(y - cy) < 1.6) return true;                       // magnet
        if (x >= 3.0 && x < 6.0 && std::fabs(y - cy) < 1.6 + (x - 3.0) * 0.95) return true;  // cone
        const double dx = x - 5.0, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
        if (dx > 0.0 && std::fabs(dy) < dx * 1.1) {
            if (std::fabs(d - 3.4) < 0.6) return true;
            if (std::fabs(d - 6.2) < 0.6) return true;
        }
        return false;
    });
    draw_centred(speaker, inner(sound_button, 2), label_ink, label_shadow, 0.90);

    // Scroll arrows.
    for (int dir = 0; dir < 2; ++dir) {
        const rect r = dir == 0 ? arrow_up : arrow_down;
        paint_button(r, steel);
        const coverage tri = render_shape(9, 6, [dir](double x, double y) {
            const double v = dir == 0 ? y : 6.0 - y;  // distance from the tip
            return std::fabs(x - 4.5) < v * 0.78;
        });
        draw_centred(tri, inner(r, 2), label_ink, label_shadow, 0.90);
    }
}

void paint_rivets() {
    paint_rivet(10.5, 10.5, 4.2, true);
    paint_rivet(788.5, 10.5, 4.2, true);
    paint_rivet(10.5, 589.5, 4.2, true);
    paint_rivet(790.5, 589.5, 4.2, true);
    for (double y : {220.5, 360.5, 500.5}) {
        paint_rivet(10.5, y, 2.8, false);
        paint_rivet(791.5, y, 2.8, false);
    }
    paint_rivet(791.5, 100.5, 2.8, false);
    // The bezel's lower corners.
    paint_rivet(260.5, 155.0, 2.0, false);
    paint_rivet(517.5, 155.0, 2.0, false);
}

void clear_black(rect r) { fill(r, {0, 0, 0}); }

uint8_t to_byte(double v) {
    const long n = std::lrint(v);
    return static_cast<uint8_t>(std::clamp(n, 0L, 255L));
}

void put16(std::vector<uint8_t>& f, size_t at_byte, uint32_t v) {
    f[at_byte] = v & 0xFF;
    f[at_byte + 1] = (v >> 8) & 0xFF;
}

void put32(std::vector<uint8_t>& f, size_t at_byte, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at_byte + i] = (v >> (8 * i)) & 0xFF;
}

// 24-bit bottom-up BMP with the header values the reader's asset table expects
// (the image size field counts the two trailing bytes).
std::vector<uint8_t> encode_bmp() {
    std::vector<uint8_t> f(54 + W * H * 3 + 2, 0);
    f[0] = 'B';
    f[1] = 'M';
    put32(f, 2, static_cast<uint32_t>(f.size()));
    put32(f, 10, 54);
    put32(f, 14, 40);
    put32(f, 18, W);
    put32(f, 22, H);
    put16(f, 26, 1);
    put16(f, 28, 24);
    put32(f, 30, 0);
    put32(f, 34, W * H * 3 + 2);
    put32(f, 38, 2833);
    put32(f, 42, 2833);
    size_t p = 54;
    for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x) {
            const rgb& c = at(x, y);
            f[p++] = to_byte(c.b);
            f[p++] = to_byte(c.g);
            f[p++] = to_byte(c.r);
        }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: paint_background OUT.bmp [FONT_DIR]\n");
        return 2;
    }
    if (argc == 3) font_dir = argv[2];
    if (FT_Init_FreeType(&ft)) return 1;
    FT_Face label_face = open_face("DejaVuSansCondensed-Bold.ttf", 10);
    FT_Face tab_face = open_face("DejaVuSansCondensed-Bold.ttf", 8);
    FT_Face digit_face = open_face("DejaVuSans-Bold.ttf", 11);
    FT_Face caption_face = open_face("DejaVuSansCondensed-Bold.ttf", 9);
    FT_Face logo_face = open_face("DejaVuSans-Bold.ttf", 26);

    paint_metal();
    paint_hairlines();
    paint_structure();
    paint_vents();
    paint_logo(logo_face);
    paint_buttons(label_face, tab_face, digit_face, caption_face);
    paint_rivets();
    clear_black(page_area);
    clear_black(ticker_area);

    const std::vector<uint8_t> bmp = encode_bmp();
    FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(bmp.data(), 1, bmp.size(), out) != bmp.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "paint_background: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
