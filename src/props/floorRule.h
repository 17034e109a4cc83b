#pragma once
// Scoring on the floor under a shelf: what falls there scores once per name, but only while the
// trigger's canScore switch is on and only for names that begin with its prefix; the valid sound
// only with playSound on. Removal of what enters is each trigger's own business.
#include "props/nameList.h"

#include <string>

namespace props {

// True when the name scored a point now.
bool scoreOnFloor(nameList& scoredName, const std::string& name, const std::string& scoreText, bool canScore,
                  bool playSound);

} // namespace props
