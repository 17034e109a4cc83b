#pragma once
// A cup's scoring volume: as a basket, but a cup is small and the next throw comes soon, so what
// lands in it is cleared after 1 s.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basketCupTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 1.0f;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();

private:
    props::nameList scoredName;
};
