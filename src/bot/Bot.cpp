/*
 * Finds a swipe for one ball after another by playing the same seeded game over and over, and
 * prints the scores as a single line or a table. Searcher keeps the plan so far; each try reopens
 * the game, replays that plan, throws one candidate and measures the points gained. This rests on
 * a replay repeating exactly, so the setup must not change during a search. The command line feeds
 * playBot and playRandom, and with --all spreads the scenes over threads that share nothing but
 * the row list and an output lock.
 */
#include "bot/Bot.h"

#include "bot/SwipeSearch.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/Options.h"
#include "platform/text/Text.h"
#include "run/GameCatalogue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include <unistd.h>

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
        // The wait counts from the moment the ball is ready, as in value(), so the replay throws
        // at the same moment the search measured.
        if (s.wait > 0) g.runFor(s.wait);
        g.throwBall(s);
    }
    return true;
}

// Serves one run(): the plan, the winner and the counters are not reset between runs. The setup
// and options are held by reference and must outlive it.
class Searcher {
public:
    Searcher(const GameSetup& setup, const BotOptions& o) : setup(setup), o(o) {}

    BotResult run() {
        Clock::time_point started = Clock::now();
        BotResult r;
        // Opened once before the search so that a scene that cannot load is reported with its
        // error; value() would merely end the search.
        if (!game.open(setup)) {
            r.error = game.error;
            return r;
        }
        // The limits are checked between balls only, so the tries for one ball may carry
        // `simulated` past the budget before the search stops.
        for (int ball = 0; ball < o.balls && !ended && simulated < o.budgetGameSeconds && !farPast();
             ++ball) {
            Choice c = chooseNext();
            // The choice is dropped, since there is no ball left to throw it.
            if (ended) break;
            plan.push_back(c.swipe);
            // scoreBefore comes from the last try, after the whole plan was replayed. With 40
            // before the ball and a gain of 5 the plan stands at 45; a ball that gains nothing
            // leaves it at 40.
            planScore = scoreBefore + std::max(0, c.gain);
            // A swipe without points stays in the plan, because the replay must throw that ball to
            // reach the next one, but it does not replace the winner.
            if (c.gain > 0) {
                winner = c.swipe;
                bestGain = std::max(bestGain, c.gain);
            }
        }
        r.searchedBalls = static_cast<int>(plan.size());
        // The game as played: the plan, then the last winner on every later ball.
        if (!game.open(setup)) {
            r.error = game.error;
            return r;
        }
        replay(game, plan);
        // If the replay stopped because the game was over, untilReady() is false at once and
        // nothing more is thrown.
        while (game.untilReady())
            game.throwBall(winner);
        game.runToEnd();
        r.ok = true;
        r.score = game.score();
        r.throws = game.throws;
        r.target = game.target();
        // value() counts its own plays; the two added are the opening check and the final game.
        r.plays = plays + 2;
        r.wallSeconds = secondsSince(started);
        return r;
    }

private:
    const GameSetup& setup;
    const BotOptions& o;
    BotGame game;
    std::vector<Swipe> plan;
    // Until something scores this is a straight swipe halfway between the shortest and the longest
    // dy, and it also serves the later balls if nothing ever does.
    Swipe winner{0, (minDy + maxDy) / 2};
    bool haveWinner = false;
    // The most points one ball has made so far; it sets how much chooseNext() asks of the next
    // one.
    int bestGain = 0;
    int plays = 0;
    double simulated = 0; // game seconds played by the search so far
    bool ended = false;   // no ball comes after the plan: the game is over
    int target = 0;       // the game's points to win, read on the first play
    int scoreBefore = 0;  // the score when the ball being searched was thrown (the same for every try)
    int planScore = 0;    // the score the plan reached, settled balls included

    // A factor of 0 turns this off, and so does a target still at 0 before the first play. With a
    // factor of 1.5 and a target of 20 the search stops at 30.
    bool farPast() const { return o.pastTarget > 0 && target > 0 && planScore >= o.pastTarget * target; }

    // Points the next ball gains with s, in a fresh game that replayed the plan.
    int value(Swipe s) {
        ++plays;
        if (!game.open(setup) || !replay(game, plan) || !game.untilReady()) {
            // No further ball can be had after the plan, so other candidates would fail the same
            // way; the flag stops the whole search.
            ended = true;
            return -1;
        }
        if (s.wait > 0) game.runFor(s.wait);
        int before = game.score();
        target = game.target();
        scoreBefore = before;
        game.throwBall(s);
        // Points that earlier balls still make during this time count as this ball's gain. The run
        // is cut short if the game ends.
        game.runFor(o.settleSeconds);
        // Counts the replayed plan too, so tries grow dearer with every ball: after a plan of 60
        // game seconds, 24 tries of 63 seconds use 1512 of the budget.
        simulated += game.time();
        return game.score() - before;
    }

    // Goes from cheap to costly: the last winner, the grid, a finer grid, the grid thrown later,
    // then swipes near the best one. The later stages run only if the earlier ones left no points
    // or too few.
    Choice chooseNext() {
        // Once the game has ended the remaining candidates get -1 without another play.
        auto v = [this](Swipe s) { return ended ? -1 : value(s); };
        // If the best ball so far made 3 points, the old winner must make 3 again to spare the
        // search; before any points, 1 is enough.
        const int enough = std::max(1, bestGain);
        // What scored last time usually scores again; search only when it stops working.
        if (haveWinner) {
            Choice again = pickBest({winner}, v, enough);
            if (ended || again.gain >= enough) return again;
        }
        Choice best = pickBest(gridCandidates(o.candidates), v, enough);
        // Nothing on the coarse grid: a finer one, then the coarse one a little later (a moving
        // target may come round, a reloaded prop may be standing again).
        if (!ended && best.gain <= 0) {
            std::vector<Swipe> fine = gridCandidates(o.candidates * 3);
            std::vector<Swipe> coarse = gridCandidates(o.candidates);
            // The coarse swipes have been tried on this very ball and would only gain the same
            // again.
            std::erase_if(fine,
                          [&coarse](const Swipe& f) { return std::ranges::find(coarse, f) != coarse.end(); });
            Choice c = pickBest(fine, v, enough);
            if (c.gain > best.gain) best = c;
        }
        // Tries the shorter delay first and stops at the first one that brings points.
        for (float wait : {0.6f, 1.2f}) {
            if (ended || best.gain > 0) break;
            std::vector<Swipe> later = gridCandidates(o.candidates);
            for (Swipe& l : later)
                l.wait = wait;
            Choice c = pickBest(later, v, enough);
            if (c.gain > best.gain) best = c;
        }
        // A swipe that scored below the best ball may be a near miss: with a best of 3 and a gain
        // of 1 here, its neighbourhood is tried, and the new swipe is taken only if it gains more.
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
    // One seed drives both the game and the swipes, so a random game can be repeated from it
    // alone.
    own.seed = seed;
    BotGame g;
    if (!g.open(own)) {
        r.error = g.error;
        return r;
    }
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> dy(101, 1000), dx(-500, 500);
    while (g.untilReady()) {
        // dy is drawn before dx; the other order would turn the same seed into different throws.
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
    r.gameSeconds = g.time();
    r.bulletSeconds = g.rt->physics.bulletSeconds();
    return r;
}

namespace {

struct Cli {
    std::string scene;
    bool all = false;
    std::uint64_t seed = 1;
    int randomSeeds = 3;
    int jobs = 1;             // --all: games played at once, each on a thread of its own
    bool randomAsked = false; // single scene: also play the random swiper
    bool help = false;
    std::string contentDir;
    BotOptions bot;
};

const char* const kUsage =
    "usage: quindle-bot --scene FILE|N [--seed S] [--candidates K] [--balls N] [--settle S]\n"
    "                   [--budget GAME_SECONDS] [--past FACTOR] [--content DIR]\n"
    "       quindle-bot --all [--jobs N] [same options]\n"
    "  --random-seeds N: seeds of the random swiper (a single scene shows it only when given)\n"
    "  --past FACTOR: stop searching once the score is FACTOR times the target (default 1.5; 0: never)\n";

// A number of at least `lo` for the option `name`. Whole-number options drop a fraction, as they
// always have; a number too large for the field is refused rather than wrapped.
template <class T> auto atLeast(const char* name, double lo, T& into) {
    // The returned function writes through a reference, so the field must live until the command
    // line has been parsed. A refused value leaves the field as it was.
    return [name, lo, &into](std::string_view v, std::string& error) {
        double n = 0;
        bool fits = qe::parseFloat(v, n) && n >= lo;
        // For an int the bound is 2147483648, so 2147483647.9 still fits and becomes 2147483647.
        // For 64 bits the maximum already rounds up to 2^64 as a double, and the strict comparison
        // keeps the cast in range.
        if constexpr (std::is_integral_v<T>)
            fits = fits && n < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (fits) {
            into = static_cast<T>(n);
            return true;
        }
        error = "bad value '" + std::string(v) + "' for " + name;
        return false;
    };
}

bool parse(int argc, const char* const* argv, Cli& c, std::string& error) {
    qe::CommandLine cl;
    cl.flag("--all", [&c] { c.all = true; });
    cl.flag("--help", "-h", [&c] { c.help = true; });
    cl.text("--scene", c.scene);
    cl.text("--content", c.contentDir);
    cl.value("--seed", atLeast("--seed", 0, c.seed));
    cl.value("--candidates", atLeast("--candidates", 1, c.bot.candidates));
    cl.value("--balls", atLeast("--balls", 0, c.bot.balls));
    cl.value("--settle", atLeast("--settle", 0.1, c.bot.settleSeconds));
    cl.value("--budget", atLeast("--budget", 0, c.bot.budgetGameSeconds));
    cl.value("--past", atLeast("--past", 0, c.bot.pastTarget));
    cl.value("--jobs", atLeast("--jobs", 1, c.jobs));
    cl.value("--random-seeds",
             [&c, seeds = atLeast("--random-seeds", 1, c.randomSeeds)](std::string_view v, std::string& e) {
                 c.randomAsked = true;
                 return seeds(v, e);
             });
    if (!cl.parse(argc, argv, error)) return false;
    // True both when the two are given and when neither is; --help needs no scene.
    if (!c.help && c.all == !c.scene.empty()) {
        error = "give either --scene or --all";
        return false;
    }
    return true;
}

struct RandomFigures {
    double average = 0;
    double gameSeconds = 0, wallSeconds = 0, bulletSeconds = 0;
};

// Uses the seeds 1 to `seeds` whatever --seed says, so the scenes are compared on the same draws.
// The times stay sums, because playRow() divides one total by another; `seeds` must be at least 1.
RandomFigures randomPlays(const GameSetup& setup, int seeds) {
    RandomFigures f;
    for (int s = 1; s <= seeds; ++s) {
        BotResult r = playRandom(setup, static_cast<std::uint64_t>(s));
        f.average += r.score;
        f.gameSeconds += r.gameSeconds;
        f.wallSeconds += r.wallSeconds;
        f.bulletSeconds += r.bulletSeconds;
    }
    f.average /= seeds;
    return f;
}

// One game's row of the --all table.
struct Row {
    int scene = 0;
    bool ok = false;
    int score = 0, target = 0;
    double random = 0;
    double speed = 0;       // game seconds per wall second, random swiper's games
    double bulletSpeed = 0; // the same game seconds per wall second spent inside Bullet
    double wall = 0;        // wall seconds for the row (search and random games)
    // Filled with snprintf, which cuts longer text to fit and ends it with a zero.
    char name[64] = {};
    char error[256] = {};
};

Row playRow(const Cli& c, GameSetup setup, int scene, const std::string& name) {
    Row row;
    row.scene = scene;
    std::snprintf(row.name, sizeof row.name, "%s", name.c_str());
    // BotGame::open() prefers a file to an index, so a file left here would be played for every
    // row.
    setup.sceneFile.clear();
    setup.sceneIndex = scene;
    Clock::time_point started = Clock::now();
    BotResult r = playBot(setup, c.bot);
    if (!r.ok) {
        std::snprintf(row.error, sizeof row.error, "%s", r.error.c_str());
        return row;
    }
    RandomFigures f = randomPlays(setup, c.randomSeeds);
    row.ok = true;
    row.score = r.score;
    int index = catalogueIndexOf(scene);
    // The catalogue's base target comes first; the one the game reported serves only scenes the
    // catalogue does not list.
    row.target = index >= 0 ? gameCatalogue[static_cast<std::size_t>(index)].baseTarget : r.target;
    row.random = f.average;
    row.speed = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0;
    row.bulletSpeed = f.bulletSeconds > 0 ? f.gameSeconds / f.bulletSeconds : 0;
    row.wall = secondsSince(started);
    return row;
}

// Plays the scenes on `jobs` threads, each game in a world of its own, and returns the rows in the
// order of `scenes`.
std::vector<Row> playRows(const Cli& c, const GameSetup& setup, const std::map<int, std::string>& scenes,
                          int jobs) {
    const std::vector<std::pair<int, std::string>> todo(scenes.begin(), scenes.end());
    std::vector<Row> rows(todo.size());
    std::atomic<std::size_t> next{0};
    std::mutex output;
    auto work = [&] {
        // The atomic counter hands each index to one thread, and the rows were sized beforehand,
        // so they are written without a lock.
        for (std::size_t i; (i = next++) < todo.size();) {
            GameSetup own = setup;
            // Opening a game empties its data folder, so games running side by side need a folder
            // each, such as "play-12" for scene 12.
            own.dataDir = setup.dataDir + "-" + std::to_string(todo[i].first);
            rows[i] = playRow(c, own, todo[i].first, todo[i].second);
            if (jobs > 1) {
                std::lock_guard<std::mutex> lock(output);
                std::printf("# %s done\n", rows[i].name);
                std::fflush(stdout);
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 jobs make 3 extra threads, and 8 jobs
    // for 3 scenes make only 2.
    for (int t = 1; t < std::min<int>(jobs, static_cast<int>(todo.size())); ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    return rows;
}

int playAll(const Cli& c, GameSetup setup) {
    std::map<int, std::string> scenes;
    {
        // This runtime only supplies the build list and is gone before the games start.
        qe::RuntimeConfig rc;
        rc.contentDir = setup.contentDir;
        rc.dataDir = setup.dataDir;
        for (const auto& [index, file] : qe::Runtime(rc).buildList)
            if (index >= firstGameScene && index <= lastGameScene)
                scenes[index] = std::filesystem::path(file).filename().string();
    }
    Clock::time_point started = Clock::now();
    std::vector<Row> rows = playRows(c, setup, scenes, c.jobs);
    double wall = secondsSince(started);
    std::printf("%-5s %-5s %-32s %6s %5s %7s %9s %9s %7s\n", "index", "scene", "file", "target", "bot",
                "random", "game/s", "bullet/s", "wall_s");
    int failures = 0, won = 0, aimed = 0;
    for (const Row& r : rows) {
        if (!r.ok) {
            std::printf("# scene %d (%s): %s\n", r.scene, r.name, r.error);
            ++failures;
            continue;
        }
        won += r.score >= r.target;
        // Divided as a double: half of a target of 15 is 7.5, not 7.
        aimed += r.random < r.target / 2.0;
        std::printf("%-5d %-5d %-32s %6d %5d %7.1f %9.0f %9.0f %7.1f%s\n", catalogueIndexOf(r.scene), r.scene,
                    r.name, r.target, r.score, r.random, r.speed, r.bulletSpeed, r.wall,
                    r.score >= r.target ? "" : "  (short)");
    }
    int missing = 0;
    for (int scene = firstGameScene; scene <= lastGameScene; ++scene)
        missing += !scenes.count(scene);
    std::printf("# %d games: bot reached the target in %d, random swiper under half the target in %d; "
                "%d failed to load, %d missing; %.1f wall seconds with %d job(s)\n",
                static_cast<int>(rows.size()), won, aimed, failures, missing, wall, std::max(1, c.jobs));
    // A game short of its target does not fail the run; one that did not load or is absent from
    // the build list does.
    return failures || missing ? 1 : 0;
}

} // namespace

// Returns 2 for a bad command line and 1 when the data folder, a scene or part of the table
// failed.
int botMain(int argc, const char* const* argv) {
    Cli c;
    std::string error;
    if (!parse(argc, argv, c, error)) {
        std::fprintf(stderr, "quindle-bot: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (c.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    namespace fs = std::filesystem;
    // mkdtemp replaces the X's in place, giving each process its own folder, so bots started
    // together do not empty each other's data.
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
        // A file whose name is a number wins over the scene index. Clamping comes before the cast,
        // as a value like 1e30 does not fit an int.
        if (qe::parseFloat(c.scene, n) && !fs::exists(c.scene))
            setup.sceneIndex = static_cast<int>(std::clamp(n, -1.0, 1e9)); // far off the list: "no scene"
        else
            setup.sceneFile = c.scene;
        BotResult r = playBot(setup, c.bot);
        if (r.ok) {
            std::printf("%s score %d throws %d", c.scene.c_str(), r.score, r.throws);
            if (c.randomAsked) std::printf(" random %.1f", randomPlays(setup, c.randomSeeds).average);
            std::printf("\n");
        } else {
            std::fprintf(stderr, "quindle-bot: %s: %s\n", c.scene.c_str(), r.error.c_str());
            code = 1;
        }
    }
    std::error_code ec;
    // With the error code, a folder that cannot be removed leaves the exit code alone.
    fs::remove_all(dataRoot, ec);
    return code;
}

} // namespace bot
