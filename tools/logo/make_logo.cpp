// Makes the two intro logos: big striped lettering in white and two reds with a dark outline.
// The main word is built from straight-edged blocks with cut corners; the second from round
// strokes leaning to the right, so the two read as different hands.
// usage: make_logo OUTPUT_DIR   (writes logo.img and logo.pal)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "write_file.hpp"

namespace {

constexpr int img_w = 800;
constexpr int img_h = 65;               // one logo; the file holds two stacked
constexpr int first_col = 51, last_col = 750;  // drawn columns; 751 never shows on screen
constexpr int letter_top = 3;           // row 0 stays empty
constexpr int letter_h = 58;

constexpr uint8_t transparent = 0, white = 1, dark_red = 3;  // light red comes from the stripe table

struct Point { double x, y; };
using Polygon = std::vector<Point>;

// A letter is the union of its shapes; a shape is one outline, or an outline with holes cut
// by the polygons after the first (even-odd rule). Coordinates are in a local box whose
// origin is the letter's top-left corner.
using Shape = std::vector<Polygon>;
struct Letter {
    double width;
    std::vector<Shape> shapes;
};

bool inside(const Shape& shape, double x, double y) {
    bool in = false;
    for (const Polygon& p : shape) {
        size_t n = p.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point &a = p[i], &b = p[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
    }
    return in;
}

Polygon rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// --- The main word: blocks --------------------------------------------------------------

constexpr double S = 19;  // width of upright strokes
constexpr double T = 12;  // height of bars
constexpr double H = letter_h;
constexpr double mid0 = 23, mid1 = 35;  // middle bar rows
constexpr double cut = 9;               // corner cut

// The top-left and bottom-right corners of every letter's box are cut away: the whole word
// then leans forward without being slanted.
bool in_block_letter(const Letter& l, double x, double y) {
    if (x + y < cut || (l.width - x) + (H - y) < cut) return false;
    for (const Shape& shape : l.shapes)
        if (inside(shape, x, y)) return true;
    return false;
}

std::vector<Letter> block_letters(const std::string& word) {
    std::vector<Letter> out;
    for (char ch : word) {
        Letter l;
        double w = 74;
        switch (ch) {
        case 'V':
            w = 82;
            l.shapes = {{{{0, 0}, {S + 3, 0}, {w / 2, H - 22}, {w - S - 3, 0}, {w, 0},
                          {w / 2 + 13, H}, {w / 2 - 13, H}}}};
            break;
        case 'E':
            l.shapes = {{rect(0, 0, w, T)}, {rect(0, 0, S, H)}, {rect(0, mid0, w - 10, mid1)},
                        {rect(0, H - T, w, H)}};
            break;
        case 'L':
            w = 70;
            l.shapes = {{rect(0, 0, S, H)}, {rect(0, H - T, w, H)}};
            break;
        case 'D':
            l.shapes = {{{{0, 0}, {w - 18, 0}, {w, 18}, {w, H - 18}, {w - 18, H}, {0, H}},
                         {{S, T}, {w - S - 8, T}, {w - S, T + 8}, {w - S, H - T - 8}, {w - S - 8, H - T},
                          {S, H - T}}}};
            break;
        case 'R':
            l.shapes = {{{{0, 0}, {w - 14, 0}, {w, 14}, {w, mid1 - 8}, {w - 8, mid1}, {0, mid1}},
                         {{S, T}, {w - S, T}, {w - S, mid0}, {S, mid0}}},
                        {rect(0, 0, S, H)},
                        {{{w - S - 20, mid1 - 1}, {w - S + 2, mid1 - 1}, {w, H}, {w - S - 2, H}}}};
            break;
        case 'A':
            l.shapes = {{{{0, 16}, {16, 0}, {w - 16, 0}, {w, 16}, {w, H}, {w - S, H}, {w - S, mid1},
                          {S, mid1}, {S, H}, {0, H}},
                         {{S, T + 4}, {S + 4, T}, {w - S - 4, T}, {w - S, T + 4}, {w - S, mid0}, {S, mid0}}}};
            break;
        case 'N':
            l.shapes = {{rect(0, 0, S, H)}, {rect(w - S, 0, w, H)},
                        {{{S, 0}, {S + 12, 0}, {w - S, H - 20}, {w - S, H}, {w - S - 12, H}, {S, 20}}}};
            break;
        }
        l.width = w;
        out.push_back(l);
    }
    return out;
}

// --- The second word: round strokes --------------------------------------------------------

constexpr double R = 7.5;  // half the stroke width
constexpr double pi = 3.14159265358979323846;

struct Stroke { std::vector<Point> path; };

// Points along an arc, for strokes that bend; angles in degrees, y grows downward.
void arc(std::vector<Point>& path, double cx, double cy, double rx, double ry, double from, double to) {
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        double a = (from + (to - from) * i / steps) * pi / 180.0;
        path.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

double segment_distance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

struct RoundLetter {
    double width;
    std::vector<Stroke> strokes;
};

std::vector<RoundLetter> round_letters(const std::string& word) {
    std::vector<RoundLetter> out;
    const double top = R, bottom = H - R, mid = 30;
    for (char ch : word) {
        RoundLetter l;
        double w = 90;
        std::vector<Stroke>& s = l.strokes;
        switch (ch) {
        case 'T':
            w = 88;
            s.push_back({{{R, top}, {w - R, top}}});
            s.push_back({{{w / 2, top}, {w / 2, bottom}}});
            break;
        case 'R': {
            Stroke bowl;
            const double foot = mid + 2, ry = (foot - top) / 2, rx = 22;
            bowl.path = {{R, bottom}, {R, top}, {w - R - rx, top}};
            arc(bowl.path, w - R - rx, top + ry, rx, ry, -90, 90);
            bowl.path.push_back({R, foot});
            s.push_back(bowl);
            s.push_back({{{w / 2 - 2, foot}, {w - R, bottom}}});
            break;
        }
        case 'I':
            w = 2 * R + 2;
            s.push_back({{{w / 2, top}, {w / 2, bottom}}});
            break;
        case 'K':
            w = 84;
            s.push_back({{{R, top}, {R, bottom}}});
            s.push_back({{{w - R, top}, {R + 12, mid - 2}, {w - R, bottom}}});
            break;
        case 'O': {
            Stroke ring;
            double rx = w / 2 - R;
            arc(ring.path, w / 2, H / 2, rx, H / 2 - R, 0, 360);
            s.push_back(ring);
            break;
        }
        case 'A': {
            Stroke arch;
            double rx = w / 2 - R;
            arch.path = {{R, bottom}};
            arc(arch.path, w / 2, top + 22, rx, 22, 180, 360);
            arch.path.push_back({w - R, bottom});
            s.push_back(arch);
            s.push_back({{{R, mid + 4}, {w - R, mid + 4}}});
            break;
        }
        }
        l.width = w;
        out.push_back(l);
    }
    return out;
}

// --- Colouring ----------------------------------------------------------------------------

// Horizontal bands of three rows with a black row between, white at the top through light red
// to dark red at the foot; where two colours meet, a band is split between them.
uint8_t stripe_colour(int y) {
    static const char* const rows =
        "111.111.111.111.112.122.222.222.223.233.333.333.333.333.33";
    char c = rows[std::clamp(y, 0, letter_h - 1)];
    return c == '.' ? transparent : static_cast<uint8_t>(c - '0');
}

// Mask to picture: stripes inside, a dark outline on every pixel that touches the outside, and
// a dark shadow one step down and right so the letters stand off the bars behind them.
void paint(const std::vector<uint8_t>& mask, uint8_t* out) {
    auto m = [&](int x, int y) {
        return x >= 0 && x < img_w && y >= 0 && y < img_h && mask[y * img_w + x];
    };
    for (int y = 1; y < img_h; ++y)
        for (int x = first_col; x <= last_col; ++x) {
            uint8_t v = transparent;
            if (m(x, y)) {
                // On the edge, which way the outside lies decides the tone: facing the light
                // (up and left) is white, facing away or sideways is dark.
                int nx = 0, ny = 0, outside = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (!m(x + dx, y + dy)) nx += dx, ny += dy, ++outside;
                if (!outside) v = stripe_colour(y - letter_top);
                else v = nx + ny < 0 ? white : dark_red;
            } else if (m(x - 2, y - 2) || m(x - 1, y - 2) || m(x - 2, y - 1)) {
                v = dark_red;
            }
            out[y * img_w + x] = v;
        }
}

std::vector<uint8_t> block_logo(const std::string& word, double gap) {
    std::vector<Letter> letters = block_letters(word);
    double total = -gap;
    for (const Letter& l : letters) total += l.width + gap;
    double x0 = (first_col + last_col + 1) / 2.0 - total / 2.0;
    std::vector<uint8_t> mask(img_w * img_h, 0);
    for (const Letter& l : letters) {
        for (int y = 0; y < img_h; ++y)
            for (int x = 0; x < img_w; ++x)
                if (in_block_letter(l, x + 0.5 - x0, y + 0.5 - letter_top)) mask[y * img_w + x] = 1;
        x0 += l.width + gap;
    }
    return mask;
}

std::vector<uint8_t> round_logo(const std::string& word, double gap, double lean) {
    std::vector<RoundLetter> letters = round_letters(word);
    double total = -gap + lean * H;
    for (const RoundLetter& l : letters) total += l.width + gap;
    double x0 = (first_col + last_col + 1) / 2.0 - total / 2.0;
    std::vector<uint8_t> mask(img_w * img_h, 0);
    for (const RoundLetter& l : letters) {
        for (int y = 0; y < img_h; ++y)
            for (int x = 0; x < img_w; ++x) {
                double ly = y + 0.5 - letter_top;
                // Undo the lean: a row higher up sits further right.
                Point p{x + 0.5 - x0 - lean * (H - ly), ly};
                for (const Stroke& s : l.strokes) {
                    bool hit = false;
                    for (size_t i = 0; i + 1 < s.path.size() && !hit; ++i)
                        hit = segment_distance(p, s.path[i], s.path[i + 1]) <= R;
                    if (hit) {
                        mask[y * img_w + x] = 1;
                        break;
                    }
                }
            }
        x0 += l.width + gap;
    }
    return mask;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::vector<uint8_t> img(img_w * img_h * 2, 0);
    paint(block_logo("VELDRANE", 10), img.data());
    paint(round_logo("TRIKORA", 16, 0.28), img.data() + img_w * img_h);

    std::vector<uint8_t> pal(768, 0);
    const uint8_t entries[] = {0, 0, 0, 252, 254, 252, 220, 86, 84, 172, 2, 4};
    std::copy(std::begin(entries), std::end(entries), pal.begin());
    std::string dir = argv[1];
    return write_file(dir + "/logo.img", img) && write_file(dir + "/logo.pal", pal) ? 0 : 1;
}
