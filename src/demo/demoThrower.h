#pragma once
// The demonstration's thrower: an upward swipe throws the ball from its start point; two seconds
// later a fresh ball waits there again.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class demoThrower : public qe::Behaviour {
public:
    qe::TemplateRef ball;  // what is thrown
    qe::ObjRef startPoint; // where each ball waits
    float forwardPerPixel = 0.005f;
    float upPerPixel = 0.005f;
    float sidePerPixel = -0.01f; // screen right is world -x
    float reloadSeconds = 2.0f;
    float minUpPixels = 100;

    int thrown = 0;
    qe::ObjRef ready;

    static void describe(qe::Describer& d);
    void start() override;
    void update() override;

private:
    qe::Vec2 pressAt;
    bool pressing = false;
    void makeReady();
};
