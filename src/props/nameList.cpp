/*
 * Finds names by scanning from the front; remove erases just the first equal entry, so a name
 * added twice would still be listed once.
 */
#include "props/nameList.h"

#include <algorithm>

namespace props {

bool nameList::isAgain(const std::string& name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool nameList::remove(const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return false;
    names.erase(it);
    return true;
}

} // namespace props
