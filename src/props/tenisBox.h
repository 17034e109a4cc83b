#pragma once
// A tennis box that catches one ball: the first object to hit it sticks where it touched (its body
// turns kinematic) and scores. Later hits knock on wood; a box that cannot score shows so and
// answers every hit with the invalid sound.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <vector>

class tenisBox : public qe::Behaviour {
public:
    static constexpr int hitMaterial = 1;
    static constexpr int closedMaterial = 2;

    bool canScore = true;
    std::vector<qe::Color> materials; // 1 caught, 2 cannot score

    bool isScored = false;

    static void describe(qe::Describer& d);
    void start() override;
    void onCollisionEnter(const qe::Collision& contact) override;
    void callSound();
};
