/*
 * Runs the main menu: its panels, the sound switch, the bucks label and the ways out to other
 * scenes. On start the panels are put in a known state, the sound is restored and the rate prompt
 * may open. The paused flag is the shared lock: it goes up with the loading panel, makes the start
 * and back presses do nothing, and comes down again if the scene fails to load. Back closes one
 * open panel at a time and asks about quitting once none is left.
 */
#include "menus/mainEngine.h"

#include "i18n/panelLanguageEngine.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/text/Text.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/soundsEngine.h"
#include "services/adManager.h"
#include "services/eventManager.h"
#include "services/leaderboardManager.h"

#include <cmath>
#include <functional>
#include <vector>

using qe::setText;
using qe::show;
using qe::shown;

namespace {

// The sort order of the canvas a panel is drawn on: the panel's own, or its nearest parent's.
int drawOrder(const qe::GameObject& o) {
    for (const qe::GameObject* p = &o; p; p = p->parent)
        if (p->canvas) return p->canvas->sortOrder;
    // No canvas all the way up to the root: the panel is ranked as order 0.
    return 0;
}

} // namespace

void mainEngine::describe(qe::Describer& d) {
    d.field("panelMenu", &mainEngine::panelMenu);
    d.field("panelLoading", &mainEngine::panelLoading);
    d.field("panelRate", &mainEngine::panelRate);
    d.field("panelPractice", &mainEngine::panelPractice);
    d.field("panelShop", &mainEngine::panelShop);
    d.field("textVersion", &mainEngine::textVersion);
    d.field("textBucks", &mainEngine::textBucks);
    d.field("btnSoundOn", &mainEngine::btnSoundOn);
    d.field("btnSoundOff", &mainEngine::btnSoundOff);
    d.field("panelQuit", &mainEngine::panelQuit);
    d.action("actionStartGame", &mainEngine::actionStartGame);
    d.action("actionSoundOn", &mainEngine::actionSoundOn);
    d.action("actionSoundOff", &mainEngine::actionSoundOff);
    d.action("actionYESRate", &mainEngine::actionYESRate);
    d.action("actionNoRate", &mainEngine::actionNoRate);
    d.action("actionRate", &mainEngine::actionRate);
    d.action("actionRateManual", &mainEngine::actionRateManual);
    d.action("actionLeaderboard", &mainEngine::actionLeaderboard);
    d.action("actionMoreGames", &mainEngine::actionMoreGames);
    d.action("actionPracticeMode", &mainEngine::actionPracticeMode);
    d.action("actionShopPanel", &mainEngine::actionShopPanel);
    d.action("actionGoMultiHome", &mainEngine::actionGoMultiHome);
    d.action("actionQuitYes", &mainEngine::actionQuitYes);
    d.action("actionQuitNo", &mainEngine::actionQuitNo);
}

void mainEngine::start() {
    adManager::RequestBanner(AdPosition::Bottom);
    setText(textVersion, qe::applicationVersion());
    show(panelRate, false);
    show(panelShop, false);
    show(panelQuit, false);
    // Opens again if it was left open, since actionPracticeMode records each change in
    // lastPractice.
    show(panelPractice, lastPractice());
    show(panelLoading, false);
    paused = false;
    // Both ways rewrite the stored value and set the master volume, so the menu always matches it.
    if (utilityEngine::getSound() != 0)
        actionSoundOff();
    else
        actionSoundOn();
    // Has to follow the hiding of the panels above, or the prompt would be closed as soon as it
    // opened.
    showRatePromptIfDue();
    showBucks();
}

void mainEngine::showRatePromptIfDue() {
    if (utilityEngine::rateShowed() || utilityEngine::showRate() || !utilityEngine::needShowRate()) return;
    show(panelRate, true);
    // Marked on showing, not on answering, so while the flag stands a later start skips the prompt
    // even if the player never replied.
    utilityEngine::rateShowed() = true;
}

std::string mainEngine::formatBucks(long long amount) {
    return qe::groupThousands(amount, '.');
}

// Writes the amount and shrinks the font if the text would overflow the label. The size is only
// ever lowered here, so a shorter amount shown later on the same label keeps the smaller font.
void mainEngine::showAmount(const qe::ObjRef& label, long long amount) {
    qe::GameObject* o = label.get();
    if (!o || !o->text) return;
    o->text->value = formatBucks(amount);
    float ems = 0;
    // Estimates the width in multiples of the font size, 0.70 for a digit and 0.42 for any other
    // character. For 12.500 that is 5 x 0.70 + 0.42 = 3.92; at size 60 it needs about 235, so a
    // label 200 wide gets floor(200 / 3.92) = 51.
    for (char c : o->text->value)
        ems += c >= '0' && c <= '9' ? 0.70f : 0.42f;
    qe::Runtime* rt = o->runtime;
    // A label with no runtime or no rectangle has width 0 and keeps its font size.
    float width = rt && o->rect ? rt->rectOf(*o).w : 0;
    if (ems > 0 && width > 0 && o->text->fontSize * ems > width) o->text->fontSize = std::floor(width / ems);
}

void mainEngine::showBucks() {
    showAmount(textBucks, utilityEngine::getGameBucks());
}

void mainEngine::clickSound() {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlayMenuSound();
}

void mainEngine::loadingPanel() {
    clickSound();
    // Raised before the load is requested, because onSceneLoadFailed returns early while it is
    // down and would leave the loading panel covering the menu.
    paused = true;
    show(panelLoading, true);
}

void mainEngine::actionStartGame() {
    // A second press during a load is dropped, so it cannot start another game.
    if (paused) return;
    loadingPanel();
    adManager::destroyBanner();
    navigationEngine::actionStartNewGame();
}

// Mutes, despite its name: the volume and the stored value become 0, and btnSoundOn gives way to
// btnSoundOff. On start the menu runs this or its counterpart, so a click sound added to them
// would also play each time the menu opens.
void mainEngine::actionSoundOn() {
    runtime().audio.setMasterVolume(0);
    show(btnSoundOn, false);
    show(btnSoundOff, true);
    utilityEngine::setSound(0);
}

// Unmutes, despite its name. On start it is used for any stored value but 0, so a stored 2 would
// be rewritten as 1.
void mainEngine::actionSoundOff() {
    show(btnSoundOn, true);
    show(btnSoundOff, false);
    runtime().audio.setMasterVolume(1);
    utilityEngine::setSound(1);
}

void mainEngine::actionYESRate() {
    clickSound();
    show(panelRate, false);
    eventManager::eventRateShow();
    // Recorded for a yes only; actionNoRate leaves this setting as it was.
    utilityEngine::setShowedRate(true);
    eventManager::eventRateYes();
    navigationEngine::actionRate(true);
}

void mainEngine::actionNoRate() {
    clickSound();
    show(panelRate, false);
    eventManager::eventRateNo();
}

void mainEngine::actionRate(bool direct) {
    navigationEngine::actionRate(direct);
}

void mainEngine::actionRateManual() {
    clickSound();
    navigationEngine::actionRate(true);
}

void mainEngine::actionLeaderboard() {
    clickSound();
    leaderboardManager::ShowLeaderboard();
}

void mainEngine::actionMoreGames() {
    clickSound();
    navigationEngine::actionMoreGames();
}

void mainEngine::actionPracticeMode(bool isOpen) {
    clickSound();
    lastPractice() = isOpen;
    show(panelPractice, isOpen);
}

void mainEngine::actionShopPanel(bool isOpen) {
    clickSound();
    show(panelShop, isOpen);
}

void mainEngine::actionGoMultiHome() {
    loadingPanel();
    // Stored only for a home this build has, or every later launch would head for what is not there.
    if (navigationEngine::canLoad(navigationEngine::sceneMultiHome)) utilityEngine::SetMultiState(true);
    navigationEngine::actionGoMultiHome();
}

void mainEngine::onSceneLoadFailed() {
    // The player stays in the menu, as it was before the press.
    if (!paused) return; // the practice panel's route: it uncovers itself
    show(panelLoading, false);
    paused = false;
    // The press may already have stored the multiplayer section; taking it back makes the next
    // launch open the main menu.
    if (utilityEngine::isMultiplayerMode()) utilityEngine::SetMultiState(false);
    // Leaving for a game destroyed the banner, so it is requested again for the menu that stays.
    adManager::RequestBanner(AdPosition::Bottom);
}

bool mainEngine::onBack() {
    // Nothing backs out of a scene that is already being left.
    if (paused) return true;

    struct Open {
        qe::GameObject* panel;
        // Each panel closes through its own action, so back has the same effects as the button:
        // leaving the rate prompt this way also reports a no, and closing practice clears
        // lastPractice.
        std::function<void()> close;
    };
    std::vector<Open> open;
    if (shown(panelQuit)) open.push_back({panelQuit.get(), [this] { actionQuitNo(); }});
    if (shown(panelRate)) open.push_back({panelRate.get(), [this] { actionNoRate(); }});
    if (shown(panelShop)) open.push_back({panelShop.get(), [this] { actionShopPanel(false); }});
    if (shown(panelPractice)) open.push_back({panelPractice.get(), [this] { actionPracticeMode(false); }});
    // The language panel belongs to its own component on the same screen.
    if (panelLanguageEngine* lang = runtime().findBehaviour<panelLanguageEngine>();
        lang && shown(lang->panelLanguage))
        open.push_back({lang->panelLanguage.get(), [lang] { lang->actionLanguagePanel(false); }});
    if (open.empty()) {
        // Nothing left to close: the way out of the game, asked first.
        clickSound();
        show(panelQuit, true);
        return true;
    }

    // The panel drawn on top goes first; on a tie, the later in the list above.
    const Open* top = &open.front();
    // The >= lets a later entry win a tie. With quit at order 3 and shop and practice both at 5,
    // shop replaces quit, practice replaces shop, and practice is closed; the other two wait for
    // further presses.
    for (const Open& o : open)
        if (drawOrder(*o.panel) >= drawOrder(*top->panel)) top = &o;
    top->close();
    return true;
}

void mainEngine::actionQuitYes() {
    clickSound();
    show(panelQuit, false);
    // Only raises a request on the runtime; the method then returns as usual.
    runtime().quitRequested = true;
}

void mainEngine::actionQuitNo() {
    clickSound();
    show(panelQuit, false);
}
