/*
 * Keeps one sound player registered in the session across scene loads and plays clips by their
 * Sound value. awake settles which copy stays, start looks up the audio source, and PlaySound does
 * nothing until that source is found.
 */
#include "scene/soundsEngine.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"

void soundsEngine::describe(qe::Describer& d) {
    d.field("soundToPlay", &soundsEngine::soundToPlay);
    d.field("volume", &soundsEngine::volume);
}

// Position is what counts: a Sound value is used directly as the index, so "07_woodDestroy" must
// stay at index 7. Inserting or reordering entries would shift the sounds.
std::vector<std::string> soundsEngine::defaultClips() {
    return {"00_menu",     "01_level",     "02_valid",       "03_invalid",  "04_whistle",
            "05_win",      "06_lose",      "07_woodDestroy", "08_friction", "09_woodHit",
            "10_woodHit2", "11_ropeJump",  "12_rolingBall",  "13_winner",   "14_coinflic",
            "15_metal",    "16_trampolin", "17_box",         "18_duck",     "19_bear",
            "20_ball",     "21_pinpon",    "22_glass",       "23_notfy",    "24_tires"};
}

void soundsEngine::awake() {
    if (instance() && instance() != this) {
        // A later scene brought its own copy: the player of the first scene stays.
        runtime().destroy(gameObject);
        // Leaving here keeps the duplicate from registering itself.
        return;
    }
    instance() = this;
    runtime().dontDestroyOnLoad(gameObject);
}

void soundsEngine::start() {
    audio = gameObject->audio.get();
    if (!audio)
        qe::logLine("SS! soundsEngine: no audio source on '" + gameObject->name + "', sounds are off");
}

void soundsEngine::onDestroy() {
    // A duplicate is destroyed too, and must not clear the registration of the player that stays.
    if (instance() == this) instance() = nullptr;
}

void soundsEngine::PlaySound(Sound sound) {
    if (sound == Sound::none || !audio) return;
    int index = static_cast<int>(sound);
    if (index < 0 || index >= static_cast<int>(soundToPlay.size()) || soundToPlay[index].empty()) {
        // insert reports true only for an index not yet in the set, so a repeated request stays
        // out of the log.
        if (reportedMissing_.insert(index).second)
            qe::logLine("SS! soundsEngine: no clip for sound " + std::to_string(index) + " (the list holds " +
                        std::to_string(soundToPlay.size()) + ")");
        return;
    }
    runtime().playClip(soundToPlay[index], volume);
}
