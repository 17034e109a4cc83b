#pragma once
// A basket that takes ten points; from the eleventh on its basket object goes 3 s after each point.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basketHideTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 3.0f;
    static constexpr float basketRemoveDelay = 3.0f;

    qe::ObjRef basketObj;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();

private:
    props::nameList scoredName;
    int maxScored = 10;
    int scored = 0;
};
