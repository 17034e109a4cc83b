#pragma once
// What the list screens share about their rows: a row is a copy of a template scene object, stacked
// below the rows before it, whose children (counted from 0) carry its texts, pictures and buttons.
#include "platform/core/GameObject.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qe {
class Runtime;
}

namespace online {

qe::GameObject* child(qe::GameObject* row, std::size_t i);
void childText(qe::GameObject* row, std::size_t i, const std::string& value);
void childPicture(qe::GameObject* row, std::size_t i, const std::string& picture);
void childShow(qe::GameObject* row, std::size_t i, bool on);
// Adds `fn` to the button of `button` (nothing when it has none).
void onPress(qe::GameObject* button, std::function<void()> fn);

// The picture of avatar `index` from the resCharSprites on `charSprites` (empty without one).
std::string avatar(const qe::ObjRef& charSprites, int index);

// A copy of `source` under the template's parent, shown, `list.size()` rows below the template
// (each row its template's height plus `spacing` further down), appended to `list`.
qe::GameObject* addRow(qe::Runtime& rt, std::vector<qe::ObjRef>& list, qe::GameObject* source, float spacing);
void clearRows(qe::Runtime& rt, std::vector<qe::ObjRef>& list);
// Destroys the row at `i` and takes it out of `list`; the others stay where they are.
void removeRow(qe::Runtime& rt, std::vector<qe::ObjRef>& list, std::size_t i);

} // namespace online
