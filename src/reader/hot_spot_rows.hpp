// The 21 buttons painted on the background, as the mouse knows them. The mouse reads this one
// table and the background painter (tools/background) paints the buttons into it, so a button
// and its hot-spot cannot drift apart.
#pragma once

struct hot_spot_row {
    int x, y, width, height;  // covers x..x + width and y..y + height, both ends included
    int red, green, blue;     // glow colour
};

constexpr int HOT_SPOT_ROWS = 21;

// What a press on each row does.
constexpr int ROW_CHAPTER_1 = 1;    // rows 1..10: the column chapters 1..10
constexpr int ROW_SOUND = 11;
constexpr int ROW_QUIT = 12;
constexpr int ROW_ARROW_UP = 13;    // toward the start of the page
constexpr int ROW_ARROW_DOWN = 14;  // toward the end of the page
constexpr int ROW_TUNE_1 = 15;      // rows 15..18: tunes 1..4
constexpr int ROW_FIRST_TAB = 19;  // rows 19..21: the tab chapters 11..13

// Row 0 exists and is never used. The y of rows 3..5 and 8..10 differ by one pixel between
// the two columns of chapter buttons.
constexpr hot_spot_row hot_spot_rows[HOT_SPOT_ROWS + 1] = {
    {0, 0, 0, 0, 0, 0, 0},
    {72, 58, 169, 17, 140, 140, 255},   {72, 77, 169, 17, 140, 140, 255},
    {72, 97, 169, 17, 140, 140, 255},   {72, 116, 169, 17, 140, 140, 255},
    {72, 136, 169, 17, 140, 140, 255},  {539, 58, 169, 17, 140, 140, 255},
    {539, 77, 169, 17, 140, 140, 255},  {539, 96, 169, 17, 140, 140, 255},
    {539, 115, 169, 17, 140, 140, 255}, {539, 135, 169, 17, 140, 140, 255},
    {730, 61, 21, 14, 255, 100, 70},    {28, 60, 21, 14, 255, 100, 70},
    {764, 107, 16, 15, 140, 140, 255},  {764, 554, 16, 15, 140, 140, 255},
    {339, 17, 21, 15, 200, 200, 255},   {364, 17, 21, 15, 200, 200, 255},
    {389, 17, 21, 15, 200, 200, 255},   {414, 17, 21, 15, 200, 200, 255},
    {351, 1, 74, 12, 140, 140, 255},    {695, 45, 28, 11, 140, 140, 255},
    {57, 45, 34, 11, 140, 140, 255},
};
