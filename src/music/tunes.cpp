// Tune table and sound control over the XM player kit.
#include "music/tunes.hpp"

#include "assets/assets.hpp"
#include "assets/content.hpp"
#include "platform/platform.hpp"

// Holds the tune table, the current tune and the mute flag in one shared state, and drives the XM
// player from it. Playing hands over the stored module pointer and size, so modules must be
// attached first. Credits are filled in separately and playback does not read them.
sound_state sound;

void set_tune_credits()
{
    for (int n = 1; n <= TUNE_COUNT; n++) {
        sound.tunes[n].title = tune_titles[n];
        sound.tunes[n].composer = tune_composers[n];
    }
}

void attach_tune_modules()
{
    for (int n = 1; n <= TUNE_COUNT; n++) {
        sound.tunes[n].module = tune_modules[n].data;
        sound.tunes[n].byte_count = tune_modules[n].size;
    }
}

void stop_music()
{
    plat_xm_play(nullptr, 0, 0);
}

void play_tune(int n)
{
    // Stopping comes before the range check, so a number outside 1..TUNE_COUNT leaves silence.
    plat_xm_play(nullptr, 0, 0);
    if (n >= 1 && n <= TUNE_COUNT)
        plat_xm_play(sound.tunes[n].module, sound.tunes[n].byte_count, 1);
}

void switch_sound()
{
    if (!sound.mute) {
        sound.mute = true;
        stop_music();
    } else {
        sound.mute = false;
        play_tune(sound.current_tune);
    }
}

void choose_tune(int n)
{
    sound.current_tune = n;
    sound.mute = false;
    play_tune(n);
}
