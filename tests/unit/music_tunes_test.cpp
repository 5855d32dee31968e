// The tune table and the two sound operations: what the XM kit is left playing after each.
#include "assets/assets.hpp"
#include "fake_platform.hpp"
#include "music/tunes.hpp"

#include <gtest/gtest.h>

#include <functional>

TEST(Tunes, EachChoiceLeavesItsOwnModulePlayingAndTheRestSilent)
{
    set_tune_credits();
    attach_tune_modules();
    struct step {
        const char* what;
        std::function<void()> act;
        int playing;  // the tune heard after it, 0 for none
    };
    const step steps[] = {
        {"tune 1", [] { play_tune(1); }, 1},       {"tune 3 over tune 1", [] { play_tune(3); }, 3},
        {"tune 0", [] { play_tune(0); }, 0},       {"tune 2", [] { play_tune(2); }, 2},
        {"tune 5", [] { play_tune(5); }, 0},       {"tune 4", [] { play_tune(4); }, 4},
        {"tune -1", [] { play_tune(-1); }, 0},     {"tune 4 again", [] { play_tune(4); }, 4},
        {"the music stopped", [] { stop_music(); }, 0},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        if (s.playing == 0) {
            EXPECT_EQ(fake.xm_playing, nullptr);
            continue;
        }
        EXPECT_EQ(fake.xm_playing, tune_modules[s.playing].data);
        // The whole module, looping.
        EXPECT_EQ(fake.xm_calls.back().size, tune_modules[s.playing].size);
        EXPECT_GT(fake.xm_calls.back().size, 0u);
        EXPECT_EQ(fake.xm_calls.back().mode, 1);
        EXPECT_STRNE(sound.tunes[s.playing].title, "");
    }
}
