#pragma once
// The rest-scoring volumes: what comes to rest inside scores once per name with the valid sound,
// and leaving takes the point back with soundInValid (restRule). With needDestroy the resting
// object is cleared 2 s later, keeping its point.
#include "platform/loader/Describe.h"
#include "props/scoringVolume.h"

#include <string>

class restVolume : public scoringVolume {
public:
    Sound soundValid = Sound::none; // scenes may set it; a point always plays the valid sound
    Sound soundInValid = Sound::none;
    bool needDestroy = true;

    void addScore(const std::string& name) { scoreResting(name, nullptr); }
    void removeScore(const std::string& name) { takeBackResting(name); }
    void callSoundValid();
    void callSoundInValid();

protected:
    restVolume() : scoringVolume(ScoreOn::rest, 2.0f) {}

    // The sounds and the actions; describeRest adds the needDestroy switch.
    static void describeSounds(qe::Describer& d);
    static void describeRest(qe::Describer& d);
    Sound takeBackSound() const override { return soundInValid; }
    bool clearsResting() const override { return needDestroy; }
};
