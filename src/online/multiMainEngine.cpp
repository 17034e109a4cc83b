/*
 * Drives the multiplayer home: its start sets up ads, sound buttons, the rating prompt and the
 * stats or cups panel, and its actions lead to the other screens. Actions that call loading raise
 * the overlay and set paused, which makes the back button inert until the screen is gone or the
 * load fails. The panel choice is kept in the session rather than in this object, so it is still
 * there when the home is loaded again.
 */
#include "online/multiMainEngine.h"

#include "online/OnlineText.h"
#include "online/WSMyGames.h"
#include "online/popupEngine.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "services/adManager.h"
#include "services/eventManager.h"
#include "session/GameSession.h"

void multiMainEngine::describe(qe::Describer& d) {
    d.field("panelLoading", &multiMainEngine::panelLoading);
    d.field("panelRate", &multiMainEngine::panelRate);
    d.field("textVersion", &multiMainEngine::textVersion);
    d.field("panelStats", &multiMainEngine::panelStats);
    d.field("btnStats", &multiMainEngine::btnStats);
    d.field("panelCups", &multiMainEngine::panelCups);
    d.field("btnCups", &multiMainEngine::btnCups);
    d.field("btnSoundOn", &multiMainEngine::btnSoundOn);
    d.field("btnSoundOff", &multiMainEngine::btnSoundOff);
    d.action("actionShowStats", &multiMainEngine::actionShowStats);
    d.action("actionShowCups", &multiMainEngine::actionShowCups);
    d.action("actionMyGames", &multiMainEngine::actionMyGames);
    d.action("actionLeaderboard", &multiMainEngine::actionLeaderboard);
    d.action("actionMyEvent", &multiMainEngine::actionMyEvent);
    d.action("actionMoreGames", &multiMainEngine::actionMoreGames);
    d.action("actionBack", &multiMainEngine::actionBack);
    d.action("actionSoundOn", &multiMainEngine::actionSoundOn);
    d.action("actionSoundOff", &multiMainEngine::actionSoundOff);
    d.action("actionYESRate", &multiMainEngine::actionYESRate);
    d.action("actionNoRate", &multiMainEngine::actionNoRate);
    d.action("actionRate", &multiMainEngine::actionRate);
    d.action("actionRateManual", &multiMainEngine::actionRateManual);
}

// Returned by reference, so the two panel actions write straight into the session.
bool& multiMainEngine::showStats() {
    return GameSession::current().online.showStats;
}

void multiMainEngine::start() {
    adManager::RequestBanner(AdPosition::Bottom);
    adManager::RequestInterstitial();
    qe::setText(textVersion, qe::applicationVersion());
    qe::show(panelRate, false);
    qe::show(panelLoading, false);
    paused = false;
    // Both ways store the setting again and set the master volume, so the buttons match it.
    if (utilityEngine::getSound() != 0)
        actionSoundOff();
    else
        actionSoundOn();
    // Runs after the rate panel was hidden above; the other way round the prompt would vanish at
    // once.
    showRatePromptIfDue();
    showPanels();
}

void multiMainEngine::showRatePromptIfDue() {
    // The main menu's prompt and flags: once per run, until answered, from the second opening on.
    if (utilityEngine::rateShowed() || utilityEngine::showRate() || !utilityEngine::needShowRate()) return;
    qe::show(panelRate, true);
    // Marked when shown rather than when answered, so coming back to the home in the same run does
    // not ask again.
    utilityEngine::rateShowed() = true;
}

// The button on show is the one for the other panel: with the stats open, the cups button is
// offered, and the reverse.
void multiMainEngine::showPanels() {
    qe::show(panelStats, showStats());
    qe::show(btnCups, showStats());
    qe::show(panelCups, !showStats());
    qe::show(btnStats, !showStats());
}

// Called first by the actions that leave for another screen under the overlay. Events and more
// games play the click alone and leave paused as it is, so Back still works after them.
void multiMainEngine::loading() {
    online::click();
    paused = true;
    qe::show(panelLoading, true);
}

void multiMainEngine::actionShowStats() {
    online::click();
    showStats() = true;
    showPanels();
}

void multiMainEngine::actionShowCups() {
    online::click();
    showStats() = false;
    showPanels();
}

void multiMainEngine::actionMyGames() {
    loading();
    // The tab is chosen before the scene change because the value outlives this screen; otherwise
    // My games could open on the tab used last.
    WSMyGames::gameMenu() = static_cast<int>(WSMyGames::Menu::active);
    navigationEngine::actionGoMyGames();
}

void multiMainEngine::actionLeaderboard() {
    loading();
    navigationEngine::actionGoLeaderboard();
}

void multiMainEngine::actionMyEvent() {
    online::click();
    navigationEngine::actionGoMyEvent();
}

void multiMainEngine::actionMoreGames() {
    online::click();
    navigationEngine::actionMoreGames();
}

void multiMainEngine::actionBack() {
    loading();
    // Multiplayer mode is switched off before the home scene is requested.
    utilityEngine::SetMultiState(false);
    navigationEngine::actionGoHome();
}

// Named after the button that is pressed, which shows the present state: pressing "on" sets volume
// 0, stores 0 and swaps in the "off" button. No click is played, as start calls this too.
void multiMainEngine::actionSoundOn() {
    runtime().audio.setMasterVolume(0);
    qe::show(btnSoundOn, false);
    qe::show(btnSoundOff, true);
    utilityEngine::setSound(0);
}

// The opposite of actionSoundOn: volume 1, a stored 1, and the "on" button showing. The stored
// value and the volume must agree, since start picks between the two methods by that value.
void multiMainEngine::actionSoundOff() {
    qe::show(btnSoundOn, true);
    qe::show(btnSoundOff, false);
    runtime().audio.setMasterVolume(1);
    utilityEngine::setSound(1);
}

void multiMainEngine::actionYESRate() {
    online::click();
    qe::show(panelRate, false);
    eventManager::eventRateShow();
    // Records that the prompt has been answered. The No answer does not set this flag; it just
    // closes the panel and reports the event.
    utilityEngine::setShowedRate(true);
    eventManager::eventRateYes();
    navigationEngine::actionRate(true);
}

void multiMainEngine::actionNoRate() {
    online::click();
    qe::show(panelRate, false);
    eventManager::eventRateNo();
}

void multiMainEngine::actionRate(bool direct) {
    navigationEngine::actionRate(direct);
}

void multiMainEngine::actionRateManual() {
    online::click();
    navigationEngine::actionRate(true);
}

// Back undoes the topmost thing first: an open popup, then the rating prompt, and with neither
// showing it leaves for the main home. Each path returns true, so the press counts as handled
// here.
bool multiMainEngine::onBack() {
    if (paused) return true; // already being left
    if (popupEngine::isOpen()) {
        popupEngine::hidePopup();
        return true;
    }
    if (qe::shown(panelRate)) {
        // Dismissing the prompt with Back counts as No, including its event.
        actionNoRate();
        return true;
    }
    actionBack();
    return true;
}

void multiMainEngine::onSceneLoadFailed() {
    // The player stays on the home, as before the press.
    if (!paused) return;
    // Without this reset, onBack would go on swallowing presses on a screen the player never left.
    paused = false;
    qe::show(panelLoading, false);
}
