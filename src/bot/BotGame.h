#pragma once
// One headless play of a game scene: a fresh runtime with a given seed, so the same swipes at the
// same moments give the same game. The bot restarts and replays games through this.
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessRunner.h"

#include <memory>
#include <string>
#include <vector>

namespace bot {

// A swipe from the fixed start point, in reference pixels.
struct Swipe {
    float dx = 0;
    float dy = 0;
    float wait = 0; // game seconds between the ball being ready and the swipe (for moving targets)
    bool operator==(const Swipe&) const = default;
};

struct GameSetup {
    std::string contentDir;
    std::string dataDir;   // wiped before each play, so no play sees what an earlier one stored
    std::string sceneFile; // a scene file, or empty to load sceneIndex from the build list
    int sceneIndex = -1;
    std::uint64_t seed = 1;
};

class BotGame {
public:
    // Where swipes start: the middle of the lower screen, clear of the HUD's buttons.
    static constexpr float startX = 540, startY = 400;
    // The game lasts 122 s after the first throw; past this something is wrong.
    static constexpr double timeLimit = 200;

    std::unique_ptr<qe::Runtime> rt;
    std::unique_ptr<qe::HeadlessRunner> run;
    std::string error;
    int throws = 0;

    ~BotGame() { close(); }
    // False with `error` set when the scene does not load or has no throw controller.
    bool open(const GameSetup& setup);
    void close();

    bool over() const;
    int score() const;
    int target() const; // the run's points to win (base target in a practice game)
    double time() const { return rt ? rt->time : 0; }
    // Frames until a ball waits at the start point; false if the game ended or none came in time.
    bool untilReady(double seconds = 10);
    void throwBall(Swipe s);
    // Frames for the given game seconds, stopping early when the game ends.
    void runFor(double seconds);
    void runToEnd() { runFor(timeLimit); }
};

} // namespace bot
