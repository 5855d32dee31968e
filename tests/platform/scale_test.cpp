// The picture's place in windows of several sizes, the pointer's mapping back into it, and our
// scaler: nearest when enlarging, the exact area average when shrinking.
#include "platform/sdl_kit.hpp"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {
struct fit_case {
    int window_w, window_h;
    picture_fit expected;
};

const fit_case fit_cases[] = {
    {800, 600, {0, 0, 800, 600}},       {1920, 1080, {240, 0, 1440, 1080}},
    {1366, 768, {171, 0, 1024, 768}},   {1280, 1024, {0, 32, 1280, 960}},
    {3840, 2160, {480, 0, 2880, 2160}}, {640, 480, {0, 0, 640, 480}},
    {1024, 600, {112, 0, 800, 600}},    {720, 400, {93, 0, 533, 400}},
};

std::vector<uint32_t> random_picture(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> picture(SCREEN_W * SCREEN_H);
    for (uint32_t& p : picture)
        p = random() & 0xFFFFFF;
    return picture;
}

// The window buffer a fit lands in, with a marker colour that must stay where the bars are.
constexpr uint32_t bar_marker = 0xFF123456;
std::vector<uint32_t> scaled(const std::vector<uint32_t>& picture, int w, int h, const picture_fit& fit)
{
    std::vector<uint32_t> window(static_cast<size_t>(w) * h, bar_marker);
    scale_picture(picture.data(), window.data(), w, fit);
    return window;
}
}  // namespace

TEST(PictureFit, LargestFourByThreeRectangleCentred)
{
    for (const fit_case& c : fit_cases) {
        const picture_fit fit = fit_picture(c.window_w, c.window_h);
        EXPECT_EQ(fit.x, c.expected.x) << c.window_w << "x" << c.window_h;
        EXPECT_EQ(fit.y, c.expected.y) << c.window_w << "x" << c.window_h;
        EXPECT_EQ(fit.w, c.expected.w) << c.window_w << "x" << c.window_h;
        EXPECT_EQ(fit.h, c.expected.h) << c.window_w << "x" << c.window_h;
    }
}

// Picture pixel p covers window x from fit.x + p*w/800 to fit.x + (p+1)*w/800; the window
// pixel's centre must fall inside the pixel it maps to, on every row and column.
TEST(PictureFit, EveryWindowPixelMapsToThePictureUnderItsCentre)
{
    for (const fit_case& c : fit_cases) {
        const picture_fit fit = c.expected;
        for (int x = 0; x < c.window_w; ++x) {
            int px = 0, py = 0;
            window_to_picture(fit, x, fit.y, &px, &py);
            const double centre = x + 0.5 - fit.x;
            if (centre < 0 || centre >= fit.w) {
                EXPECT_TRUE(px < 0 || px >= SCREEN_W) << c.window_w << ": x " << x;
                continue;
            }
            ASSERT_LE(px * static_cast<double>(fit.w) / SCREEN_W, centre) << c.window_w << ": x " << x;
            ASSERT_GT((px + 1) * static_cast<double>(fit.w) / SCREEN_W, centre) << c.window_w << ": x " << x;
        }
        for (int y = 0; y < c.window_h; ++y) {
            int px = 0, py = 0;
            window_to_picture(fit, fit.x, y, &px, &py);
            const double centre = y + 0.5 - fit.y;
            if (centre < 0 || centre >= fit.h) {
                EXPECT_TRUE(py < 0 || py >= SCREEN_H) << c.window_h << ": y " << y;
                continue;
            }
            ASSERT_LE(py * static_cast<double>(fit.h) / SCREEN_H, centre) << c.window_h << ": y " << y;
            ASSERT_GT((py + 1) * static_cast<double>(fit.h) / SCREEN_H, centre) << c.window_h << ": y " << y;
        }
    }
}

TEST(Scaler, EnlargingShowsThePixelUnderEachCentreAndLeavesTheBars)
{
    const std::vector<uint32_t> picture = random_picture(1);
    for (const fit_case& c : fit_cases) {
        if (c.expected.w < SCREEN_W)
            continue;
        const picture_fit fit = c.expected;
        const std::vector<uint32_t> window = scaled(picture, c.window_w, c.window_h, fit);
        for (int y = 0; y < c.window_h; ++y)
            for (int x = 0; x < c.window_w; ++x) {
                int px = 0, py = 0;
                window_to_picture(fit, x, y, &px, &py);
                const bool inside = px >= 0 && px < SCREEN_W && py >= 0 && py < SCREEN_H;
                const uint32_t expected = inside ? picture[py * SCREEN_W + px] : bar_marker;
                ASSERT_EQ(window[static_cast<size_t>(y) * c.window_w + x], expected)
                    << c.window_w << "x" << c.window_h << " at " << x << ", " << y;
            }
    }
}

// Each window pixel is the average of the picture area it covers, weighted by overlap,
// computed here in floating point per pixel.
TEST(Scaler, ShrinkingAveragesTheAreaEachPixelCovers)
{
    const std::vector<uint32_t> picture = random_picture(2);
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{720, 400}, std::pair{400, 300}}) {
        const picture_fit fit = fit_picture(w, h);
        const std::vector<uint32_t> window = scaled(picture, w, h, fit);
        const double sx = static_cast<double>(SCREEN_W) / fit.w, sy = static_cast<double>(SCREEN_H) / fit.h;
        for (int y = 0; y < fit.h; y += 7)
            for (int x = 0; x < fit.w; x += 5) {
                double sum[3] = {0, 0, 0};
                for (int py = static_cast<int>(y * sy); py < (y + 1) * sy; ++py)
                    for (int px = static_cast<int>(x * sx); px < (x + 1) * sx; ++px) {
                        const double wx = std::min(px + 1.0, (x + 1) * sx) - std::max<double>(px, x * sx);
                        const double wy = std::min(py + 1.0, (y + 1) * sy) - std::max<double>(py, y * sy);
                        const uint32_t p = picture[py * SCREEN_W + px];
                        for (int ch = 0; ch < 3; ++ch)
                            sum[ch] += (p >> (16 - 8 * ch) & 0xFF) * wx * wy;
                    }
                const uint32_t got = window[static_cast<size_t>(fit.y + y) * w + fit.x + x];
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(static_cast<double>(got >> (16 - 8 * ch) & 0xFF), sum[ch] / (sx * sy), 0.5 + 1e-6)
                        << w << "x" << h << " at " << x << ", " << y << " channel " << ch;
            }
        if (fit.x > 0) {
            EXPECT_EQ(window[0], bar_marker) << w << "x" << h;
        }
    }
}

// Black and white one-pixel stripes halved become an even grey, not every other stripe.
TEST(Scaler, ShrinkingStripesKeepsTheirAverage)
{
    std::vector<uint32_t> picture(SCREEN_W * SCREEN_H);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            picture[y * SCREEN_W + x] = (x + y) % 2 == 0 ? 0xFFFFFF : 0x000000;
    const std::vector<uint32_t> window = scaled(picture, 400, 300, fit_picture(400, 300));
    for (const uint32_t p : window)
        ASSERT_EQ(p, 0x808080u);
}

// A band of picture rows scaled again over an older scaling gives what scaling the new picture
// whole gives, enlarging and shrinking, and says which window rows it wrote.
TEST(PictureScaler, RowsScaledAgainMatchTheWholeScaling)
{
    struct band_case {
        int first, last;
    };
    const band_case bands[] = {{0, 0}, {17, 40}, {299, 301}, {560, 599}, {0, 599}};
    for (const fit_case& c : fit_cases) {
        const picture_fit fit = c.expected;
        const std::vector<uint32_t> before = random_picture(1), after_whole = random_picture(2);
        for (const band_case& band : bands) {
            // The new picture differs from the old only inside the band.
            std::vector<uint32_t> after = before;
            std::copy(after_whole.begin() + band.first * SCREEN_W, after_whole.begin() + (band.last + 1) * SCREEN_W,
                      after.begin() + band.first * SCREEN_W);
            std::vector<uint32_t> window = scaled(before, c.window_w, c.window_h, fit);
            int from = -1, to = -1;
            ASSERT_TRUE(scale_picture_rows(after.data(), window.data(), c.window_w, fit, band.first, band.last, &from, &to));
            const std::vector<uint32_t> expected = scaled(after, c.window_w, c.window_h, fit);
            EXPECT_EQ(window, expected) << c.window_w << "x" << c.window_h << " rows " << band.first << "-" << band.last;
            // Every window row that the band changes lies inside from..to.
            const std::vector<uint32_t> old = scaled(before, c.window_w, c.window_h, fit);
            for (int y = 0; y < c.window_h; ++y) {
                const auto row = static_cast<ptrdiff_t>(y) * c.window_w;
                const bool changed = !std::equal(old.begin() + row, old.begin() + row + c.window_w, expected.begin() + row);
                EXPECT_FALSE(changed && (y < from || y > to))
                    << c.window_w << "x" << c.window_h << ": window row " << y << " changed outside " << from << "-" << to;
            }
        }
    }
}
