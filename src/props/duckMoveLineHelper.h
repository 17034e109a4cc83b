#pragma once
// Sends ducks down a line, one at once when the scene starts and another every three seconds. Each
// is a fresh copy of the duck template, named "duck_" and its number, placed at the start point,
// turned to face along the line and pushed along world x. Something at the end of the line (an
// objDestroy volume or a trigger) takes them away; this class never removes a duck.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <string>

class duckMoveLineHelper : public qe::Behaviour {
public:
    static constexpr float every = 3.0f;                       // seconds between two ducks
    static constexpr float push = 4.0f;                        // impulse along world x
    static constexpr qe::Vec3 facing = {-180.0f, 90.0f, 0.0f}; // turn in the duck's own frame, degrees
    static constexpr const char* duckPrefix = "duck_";

    qe::TemplateRef duck;
    qe::ObjRef duckStartPosition;

    int i = 0; // the number of the next duck; never reset, so names never repeat in a scene

    static void describe(qe::Describer& d);
    void start() override;
    void moveDuck();
};
