#include "menus/gameSplash.h"

#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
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

qe::Routine gameSplash::openMenu() {
    co_await qe::wait(2.0f);
    if (qe::GameObject* music = bgSound.get()) music->setActive(true);
    utilityEngine::GetMultiState();
    if (utilityEngine::isMultiplayerMode())
        navigationEngine::actionGoMultiHome();
    else
        navigationEngine::actionGoHome();
}
