#include "props/pointRules.h"

#include "scene/scoreBoardEngine.h"
#include "scene/soundsEngine.h"

namespace props {

void addPoint() {
    ++scoreBoardEngine::score();
}

void takePoint() {
    --scoreBoardEngine::score();
}

void play(Sound sound) {
    if (auto* player = soundsEngine::Instance()) player->PlaySound(sound);
}

bool scoreNewName(nameList& scoredName, const std::string& name) {
    if (scoredName.isAgain(name)) return false;
    scoredName.add(name);
    addPoint();
    return true;
}

} // namespace props
