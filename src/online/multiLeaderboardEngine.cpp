/*
 * Handles leaving the leaderboard screen for the multiplayer home. The paused flag is set when
 * leaving starts and cleared on start or when the scene load fails.
 */
#include "online/multiLeaderboardEngine.h"

#include "online/OnlineText.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"

void multiLeaderboardEngine::describe(qe::Describer& d) {
    d.field("panelLoading", &multiLeaderboardEngine::panelLoading);
    d.action("actionBack", &multiLeaderboardEngine::actionBack);
}

void multiLeaderboardEngine::start() {
    qe::show(panelLoading, false);
    paused = false;
}

void multiLeaderboardEngine::actionBack() {
    online::click();
    paused = true;
    qe::show(panelLoading, true);
    navigationEngine::actionGoMultiHome();
}

bool multiLeaderboardEngine::onBack() {
    // A press while leaving is consumed, so the scene change is not requested twice.
    if (paused) return true;
    if (popupEngine::isOpen())
        popupEngine::hidePopup();
    else
        actionBack();
    return true;
}

// Takes the overlay down and lets the back button work again.
void multiLeaderboardEngine::onSceneLoadFailed() {
    if (!paused) return;
    paused = false;
    qe::show(panelLoading, false);
}
