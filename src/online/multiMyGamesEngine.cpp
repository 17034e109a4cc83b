#include "online/multiMyGamesEngine.h"

#include "online/OnlineText.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "services/adManager.h"

void multiMyGamesEngine::describe(qe::Describer& d) {
    d.field("panelLoading", &multiMyGamesEngine::panelLoading);
    d.action("actionBack", &multiMyGamesEngine::actionBack);
}

void multiMyGamesEngine::start() {
    qe::show(panelLoading, false);
    paused = false;
    adManager::RequestBanner(AdPosition::Bottom);
    adManager::showMenuGecis();
}

void multiMyGamesEngine::actionBack() {
    online::click();
    paused = true;
    qe::show(panelLoading, true);
    navigationEngine::actionGoMultiHome();
}

bool multiMyGamesEngine::onBack() {
    if (paused) return true;
    if (popupEngine::isOpen())
        popupEngine::hidePopup();
    else
        actionBack();
    return true;
}

void multiMyGamesEngine::onSceneLoadFailed() {
    if (!paused) return;
    paused = false;
    qe::show(panelLoading, false);
}
