// The news ticker: a one-line scroller with colour codes and a speed set by LEFT and RIGHT.
#include "reader/ticker.hpp"

#include "issue_facts.hpp"

#include "assets/content.hpp"
#include "input/key_state.hpp"
#include "gfx/picture_size.hpp"
#include "reader/page_renderer.hpp"
#include "reader/text_font.hpp"

#include <algorithm>

ticker_state ticker;

namespace {

constexpr int TICKER_Y = 569;
constexpr int WINDOW_CHARS = 97;
constexpr int LETTER_STEP = 8;  // letters stand 8 pixels apart: one cell less its last column
// The band the letters show in: across the page window and a column past it, any row.
constexpr int CLIP_LEFT = PAGE_X, CLIP_RIGHT = PAGE_X + PAGE_W + 1, CLIP_TOP = 0, CLIP_BOTTOM = SCREEN_H;

// The variant of the colour code at 1-based position `at` of `text`, or 0 when there is none.
int colour_code_at(std::string_view text, int at)
{
    if (at < 1 || at + 2 > static_cast<int>(text.size()))
        return 0;
    if (text[at - 1] != '{' || text[at + 1] != '}')
        return 0;
    for (int v = 1; v <= COLOUR_TAG_COUNT; v++)
        if (text[at] == TICKER_LETTERS[v - 1])
            return v;
    return 0;
}

}  // namespace

void build_ticker_text()
{
    ticker.text.assign(101, ' ');
    for (const char* piece : news_pieces)
        ticker.text += piece;
}

void draw_ticker_line(int x, int y, std::string_view text, int clip_left, int clip_right,
                      int clip_top, int clip_bottom)
{
    const int n = static_cast<int>(text.size());
    int skip = 0;
    for (int i = 1; i <= n; i++, x += LETTER_STEP) {
        // A code in the window's last three places has nothing after it to colour.
        if (i <= n - 3)
            if (const int v = colour_code_at(text, i))
                ticker.draw_colour = v;
        // Any brace-character-brace triple is hidden, code or not.
        if (i + 2 <= n && text[i - 1] == '{' && text[i + 1] == '}')
            skip = 3;
        if (skip <= 0) {
            // A code without a cell draws the first one.
            const int code = std::max<int>(static_cast<unsigned char>(text[i - 1]), FIRST_CODE);
            draw_glyph(x, y, sheet_column(code), clip_left, clip_right, clip_top, clip_bottom,
                       ticker.draw_colour);
        }
        if (skip > 0)
            skip--;
    }
}

void step_ticker()
{
    ticker.draw_colour = ticker.start_colour;
    // A view into the text: nothing is copied per frame.
    const std::string_view text = ticker.text;
    const std::string_view window =
        ticker.window_start == 0 ? std::string_view() : text.substr(ticker.window_start - 1, WINDOW_CHARS);
    draw_ticker_line(ticker.pixel_offset, TICKER_Y, window, CLIP_LEFT, CLIP_RIGHT, CLIP_TOP,
                     CLIP_BOTTOM);

    ticker.pixel_offset += ticker.speed;
    const int length = static_cast<int>(ticker.text.size());
    // The code test looks at the window start before it moves, in both directions.
    if (ticker.speed <= 0 && ticker.pixel_offset < 0) {
        if (const int v = colour_code_at(ticker.text, ticker.window_start))
            ticker.start_colour = v;
        ticker.window_start++;
        if (ticker.window_start > length)
            ticker.window_start = 0;
        ticker.pixel_offset += LETTER_STEP;
    }
    if (ticker.speed > 0 && ticker.pixel_offset > LETTER_STEP) {
        if (const int v = colour_code_at(ticker.text, ticker.window_start))
            ticker.start_colour = v;
        ticker.window_start--;
        if (ticker.window_start < 1)
            ticker.window_start = length;
        ticker.pixel_offset -= LETTER_STEP;
    }
}

void handle_speed_keys()
{
    // Four queries every frame, whatever the latch: each query also clears the key's
    // went-down bit, so a tap that is over by the next frame is not counted.
    const bool left_released = read_key(KEY_LEFT) == 0;
    if (ticker.speed_latch == speed_key::left && left_released)
        ticker.speed_latch = speed_key::none;
    const bool right_released = read_key(KEY_RIGHT) == 0;
    if (ticker.speed_latch == speed_key::right && right_released)
        ticker.speed_latch = speed_key::none;
    if (read_key(KEY_LEFT) != 0 && ticker.speed_latch != speed_key::left) {
        ticker.speed--;
        if (ticker.speed < -TICKER_MAX_SPEED)
            ticker.speed = -TICKER_MAX_SPEED;
        ticker.speed_latch = speed_key::left;
    }
    if (read_key(KEY_RIGHT) != 0 && ticker.speed_latch != speed_key::right) {
        ticker.speed++;
        if (ticker.speed > TICKER_MAX_SPEED)
            ticker.speed = TICKER_MAX_SPEED;
        ticker.speed_latch = speed_key::right;
    }
}

void set_ticker_speed(int speed)
{
    ticker.speed = std::clamp(speed, -TICKER_MAX_SPEED, TICKER_MAX_SPEED);
}
