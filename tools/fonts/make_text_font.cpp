// Makes the reader's text font: a 9x12 cell per code page 437 character, letters rasterised
// from a monospace TrueType font, box drawing, shades and blocks drawn by rule so they join.
// usage: make_text_font FONT.ttf OUTPUT_DIR   (writes text-font.sheet and text-font.pal)
#include <ft2build.h>
#include FT_FREETYPE_H

#include "write_file.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int sheet_width = 2048;
constexpr int cell_w = 9;
constexpr int cell_h = 12;

// Rasterising: the pixel size is a little wider than tall so a glyph fills columns 0..7 and
// leaves the 9th free; the baseline is the top edge of row 10, so capitals take rows 2..9,
// ascenders start on row 1 (row 0 keeps lines apart) and descenders use rows 10 and 11.
constexpr int pixel_width = 12;
constexpr int pixel_height = 11;
constexpr int baseline = 10;
constexpr int pen_x = 0;

// Palette entries 0..7: background, ink and the levels between. Their brightness is not in
// index order, so coverage is matched against the measured brightness of each entry.
constexpr std::array<std::array<uint8_t, 3>, 8> levels = {{
    {0, 0, 0}, {132, 130, 132}, {84, 82, 84}, {196, 194, 196},
    {28, 30, 28}, {188, 190, 188}, {100, 98, 68}, {252, 254, 252},
}};

// Unicode of codes 128..255 in code page 437.
constexpr std::array<uint16_t, 128> upper_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

using Cell = std::array<std::array<uint8_t, cell_w>, cell_h>;  // [row][column], coverage 0..255

uint32_t unicode_of(int code) {
    if (code < 127) return static_cast<uint32_t>(code);
    if (code == 127) return 0x2302;  // the house, not DEL
    return upper_half[code - 128];
}

// Box drawing: where the lines sit, so that every cell meets its neighbours exactly.
constexpr int single_col = 4, single_row = 5;
constexpr int double_left = 2, double_right = 6;  // double vertical line columns
constexpr int double_top = 3, double_bottom = 7;  // double horizontal line rows

void hline(Cell& c, int row, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) c[row][x] = 255;
}
void vline(Cell& c, int col, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) c[y][col] = 255;
}
void box(Cell& c, int x0, int x1, int y0, int y1, uint8_t v) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) c[y][x] = v;
}

struct Arms {
    bool up, down, left, right;
    int vertical, horizontal;  // line weight of the vertical and horizontal arms: 1 single, 2 double
};

// Every box character of code page 437 has arms of one weight per axis.
bool box_arms(uint32_t u, Arms& a) {
    struct Entry { uint32_t u; const char* arms; int v, h; };
    static const Entry table[] = {
        {0x2500, "lr", 1, 1}, {0x2502, "ud", 1, 1}, {0x250C, "dr", 1, 1}, {0x2510, "dl", 1, 1},
        {0x2514, "ur", 1, 1}, {0x2518, "ul", 1, 1}, {0x251C, "udr", 1, 1}, {0x2524, "udl", 1, 1},
        {0x252C, "dlr", 1, 1}, {0x2534, "ulr", 1, 1}, {0x253C, "udlr", 1, 1},
        {0x2550, "lr", 2, 2}, {0x2551, "ud", 2, 2},
        {0x2552, "dr", 1, 2}, {0x2553, "dr", 2, 1}, {0x2554, "dr", 2, 2},
        {0x2555, "dl", 1, 2}, {0x2556, "dl", 2, 1}, {0x2557, "dl", 2, 2},
        {0x2558, "ur", 1, 2}, {0x2559, "ur", 2, 1}, {0x255A, "ur", 2, 2},
        {0x255B, "ul", 1, 2}, {0x255C, "ul", 2, 1}, {0x255D, "ul", 2, 2},
        {0x255E, "udr", 1, 2}, {0x255F, "udr", 2, 1}, {0x2560, "udr", 2, 2},
        {0x2561, "udl", 1, 2}, {0x2562, "udl", 2, 1}, {0x2563, "udl", 2, 2},
        {0x2564, "dlr", 1, 2}, {0x2565, "dlr", 2, 1}, {0x2566, "dlr", 2, 2},
        {0x2567, "ulr", 1, 2}, {0x2568, "ulr", 2, 1}, {0x2569, "ulr", 2, 2},
        {0x256A, "udlr", 1, 2}, {0x256B, "udlr", 2, 1}, {0x256C, "udlr", 2, 2},
    };
    for (const Entry& e : table) {
        if (e.u != u) continue;
        std::string s = e.arms;
        a = {s.find('u') != std::string::npos, s.find('d') != std::string::npos,
             s.find('l') != std::string::npos, s.find('r') != std::string::npos, e.v, e.h};
        return true;
    }
    return false;
}

void draw_box(Cell& c, const Arms& a) {
    const int right = cell_w - 1, bottom = cell_h - 1;
    if (a.vertical == 2 && a.horizontal == 2) {
        // Outline of a thick cross minus its thin core: the double lines turn corners and
        // break at crossings exactly as they should.
        Cell thick{}, core{};
        box(thick, double_left, double_right, double_top, double_bottom, 255);
        box(core, double_left + 1, double_right - 1, double_top + 1, double_bottom - 1, 255);
        if (a.up) {
            box(thick, double_left, double_right, 0, double_top, 255);
            box(core, double_left + 1, double_right - 1, 0, double_top + 1, 255);
        }
        if (a.down) {
            box(thick, double_left, double_right, double_bottom, bottom, 255);
            box(core, double_left + 1, double_right - 1, double_bottom - 1, bottom, 255);
        }
        if (a.left) {
            box(thick, 0, double_left, double_top, double_bottom, 255);
            box(core, 0, double_left + 1, double_top + 1, double_bottom - 1, 255);
        }
        if (a.right) {
            box(thick, double_right, right, double_top, double_bottom, 255);
            box(core, double_right - 1, right, double_top + 1, double_bottom - 1, 255);
        }
        for (int y = 0; y < cell_h; ++y)
            for (int x = 0; x < cell_w; ++x)
                if (thick[y][x] && !core[y][x]) c[y][x] = 255;
        return;
    }
    const bool across = a.left && a.right, through = a.up && a.down;
    if (a.horizontal == 1) {
        int x0 = 0, x1 = right;
        if (!a.left) x0 = a.vertical == 2 ? (through ? double_right : double_left) : single_col;
        if (!a.right) x1 = a.vertical == 2 ? (through ? double_left : double_right) : single_col;
        hline(c, single_row, x0, x1);
    } else {
        int x0 = a.left ? 0 : single_col, x1 = a.right ? right : single_col;
        hline(c, double_top, x0, x1);
        hline(c, double_bottom, x0, x1);
    }
    if (a.vertical == 1) {
        int y0 = 0, y1 = bottom;
        if (!a.up) y0 = a.horizontal == 2 ? (across ? double_bottom : double_top) : single_row;
        if (!a.down) y1 = a.horizontal == 2 ? (across ? double_top : double_bottom) : single_row;
        vline(c, single_col, y0, y1);
    } else {
        int y0 = a.up ? 0 : single_row, y1 = a.down ? bottom : single_row;
        vline(c, double_left, y0, y1);
        vline(c, double_right, y0, y1);
    }
}

// Shades repeat every 3 columns and 3 rows, which divide the 9x12 cell, so a run of them
// reads as one even texture at the page's 9-pixel advance.
void draw_shade(Cell& c, int density) {
    static const uint8_t pattern[3][3] = {{0, 0, 140}, {0, 110, 255}, {110, 255, 255}};
    for (int y = 0; y < cell_h; ++y)
        for (int x = 0; x < cell_w; ++x) {
            int phase = (x + 2 * y) % 3;
            c[y][x] = pattern[density][phase];
        }
}

bool draw_by_rule(uint32_t u, Cell& c) {
    Arms a;
    if (box_arms(u, a)) {
        draw_box(c, a);
        return true;
    }
    const int right = cell_w - 1, bottom = cell_h - 1;
    switch (u) {
    case 0x2591: draw_shade(c, 0); return true;
    case 0x2592: draw_shade(c, 1); return true;
    case 0x2593: draw_shade(c, 2); return true;
    case 0x2588: box(c, 0, right, 0, bottom, 255); return true;
    case 0x2584: box(c, 0, right, cell_h / 2, bottom, 255); return true;
    case 0x2580: box(c, 0, right, 0, cell_h / 2 - 1, 255); return true;
    case 0x258C: box(c, 0, 4, 0, bottom, 255); return true;
    case 0x2590: box(c, 5, right, 0, bottom, 255); return true;
    case 0x25A0: box(c, 2, 6, 4, 8, 255); return true;
    // The integral halves stack into one tall sign when set above each other.
    case 0x2320:
        vline(c, 3, 3, bottom);
        c[2][4] = 255; c[1][5] = 255; c[2][6] = 200; c[2][3] = 110;
        return true;
    case 0x2321:
        vline(c, 3, 0, 8);
        c[9][2] = 255; c[10][1] = 255; c[9][0] = 200; c[9][3] = 110;
        return true;
    // The font's underscore sits below the cell; this one runs on into the next cell.
    case '_': hline(c, bottom, 0, right); return true;
    case 0x00A0: return true;
    }
    return false;
}

int nearest_level(int coverage) {
    // Slightly lift the mid tones: linear coverage shown as-is looks thin on a dark screen.
    double want = 253.0 * std::pow(coverage / 255.0, 0.85);
    int best = 0;
    double best_d = 1e9;
    for (int i = 0; i < 8; ++i) {
        const auto& l = levels[i];
        double b = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
        double d = std::fabs(b - want);
        if (d < best_d) best_d = d, best = i;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.ttf OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) {
        std::fprintf(stderr, "%s: cannot open %s\n", argv[0], argv[1]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, pixel_width, pixel_height);

    std::vector<uint8_t> sheet(sheet_width * cell_h, 0);
    for (int code = 33; code <= 254; ++code) {
        uint32_t u = unicode_of(code);
        Cell cell{};
        if (!draw_by_rule(u, cell)) {
            if (!FT_Get_Char_Index(face, u) || FT_Load_Char(face, u, FT_LOAD_RENDER)) {
                std::fprintf(stderr, "%s: no glyph for U+%04X\n", argv[0], u);
                return 1;
            }
            const FT_Bitmap& bm = face->glyph->bitmap;
            int ox = pen_x + face->glyph->bitmap_left, oy = baseline - face->glyph->bitmap_top;
            for (unsigned r = 0; r < bm.rows; ++r)
                for (unsigned k = 0; k < bm.width; ++k) {
                    int v = bm.buffer[r * bm.pitch + k];
                    int x = ox + static_cast<int>(k), y = oy + static_cast<int>(r);
                    if (x < 0 || x >= cell_w || y < 0 || y >= cell_h) continue;  // clipped to the cell
                    cell[y][x] = static_cast<uint8_t>(v);
                }
        }
        int first = (code - 32) * cell_w + 1;
        for (int y = 0; y < cell_h; ++y)
            for (int x = 0; x < cell_w; ++x)
                sheet[y * sheet_width + first + x] = static_cast<uint8_t>(nearest_level(cell[y][x]));
    }

    std::vector<uint8_t> pal(768, 0);
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) pal[i * 3 + k] = levels[i][k];

    std::string dir = argv[2];
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return write_file(dir + "/text-font.sheet", sheet) && write_file(dir + "/text-font.pal", pal) ? 0 : 1;
}
