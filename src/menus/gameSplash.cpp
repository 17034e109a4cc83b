#include "menus/gameSplash.h"

#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "services/eventManager.h"

void gameSplash::describe(qe::Describer& d) {
    d.field("bgSound", &gameSplash::bgSound);
}

void gameSplash::start() {
    runtime().audio.setMasterVolume(0);
    utilityEngine::splashStartGame();
    eventManager::eventOpenGame(qe::applicationVersion());
    startRoutine(openMenu());
}

// The player is in the main menu from now on, and the stored section says so: a section that cannot
// open is not tried again at every launch.
void gameSplash::leaveMultiplayer() {
    utilityEngine::SetMultiState(false);
}

void gameSplash::onSceneLoadFailed() {
    // The multiplayer home did not load: the main menu instead. When the menu itself fails there is
    // nowhere else to go; the log says why.
    if (!utilityEngine::isMultiplayerMode()) return;
    leaveMultiplayer();
    navigationEngine::actionGoHome();
}

qe::Routine gameSplash::openMenu() {
    co_await qe::wait(2.0f);
    if (qe::GameObject* music = bgSound.get()) music->setActive(true);
    utilityEngine::GetMultiState();
    if (utilityEngine::isMultiplayerMode() && !navigationEngine::canLoad(navigationEngine::sceneMultiHome)) {
        qe::logLine("SS! no multiplayer home in this build: opening the main menu");
        leaveMultiplayer();
    }
    if (utilityEngine::isMultiplayerMode())
        navigationEngine::actionGoMultiHome();
    else
        navigationEngine::actionGoHome();
}
