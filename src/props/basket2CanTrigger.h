#pragma once
// A basket that holds only so many: after more than maxScored points the basket goes 1 s later,
// and so does the ball that overfilled it; other balls are cleared after 3 s.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basket2CanTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 3.0f;
    static constexpr float fullRemoveDelay = 1.0f;

    qe::ObjRef basket;
    int maxScored = 0;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();

private:
    props::nameList scoredName;
    int scored = 0;
};
