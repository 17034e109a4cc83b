// The ninety shipped game scenes, each played headless the way a player starts it: every one is in
// the build list, loads, makes a ball ready, scores nothing before the first throw and logs no scene
// error while a few balls are thrown.
#include "bot/BotGame.h"
#include "platform/log/Log.h"
#include "run/GameCatalogue.h"
#include "scene/gameEndEngine.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Lines the props and the game write when a scene is built wrong.
bool isSceneError(const std::string& line) {
    for (const char* mark :
         {"scene error", "nothing to throw", "no audio source", "no clip", "no music clip", "no run manager"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

std::string errorsOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        if (isSceneError(l)) out += "\n  " + l;
    return out;
}

} // namespace

TEST(ShippedGameScenes, BuildListHoldsEveryGame) {
    qe::RuntimeConfig c;
    c.contentDir = QUINDLE_SOURCE_CONTENT;
    c.dataDir = qetest::tempDir("buildlist");
    qe::Runtime rt(c);
    std::set<int> games;
    for (const CatalogueEntry& e : gameCatalogue)
        games.insert(e.scene);
    for (int scene : games)
        EXPECT_EQ(rt.buildList.count(scene), 1u) << "no scene file for build index " << scene;
    std::filesystem::remove_all(c.dataDir);
}

TEST(ShippedGameScenes, EveryGameStartsCleanAndPlays) {
    std::string dir = qetest::tempDir("games");
    for (const CatalogueEntry& e : gameCatalogue) {
        SCOPED_TRACE("catalogue index " + std::to_string(e.index) + ", scene " + std::to_string(e.scene));
        bot::GameSetup setup;
        setup.contentDir = QUINDLE_SOURCE_CONTENT;
        setup.dataDir = dir + "/play";
        setup.sceneIndex = e.scene;
        bot::BotGame g;
        if (!g.open(setup)) {
            ADD_FAILURE() << g.error;
            continue;
        }
        EXPECT_EQ(g.target(), e.baseTarget) << "a game opened alone is a practice of itself";
        if (!g.untilReady()) {
            ADD_FAILURE() << "no ball became ready";
            continue;
        }
        g.runFor(4);
        EXPECT_EQ(g.score(), 0) << "points before the first throw";
        for (float dx : {0.0f, -300.0f, 300.0f}) {
            if (!g.untilReady()) break;
            g.throwBall({dx, 600});
        }
        g.runFor(6);
        EXPECT_EQ(errorsOf(qe::logLines()), "");
        // Every game has the whole pause panel: its ways out and the home question are buttons.
        if (gameEndEngine* end = g.rt->findBehaviour<gameEndEngine>()) {
            for (const qe::ObjRef* ref : {&end->btnRestart, &end->btnSoundOn, &end->btnSoundOff})
                EXPECT_TRUE(ref->get() && ref->get()->button);
            EXPECT_NE(end->panelHomeAsk.get(), nullptr);
        } else {
            ADD_FAILURE() << "no game end";
        }
        g.close();
    }
    std::filesystem::remove_all(dir);
}
