/*
 * Parts two halves of a curtain and then removes its canvas. A flag shared through utilityEngine
 * decides at start whether the animation runs or the canvas goes at once. The routine only times
 * the phases by switching startAnimation, and fixedUpdate moves the halves while it is on.
 */
#include "props/introSmoothMove.h"

#include "platform/core/Runtime.h"
#include "props/sceneRefs.h"
#include "run/utilityEngine.h"

namespace {

// UI halves move in the reference screen, scene halves in the world.
void slide(qe::GameObject* obj, float dx) {
    if (!obj) return;
    if (obj->rect)
        obj->rect->anchoredPosition.x += dx;
    else
        obj->translate({dx, 0, 0});
}

} // namespace

void introSmoothMove::describe(qe::Describer& d) {
    d.field("speed", &introSmoothMove::speed);
    d.field("objLeft", &introSmoothMove::objLeft);
    d.field("objRight", &introSmoothMove::objRight);
    d.field("canvas", &introSmoothMove::canvas);
}

void introSmoothMove::start() {
    if (!utilityEngine::needShowIntro()) {
        removeCanvas();
        return;
    }
    // Cleared before the routine begins, so a scene loaded while the curtain is still opening does
    // not show it again.
    utilityEngine::needShowIntro() = false;
    startRoutine(controlAnimation());
}

void introSmoothMove::fixedUpdate() {
    if (!startAnimation) return;
    // The shift is per step and not scaled by time, so the distance depends on the step rate: at
    // 50 steps a second, speed 10 carries each half about 1500 units in the 3 s.
    slide(objLeft.get(), -speed);
    slide(objRight.get(), speed);
}

qe::Routine introSmoothMove::controlAnimation() {
    co_await qe::wait(holdSeconds);
    startAnimation = true;
    co_await qe::wait(openSeconds);
    startAnimation = false;
    removeCanvas();
}

void introSmoothMove::removeCanvas() {
    props::removeAfter(canvas, 0, *this, "canvas");
}
