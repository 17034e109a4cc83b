/*
 * Gives sub-screens a common way back to the multiplayer home. Leaving sets paused and shows the
 * overlay; start and a failed load undo both.
 */
#include "online/multiSubScreen.h"

#include "online/OnlineText.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"

void multiSubScreen::describeSubScreen(qe::Describer& d) {
    d.field("panelLoading", &multiSubScreen::panelLoading);
    d.action("actionBack", &multiSubScreen::actionBack);
}

void multiSubScreen::start() {
    qe::show(panelLoading, false);
    paused = false;
}

void multiSubScreen::actionBack() {
    online::click();
    paused = true;
    qe::show(panelLoading, true);
    navigationEngine::actionGoMultiHome();
}

bool multiSubScreen::onBack() {
    // Swallows repeated presses while the home is loading.
    if (paused) return true;
    // An open popup takes the press, so leaving needs a second one.
    if (popupEngine::isOpen())
        popupEngine::hidePopup();
    else
        actionBack();
    return true;
}

void multiSubScreen::onSceneLoadFailed() {
    // A failure while the screen is not being left changes nothing.
    if (!paused) return;
    paused = false;
    qe::show(panelLoading, false);
}
