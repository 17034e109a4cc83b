/*
 * Changes the shared score and the session's record of names together, so callers should not
 * adjust either one alone.
 */
#include "props/pointRules.h"

#include "scene/scoreBoardEngine.h"
#include "scene/soundsEngine.h"

namespace props {

void addPoint(const std::string& name) {
    ++scoreBoardEngine::score();
    scoreBoardEngine::scoredNames().push_back(name);
}

void takePoint(const std::string& name) {
    --scoreBoardEngine::score();
    // The earlier entry stays in the record: "BALL_3" scored and then taken back leaves "BALL_3"
    // followed by "-BALL_3".
    scoreBoardEngine::scoredNames().push_back("-" + name);
}

void play(Sound sound) {
    if (auto* player = soundsEngine::Instance()) player->PlaySound(sound);
}

bool scoreNewName(nameList& scoredName, const std::string& name) {
    if (scoredName.isAgain(name)) return false;
    scoredName.add(name);
    addPoint(name);
    return true;
}

} // namespace props
