#pragma once
// One of two paired baskets: a point here closes this basket and opens the other half a second
// later, so the player has to alternate. A basket is open while its up object shows and its lid
// (the down object) is hidden; each trigger names the other basket's objects as coverOther1*.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basketTriggerCover : public qe::Behaviour {
public:
    static constexpr float removeDelay = 5.0f;
    static constexpr float closeDelay = 0.5f;

    qe::ObjRef coverMineUp;
    qe::ObjRef coverMineDown;
    qe::ObjRef coverOther1Up;
    qe::ObjRef coverOther1Down;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();
    void coverManager();
    void coverMineManager();  // closes this basket
    void coverOtherManager(); // opens the paired one

private:
    props::nameList scoredName;
    qe::Routine closeLater();
};
