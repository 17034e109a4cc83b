#pragma once
// As bottomTriggerForJustBall, but in a game without a competition target the player throws
// freely, so balls are cleared 0.5 s after entering rather than 5 s (decided when the scene starts).
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"

#include <string>

class bottomTriggerForJustBallPractice : public qe::Behaviour {
public:
    static constexpr float competitionDelay = 5.0f;
    static constexpr float practiceDelay = 0.5f;

    std::string objPrefix = "BALL_";

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

private:
    float destroyTime = competitionDelay;
};
