#include "bot/Bot.h"

#include "bot/SwipeSearch.h"
#include "platform/headless/Options.h"
#include "run/GameCatalogue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string_view>

namespace bot {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Throws the planned swipes, each as soon as its ball is ready; false if the game ended first.
bool replay(BotGame& g, const std::vector<Swipe>& plan) {
    for (const Swipe& s : plan) {
        if (!g.untilReady()) return false;
        g.throwBall(s);
    }
    return true;
}

class Searcher {
public:
    Searcher(const GameSetup& setup, const BotOptions& o) : setup(setup), o(o) {}

    BotResult run() {
        Clock::time_point started = Clock::now();
        BotResult r;
        if (!game.open(setup)) {
            r.error = game.error;
            return r;
        }
        for (int ball = 0; ball < o.balls && !ended && secondsSince(started) < o.budgetSeconds; ++ball) {
            Choice c = chooseNext();
            if (ended) break;
            plan.push_back(c.swipe);
            if (c.gain > 0) {
                winner = c.swipe;
                bestGain = std::max(bestGain, c.gain);
            }
        }
        // The game as played: the plan, then the last winner on every later ball.
        if (!game.open(setup)) {
            r.error = game.error;
            return r;
        }
        replay(game, plan);
        while (game.untilReady())
            game.throwBall(winner);
        game.runToEnd();
        r.ok = true;
        r.score = game.score();
        r.throws = game.throws;
        r.target = game.target();
        r.plays = plays + 2;
        r.wallSeconds = secondsSince(started);
        return r;
    }

private:
    const GameSetup& setup;
    const BotOptions& o;
    BotGame game;
    std::vector<Swipe> plan;
    Swipe winner{0, (minDy + maxDy) / 2};
    bool haveWinner = false;
    int bestGain = 0;
    int plays = 0;
    bool ended = false; // no ball comes after the plan: the game is over

    // Points the next ball gains with s, in a fresh game that replayed the plan.
    int value(Swipe s) {
        ++plays;
        if (!game.open(setup) || !replay(game, plan) || !game.untilReady()) {
            ended = true;
            return -1;
        }
        int before = game.score();
        game.throwBall(s);
        game.runFor(o.settleSeconds);
        return game.score() - before;
    }

    Choice chooseNext() {
        auto v = [this](Swipe s) { return ended ? -1 : value(s); };
        const int enough = std::max(1, bestGain);
        // What scored last time usually scores again; search only when it stops working.
        if (haveWinner) {
            Choice again = pickBest({winner}, v, enough);
            if (ended || again.gain >= enough) return again;
        }
        Choice best = pickBest(gridCandidates(o.candidates), v, enough);
        if (!ended && best.gain > 0 && best.gain < enough) {
            Choice near = pickBest(localCandidates(best.swipe, o.candidates / 3, o.candidates), v, enough);
            if (near.gain > best.gain) best = near;
        }
        if (best.gain > 0) haveWinner = true;
        return best;
    }
};

} // namespace

BotResult playBot(const GameSetup& setup, const BotOptions& options) {
    Searcher s(setup, options);
    return s.run();
}

BotResult playRandom(const GameSetup& setup, std::uint64_t seed) {
    Clock::time_point started = Clock::now();
    BotResult r;
    GameSetup own = setup;
    own.seed = seed;
    BotGame g;
    if (!g.open(own)) {
        r.error = g.error;
        return r;
    }
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> dy(101, 1000), dx(-500, 500);
    while (g.untilReady()) {
        float y = static_cast<float>(dy(rng));
        g.throwBall({static_cast<float>(dx(rng)), y});
    }
    g.runToEnd();
    r.ok = true;
    r.score = g.score();
    r.throws = g.throws;
    r.target = g.target();
    r.plays = 1;
    r.wallSeconds = secondsSince(started);
    return r;
}

namespace {

struct Cli {
    std::string scene;
    bool all = false;
    std::uint64_t seed = 1;
    int randomSeeds = 3;
    bool randomAsked = false; // single scene: also play the random swiper
    std::string contentDir;
    BotOptions bot;
};

const char* const kUsage =
    "usage: quindle-bot --scene FILE|N [--seed S] [--candidates K] [--balls N] [--settle S]\n"
    "                   [--budget SECONDS] [--content DIR]\n"
    "       quindle-bot --all [same options]\n"
    "  --random-seeds N: seeds of the random swiper (a single scene shows it only when given)\n";

bool toNumber(std::string_view text, double& out) {
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool parse(int argc, const char* const* argv, Cli& c, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--all") {
            c.all = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(a);
            return false;
        }
        std::string_view v = argv[++i];
        double n = 0;
        bool numeric = toNumber(v, n);
        auto need = [&](double lo) {
            if (numeric && n >= lo) return true;
            error = "bad value '" + std::string(v) + "' for " + std::string(a);
            return false;
        };
        if (a == "--scene")
            c.scene = v;
        else if (a == "--content")
            c.contentDir = v;
        else if (a == "--seed") {
            if (!need(0)) return false;
            c.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--candidates") {
            if (!need(1)) return false;
            c.bot.candidates = static_cast<int>(n);
        } else if (a == "--balls") {
            if (!need(0)) return false;
            c.bot.balls = static_cast<int>(n);
        } else if (a == "--settle") {
            if (!need(0.1)) return false;
            c.bot.settleSeconds = n;
        } else if (a == "--budget") {
            if (!need(0)) return false;
            c.bot.budgetSeconds = n;
        } else if (a == "--random-seeds") {
            if (!need(1)) return false;
            c.randomSeeds = static_cast<int>(n);
            c.randomAsked = true;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    if (c.all == !c.scene.empty()) {
        error = "give either --scene or --all";
        return false;
    }
    return true;
}

double randomAverage(const GameSetup& setup, int seeds) {
    double sum = 0;
    for (int s = 1; s <= seeds; ++s)
        sum += playRandom(setup, static_cast<std::uint64_t>(s)).score;
    return sum / seeds;
}

int catalogueIndexOf(int sceneIndex) {
    for (const CatalogueEntry& e : gameCatalogue)
        if (e.scene == sceneIndex) return e.index;
    return -1;
}

int playAll(const Cli& c, GameSetup setup) {
    std::map<int, std::string> scenes;
    {
        qe::RuntimeConfig rc;
        rc.contentDir = setup.contentDir;
        rc.dataDir = setup.dataDir;
        scenes = qe::Runtime(rc).buildList;
    }
    std::printf("%-5s %-28s %6s %5s %7s\n", "index", "scene", "target", "bot", "random");
    int failures = 0;
    for (int scene = firstGameScene; scene <= lastGameScene; ++scene) {
        auto it = scenes.find(scene);
        if (it == scenes.end()) {
            std::printf("# scene %d: missing, skipped\n", scene);
            continue;
        }
        setup.sceneFile.clear();
        setup.sceneIndex = scene;
        BotResult r = playBot(setup, c.bot);
        std::string name = std::filesystem::path(it->second).filename().string();
        if (!r.ok) {
            std::printf("# scene %d (%s): %s\n", scene, name.c_str(), r.error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-5d %-28s %6d %5d %7.1f\n", catalogueIndexOf(scene), name.c_str(),
                    gameCatalogue[static_cast<std::size_t>(std::max(0, catalogueIndexOf(scene)))].baseTarget,
                    r.score, randomAverage(setup, c.randomSeeds));
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}

} // namespace

int botMain(int argc, const char* const* argv) {
    Cli c;
    std::string error;
    if (!parse(argc, argv, c, error)) {
        std::fprintf(stderr, "quindle-bot: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    namespace fs = std::filesystem;
    std::string dataRoot = (fs::temp_directory_path() / "quindle-bot-XXXXXX").string();
    if (!::mkdtemp(dataRoot.data())) {
        std::fprintf(stderr, "quindle-bot: cannot make a data folder in %s\n", dataRoot.c_str());
        return 1;
    }
    GameSetup setup;
    setup.contentDir = c.contentDir.empty() ? qe::findContentDir() : c.contentDir;
    setup.dataDir = dataRoot + "/play";
    setup.seed = c.seed;
    int code = 0;
    if (c.all) {
        code = playAll(c, setup);
    } else {
        double n = 0;
        if (toNumber(c.scene, n) && !fs::exists(c.scene))
            setup.sceneIndex = static_cast<int>(n);
        else
            setup.sceneFile = c.scene;
        BotResult r = playBot(setup, c.bot);
        if (r.ok) {
            std::printf("%s score %d throws %d", c.scene.c_str(), r.score, r.throws);
            if (c.randomAsked) std::printf(" random %.1f", randomAverage(setup, c.randomSeeds));
            std::printf("\n");
        } else {
            std::fprintf(stderr, "quindle-bot: %s: %s\n", c.scene.c_str(), r.error.c_str());
            code = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(dataRoot, ec);
    return code;
}

} // namespace bot
