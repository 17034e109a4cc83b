/*
 * Gives a scene that starts without a run a one-game practice run of itself. The utilityEngine
 * instance must already be set when awake runs, otherwise nothing is built.
 */
#include "run/directLaunch.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "run/GameCatalogue.h"
#include "run/utilityEngine.h"

void directLaunch::describe(qe::Describer& d) {
    d.field("fallbackTarget", &directLaunch::fallbackTarget);
}

void directLaunch::awake() {
    utilityEngine* u = utilityEngine::Instance();
    if (!u || !u->gameList.empty()) return;
    int scene = runtime().sceneIndex;
    for (int y = 0; y < gameCount; ++y) {
        if (u->scene[y] == scene) {
            qe::logLine("SS! directLaunch: practice of game " + std::to_string(y));
            u->startPracticeGame(y);
            return;
        }
    }
    // A scene file outside the build list: a practice game with the scene's own target.
    qe::logLine("SS! directLaunch: practice of " + runtime().scenePath);
    utilityEngine::enjoyMode() = true;
    utilityEngine::isMultiplayerMode() = false;
    // With a negative scene index, this filled list is what lets loadCurrentGame reload the scene
    // by its file.
    u->gameList = {kavoGame{0, scene, 60, fallbackTarget, 1}};
    u->currentGame = 0;
}
