/*
 * Publishes the rest volume's sounds, score actions and clearing switch to the scene loader, and
 * plays its sounds on request. describeRest already includes describeSounds, so a subclass calls
 * one or the other.
 */
#include "props/restVolume.h"

#include "props/pointRules.h"

void restVolume::describeSounds(qe::Describer& d) {
    d.field("soundValid", &restVolume::soundValid);
    d.field("soundInValid", &restVolume::soundInValid);
    d.action("addScore", &restVolume::addScore);
    d.action("removeScore", &restVolume::removeScore);
    d.action("callSoundValid", &restVolume::callSoundValid);
    d.action("callSoundInValid", &restVolume::callSoundInValid);
}

void restVolume::describeRest(qe::Describer& d) {
    describeSounds(d);
    d.field("needDestroy", &restVolume::needDestroy);
}

// Does not read soundValid, unlike callSoundInValid, which plays the sound the scene has set.
void restVolume::callSoundValid() {
    props::playValid();
}

void restVolume::callSoundInValid() {
    props::play(soundInValid);
}
