#pragma once
// A target board: every object that hits it scores once, and the board flashes its hit material
// for a second. With oneTimeScore the first hit is the only one: the board stays in its hit
// material and scores no more.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "props/nameList.h"

#include <string>
#include <vector>

class targetBox : public qe::Behaviour {
public:
    static constexpr float flashSeconds = 1.0f;
    static constexpr int normalMaterial = 0;
    static constexpr int hitMaterial = 1;

    std::vector<qe::Color> materials; // 0 normal, 1 hit
    bool oneTimeScore = false;

    props::nameList scoredName;
    bool isScored = false;

    static void describe(qe::Describer& d);
    void start() override;
    void onCollisionEnter(const qe::Collision& contact) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();
    qe::Routine targetAnimation();
};
