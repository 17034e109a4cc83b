#pragma once
// Scoring at rest: an object scores once it lies still inside the volume, and only while it stays
// there. The trigger-stay callback asks isAtRest every physics step; there is no dwell time, the
// first still step scores. Leaving the volume takes the point back. Removing an object is never
// reported as leaving, so an object removed inside keeps its point.
//
//   void onTriggerStay(qe::GameObject& o) override { if (props::isAtRest(o)) { addScore(o.name); ... } }
//   void onTriggerExit(qe::GameObject& o) override { removeScore(o.name); }
#include "props/nameList.h"
#include "scene/Sound.h"

#include <string>

namespace qe {
class GameObject;
}

namespace props {

// Speed below 1e-5 units per second, compared squared. An object without a rigid body never rests.
inline constexpr float restSpeedSquared = 9.9999994e-11f;
bool isAtRest(const qe::GameObject& obj);

// A name not yet on myList: valid sound, score + 1, appended; true. Otherwise nothing, false.
bool addRestPoint(nameList& myList, const std::string& name);
// A name on myList: soundInValid, score - 1, taken off; true. Otherwise nothing, false.
bool takeBackRestPoint(nameList& myList, const std::string& name, Sound soundInValid);

} // namespace props
