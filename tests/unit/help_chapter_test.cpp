// The Interface Help chapter promises numbers; each must be the one the reader runs on.
#include "assets/content.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/ticker.hpp"
#include "reader/touch.hpp"
#include "reader/transitions.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr int HELP_CHAPTER = 12;

// The chapter as one text, lines joined and runs of spaces made one, so a phrase may wrap.
std::string help_text()
{
    const chapter_text& chapter = chapter_texts[HELP_CHAPTER];
    std::string text;
    for (int k = 0; k < chapter.line_count; k++) {
        for (const char* p = chapter.lines[k]; *p; p++)
            if (*p != ' ' || (!text.empty() && text.back() != ' '))
                text += *p;
        if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    return text;
}

// Every number that stands between `before` and `after` in the text, in order.
std::vector<int> numbers(const std::string& text, const std::string& before, const std::string& after)
{
    std::vector<int> found;
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
        size_t end = at + before.size();
        const size_t start = end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            end++;
        if (end > start && text.compare(end, after.size(), after) == 0)
            found.push_back(std::stoi(text.substr(start, end - start)));
    }
    return found;
}

TEST(HelpChapter, NumbersAreTheReadersOwn)
{
    const std::string text = help_text();
    struct claim {
        const char* before;
        const char* after;
        int value;
    };
    const claim claims[] = {
        {"", " lines per wheel event", WHEEL_LINES},
        {"switches again every ", " frames", BUTTON_REPEAT_FRAMES},
        {"scroll the page, ", " pixels a frame", SCROLL_PIXELS},
        {"smoothly, ", " pixels a frame", SCROLL_PIXELS},
        {"blinds, ", " rows a frame", BLIND_STEP},
        {"one line a frame for every ", " pixels", DRAG_PIXELS},
        {"within ", " pixels nothing moves", DRAG_PIXELS / 2},
        {"Pages of ", " lines or fewer", PAGE_LINES},
        {"from ", " pixels a frame to the left", TICKER_MAX_SPEED},
        {"SPEED -", " TO", TICKER_MAX_SPEED},
        {"one step for every ", " pixels", TICKER_SWIPE_PIXELS},
    };
    for (const claim& c : claims) {
        // An empty `before` means the number opens a word: look for " " + number + after.
        const std::vector<int> found = numbers(text, *c.before ? c.before : " ", c.after);
        ASSERT_FALSE(found.empty()) << "the help chapter no longer says: " << c.before << "N" << c.after;
        for (int n : found)
            EXPECT_EQ(n, c.value) << c.before << "N" << c.after;
    }
}

// As the chapter says, a fresh ticker moves one pixel to the left each frame.
TEST(HelpChapter, TickerStartsOneStepLeft)
{
    EXPECT_NE(help_text().find("starts at one step to the left"), std::string::npos);
    ticker.text = std::string(200, 'x');
    ticker.window_start = 10;
    const auto travel = [] { return ticker.window_start * 8 - ticker.pixel_offset; };
    const int from = travel();
    for (int frame = 0; frame < 20; frame++)
        step_ticker();
    EXPECT_EQ(travel() - from, 20);
}

}  // namespace
