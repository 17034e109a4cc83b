#pragma once
// Removing and showing scene objects from a prop. Removal after a delay is the engine's: scheduling
// an object twice keeps the earliest time, and removing what is gone does nothing. An editor-set
// reference that the scene left empty is a scene error: it is logged each time it is used, and the
// call does nothing (a reference to an object removed since reads as gone and is quietly
// skipped).
#include "platform/core/ObjRef.h"

#include <string>

namespace qe {
class Behaviour;
class GameObject;
} // namespace qe

namespace props {

void removeAfter(qe::GameObject& obj, float seconds);
void removeAfter(const qe::ObjRef& ref, float seconds, const qe::Behaviour& owner, const char* field);
void setShown(const qe::ObjRef& ref, bool shown, const qe::Behaviour& owner, const char* field);

// The object behind an editor-set reference, or null (logging an empty reference as above).
qe::GameObject* resolve(const qe::ObjRef& ref, const qe::Behaviour& owner, const char* field);

} // namespace props
