// The Interface Help chapter promises numbers; each must be the one the reader runs on.
#include "assets/content.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/ticker.hpp"
#include "reader/transitions.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int HELP_CHAPTER = 12;

// The chapter as one text, lines joined by spaces, so a phrase may wrap.
std::string help_text()
{
    const chapter_text& chapter = chapter_texts[HELP_CHAPTER];
    std::string text;
    for (int k = 0; k < chapter.line_count; k++) {
        std::string line = chapter.lines[k];
        line.erase(0, line.find_first_not_of(' '));
        text += line + " ";
    }
    return std::regex_replace(text, std::regex(" +"), " ");
}

// Every number the pattern's first group catches, in order.
std::vector<int> numbers(const std::string& text, const char* pattern)
{
    std::vector<int> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back(std::stoi((*it)[1]));
    return found;
}

TEST(HelpChapter, NumbersAreTheReadersOwn)
{
    const std::string text = help_text();
    struct claim {
        const char* pattern;
        int value;
    };
    const claim claims[] = {
        {R"((\d+) lines per wheel event)", WHEEL_LINES},
        {R"(switches again every (\d+) frames)", BUTTON_REPEAT_FRAMES},
        {R"(scroll the page, (\d+) pixels a frame)", SCROLL_PIXELS},
        {R"(smoothly, (\d+) pixels a frame)", SCROLL_PIXELS},
        {R"(blinds, (\d+) rows a frame)", BLIND_STEP},
        {R"(one line a frame for every (\d+) pixels)", DRAG_PIXELS},
        {R"(within (\d+) pixels nothing moves)", DRAG_PIXELS / 2},
        {R"(Pages of (\d+) lines or fewer)", PAGE_LINES},
        {R"(from (\d+) pixels a frame to the left)", TICKER_MAX_SPEED},
        {R"(SPEED -(\d+) TO)", TICKER_MAX_SPEED},
    };
    for (const claim& c : claims) {
        const std::vector<int> found = numbers(text, c.pattern);
        ASSERT_FALSE(found.empty()) << "the help chapter no longer says: " << c.pattern;
        for (int n : found)
            EXPECT_EQ(n, c.value) << c.pattern;
    }
}

TEST(HelpChapter, TickerStartsOneStepLeft)
{
    EXPECT_EQ(TICKER_START_SPEED, -1);
    EXPECT_EQ(ticker_state{}.speed, TICKER_START_SPEED);
    EXPECT_NE(help_text().find("starts at one step to the left"), std::string::npos);
}

}  // namespace
