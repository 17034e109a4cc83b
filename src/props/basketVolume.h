#pragma once
// The baskets: scoring on entry, with no name filter; a new name scores with the valid sound and
// everything that enters goes removeDelay later. Each basket class adds its effect after the sound.
#include "platform/loader/Describe.h"
#include "props/scoringVolume.h"

class basketVolume : public scoringVolume {
public:
    void callSound();

protected:
    explicit basketVolume(float removeDelay) : scoringVolume(ScoreOn::entry, removeDelay) {}

    static void describeBasket(qe::Describer& d);
    void afterPoint(qe::GameObject* other) override;
};
