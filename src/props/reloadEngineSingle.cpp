/*
 * Runs a rebuild as one timed routine that ends in the virtual addObject, so a variant can change
 * the placement without touching the timing.
 */
#include "props/reloadEngineSingle.h"

void reloadEngineSingle::describeSingle(qe::Describer& d) {
    describeCommon(d);
    d.field("position", &reloadEngineSingle::position);
    d.field("step", &reloadEngineSingle::step);
}

qe::Routine reloadEngineSingle::reloadAddObject() {
    co_await qe::wait(removeDelay);
    // This call is virtual too, so a subclass can clear more than its own props.
    removeAll();
    co_await qe::wait(buildGap);
    // The position is read after both waits, so a change made during them applies to this build.
    addObject(position.x, position.y, position.z);
}

void reloadEngineSingle::addObject(float x, float y, float z) {
    if (qe::GameObject* copy = newCopy()) copy->setPosition({x, y, z});
}
