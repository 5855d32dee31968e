// The buttons painted on the background and the hot-spot rows the mouse tests: each painted
// button lies exactly on its row's rectangle.
#include "assets/assets.hpp"
#include "gfx/rgb.hpp"
#include "gfx/screen.hpp"
#include "reader/hot_spot_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct edges {
    int x0, y0, x1, y1;
};

int lum(int x, int y)
{
    const uint32_t p = background[y * SCREEN_W + x];
    return red_of(p) + green_of(p) + blue_of(p);
}

// Medians, so a label's ink on a line does not count.
int median(std::vector<int> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

int row_level(const edges& r, int y)
{
    std::vector<int> v;
    for (int x = r.x0 + 3; x <= r.x1 - 3; x++)
        v.push_back(lum(x, y));
    return median(v);
}

int column_level(const edges& r, int x)
{
    std::vector<int> v;
    for (int y = r.y0 + 3; y <= r.y1 - 3; y++)
        v.push_back(lum(x, y));
    return median(v);
}

bool near(int a, int b)
{
    return std::abs(a - b) < 0.15 * b;
}

// A painted button is raised and lit from the top left: its top row and left column are
// brighter than the pixels on either side, and the lit top row ends one pixel short of the
// right edge, the lit left column one short of the bottom edge (the mitred corners).
bool painted_on(const edges& r)
{
    const bool top = row_level(r, r.y0) > row_level(r, r.y0 + 1) &&
                     (r.y0 == 0 || row_level(r, r.y0) > row_level(r, r.y0 - 1));
    const bool left = column_level(r, r.x0) > column_level(r, r.x0 + 1) &&
                      column_level(r, r.x0) > column_level(r, r.x0 - 1);
    const bool right = lum(r.x1 - 1, r.y0) > 1.15 * lum(r.x1, r.y0) &&
                       near(lum(r.x1 - 1, r.y0), lum(r.x1 - 2, r.y0));
    const bool bottom = lum(r.x0, r.y1 - 1) > 1.15 * lum(r.x0, r.y1) &&
                        near(lum(r.x0, r.y1 - 1), lum(r.x0, r.y1 - 2));
    return top && left && right && bottom;
}

edges row_edges(int i)
{
    const hot_spot_row& h = hot_spot_rows[i];
    return {h.x, h.y, h.x + h.width, h.y + h.height};
}

}  // namespace

TEST(ButtonGeometry, EveryPaintedButtonLiesOnItsHotSpot)
{
    decode_background();
    for (int i = 1; i <= HOT_SPOT_ROWS; i++)
        EXPECT_TRUE(painted_on(row_edges(i))) << "row " << i;
}

TEST(ButtonGeometry, AHotSpotOnePixelOffItsButtonIsSeen)
{
    decode_background();
    for (int i = 1; i <= HOT_SPOT_ROWS; i++)
        for (int edge = 0; edge < 4; edge++)
            for (int d : {-1, 1}) {
                edges r = row_edges(i);
                int* e[4] = {&r.x0, &r.y0, &r.x1, &r.y1};
                *e[edge] += d;
                if (r.y0 < 0)
                    continue;
                EXPECT_FALSE(painted_on(r)) << "row " << i << ", edge " << edge << " moved by " << d;
            }
}
