#pragma once
// A basket that only counts a ball that has bounced off a jump surface of the scene first (a
// floor, a board, a rope). A ball that falls straight in is refused with the invalid sound and is
// not written down, so it may still score on a later entry after a bounce. Everything that enters
// is cleared after 3 s.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basketCanTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 3.0f;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();
    void callSoundInValid();

private:
    props::nameList scoredName;
};
