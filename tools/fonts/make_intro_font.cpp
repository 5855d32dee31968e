// Makes the intro font: 64 glyphs for codes 32..95, drawn as a bold 8x8 character set and
// doubled to 16x16 cells.
// usage: make_intro_font OUTPUT_DIR   (writes intro-font.sheet and intro-font.pal)
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "write_file.hpp"

namespace {

// Position in the table below is the only link between a glyph and its character: entry n stands
// for code 32 + n, so 'A', code 65, is entry 33. Entries must stay in code order, blanks included.
// If this count changes, the table must change with it: too many entries do not compile, and
// missing ones leave null row pointers that main would read through.
constexpr int glyph_count = 64;
// The glyphs lie side by side in one row of 16-pixel cells, so the sheet is 64 * 16 = 1024 pixels
// wide. This is also the stride from one pixel row to the next in main. Entry n begins at column
// 16 * n, so 'A' takes columns 528 to 543.
constexpr int sheet_width = glyph_count * 16;

// Each glyph: 8 rows of 8 columns, 'X' ink. Ink stays in columns 0..6 and rows 0..6 (the comma
// and semicolon dip into row 7), so doubled letters keep a 2-pixel gap between cells.
// Codes 94 and 95 have no glyph.
const char* const glyphs[glyph_count][8] = {
    // 32 space ! " # $ % & '
    {"........", "........", "........", "........", "........", "........", "........", "........"},
    {"..XX....", "..XX....", "..XX....", "..XX....", "........", "..XX....", "..XX....", "........"},
    {".XX.XX..", ".XX.XX..", "........", "........", "........", "........", "........", "........"},
    {".XX.XX..", "XXXXXXX.", ".XX.XX..", ".XX.XX..", "XXXXXXX.", ".XX.XX..", "........", "........"},
    {"...X....", ".XXXXX..", "XX.X....", ".XXXXX..", "...X.XX.", ".XXXXX..", "...X....", "........"},
    {"XX....X.", "XX...XX.", "....XX..", "...XX...", "..XX....", ".XX..XX.", "XX...XX.", "........"},
    {".XXXX...", "XX..XX..", ".XXXX...", ".XXX....", "XX.XX.X.", "XX..XX..", ".XXX.XX.", "........"},
    {"..XX....", "..XX....", ".XX.....", "........", "........", "........", "........", "........"},
    // ( ) * + , - . /
    {"...XX...", "..XX....", ".XX.....", ".XX.....", ".XX.....", "..XX....", "...XX...", "........"},
    {".XX.....", "..XX....", "...XX...", "...XX...", "...XX...", "..XX....", ".XX.....", "........"},
    {"........", ".XX.XX..", "..XXX...", "XXXXXXX.", "..XXX...", ".XX.XX..", "........", "........"},
    {"........", "..XX....", "..XX....", "XXXXXX..", "..XX....", "..XX....", "........", "........"},
    {"........", "........", "........", "........", "........", "..XX....", "..XX....", ".XX....."},
    {"........", "........", "........", "XXXXXX..", "........", "........", "........", "........"},
    {"........", "........", "........", "........", "........", "..XX....", "..XX....", "........"},
    {"......X.", ".....XX.", "....XX..", "...XX...", "..XX....", ".XX.....", "XX......", "........"},
    // 0 1 2 3 4 5 6 7
    {".XXXXX..", "XX...XX.", "XX..XXX.", "XX.X.XX.", "XXX..XX.", "XX...XX.", ".XXXXX..", "........"},
    {"..XX....", ".XXX....", "XXXX....", "..XX....", "..XX....", "..XX....", "XXXXXX..", "........"},
    {".XXXXX..", "XX...XX.", ".....XX.", "..XXXX..", ".XX.....", "XX......", "XXXXXXX.", "........"},
    {".XXXXX..", "XX...XX.", ".....XX.", "..XXXX..", ".....XX.", "XX...XX.", ".XXXXX..", "........"},
    {"...XXX..", "..XXXX..", ".XX.XX..", "XX..XX..", "XXXXXXX.", "....XX..", "....XX..", "........"},
    {"XXXXXXX.", "XX......", "XXXXXX..", ".....XX.", ".....XX.", "XX...XX.", ".XXXXX..", "........"},
    {"..XXXX..", ".XX.....", "XX......", "XXXXXX..", "XX...XX.", "XX...XX.", ".XXXXX..", "........"},
    {"XXXXXXX.", ".....XX.", "....XX..", "...XX...", "..XX....", "..XX....", "..XX....", "........"},
    // 8 9 : ; < = > ?
    {".XXXXX..", "XX...XX.", "XX...XX.", ".XXXXX..", "XX...XX.", "XX...XX.", ".XXXXX..", "........"},
    {".XXXXX..", "XX...XX.", "XX...XX.", ".XXXXXX.", ".....XX.", "....XX..", ".XXXX...", "........"},
    {"........", "..XX....", "..XX....", "........", "..XX....", "..XX....", "........", "........"},
    {"........", "..XX....", "..XX....", "........", "..XX....", "..XX....", ".XX.....", "........"},
    {"....XX..", "...XX...", "..XX....", ".XX.....", "..XX....", "...XX...", "....XX..", "........"},
    {"........", "........", "XXXXXX..", "........", "XXXXXX..", "........", "........", "........"},
    {".XX.....", "..XX....", "...XX...", "....XX..", "...XX...", "..XX....", ".XX.....", "........"},
    {".XXXXX..", "XX...XX.", "....XX..", "...XX...", "..XX....", "........", "..XX....", "........"},
    // @ A B C D E F G
    {".XXXXX..", "XX...XX.", "XX.XXXX.", "XX.X.XX.", "XX.XXXX.", "XX......", ".XXXXX..", "........"},
    {".XXXXX..", "XX...XX.", "XX...XX.", "XXXXXXX.", "XX...XX.", "XX...XX.", "XX...XX.", "........"},
    {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "........"},
    {".XXXXX..", "XX...XX.", "XX......", "XX......", "XX......", "XX...XX.", ".XXXXX..", "........"},
    {"XXXXX...", "XX..XX..", "XX...XX.", "XX...XX.", "XX...XX.", "XX..XX..", "XXXXX...", "........"},
    {"XXXXXXX.", "XX......", "XX......", "XXXXX...", "XX......", "XX......", "XXXXXXX.", "........"},
    {"XXXXXXX.", "XX......", "XX......", "XXXXX...", "XX......", "XX......", "XX......", "........"},
    {".XXXXX..", "XX...XX.", "XX......", "XX..XXX.", "XX...XX.", "XX...XX.", ".XXXXX..", "........"},
    // H I J K L M N O
    {"XX...XX.", "XX...XX.", "XX...XX.", "XXXXXXX.", "XX...XX.", "XX...XX.", "XX...XX.", "........"},
    {"XXXXXX..", "..XX....", "..XX....", "..XX....", "..XX....", "..XX....", "XXXXXX..", "........"},
    {"....XX..", "....XX..", "....XX..", "....XX..", "XX..XX..", "XX..XX..", ".XXXX...", "........"},
    {"XX...XX.", "XX..XX..", "XX.XX...", "XXXX....", "XX.XX...", "XX..XX..", "XX...XX.", "........"},
    {"XX......", "XX......", "XX......", "XX......", "XX......", "XX......", "XXXXXXX.", "........"},
    {"XX...XX.", "XXX.XXX.", "XXXXXXX.", "XX.X.XX.", "XX...XX.", "XX...XX.", "XX...XX.", "........"},
    {"XX...XX.", "XXX..XX.", "XXXX.XX.", "XX.XXXX.", "XX..XXX.", "XX...XX.", "XX...XX.", "........"},
    {".XXXXX..", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", ".XXXXX..", "........"},
    // P Q R S T U V W
    {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX......", "XX......", "XX......", "........"},
    {".XXXXX..", "XX...XX.", "XX...XX.", "XX...XX.", "XX.X.XX.", "XX..XX..", ".XXX.XX.", "........"},
    {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX.XX...", "XX..XX..", "XX...XX.", "........"},
    {".XXXXX..", "XX...XX.", "XX......", ".XXXXX..", ".....XX.", "XX...XX.", ".XXXXX..", "........"},
    {"XXXXXX..", "..XX....", "..XX....", "..XX....", "..XX....", "..XX....", "..XX....", "........"},
    {"XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", ".XXXXX..", "........"},
    {"XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", ".XX.XX..", "..XXX...", "...X....", "........"},
    {"XX...XX.", "XX...XX.", "XX...XX.", "XX.X.XX.", "XXXXXXX.", "XXX.XXX.", "XX...XX.", "........"},
    // X Y Z [ \ ] ^ _
    {"XX...XX.", "XX...XX.", ".XX.XX..", "..XXX...", ".XX.XX..", "XX...XX.", "XX...XX.", "........"},
    {"XX...XX.", "XX...XX.", ".XX.XX..", "..XXX...", "..XXX...", "..XXX...", "..XXX...", "........"},
    {"XXXXXXX.", ".....XX.", "....XX..", "...XX...", "..XX....", ".XX.....", "XXXXXXX.", "........"},
    {".XXXX...", ".XX.....", ".XX.....", ".XX.....", ".XX.....", ".XX.....", ".XXXX...", "........"},
    {"X.......", "XX......", ".XX.....", "..XX....", "...XX...", "....XX..", ".....XX.", "........"},
    {".XXXX...", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", ".XXXX...", "........"},
    {"........", "........", "........", "........", "........", "........", "........", "........"},
    {"........", "........", "........", "........", "........", "........", "........", "........"},
};

}  // namespace

// Builds both files in memory and writes them last, so a wrong argument count leaves the disk
// untouched. The exit status is 0 when both files are written, 1 when a write fails and 2 on wrong
// usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // One byte per pixel, holding a palette index, with no header: 1024 * 16 = 16384 bytes.
    // Starting from 0 makes everything background, so the loop below sets only the ink and blank
    // entries need no special case.
    std::vector<uint8_t> sheet(sheet_width * 16, 0);
    for (int n = 0; n < glyph_count; ++n)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                // Only a capital X counts as ink; any other character leaves the background. Each
                // row string needs its eight characters, since the column loop reads all eight
                // without looking for the end.
                if (glyphs[n][r][c] != 'X') continue;
                // Each source pixel becomes a 2x2 block. For '!', entry 1, the top row has ink at
                // columns 2 and 3: they give sheet columns 20, 21 and 22, 23 on pixel rows 0 and
                // 1, a bar four pixels wide. The largest values, n = 63 with r and c at 7, reach
                // 15 * 1024 + 1008 + 15 = 16383, the last byte of the sheet.
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sheet[(2 * r + dy) * sheet_width + 16 * n + 2 * c + dx] = 1;
            }
    // A full palette of 256 entries at three bytes each, though the sheet uses just 0 and 1. Entry
    // 0, the background, stays black.
    std::vector<uint8_t> pal(768, 0);
    // Entry 1 begins at byte 1 * 3 = 3, so these bytes colour the ink a near white. The entry must
    // match the 1 stored in the sheet above.
    pal[3] = 252, pal[4] = 254, pal[5] = 252;
    std::string dir = argv[1];
    // The sheet goes first, and && skips the palette if that fails; if only the palette fails, the
    // new sheet stays on disk. write_file names the failing path on stderr. It does not create the
    // directory, which must already exist.
    return write_file(dir + "/intro-font.sheet", sheet) && write_file(dir + "/intro-font.pal", pal) ? 0 : 1;
}
