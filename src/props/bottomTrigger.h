#pragma once
// The floor under a shelf: knocked-down props may score once each, and whatever lands here is
// cleared away after 5 s.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class bottomTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 5.0f;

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
