// Many frames of random keys, pointer moves, presses and wheel turns: nothing may fault or
// leak (run under ASan and UBSan by test.sh). VELDRANE_SOAK_FRAMES sets the length.
#include "app/app.hpp"
#include "fake_platform.hpp"
#include "intro/intro.hpp"
#include "reader/mouse.hpp"
#include "reader/page_position.hpp"
#include "reader/page_store.hpp"
#include "reader/reader_frame.hpp"
#include "reader/transitions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's runtime has it; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

uint32_t rng_state = 0x9E3779B9u;

uint32_t next_random()
{
    rng_state ^= rng_state << 13;
    rng_state ^= rng_state >> 17;
    rng_state ^= rng_state << 5;
    return rng_state;
}

// The allocator's count of bytes in use: AddressSanitizer's own where it replaces glibc's;
// 0 where there is none to read (no glibc, ThreadSanitizer).
size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && !defined(__SANITIZE_THREAD__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

int soak_frames()
{
    const char* text = std::getenv("VELDRANE_SOAK_FRAMES");
    return text ? std::atoi(text) : 20000;
}

// Hot-spots and the page are where the faults would be: aim there half of the time.
void random_input()
{
    const uint32_t r = next_random();
    switch (r % 16) {
    case 0: case 1: case 2: case 3:
        fake.pointer_x = static_cast<int>(next_random() % 800);
        fake.pointer_y = static_cast<int>(next_random() % 600);
        break;
    case 4: case 5: {
        const hot_spot_row& h = hot_spot_rows[1 + next_random() % HOT_SPOT_ROWS];
        fake.pointer_x = h.x + static_cast<int>(next_random() % (h.width + 1));
        fake.pointer_y = h.y + static_cast<int>(next_random() % (h.height + 1));
        break;
    }
    case 6: case 7:
        fake.left_button = !fake.left_button;
        break;
    case 8:
        fake_wheel((next_random() % 2) ? 1 : -1);
        break;
    case 9: {
        static const plat_key keys[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_K, KEY_V, KEY_Z};
        const plat_key k = keys[next_random() % 7];
        if (fake.key_down[k])
            fake_release(k);
        else
            fake_press(k);
        break;
    }
    default:
        break;
    }
}

}  // namespace

TEST(Soak, RandomInputForManyFrames)
{
    start_up();
    const int frames = soak_frames();
    int intro_frames = 0;
    fake.on_present = [&] {
        random_input();
        if (++intro_frames == 500)
            fake.left_button = 1;
    };
    start_intro();
    plat_run_frames(step_intro);
    end_intro();
    fake.on_present = random_input;

    size_t in_use_early = 0;
    for (int f = 0; f < frames; f++) {
        if (f == frames / 10)
            in_use_early = heap_in_use();
        reader_frame();
        // The close button is pressed now and then; keep reading.
        quit_flag = false;
        ASSERT_GE(position.top_line, 0);
        ASSERT_LE(position.scroll_offset, 12);
        ASSERT_GE(position.scroll_offset, -12);
        ASSERT_GE(chapters.current_chapter, 1);
        ASSERT_LE(chapters.current_chapter, CHAPTER_COUNT);
    }
    // Memory stays flat: nothing is allocated per frame that is not given back.
    if (in_use_early == 0)
        GTEST_SKIP() << "the frames ran, but this build has no heap figures: the memory check is skipped";
    EXPECT_LT(heap_in_use(), in_use_early + (1 << 20));
}
