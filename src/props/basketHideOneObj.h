#pragma once
// A basket good for one point per object, that goes 2 s after any point: the scene's reloader
// brings the next one. What enters is cleared after 1 s.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"

#include <string>

class basketHideOneObj : public qe::Behaviour {
public:
    static constexpr float removeDelay = 1.0f;
    static constexpr float basketRemoveDelay = 2.0f;

    qe::ObjRef basket;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }
    void callSound();

private:
    props::nameList scoredName;
};
