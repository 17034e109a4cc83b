/*
 * Looks up the object's audio source once at start, then on a collision tries the prefixes in
 * order and plays the clip for the first match.
 */
#include "props/hitObjSound.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "props/pointRules.h"

void hitObjSound::describe(qe::Describer& d) {
    d.field("items", &hitObjSound::items);
    d.field("soundToPlay", &hitObjSound::soundToPlay);
    d.field("volume", &hitObjSound::volume);
}

void hitObjSound::start() {
    source = gameObject->audio.get();
    if (!source)
        qe::logLine("SS! scene error: '" + gameObject->path() + "' has no audio source to sound from");
}

void hitObjSound::onCollisionEnter(const qe::Collision& contact) {
    // Start has already logged the missing source, so hits are dropped without another message.
    if (!source) return;
    for (const std::string& prefix : items) {
        if (!props::startsWith(contact.other->name, prefix)) continue;
        // A one-shot on the source: its own volume scaled by this prop's.
        runtime().playClip(soundToPlay, source->volume * volume);
        // Stopping here keeps one hit to one sound even when several prefixes fit the name.
        return;
    }
}
