/*
 * Keeps one music player alive across scene loads: the first copy to wake claims the shared slot
 * and starts its track, and a later copy destroys itself.
 */
#include "scene/bgSound.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"

void bgSound::awake() {
    if (instance() && instance() != this) {
        runtime().destroy(gameObject);
        return;
    }
    instance() = this;
    runtime().dontDestroyOnLoad(gameObject);
    startMusic();
}

void bgSound::onDestroy() {
    // A destroyed duplicate must leave the slot alone, since it still points to the surviving
    // player.
    if (instance() == this) instance() = nullptr;
}

void bgSound::startMusic() {
    qe::AudioSource* source = gameObject->audio.get();
    if (!source || source->clip.empty()) {
        qe::logLine("SS! bgSound: no music clip on '" + gameObject->name + "'");
        return;
    }
    // The same track already playing goes on rather than starting over.
    if (runtime().audio.music == source->clip) return;
    runtime().audio.playMusic(source->clip, source->loop, source->volume, runtime().time);
}
