#pragma once
// The floors under a shelf: what falls there scores once per name, but only while canScore is on
// and only for names that begin with scoreText; the valid sound only with playSound on. Everything
// that enters goes removeDelay later, matching or not.
#include "platform/loader/Describe.h"
#include "props/scoringVolume.h"

#include <string>

class floorVolume : public scoringVolume {
public:
    std::string scoreText; // name prefix that may score; empty: every name
    bool playSound = false;
    bool canScore = false;

protected:
    explicit floorVolume(float removeDelay) : scoringVolume(ScoreOn::entry, removeDelay) {}

    static void describeFloor(qe::Describer& d);
    bool mayScore(const std::string& name) const override;
    void afterPoint(qe::GameObject* other) override;
};
