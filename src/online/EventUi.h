#pragma once
// Small UI helpers the event screens share: tints of texts and images, and the children of a copied
// row by position.
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/UiElements.h"

#include <cstddef>
#include <string>

namespace eventui {

// Colours a text or an image (both, when the object has both).
inline void tint(qe::GameObject* o, const qe::Color& c) {
    if (!o) return;
    if (o->text) o->text->color = c;
    if (o->image) o->image->color = c;
}
inline void tint(const qe::ObjRef& ref, const qe::Color& c) {
    tint(ref.get(), c);
}

// The colour of a text, else of an image; white when it has neither.
inline qe::Color colorOf(const qe::ObjRef& ref) {
    qe::GameObject* o = ref.get();
    if (o && o->text) return o->text->color;
    if (o && o->image) return o->image->color;
    return {};
}

inline qe::GameObject* child(qe::GameObject* row, std::size_t i) {
    return row && i < row->children.size() ? row->children[i].get() : nullptr;
}

// The entry `i` of a list of pictures, or the empty text.
template <class List> std::string pick(const List& pictures, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < pictures.size() ? pictures[static_cast<std::size_t>(i)]
                                                                   : std::string();
}

} // namespace eventui
