#pragma once
// A basket that closes itself half a second after a point by showing its cover; a cover opener of
// the scene hides it again every few points.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basketTriggerCoverOne : public qe::Behaviour {
public:
    static constexpr float removeDelay = 5.0f;
    static constexpr float closeDelay = 0.5f;

    qe::ObjRef cover;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();
    void coverManager();

private:
    props::nameList scoredName;
    qe::Routine closeLater();
};
