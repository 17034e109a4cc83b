/*
 * Turns the references held by props into objects, then removes or shows them. Both calls that
 * take a reference go through resolve, which tells an unfilled field from an object that has gone.
 * The delay itself is handed to the runtime of the object being removed.
 */
#include "props/sceneRefs.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"

#include <string>

namespace props {

namespace {

// An owner without a game object has no path, so the message shows "?" in its place.
void reportEmpty(const qe::Behaviour& owner, const char* field) {
    std::string where = owner.gameObject ? owner.gameObject->path() : std::string("?");
    qe::logLine("SS! scene error: '" + where + "' has no object in field '" + field + "'");
}

} // namespace

qe::GameObject* resolve(const qe::ObjRef& ref, const qe::Behaviour& owner, const char* field) {
    qe::GameObject* obj = ref.get();
    // A null object behind a non-empty path stays silent, because the scene did fill the field.
    if (!obj && ref.path.empty()) reportEmpty(owner, field);
    return obj;
}

void removeAfter(qe::GameObject& obj, float seconds) {
    if (obj.runtime) obj.runtime->destroy(&obj, seconds);
}

void removeAfter(const qe::ObjRef& ref, float seconds, const qe::Behaviour& owner, const char* field) {
    if (qe::GameObject* obj = resolve(ref, owner, field)) removeAfter(*obj, seconds);
}

void setShown(const qe::ObjRef& ref, bool shown, const qe::Behaviour& owner, const char* field) {
    if (qe::GameObject* obj = resolve(ref, owner, field)) obj->setActive(shown);
}

} // namespace props
