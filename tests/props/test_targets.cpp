// Targets and breakables on their fixture scenes with real physics: target pads with and without
// oneTimeScore, the tennis box that catches one ball, the vase that breaks above its impact speed,
// the stacks that fall when a ball passes, the jump surfaces and the cover openers.
#include "PropsFixtures.h"

#include "platform/log/Log.h"
#include "props/basketJumpObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace propstest;

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr float kStep = 0.02f;

struct Targets : ::testing::Test {
    void SetUp() override { qe::clearLog(); }
};

const qe::Color kHit{0.902f, 0.224f, 0.275f, 1}; // "#e63946"

bool sameColor(qe::Color a, qe::Color b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

} // namespace

// Three balls hit the pad over four seconds; the first bounces on it again and again. Without
// oneTimeScore every new name scores once with a one-second flash; with it only the first does and
// the pad keeps its hit colour.
TEST_F(Targets, TargetBoxScoresEachNameOnceOrOnlyTheFirst) {
    for (bool oneTime : {false, true}) {
        SCOPED_TRACE(oneTime ? "oneTimeScore" : "every name");
        PropsWorld p;
        ASSERT_TRUE(p.load("target_box.json", [oneTime](Json& s) {
            (*objectAt(s, "Target"))["components"]["targetBox"]["oneTimeScore"] = oneTime;
        }));
        qe::GameObject* target = p.obj("Target");
        struct Sample {
            double t;
            int score;
            bool hit;
        };
        std::vector<Sample> samples;
        int upturns = 0; // BALL_0 going up again after falling: a bounce on the pad
        float lastVy = 0;
        bool spawned1 = false, spawned2 = false;
        while (p.sinceStart() < 6.0) {
            if (!spawned1 && p.sinceStart() >= 2.0)
                spawned1 = p.spawn("Templates/Ball", "BALL_1", {-0.4f, 0.95f, -1});
            if (!spawned2 && p.sinceStart() >= 3.6)
                spawned2 = p.spawn("Templates/Ball", "BALL_2", {0.4f, 0.95f, -1});
            p.frames(1);
            samples.push_back(
                {p.sinceStart(), scoreBoardEngine::score(), sameColor(target->mesh->color, kHit)});
            if (auto* b = p.obj("BALL_0"); b && p.sinceStart() < 1.9) {
                float vy = b->body->velocity().y;
                upturns += lastVy < 0 && vy > 0;
                lastVy = vy;
            }
        }
        EXPECT_GE(upturns, 2) << "BALL_0 hit the pad more than once";
        std::vector<double> scoredAt;
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i].score > (i ? samples[i - 1].score : 0)) scoredAt.push_back(samples[i].t);

        if (oneTime) {
            EXPECT_EQ(scoreBoardEngine::score(), 1);
            ASSERT_EQ(scoredAt.size(), 1u);
            for (const Sample& s : samples)
                if (s.t >= scoredAt[0]) {
                    EXPECT_TRUE(s.hit) << "hit colour for good, at " << s.t;
                }
        } else {
            EXPECT_EQ(scoreBoardEngine::score(), 3);
            ASSERT_EQ(scoredAt.size(), 3u);
            for (double at : scoredAt) {
                for (const Sample& s : samples) {
                    if (s.t >= at && s.t < at + 1.0 - 1e-6) {
                        EXPECT_TRUE(s.hit) << "flash at " << s.t;
                    }
                    if (s.t >= at + 1.0 + kFrame && s.t < at + 1.2) {
                        EXPECT_FALSE(s.hit) << "back at " << s.t;
                    }
                }
            }
        }
        EXPECT_EQ(p.playedCount("02_valid"), oneTime ? 1 : 3);
    }
}

// The first ball that hits the tennis box sticks where it touched and scores; a second ball knocks
// on wood. A box that cannot score shows its third material and answers every hit as invalid.
TEST_F(Targets, TenisBoxCatchesOneBall) {
    for (bool canScore : {true, false}) {
        SCOPED_TRACE(canScore ? "can score" : "cannot score");
        PropsWorld p;
        ASSERT_TRUE(p.load("tennis_box.json", [canScore](Json& s) {
            (*objectAt(s, "Box"))["components"]["tenisBox"]["canScore"] = canScore;
        }));
        qe::GameObject* box = p.obj("Box");
        qe::Color closed{0.478f, 0.478f, 0.478f, 1}; // "#7a7a7a"
        qe::Color caught{0.227f, 0.525f, 1.0f, 1};   // "#3a86ff"
        EXPECT_EQ(sameColor(box->mesh->color, closed), !canScore);

        qe::GameObject* first = p.obj("BALL_0");
        while (p.sinceStart() < 1.0)
            p.frames(1);
        qe::Vec3 restAt = first->position();
        EXPECT_EQ(first->body->isKinematic(), canScore);
        EXPECT_EQ(scoreBoardEngine::score(), canScore ? 1 : 0);
        p.spawn("Templates/Ball", "BALL_1", {0.25f, 1.0f, -1});
        p.runTo(3.0);
        EXPECT_EQ(scoreBoardEngine::score(), canScore ? 1 : 0);
        EXPECT_FALSE(p.obj("BALL_1")->body->isKinematic());
        if (canScore) {
            EXPECT_EQ(first->position(), restAt) << "the caught ball stays where it touched";
            EXPECT_GT(restAt.y, 0.5f) << "on top of the box";
            EXPECT_TRUE(sameColor(box->mesh->color, caught));
            EXPECT_EQ(p.played(), (std::vector<std::string>{"02_valid", "09_woodHit"}));
        } else {
            EXPECT_TRUE(sameColor(box->mesh->color, closed));
            EXPECT_EQ(p.played(), (std::vector<std::string>{"03_invalid", "03_invalid"}));
        }
    }
}

// Everything starts in the air and falls together, so gravity leaves the relative velocities
// alone: the ball meets the vase at exactly the speed it was given. At 10 the vase stands; at 10.5
// it is replaced by its pieces and the crate 2 units away (beside the hit) is pushed with strength 10.5 times
// the fall-off (1 - d / 4) for one step, upwards and away; the crate 5 units away is not.
TEST_F(Targets, BreakObjectBreaksOnlyAboveItsImpactSpeed) {
    for (float speed : {10.0f, 10.5f}) {
        SCOPED_TRACE("impact at " + std::to_string(speed));
        PropsWorld p;
        p.beforeFirstFrame = [&p, speed] { p.obj("BALL_0")->body->setVelocity({speed, 0, 0}); };
        ASSERT_TRUE(p.load("break_object.json", [](Json& s) {
            // Tilted about x only, so a hit along x through its middle does not turn it.
            (*objectAt(s, "Vase"))["position"] = {0, 20, -1};
            (*objectAt(s, "Vase"))["rotation"] = {20, 0, 0};
            (*objectAt(s, "BALL_0"))["position"] = {-0.6, 20, -1};
            // Off the line of the hit, so the vase cannot run into it.
            (*objectAt(s, "CrateNear"))["position"] = {0, 20, 1};
            (*objectAt(s, "CrateFar"))["position"] = {-5, 20, -1};
        }));
        qe::GameObject* nearCrate = p.obj("CrateNear");
        qe::GameObject* farCrate = p.obj("CrateFar");
        float d = 0;
        for (int i = 0; i < 12 && p.obj("Vase"); ++i) {
            p.frames(1);
            if (qe::GameObject* pieces = p.obj("VaseBroken")) {
                qe::Vec3 off = nearCrate->position() - pieces->position();
                d = std::sqrt(off.x * off.x + off.z * off.z);
            }
        }
        p.frames(3);
        qe::Vec3 push = nearCrate->body->velocity() - farCrate->body->velocity();
        qe::Vec3 farV = farCrate->body->velocity();
        EXPECT_EQ(farV.x, 0.0f);
        EXPECT_EQ(farV.z, 0.0f);
        if (speed <= 10.0f) {
            EXPECT_NE(p.obj("Vase"), nullptr);
            EXPECT_EQ(p.obj("VaseBroken"), nullptr);
            EXPECT_EQ(push, (qe::Vec3{0, 0, 0}));
            continue;
        }
        ASSERT_EQ(p.obj("Vase"), nullptr);
        qe::GameObject* pieces = p.obj("VaseBroken");
        ASSERT_NE(pieces, nullptr);
        EXPECT_NEAR(pieces->position().y, 20.0f, 0.1f);
        qe::Quat want = qe::Quat::euler({20, 0, 0});
        qe::Quat got = pieces->rotation();
        EXPECT_NEAR(std::fabs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1.0f,
                    1e-5f);
        EXPECT_EQ(pieces->localScale(), (qe::Vec3{1.2f, 1.2f, 1.2f}));
        ASSERT_GT(d, 1.5f);
        ASSERT_LT(d, 2.1f);
        float expected = speed * (1 - d / 4) * kStep; // mass 1, one step of force
        EXPECT_NEAR(push.magnitude(), expected, expected * 0.03f);
        EXPECT_GT(push.z, 0) << "away from the vase";
        EXPECT_NEAR(push.y / push.z, 3.0f / d, 0.1f) << "the centre taken 3 units lower throws it upwards";
        // The new pieces are inside the sphere and fly apart with the rest.
        qe::GameObject* piece = pieces->child("Piece_2");
        ASSERT_NE(piece, nullptr);
        qe::Vec3 away = piece->position() - pieces->position();
        qe::Vec3 v = piece->body->velocity();
        EXPECT_GT(away.x * v.x + away.z * v.z, 0.0f);
    }
}

// A pebble drops through the stack's gate, then BALL_0, then BALL_1. Only the first ball scores
// (with the wood-breaking sound); every ball lets the blocks fall, the sign without a body is
// skipped. The practice stack also clears the scoring ball 2 s later, outside competitions only.
TEST_F(Targets, BreakTryObjectScoresOnceAndReleasesItsPieces) {
    struct Case {
        const char* cls;
        bool enjoyMode;
        bool ballCleared;
    };
    for (const Case& c :
         {Case{"breakTryObject", false, false}, Case{"breakTryObject", true, false},
          Case{"breakTryObjectPractice", false, false}, Case{"breakTryObjectPractice", true, true}}) {
        SCOPED_TRACE(std::string(c.cls) + (c.enjoyMode ? " outside a competition" : " in a competition"));
        PropsWorld p;
        utilityEngine::enjoyMode() = c.enjoyMode;
        ASSERT_TRUE(p.load("break_try.json", [&c](Json& s) {
            auto& comps = (*objectAt(s, "Stack"))["components"];
            Json fields = comps["breakTryObject"];
            comps.erase("breakTryObject");
            comps[c.cls] = fields;
        }));
        auto pieces = [&p] {
            std::vector<bool> kinematic;
            for (const char* n : {"Stack/Piece_0", "Stack/Piece_1", "Stack/Piece_2"})
                kinematic.push_back(p.w.rt->findPath(n)->body->isKinematic());
            return kinematic;
        };
        qe::GameObject* sign = p.w.rt->findPath("Stack/Sign");
        qe::Vec3 signAt = sign->position();

        p.runTo(0.5); // the pebble is through the gate and lies inside it
        ASSERT_LT(p.obj("Pebble")->position().y, 1.2f);
        EXPECT_EQ(scoreBoardEngine::score(), 0);
        EXPECT_EQ(pieces(), (std::vector<bool>{true, true, true}));

        double scoredAt = -1;
        while (p.sinceStart() < 1.5) {
            p.frames(1);
            if (scoredAt < 0 && scoreBoardEngine::score() == 1) scoredAt = p.sinceStart();
        }
        ASSERT_GT(scoredAt, 0.5);
        EXPECT_EQ(pieces(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(sign->position(), signAt);

        p.spawn("Templates/Ball", "BALL_1", {-0.1f, 1.6f, -1});
        p.runTo(scoredAt + 1.9);
        EXPECT_EQ(scoreBoardEngine::score(), 1) << "the collapsed stack scores no more";
        EXPECT_EQ(p.playedCount("07_woodDestroy"), 1);
        EXPECT_NE(p.obj("BALL_0"), nullptr);
        p.runTo(scoredAt + 2.0 + 2 * kFrame);
        EXPECT_EQ(p.obj("BALL_0") == nullptr, c.ballCleared);
        EXPECT_NE(p.obj("BALL_1"), nullptr) << "a ball that did not score is never cleared";
    }
}

// Every contact with a jump surface puts the other name on the one list of the class and sounds:
// the ball sound where callBallSound is on, the rope sound elsewhere. A scene's start empties it.
TEST_F(Targets, BasketJumpObjListsEveryBounce) {
    PropsWorld p;
    basketJumpObj::jumpedObj().add("BALL_9"); // left over from an earlier scene
    ASSERT_TRUE(p.load("jump.json"));
    EXPECT_FALSE(basketJumpObj::canScore("BALL_9"));
    p.runTo(3.0);
    auto entries = [](const std::string& name) {
        auto& n = basketJumpObj::jumpedObj().names;
        return static_cast<int>(std::count(n.begin(), n.end(), name));
    };
    EXPECT_GE(entries("BALL_0"), 2) << "the trampoline ball bounces";
    EXPECT_EQ(p.playedCount("20_ball"), entries("BALL_0"));
    EXPECT_GE(entries("BALL_1"), 1);
    EXPECT_EQ(p.playedCount("11_ropeJump"), entries("BALL_1"));
    EXPECT_TRUE(basketJumpObj::canScore("BALL_0"));
    EXPECT_TRUE(basketJumpObj::canScore("BALL_1"));
    EXPECT_FALSE(basketJumpObj::canScore("BALL_2"));
    EXPECT_FALSE(basketJumpObj::canScore("BALL_"));
}

// The cover openers, with the score raised one point per frame and the covers put back after each
// opening (as the cover triggers would): step 2 opens at 2, 5, 7, 9; the array with step 3 opens
// at the start and at 3, 5, 7, 9. A jump of the score opens once per frame, one step at a time.
TEST_F(Targets, CoverOpenersHideTheirCoversAtTheirScores) {
    struct Case {
        const char* label;
        std::vector<std::string> covers;
        bool atStart;
        std::vector<int> scores; // scores set in turn, one per frame
        std::vector<int> openedAt;
    };
    const std::vector<std::string> a = {"BasketA/Cover"};
    const std::vector<std::string> bc = {"BasketB/Cover", "BasketC/Cover"};
    for (const Case& c : {Case{"step 2", a, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 5, 7, 9}},
                          Case{"array, step 3", bc, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 5, 7, 9}},
                          Case{"step 2, jump to 7", a, false, {7, 7, 7, 7, 7}, {7, 7, 7}},
                          Case{"array, jump to 7", bc, true, {7, 7, 7, 7, 7}, {7, 7, 7}}}) {
        SCOPED_TRACE(c.label);
        qe::clearLog();
        PropsWorld p;
        ASSERT_TRUE(p.load("covers.json"));
        auto hidden = [&] {
            int n = 0;
            for (auto& path : c.covers)
                n += !p.w.rt->findPath(path)->activeSelf();
            return n;
        };
        auto putBack = [&] {
            for (auto& path : c.covers)
                p.w.rt->findPath(path)->setActive(true);
        };
        EXPECT_EQ(hidden(), c.atStart ? static_cast<int>(c.covers.size()) : 0);
        putBack();
        std::vector<int> opened;
        for (int score : c.scores) {
            scoreBoardEngine::score() = score;
            p.frames(1);
            int h = hidden();
            if (h) {
                EXPECT_EQ(h, static_cast<int>(c.covers.size())) << "all covers together";
                opened.push_back(score);
            }
            putBack();
        }
        EXPECT_EQ(opened, c.openedAt);
        if (c.covers.size() > 1) {
            const auto& log = qe::logLines();
            int steps = static_cast<int>(c.openedAt.size());
            EXPECT_EQ(std::count(log.begin(), log.end(), "SS! reload"), steps);
            EXPECT_EQ(std::count(log.begin(), log.end(), "SS! HEY HEY"), 2 * (steps + 1));
        }
    }
}
