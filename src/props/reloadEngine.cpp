#include "props/reloadEngine.h"

void reloadEngine::describe(qe::Describer& d) {
    describeCommon(d);
    d.field("positions", &reloadEngine::positions);
}

qe::Routine reloadEngine::reloadAddObject() {
    co_await qe::wait(removeDelay);
    removeAll();
    co_await qe::wait(buildGap);
    // A copy of the points: a scene that edits them mid-rebuild does not disturb this one.
    std::vector<qe::Vec3> points = positions;
    for (const qe::Vec3& p : points) {
        addObject(p.x, p.y, p.z);
        co_await qe::wait(buildGap);
    }
}

void reloadEngine::addObject(float x, float y, float z) {
    if (qe::GameObject* copy = newCopy()) copy->setPosition({x, y, z});
}
