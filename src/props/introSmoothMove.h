#pragma once
// The intro curtain of a game scene, shown once per run of the application: a second after the
// scene starts its two halves part for three seconds, then the curtain's canvas goes. Every later
// scene with a curtain removes it at once.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class introSmoothMove : public qe::Behaviour {
public:
    static constexpr float holdSeconds = 1.0f; // closed curtain before it opens
    static constexpr float openSeconds = 3.0f; // the halves moving apart

    float speed = 10.0f; // per physics step; reference-screen pixels for UI halves, else world units
    qe::ObjRef objLeft;
    qe::ObjRef objRight;
    qe::ObjRef canvas;

    bool startAnimation = false;

    static void describe(qe::Describer& d);
    void start() override;
    void fixedUpdate() override;
    qe::Routine controlAnimation();

private:
    void removeCanvas();
};
