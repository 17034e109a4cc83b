#pragma once
// As bottomTriggerStep, with the removal fixed at 1 s instead of an editor-set time.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class bottomTriggerStep1 : public qe::Behaviour {
public:
    static constexpr float removeDelay = 1.0f;

    std::string scoreText; // name prefix that may score; empty: every name
    bool playSound = false;
    bool canScore = false;
    int step = 0;

    static void describe(qe::Describer& d);
    void start() override;
    void update() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void reloadArray() { scoredName.clear(); }

private:
    props::nameList scoredName;
    int realoadScore = -1;
};
