#pragma once
// As bottomTriggerForJustBall, but in a game without a competition target the player throws
// freely, so balls are cleared 0.5 s after entering rather than 5 s (decided when the scene starts).
#include "props/clearVolume.h"

class bottomTriggerForJustBallPractice : public clearVolume {
public:
    static constexpr float competitionDelay = 5.0f;
    static constexpr float practiceDelay = 0.5f;

    bottomTriggerForJustBallPractice() : clearVolume(competitionDelay) {}
    static void describe(qe::Describer& d) { describePrefix(d); }
    void start() override;
};
