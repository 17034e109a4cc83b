#pragma once
// One point for clearing a shelf of boxes: when the third different "Box_" object has left the
// volume the trigger scores once, and never again in this scene. In a game without a competition
// target it also clears balls that enter it after 2 s.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"
#include "props/nameList.h"

#include <string>

class validNoStayTrigger : public qe::Behaviour {
public:
    static constexpr const char* startPrefix = "Box_";
    static constexpr float ballRemoveDelay = 2.0f;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;
    void onTriggerExit(qe::GameObject& other) override;

    void callSound();

private:
    props::nameList myList;
    bool canScore = true;
    int constBox = 3;
    bool clearBalls = false; // the scene started in a game without a competition target
};
