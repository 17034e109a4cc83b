/*
 * Checks the switch and the prefix before the name list is touched, so a name refused here can
 * still score later.
 */
#include "props/floorRule.h"

#include "props/pointRules.h"

namespace props {

bool scoreOnFloor(nameList& scoredName, const std::string& name, const std::string& scoreText, bool canScore,
                  bool playSound) {
    if (!canScore || !startsWith(name, scoreText)) return false;
    if (!scoreNewName(scoredName, name)) return false;
    if (playSound) playValid();
    return true;
}

} // namespace props
