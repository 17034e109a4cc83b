/*
 * Runs one headless game at a time for the bot: open() builds a fresh runtime and loads the scene,
 * untilReady(), throwBall() and runFor() drive it frame by frame, and score() and target() read
 * the session. Without an open game, over() is true and the readings are 0.
 */
#include "bot/BotGame.h"

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "props/basketJumpObj.h"
#include "registry/Registry.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/playEngine.h"
#include "scene/scoreBoardEngine.h"
#include "services/adManager.h"

#include <filesystem>
#include <system_error>

namespace bot {

namespace {

const qe::ClassRegistry& registry() {
    // Built on first use and then shared by the games of all threads; the language makes that
    // first use thread-safe.
    static qe::ClassRegistry r = [] {
        qe::ClassRegistry reg;
        registerBehaviours(reg);
        return reg;
    }();
    return r;
}

} // namespace

bool BotGame::open(const GameSetup& setup) {
    close(); // each play is a new world: a new runtime with its own game session and log
    std::error_code ec;
    // Settings saved by an earlier play would otherwise carry over and make a replay differ.
    std::filesystem::remove_all(setup.dataDir, ec);
    std::filesystem::create_directories(setup.dataDir, ec);
    qe::RuntimeConfig c;
    c.contentDir = setup.contentDir;
    c.dataDir = setup.dataDir;
    c.seed = setup.seed;
    c.registry = &registry();
    rt = std::make_unique<qe::Runtime>(c);
    run = std::make_unique<qe::HeadlessRunner>(*rt);
    rt->settings->setInt("DEV_AD_NOFILL", 1); // no interstitial over the end panel
    qe::LoadResult r =
        setup.sceneFile.empty() ? rt->loadSceneNow(setup.sceneIndex) : rt->loadSceneFileNow(setup.sceneFile);
    if (!r.ok) {
        error = r.error;
        close();
        return false;
    }
    if (!rt->findBehaviour<playEngine>()) {
        error = "no throw controller in the scene";
        close();
        return false;
    }
    return true;
}

void BotGame::close() {
    throws = 0;
    // The runner was made on the runtime, so it goes first.
    run.reset();
    rt.reset();
}

bool BotGame::over() const {
    // The time limit ends games that would never finish by themselves.
    return !rt || GameSession::of(*rt).gameEnd.isGameOver || rt->time > timeLimit;
}

int BotGame::score() const {
    return rt ? GameSession::of(*rt).scoreBoard.score : 0;
}

int BotGame::target() const {
    if (!rt) return 0;
    utilityEngine* u = GameSession::of(*rt).singletons.utility;
    return u && !u->gameList.empty() ? u->getCurrentGame().target : 0;
}

bool BotGame::untilReady(double seconds) {
    double end = time() + seconds;
    while (!over()) {
        playEngine* p = rt->findBehaviour<playEngine>();
        // Checked before any frame runs, so a ball that is already waiting costs no game time.
        if (p && p->gameStatus == GAME_STATUS::PLAYING && p->ball.get()) return true;
        if (time() > end) return false;
        run->frame();
    }
    return false;
}

void BotGame::throwBall(Swipe s) {
    // Needs an open game and does not check for a ball; callers wait with untilReady() first.
    run->swipe({startX, startY}, {startX + s.dx, startY + s.dy});
    ++throws;
}

void BotGame::runFor(double seconds) {
    // Steps whole frames, so it can end slightly past the asked time.
    double end = time() + seconds;
    while (!over() && time() < end)
        run->frame();
}

} // namespace bot
