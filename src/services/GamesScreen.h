#pragma once
// The games service's own screen: both leaderboards with the player's best, then the ten
// achievements, locked or unlocked, and a close button ("GamesScreenClose").
#include "services/GamesServiceFile.h"

#include <functional>

namespace qe {
class GameObject;
}

class GamesScreen {
public:
    static qe::GameObject* build(qe::GameObject& canvas, const GamesServiceState& state, bool signedIn,
                                 std::function<void()> onClose);
};
