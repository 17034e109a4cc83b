/*
 * Turns route requests into scene loads on the active runtime and store links into opened URLs.
 * The start routes first let utilityEngine build a run and then load its current game, while
 * actionNextGame advances that run or picks the closing screen from the multiplayer flag and the
 * match id. The class keeps no state of its own, so each decision rests on utilityEngine,
 * multiEndEngine and the runtime.
 */
#include "run/navigationEngine.h"

#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "run/BuildConfig.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"

#include <string_view>

namespace {

// The search resumes behind the inserted value, so a value that itself contains the slot text is
// not expanded again and the loop ends.
std::string fillIn(std::string pattern, std::string_view slot, const std::string& value) {
    for (std::size_t at = pattern.find(slot); at != std::string::npos;
         at = pattern.find(slot, at + value.size()))
        pattern.replace(at, slot.size(), value);
    return pattern;
}

} // namespace

void navigationEngine::load(int index) {
    if (qe::Runtime* rt = qe::Runtime::active()) rt->loadScene(index);
}

bool navigationEngine::canLoad(int index) {
    qe::Runtime* rt = qe::Runtime::active();
    return rt && rt->buildList.count(index) > 0;
}

void navigationEngine::loadCurrentGame() {
    utilityEngine* u = utilityEngine::Instance();
    // getCurrentGame answers scene -1 when the run has no current game, so a negative number alone
    // does not tell that case from a game opened by file; the gameList test does.
    if (!u || u->getCurrentGame().gameSceneNumber < 0) {
        // A game opened by file has no build index; its file is the way back into it.
        if (u && !u->gameList.empty()) return actionReloadScene();
        qe::logLine("SS! no current game to load");
        return;
    }
    load(u->getCurrentGame().gameSceneNumber);
}

void navigationEngine::actionGoHome() {
    load(sceneHome);
}
void navigationEngine::actionGoWinner() {
    load(sceneWinner);
}
void navigationEngine::actionGoMultiHome() {
    load(sceneMultiHome);
}
void navigationEngine::actionGoMultiEnd() {
    load(sceneMultiEnd);
}
void navigationEngine::actionGoLeaderboard() {
    load(sceneLeaderboard);
}
void navigationEngine::actionGoMyGames() {
    load(sceneMyGames);
}
void navigationEngine::actionGoMyEvent() {
    load(sceneMyEvent);
}
void navigationEngine::actionGoEventEnd() {
    load(sceneEventEnd);
}

void navigationEngine::actionStartNewGame() {
    utilityEngine* u = utilityEngine::Instance();
    if (!u) {
        qe::logLine("SS! no run manager to start a game");
        return;
    }
    u->startGame();
    loadCurrentGame();
}

void navigationEngine::actionStartPracticeGame(int rank) {
    utilityEngine* u = utilityEngine::Instance();
    if (!u) {
        qe::logLine("SS! no run manager to start a game");
        return;
    }
    // A rank outside the catalogue leaves the run empty, and loadCurrentGame then logs and stays
    // in the present scene.
    u->startPracticeGame(rank);
    loadCurrentGame();
}

void navigationEngine::actionStartMultiGame(int id, std::string username, int userChar, int cup,
                                            std::string scenes) {
    utilityEngine* u = utilityEngine::Instance();
    if (!u) {
        qe::logLine("SS! no run manager to start a game");
        return;
    }
    // Only a true result may lead to a load: a bad entry stops the builder part-way, when earlier
    // games of the list can already be in gameList.
    if (u->startMultiGame(id, std::move(username), userChar, cup, std::move(scenes))) loadCurrentGame();
}

void navigationEngine::actionNextGame() {
    utilityEngine* u = utilityEngine::Instance();
    // isLastGame has to be asked first, because nextGame advances without a bound. An empty run at
    // position 0 counts as finished and goes to a closing screen.
    if (u && !u->isLastGame()) {
        load(u->nextGame());
        return;
    }
    // The mode is tested before the id because the competition and practice builders do not touch
    // the id, which may still be that of an earlier match.
    if (!utilityEngine::isMultiplayerMode()) {
        actionGoWinner();
    } else if (multiEndEngine::id() <= 0) {
        actionGoEventEnd();
    } else {
        actionGoMultiEnd();
    }
}

void navigationEngine::actionPlayAgain() {
    loadCurrentGame();
}

void navigationEngine::actionReloadScene() {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt) return;
    // Index 0 is a real scene, the splash, so only negative values mean that there is no build
    // index.
    if (rt->sceneIndex >= 0) {
        rt->loadScene(rt->sceneIndex);
    } else if (!rt->scenePath.empty()) {
        // A scene opened by file (a test or a tool) has no build index; its file serves as well.
        rt->loadSceneFile(rt->scenePath);
    }
}

std::string navigationEngine::storePageUrl() {
    return fillIn(buildConfig::storePageUrl, "{id}", qe::percentEncode(buildConfig::storeId));
}

std::string navigationEngine::publisherSearchUrl() {
    // Encoding keeps characters such as the space in "Quindle Games" from breaking the query part
    // of the URL.
    return fillIn(buildConfig::storeSearchUrl, "{publisher}", qe::percentEncode(buildConfig::publisher));
}

void navigationEngine::actionRate(bool /*direct*/) {
    qe::openUrl(storePageUrl());
}

void navigationEngine::actionMoreGames() {
    qe::openUrl(publisherSearchUrl());
}
