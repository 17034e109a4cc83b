// The reloaders on their fixture scenes with real physics: when props appear and under which
// names, rebuilds after each step (two when a score jumps over two), the single-prop placements,
// and the tennis reloader clearing stray balls but sparing the one in hand.
#include "PropsFixtures.h"

#include "props/reloadEngine.h"
#include "props/reloadEngineTenis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace propstest;

namespace {

constexpr double kFrame = 1.0 / 30.0; // game seconds per headless frame

struct Reloaders : ::testing::Test {};

int liveWithPrefix(qe::Runtime& rt, const std::string& prefix) {
    int n = 0;
    std::function<void(qe::GameObject&)> visit = [&](qe::GameObject& o) {
        if (!o.activeSelf()) return;
        n += o.name.rfind(prefix, 0) == 0;
        for (auto& c : o.children)
            visit(*c);
    };
    for (auto& r : rt.roots())
        visit(*r);
    return n;
}

void expectNear(qe::Vec3 a, qe::Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

const float kShelfX[] = {-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f};

} // namespace

// Six points named Can_: the cans appear one every 0.1 s from 2.1 s after the start, where the
// points say; when the score reaches 6 they all go 2 s later and Can_6 to Can_11 appear in turn.
// The template may be an object of the scene or a template file.
TEST_F(Reloaders, SixCansAppearInTurnAndComeBackAfterSixPoints) {
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "template file" : "scene object");
        PropsWorld p;
        if (fromFile) {
            p.w.addTemplate("can", R"({"name": "Can",
                "components": {"body": {"mass": 0.2}, "colliders": [{"shape": "cylinder", "radius": 0.1, "height": 0.25, "margin": 0.004}],
                               "mesh": {"shape": "cylinder", "size": [0.2, 0.25, 0.2]}}})");
            ASSERT_TRUE(p.load("reloaders.json", [](Json& s) {
                (*objectAt(s, "Reloader"))["components"]["reloadEngine"]["reloadObj"] = {{"template", "can"}};
            }));
        } else {
            ASSERT_TRUE(p.load("reloaders.json"));
        }

        std::map<int, double> appeared;
        while (p.sinceStart() < 3.0) {
            p.frames(1);
            for (int k = 0; k < 12; ++k)
                if (!appeared.count(k) && p.obj("Can_" + std::to_string(k))) appeared[k] = p.sinceStart();
        }
        ASSERT_EQ(appeared.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            ASSERT_TRUE(appeared.count(k)) << "Can_" << k;
            double due = 2.1 + 0.1 * k;
            // Waits end on the first frame at or after their time, so each of the k + 2 waits may
            // end up to a frame late.
            EXPECT_GE(appeared[k], due - 1e-6) << "Can_" << k;
            EXPECT_LT(appeared[k], due + (k + 2) * kFrame) << "Can_" << k;
            qe::Vec3 at = p.obj("Can_" + std::to_string(k))->position();
            EXPECT_NEAR(at.x, kShelfX[k], 0.02f) << "Can_" << k << " stands at its point";
            EXPECT_NEAR(at.z, -1.5f, 0.02f);
        }

        scoreBoardEngine::score() = 5; // one short of the step: nothing happens
        p.runTo(6.0);
        EXPECT_EQ(p.obj("Can_6"), nullptr);
        EXPECT_EQ(liveWithPrefix(p.rt(), "Can_"), 6);

        scoreBoardEngine::score() = 6;
        p.frames(1);
        double stepAt = p.sinceStart();
        p.runTo(stepAt + 1.9);
        EXPECT_NE(p.obj("Can_0"), nullptr) << "the old cans stand until 2 s after the step";
        p.runTo(stepAt + 2.0 + kFrame);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(p.obj("Can_" + std::to_string(k)), nullptr) << "Can_" << k << " removed";
        EXPECT_EQ(p.obj("Can_6"), nullptr);
        p.runTo(stepAt + 3.0);
        for (int k = 6; k < 12; ++k)
            ASSERT_NE(p.obj("Can_" + std::to_string(k)), nullptr) << "Can_" << k;
        EXPECT_EQ(liveWithPrefix(p.rt(), "Can_"), 6);
        EXPECT_EQ(p.obj("Reloader")->get<reloadEngine>()->objCount, 12);
    }
}

// A score that passes two steps between two frames starts a rebuild in each of the next two
// frames; each removes what its list holds and builds all six points, so twelve cans stand.
TEST_F(Reloaders, AScoreThatJumpsStepsStartsOneRebuildPerStep) {
    struct Case {
        int score;
        std::vector<int> thresholds; // realoadScore after each of three frames
        int made;
        int standing;
    };
    for (const Case& c : {Case{6, {11, 11, 11}, 12, 6}, Case{12, {11, 17, 17}, 18, 12},
                          Case{17, {11, 17, 17}, 18, 12}, Case{18, {11, 17, 23}, 24, 18}}) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        PropsWorld p;
        ASSERT_TRUE(p.load("reloaders.json"));
        p.runTo(3.0);
        auto* reloader = p.obj("Reloader")->get<reloadEngine>();
        ASSERT_EQ(reloader->realoadScore, 5);
        scoreBoardEngine::score() = c.score;
        for (int threshold : c.thresholds) {
            p.frames(1);
            EXPECT_EQ(reloader->realoadScore, threshold);
        }
        p.runTo(p.sinceStart() + 3.5);
        EXPECT_EQ(reloader->objCount, c.made);
        EXPECT_EQ(liveWithPrefix(p.rt(), "Can_"), c.standing);
        EXPECT_EQ(p.obj("Can_5"), nullptr);
        EXPECT_NE(p.obj("Can_" + std::to_string(c.made - 1)), nullptr);
    }
}

// The single-prop reloaders: each places one prop 2.1 s after the start and a fresh one, with the
// next number, 2.1 s after every point; the old one goes at 2 s.
TEST_F(Reloaders, SinglePropVariantsPlaceTheirPropAndRebuildItAfterEachPoint) {
    struct Case {
        const char* prefix;
        qe::Vec3 at;
        const char* parent; // "" for the top level
        float turnDegrees;  // about y, in the world
    };
    const Case cases[] = {
        {"One_", {-2, 0.2f, -2}, "", 0},
        {"Inside_", {2, 0.8f, -2}, "Cart", 0}, // made inside the turned cart, yet unturned itself
        {"Rot_", {0, 0.2f, -2}, "", 45},
        {"Tenis_", {0, 0.2f, -4}, "", 0},
    };
    PropsWorld p;
    ASSERT_TRUE(p.load("reloaders_single.json"));
    p.runTo(2.0);
    for (const Case& c : cases)
        EXPECT_EQ(p.obj(std::string(c.prefix) + "0"), nullptr) << c.prefix << " not before 2.1 s";
    p.runTo(2.1 + 2 * kFrame);
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            std::string name = c.prefix + std::to_string(round);
            SCOPED_TRACE(name);
            qe::GameObject* prop = p.obj(name);
            ASSERT_NE(prop, nullptr);
            expectNear(prop->position(), c.at, 1e-4f, "placed at its point in the world");
            ASSERT_NE(prop->parent == nullptr, std::string(c.parent) != "");
            if (prop->parent) {
                EXPECT_EQ(prop->parent->name, c.parent);
            }
            qe::Quat want = qe::Quat::axisAngle({0, 1, 0}, c.turnDegrees);
            qe::Quat got = prop->rotation();
            EXPECT_NEAR(std::fabs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1.0f,
                        1e-5f);
            if (round > 0) {
                EXPECT_EQ(p.obj(c.prefix + std::to_string(round - 1)), nullptr);
            }
        }
        scoreBoardEngine::score() += 1;
        p.frames(1);
        double stepAt = p.sinceStart();
        p.runTo(stepAt + 1.9);
        for (const Case& c : cases)
            EXPECT_NE(p.obj(c.prefix + std::to_string(round)), nullptr) << "kept until 2 s after the point";
        p.runTo(stepAt + 2.1 + 2 * kFrame);
    }
}

// Every removal of the tennis reloader clears the balls of the scene, at any depth, except the one
// named after the current shot count: the ball in hand. The other reloaders leave balls alone.
TEST_F(Reloaders, TennisReloaderClearsStrayBallsButSparesTheReadyOne) {
    for (bool withTennis : {true, false}) {
        SCOPED_TRACE(withTennis ? "with the tennis reloader" : "without it");
        PropsWorld p;
        scoreBoardEngine::shootedCount() = 2; // BALL_2 is in hand
        auto edit = [withTennis](Json& s) {
            if (withTennis) return;
            auto& objects = s["objects"];
            for (auto it = objects.begin(); it != objects.end(); ++it)
                if ((*it)["name"] == "TenisReloader") {
                    objects.erase(it);
                    break;
                }
        };
        ASSERT_TRUE(p.load("reloaders_single.json", edit));
        p.runTo(1.9);
        for (const char* b : {"BALL_0", "BALL_1", "BALL_2", "BALL_3"})
            EXPECT_NE(p.obj(b), nullptr) << b;
        p.runTo(2.0 + kFrame * 2);
        EXPECT_EQ(p.obj("BALL_0") == nullptr, withTennis);
        EXPECT_EQ(p.obj("BALL_1") == nullptr, withTennis);
        EXPECT_EQ(p.w.rt->findPath("Tray/BALL_3") == nullptr, withTennis) << "a ball inside another object";
        EXPECT_NE(p.obj("BALL_2"), nullptr) << "the ball in hand stays";
        if (!withTennis) continue;

        // The next throw: BALL_2 has gone, BALL_3 is in hand. The next rebuild clears BALL_2.
        scoreBoardEngine::shootedCount() = 3;
        qe::GameObject* ready = p.spawn("BALL_2", "BALL_3", {0, 1.15f, 2.6f});
        ASSERT_NE(ready, nullptr);
        scoreBoardEngine::score() = 1;
        p.frames(1);
        double stepAt = p.sinceStart();
        p.runTo(stepAt + 2.0 + kFrame * 2);
        EXPECT_EQ(p.obj("BALL_2"), nullptr);
        EXPECT_NE(p.obj("BALL_3"), nullptr);
        p.runTo(stepAt + 2.1 + kFrame * 2);
        EXPECT_NE(p.obj("Tenis_1"), nullptr);
    }
}

// reloadObject, bound to a button as a scene may do, starts a rebuild of its own.
TEST_F(Reloaders, ReloadObjectCanBeBoundToAButton) {
    PropsWorld p;
    ASSERT_TRUE(p.load("reloaders.json", [](Json& s) {
        s["objects"].push_back(Json::parse(R"({"name": "Again", "components": {"button": {
            "actions": [{"target": "Reloader", "action": "reloadObject"}]}}})"));
    }));
    p.runTo(3.0);
    ASSERT_NE(p.obj("Can_5"), nullptr);
    p.rt().pressButton(*p.obj("Again"));
    double pressedAt = p.sinceStart();
    p.runTo(pressedAt + 3.0);
    EXPECT_EQ(p.obj("Can_5"), nullptr);
    EXPECT_NE(p.obj("Can_11"), nullptr);
    EXPECT_EQ(scoreBoardEngine::score(), 0);
}
