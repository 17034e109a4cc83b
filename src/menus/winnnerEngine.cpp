/*
 * Both routes off the screen run the same sequence: set leaving, show the loading panel with a
 * click, then hand over to navigationEngine. If the scene load fails, onSceneLoadFailed clears the
 * flag and hides the panel, so the player can choose again.
 */
#include "menus/winnnerEngine.h"

#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/soundsEngine.h"
#include "services/eventManager.h"

void winnnerEngine::describe(qe::Describer& d) {
    d.field("panelLoading", &winnnerEngine::panelLoading);
    d.action("actionRate", &winnnerEngine::actionRate);
    d.action("actionPlayAgainNewGame", &winnnerEngine::actionPlayAgainNewGame);
    d.action("actionGoHome", &winnnerEngine::actionGoHome);
}

void winnnerEngine::start() {
    if (qe::GameObject* p = panelLoading.get()) p->setActive(false);
    eventManager::eventWinGame(true);
    if (soundsEngine* s = soundsEngine::Instance()) s->PlaySound(Sound::winner);
    utilityEngine::rateShowed() = false;
}

void winnnerEngine::loadingPanel() {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlayMenuSound();
    if (qe::GameObject* p = panelLoading.get()) p->setActive(true);
}

void winnnerEngine::actionRate() {
    navigationEngine::actionRate(true);
}

void winnnerEngine::actionPlayAgainNewGame() {
    leaving = true;
    loadingPanel();
    navigationEngine::actionStartNewGame();
}

void winnnerEngine::actionGoHome() {
    leaving = true;
    loadingPanel();
    navigationEngine::actionGoHome();
}

void winnnerEngine::onSceneLoadFailed() {
    leaving = false;
    if (qe::GameObject* p = panelLoading.get()) p->setActive(false);
}

// Goes home through the button's own handler, so the click and the loading panel come along. While
// a route is under way a further press starts nothing, yet the result is still true.
bool winnnerEngine::onBack() {
    if (!leaving) actionGoHome();
    return true;
}
