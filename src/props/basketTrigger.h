#pragma once
// A basket's scoring volume: each object scores the first time it drops in, and everything that
// enters is cleared away 3 s later.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basketTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 3.0f;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();

private:
    props::nameList scoredName;
};
