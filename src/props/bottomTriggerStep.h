#pragma once
// The floor under a shelf that is rebuilt every few points: props score once each as on
// bottomTrigger, and every `step` points the list is emptied, so the rebuilt props (which reuse
// their names) can score again. What lands here goes after destroyTime.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class bottomTriggerStep : public qe::Behaviour {
public:
    std::string scoreText; // name prefix that may score; empty: every name
    bool playSound = false;
    bool canScore = false;
    int step = 0;
    float destroyTime = 3.0f;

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
