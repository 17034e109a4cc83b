/*
 * Judges rest by squared speed and keeps the score in step with myList: a name gains its point
 * when it is listed and loses it when it is taken off.
 */
#include "props/restRule.h"

#include "platform/core/GameObject.h"
#include "props/pointRules.h"

namespace props {

bool isAtRest(const qe::GameObject& obj) {
    if (!obj.body) return false;
    return obj.body->velocity().sqrMagnitude() < restSpeedSquared;
}

bool addRestPoint(nameList& myList, const std::string& name) {
    // A still object is reported again every physics step; this check keeps it to one point.
    if (myList.contains(name)) return false;
    playValid();
    addPoint(name);
    myList.add(name);
    return true;
}

bool takeBackRestPoint(nameList& myList, const std::string& name, Sound soundInValid) {
    // The removal doubles as the test, so an object that passes through without scoring costs
    // nothing when it leaves.
    if (!myList.remove(name)) return false;
    play(soundInValid);
    takePoint(name);
    return true;
}

} // namespace props
