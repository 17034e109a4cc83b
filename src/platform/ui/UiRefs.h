#pragma once
// Showing, hiding and filling the UI objects a screen holds by editor-set reference. A reference
// left empty, or to an object removed since, does nothing (and reads as hidden or empty).
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/UiElements.h"

#include <string>

namespace qe {

inline void show(const ObjRef& ref, bool on) {
    if (GameObject* o = ref.get()) o->setActive(on);
}

inline bool shown(const ObjRef& ref) {
    GameObject* o = ref.get();
    return o && o->activeInHierarchy();
}

inline void setText(const ObjRef& ref, const std::string& value) {
    if (GameObject* o = ref.get(); o && o->text) o->text->value = value;
}

inline void setPicture(const ObjRef& ref, const std::string& picture) {
    if (GameObject* o = ref.get(); o && o->image) o->image->picture = picture;
}

inline TextInput* inputOf(const ObjRef& ref) {
    GameObject* o = ref.get();
    return o ? o->input.get() : nullptr;
}

inline std::string pictureOf(const ObjRef& ref) {
    GameObject* o = ref.get();
    return o && o->image ? o->image->picture : std::string();
}

} // namespace qe
