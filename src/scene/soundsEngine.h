#pragma once
// The one sound player of the game. It survives scene loads; any code reaches it through
// soundsEngine::Instance() and asks for a sound by name. Sounds overlap freely: there is no queue.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "scene/Sound.h"
#include "session/GameSession.h"

#include <set>
#include <string>
#include <vector>

class soundsEngine : public qe::Behaviour {
public:
    static soundsEngine* Instance() { return instance(); }
    static soundsEngine*& instance() { return GameSession::current().singletons.sounds; }

    // Clip stems under content/sounds, indexed by Sound value. The default is the shipped set, so a
    // scene only writes the list when it wants other clips.
    std::vector<std::string> soundToPlay = defaultClips();
    float volume = 1.0f;
    qe::AudioSource* audio = nullptr; // the source on this object, found at start

    static void describe(qe::Describer& d);
    static std::vector<std::string> defaultClips();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void PlaySound(Sound sound);
    void PlayMenuSound() { PlaySound(Sound::menu); }
    void PlayValidSound() { PlaySound(Sound::valid); }
    void PlayInValidSound() { PlaySound(Sound::invalid); }
    void PlayNotfySound() { PlaySound(Sound::notfy); }

private:
    std::set<int> reportedMissing_; // each missing clip is logged once, not on every play
};
