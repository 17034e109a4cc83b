// Worlds on different threads share nothing: the same seeded game played on eight threads at once
// ends exactly as it does alone, and a new world starts from the session's defaults.
#include "bot/BotGame.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "support/GameRegistry.h"
#include "run/utilityEngine.h"
#include "scene/scoreBoardEngine.h"
#include "session/GameSession.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct EndState {
    int score = -1;
    int throws = 0;
    std::vector<std::string> scoredNames;
    std::uint64_t bodyHash = 0;
    std::size_t bodies = 0;
    std::size_t logLines = 0;
    std::size_t sounds = 0;
    std::string error;
    bool operator==(const EndState&) const = default;
};

void mix(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull; // FNV-1a
}

void hashBodies(const qe::GameObject& o, std::uint64_t& h, std::size_t& count) {
    if (o.body) {
        mix(h, o.name.data(), o.name.size());
        const qe::Pose pose = o.worldPose();
        const qe::Vec3 p = pose.position;
        const qe::Quat q = pose.rotation;
        const float v[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        mix(h, v, sizeof v); // bit for bit: the same game must end in the very same place
        ++count;
    }
    for (auto& c : o.children)
        hashBodies(*c, h, count);
}

// Plays game `scene` with swipes drawn from `seed` for `seconds` game seconds after the first throw.
EndState play(int scene, std::uint64_t seed, double seconds, const std::string& dataDir) {
    bot::GameSetup setup;
    setup.contentDir = QUINDLE_SOURCE_CONTENT;
    setup.dataDir = dataDir;
    setup.sceneIndex = scene;
    setup.seed = seed;
    bot::BotGame g;
    EndState s;
    if (!g.open(setup)) {
        s.error = g.error;
        return s;
    }
    std::mt19937_64 swipes(seed);
    std::uniform_real_distribution<float> dx(-300, 300), dy(300, 1000);
    double end = -1;
    while (!g.over() && (end < 0 || g.time() < end) && g.untilReady(6)) {
        g.throwBall({dx(swipes), dy(swipes)});
        if (end < 0) end = g.time() + seconds;
        g.runFor(0.5);
    }
    g.runFor(2);
    GameSession& session = GameSession::of(*g.rt);
    s.score = session.scoreBoard.score;
    s.throws = g.throws;
    s.scoredNames = session.scoreBoard.scoredNames;
    s.bodyHash = 1469598103934665603ull;
    for (auto& r : g.rt->roots())
        hashBodies(*r, s.bodyHash, s.bodies);
    s.logLines = g.rt->log.lines.size();
    s.sounds = g.rt->audio.played.size();
    return s;
}

} // namespace

TEST(SessionIsolation, SameSeededGameOnEightThreadsEndsAsItDoesAlone) {
    const std::string dir = qetest::tempDir("isolation");
    // A duck pond (movers and many bodies) and a can pyramid (a stack that falls).
    for (int scene : {45, 20}) {
        SCOPED_TRACE(scene);
        const EndState alone = play(scene, 11, 20, dir + "/alone");
        ASSERT_EQ(alone.error, "");
        ASSERT_GT(alone.throws, 3);
        ASSERT_GT(alone.bodies, 3u);

        constexpr int threads = 8;
        std::vector<EndState> results(threads);
        std::vector<std::thread> pool;
        std::atomic<int> ready{0};
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                ++ready;
                while (ready < threads)
                    std::this_thread::yield(); // all play at once
                results[t] = play(scene, 11, 20, dir + "/t" + std::to_string(t));
            });
        for (auto& th : pool)
            th.join();
        for (int t = 0; t < threads; ++t) {
            EXPECT_EQ(results[t].score, alone.score) << "thread " << t;
            EXPECT_EQ(results[t].scoredNames, alone.scoredNames) << "thread " << t;
            EXPECT_EQ(results[t].bodyHash, alone.bodyHash) << "thread " << t;
            EXPECT_TRUE(results[t] == alone) << "thread " << t;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(SessionIsolation, EachWorldHasItsOwnSessionAndLog) {
    qetest::TestWorld a(qetest::gameRegistry());
    GameSession::current().scoreBoard.score = 7;
    utilityEngine::enjoyMode() = true;
    qe::logLine("SS! in a");

    qetest::TestWorld b(qetest::gameRegistry()); // the newest world is the thread's active one
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_FALSE(utilityEngine::enjoyMode());
    EXPECT_TRUE(utilityEngine::needShowIntro()) << "defaults by construction";
    EXPECT_TRUE(qe::logLines().empty());

    a.frames(1); // driving a world makes it the active one again
    EXPECT_EQ(scoreBoardEngine::score(), 7);
    EXPECT_TRUE(utilityEngine::enjoyMode());
    ASSERT_EQ(qe::logLines().size(), a.rt->log.lines.size());
    EXPECT_EQ(a.rt->log.lines.back(), "SS! in a");
    EXPECT_TRUE(b.rt->log.lines.empty());

    std::thread other([] {
        EXPECT_EQ(qe::Runtime::active(), nullptr) << "another thread sees no world of this one";
        EXPECT_EQ(scoreBoardEngine::score(), 0);
    });
    other.join();
}
