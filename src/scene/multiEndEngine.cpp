/*
 * Fills the result screen of a match once, when the scene starts, from totals that the games have
 * added up beforehand. Those totals must therefore be complete before the scene loads, as later
 * changes are not drawn. Both buttons share one way out, through actionGoMyGames.
 */
#include "scene/multiEndEngine.h"

#include "online/OnlineText.h"
#include "online/Rows.h"
#include "online/WSMyGames.h"
#include "online/resCharSprites.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "services/adManager.h"

#include <cstdio>

void multiEndEngine::describe(qe::Describer& d) {
    d.field("panelLoading", &multiEndEngine::panelLoading);
    d.field("imageTitle", &multiEndEngine::imageTitle);
    d.field("sprites", &multiEndEngine::sprites);
    d.field("textTime", &multiEndEngine::textTime);
    d.field("textEndScoreTitle2", &multiEndEngine::textEndScoreTitle2);
    d.field("imageUserChar1", &multiEndEngine::imageUserChar1);
    d.field("imageUserChar2", &multiEndEngine::imageUserChar2);
    d.field("charSprites", &multiEndEngine::charSprites);
    d.action("actionGoHome", &multiEndEngine::actionGoHome);
    d.action("actionGoMyGames", &multiEndEngine::actionGoMyGames);
}

void multiEndEngine::start() {
    adManager::RequestBanner(AdPosition::Bottom);
    qe::show(panelLoading, false);
    setUI();
}

void multiEndEngine::setUI() {
    qe::setPicture(imageTitle, getCupSprite());
    qe::setText(textTime, timeText(multiTime()));
    qe::setText(textEndScoreTitle2, username());
    // Without a charSprites object or its component, s is null and the first avatar gets an empty
    // picture name.
    resCharSprites* s = charSprites ? charSprites->get<resCharSprites>() : nullptr;
    qe::setPicture(imageUserChar1, s ? s->getCharSprite() : std::string());
    qe::setPicture(imageUserChar2, online::avatar(charSprites, userChar()));
}

std::string multiEndEngine::getCupSprite() const {
    // Cups 0 to 3 use the picture at their own index; any other value, such as -1 or 7, uses index
    // 4. A list too short for the index gives an empty name.
    size_t i = multiCup() >= 0 && multiCup() <= 3 ? static_cast<size_t>(multiCup()) : 4;
    return i < sprites.size() ? sprites[i] : std::string();
}

std::string multiEndEngine::timeText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // 125 seconds gives "2:05"; minutes do not roll over into hours, so 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void multiEndEngine::actionGoHome() {
    actionGoMyGames(); // both leave for the ended matches of My games
}

void multiEndEngine::actionGoMyGames() {
    online::click();
    qe::show(panelLoading, true);
    // Chosen before navigating, so the selection is already set when the next scene starts.
    WSMyGames::gameMenu() = static_cast<int>(WSMyGames::Menu::end);
    navigationEngine::actionGoMyGames();
}
