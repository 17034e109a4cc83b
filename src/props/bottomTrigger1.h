#pragma once
// The floor under a shelf, cleared quickly: as bottomTrigger, but what lands here goes after 1 s.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class bottomTrigger1 : public qe::Behaviour {
public:
    static constexpr float removeDelay = 1.0f;

    std::string scoreText; // name prefix that may score; empty: every name
    bool playSound = false;
    bool canScore = false;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }

private:
    props::nameList scoredName;
};
