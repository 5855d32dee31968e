// Decoding the background BMP: row order, byte order, and agreement with an independent decoder.
#include "assets/assets.hpp"
#include "gfx/rgb.hpp"
#include "gfx/screen.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Checks the BMP decoder twice: on a hand-built file with two marked pixels in opposite corners,
// and on the embedded picture against ImageMagick's reading of the source art. Both compare the
// shared background array, whose pixels are 0xRRGGBB with the top row first.
TEST(Background, BottomUpRowsAndBlueGreenRedBytes)
{
    // 54 header bytes, 600 rows of 2400 bytes and 2 trailing bytes make 1440056. The decoder
    // receives only a pointer, so the buffer must have the full size.
    std::vector<unsigned char> bmp(1440056, 0);
    // The file's last stored row is screen row 0; its first stored row is screen row 599.
    const size_t first_of_last_row = 54 + 599 * 2400;
    bmp[first_of_last_row] = 0x10, bmp[first_of_last_row + 1] = 0x20, bmp[first_of_last_row + 2] = 0x30;
    const size_t last_of_first_row = 54 + 799 * 3;
    bmp[last_of_first_row] = 0x01, bmp[last_of_first_row + 1] = 0x02, bmp[last_of_first_row + 2] = 0x03;
    // Header fields play no part.
    for (int i = 0; i < 54; i++)
        bmp[i] = 0xEE;
    decode_background_from(bmp.data());
    EXPECT_EQ(background[0], 0x302010u);
    EXPECT_EQ(background[599 * SCREEN_W + 799], 0x030201u);
    // The neighbouring pixel and the opposite corner stay black, which rules out mirrored rows or
    // a shifted start.
    EXPECT_EQ(background[1], 0u);
    EXPECT_EQ(background[599 * SCREEN_W], 0u);
}

TEST(Background, EmbeddedPictureDecodesAsImageMagickReadsIt)
{
    const std::string raw = ::testing::TempDir() + "background.rgb";
    const std::string command = "convert '" VELDRANE_CONTENT_DIR "/art/background.bmp' -depth 8 'rgb:" + raw +
                                "' 2>/dev/null";
    // Without the tool there is nothing to compare with, so the test is skipped, not failed.
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(raw, std::ios::binary);
    const std::vector<unsigned char> rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(raw.c_str());
    // A short or empty conversion must stop here, before the loop indexes three bytes for each
    // pixel.
    ASSERT_EQ(rgb.size(), size_t(800 * 600 * 3));
    ASSERT_EQ(background_bmp.size, 1440056u);
    decode_background();
    for (int i = 0; i < 800 * 600; i++) {
        const uint32_t want = pack_rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
        ASSERT_EQ(background[i], want) << "pixel " << i % 800 << ", " << i / 800;
    }
}
