// Trigger and contact callbacks, kinematic switching and removal, through the runtime with real Bullet.
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace qetest;

namespace {

// Drives small scenes through real Bullet physics and checks which callbacks come out. Each test
// builds a TestWorld, loads objects from JSON text, advances it by frames or seconds, then reads
// positions, velocities or the journal. Probe components write to that journal as "tag:event
// Other", so "v:enter Ball" means the object tagged v saw Ball enter. The journal is shared by the
// whole process and outlives a world, so it is cleared before each test.
struct ScenePhysics : ::testing::Test {
    void SetUp() override { journal().clear(); }
};

// The box spans y 0.5 to 1.5 and nothing lies below it, so a ball of radius 0.1 dropped from y = 2
// overlaps it from about y = 1.6 down to 0.4 and falls out of the bottom.
const char* kVolume = R"({"name": "Volume", "position": [0, 1, 0],
  "components": {"colliders": [{"shape": "box", "size": [1, 1, 1], "trigger": true}], "probe": {"tag": "v"}}})";

// extraColliders is pasted into the colliders array right after the first sphere, so text that
// isn't empty must begin with a comma. The ball carries no probe, so only the other object's side
// reaches the journal.
std::string fallingBall(const std::string& name, float y, const std::string& extraColliders = "") {
    return R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(y) + R"(, 0],
      "components": {"body": {}, "colliders": [{"shape": "sphere", "radius": 0.1})" +
           extraColliders + "]}}";
}

} // namespace

TEST_F(ScenePhysics, TriggerEntryStayAndExitArePerObject) {
    struct Case {
        const char* label;
        std::string ball;
    };
    // A ball of one sphere, and a compound ball of three spheres: each enters and exits once.
    for (const Case& c :
         {Case{"single", fallingBall("Ball", 2.0f)},
          Case{"compound", fallingBall("Ball", 2.0f,
                                       R"(, {"shape": "sphere", "radius": 0.1, "center": [0.12, 0, 0]},
                                                            {"shape": "sphere", "radius": 0.1, "center": [-0.12, 0, 0]})")}}) {
        // SetUp runs once per test, not once per case; without this the second case would also
        // count the first one's events.
        journal().clear();
        TestWorld w(probeRegistry());
        ASSERT_TRUE(w.load(std::string(kVolume) + "," + c.ball).ok) << c.label;
        std::uint64_t enterStep = 0, exitStep = 0;
        // Zero stands for "not seen yet". The loop ends at the first exit, or after 120 frames if
        // none comes.
        for (int i = 0; i < 120 && !exitStep; ++i) {
            w.frames(1);
            if (!enterStep && countOf("v:enter Ball")) enterStep = w.rt->fixedStepCount;
            if (countOf("v:exit Ball")) exitStep = w.rt->fixedStepCount;
        }
        EXPECT_EQ(countOf("v:enter Ball"), 1) << c.label;
        EXPECT_EQ(countOf("v:exit Ball"), 1) << c.label;
        // Also guards the unsigned subtraction below: a missing exit leaves exitStep at 0 and the
        // difference would wrap. For example, entry at step 10 and exit at step 15 must give five
        // stays, for steps 10 to 14.
        ASSERT_GT(exitStep, enterStep) << c.label;
        // One stay for every step from entry up to the step before the exit.
        EXPECT_EQ(countOf("v:stay Ball"), static_cast<int>(exitStep - enterStep)) << c.label;
    }
}

TEST_F(ScenePhysics, ARemovedBodyNeverExits) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(std::string(kVolume) + "," + fallingBall("Ball", 2.0f)).ok);
    while (!countOf("v:enter Ball"))
        w.frames(1);
    // The ball has to be inside the volume at this moment, otherwise there would be no overlap
    // whose exit could be reported.
    w.rt->destroy(w.obj("Ball"));
    w.frames(60);
    EXPECT_EQ(countOf("v:exit Ball"), 0);
    EXPECT_EQ(w.obj("Ball"), nullptr);
}

TEST_F(ScenePhysics, BallDroppedFromFiveMetresHitsAtAboutNinePointNine) {
    TestWorld w(probeRegistry());
    // Ground top at y = 0; the ball's lowest point starts 5 m above it.
    ASSERT_TRUE(w.load(R"({"name": "Ground", "position": [0, -0.5, 0],
                              "components": {"colliders": [{"shape": "box", "size": [10, 1, 10]}], "probe": {"tag": "g"}}},
                          {"name": "Ball", "position": [0, 5.1, 0],
                              "components": {"body": {}, "colliders": [{"shape": "sphere", "radius": 0.1}], "probe": {"tag": "b"}}})")
                    .ok);
    // Stopping at the first contact keeps lastContactSpeed at the value of the first impact,
    // before a bounce could replace it.
    for (int i = 0; i < 120 && !countOf("b:contact Ground"); ++i)
        w.frames(1);
    ASSERT_EQ(countOf("b:contact Ground"), 1);
    EXPECT_EQ(countOf("g:contact Ball"), 1);
    // Free fall over 5 m at 9.81 m/s² gives sqrt(2 * 9.81 * 5), about 9.90 m/s. Both sides must
    // report the same positive speed, whichever of them was moving.
    EXPECT_NEAR(w.obj("Ball")->get<probe>()->lastContactSpeed, 9.9f, 0.3f);
    EXPECT_NEAR(w.obj("Ground")->get<probe>()->lastContactSpeed, 9.9f, 0.3f);
}

TEST_F(ScenePhysics, KinematicBallHangsUntilMadeDynamicAndThrown) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(R"({"name": "Ball", "position": [0, 2, 0],
                              "components": {"body": {"kinematic": true, "mass": 0.5},
                                             "colliders": [{"shape": "sphere", "radius": 0.1}]}})")
                    .ok);
    qe::GameObject* ball = w.obj("Ball");
    w.frames(30);
    EXPECT_NEAR(ball->position().y, 2.0f, 1e-5f);
    ball->body->setKinematic(false);
    // The impulse is divided by the mass of 0.5: 2 / 0.5 = 4 and -3 / 0.5 = -6. The velocity is
    // read before another frame runs, so gravity has not yet changed y.
    ball->body->addImpulse({2, 0, -3});
    qe::Vec3 v = ball->body->velocity();
    EXPECT_NEAR(v.x, 4.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, -6.0f, 1e-4f);
    w.frames(3);
    EXPECT_LT(ball->position().z, -0.3f); // it flies
    EXPECT_LT(ball->position().y, 2.0f);  // and falls
}

TEST_F(ScenePhysics, MovingAnObjectMovesItsCollidersAndItsChildren) {
    TestWorld w(probeRegistry());
    // A kinematic carrier with a trigger child, moved by gameplay onto a resting ball.
    ASSERT_TRUE(
        w.load(
             R"({"name": "Ground", "position": [0, -0.5, 0], "components": {"colliders": [{"shape": "box", "size": [10, 1, 10]}]}},
                          {"name": "Ball", "position": [3, 0.1, 0], "components": {"body": {}, "colliders": [{"shape": "sphere", "radius": 0.1}]}},
                          {"name": "Carrier", "components": {"body": {"kinematic": true}},
                           "children": [{"name": "Net", "position": [0, 0.2, 0],
                               "components": {"colliders": [{"shape": "box", "size": [0.6, 0.6, 0.6], "trigger": true}], "probe": {"tag": "n"}}}]})")
            .ok);
    w.frames(10);
    // The net reaches only to x = 0.3 and the ball rests at x = 3, so the entry counted later can
    // come only from the move.
    EXPECT_EQ(countOf("n:enter Ball"), 0);
    // Only the parent is moved. The net's box should follow to x 2.7 to 3.3 and y -0.1 to 0.5,
    // which encloses the ball.
    w.obj("Carrier")->setPosition({3, 0, 0});
    w.frames(3);
    EXPECT_EQ(countOf("n:enter Ball"), 1);
}

TEST_F(ScenePhysics, DeactivatedObjectsLeavePhysicsSilently) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(std::string(kVolume) + "," + fallingBall("Ball", 2.0f)).ok);
    while (!countOf("v:enter Ball"))
        w.frames(1);
    w.obj("Ball")->setActive(false);
    w.frames(30);
    EXPECT_EQ(countOf("v:exit Ball"), 0);
    // The baseline is taken after the object was switched off, so the stays from its time inside
    // don't matter; the count just must not grow any more.
    int stays = countOf("v:stay Ball");
    w.frames(10);
    EXPECT_EQ(countOf("v:stay Ball"), stays);
}

TEST_F(ScenePhysics, SameSeedAndInputsGiveTheSameWorld) {
    auto run = [](std::uint64_t seed) {
        TestWorld w(probeRegistry(), "", seed);
        std::string objects =
            R"({"name": "Ground", "position": [0, -0.5, 0], "components": {"colliders": [{"shape": "box", "size": [10, 1, 10]}]}})";
        // Neighbours are only 0.05 apart in x but 0.2 wide, and each is turned 13 degrees further,
        // so they tumble onto each other and a difference in contact handling would show in the
        // result.
        for (int i = 0; i < 12; ++i)
            objects += ",{\"name\": \"B" + std::to_string(i) + "\", \"position\": [" +
                       std::to_string(0.05 * i) + ", " + std::to_string(0.5 + 0.25 * i) +
                       ", 0], \"rotation\": [0, " + std::to_string(13 * i) +
                       ", 20], \"components\": {\"body\": {}, \"colliders\": [{\"shape\": \"box\", \"size\": "
                       "[0.2, 0.2, 0.2]}]}}";
        // ASSERT_TRUE returns nothing, so it can't be used in a lambda that returns a string.
        EXPECT_TRUE(w.load(objects).ok);
        w.run->runFor(3.0);
        std::string state;
        for (int i = 0; i < 12; ++i) {
            qe::Vec3 p = w.obj("B" + std::to_string(i))->position();
            char buf[96];
            // Positions are compared as text with six decimals, so smaller differences can go
            // unnoticed.
            std::snprintf(buf, sizeof buf, "%.6f %.6f %.6f;", p.x, p.y, p.z);
            state += buf;
        }
        return state;
    };
    EXPECT_EQ(run(7), run(7));
}

TEST_F(ScenePhysics, SphereOverlapListsEveryShapeInRange) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(
        w.load(
             R"({"name": "Floor", "position": [0, -0.5, 0], "components": {"colliders": [{"shape": "box", "size": [10, 1, 10]}]}},
                          {"name": "Pair", "position": [0, 0.3, 0], "components": {"body": {"kinematic": true},
                              "colliders": [{"shape": "sphere", "radius": 0.1, "center": [0.15, 0, 0]}, {"shape": "sphere", "radius": 0.1, "center": [-0.15, 0, 0]}]}},
                          {"name": "Far", "position": [5, 0.3, 0], "components": {"body": {}, "colliders": [{"shape": "sphere", "radius": 0.1}]}},
                          {"name": "Zone", "position": [0, 0.3, 0], "components": {"colliders": [{"shape": "box", "size": [1, 1, 1], "trigger": true}]}})")
            .ok);
    w.frames(1);
    int pair = 0, floor = 0, other = 0;
    // The query sphere reaches down to y = -0.7 and so cuts the floor, whose top is at 0. Zone
    // surrounds the same centre and is left out only because it is a trigger.
    for (auto& hit : w.rt->overlapSphere({0, 0.3f, 0}, 1.0f)) {
        if (hit.object->name == "Pair") {
            ++pair;
            EXPECT_EQ(hit.body, hit.object->body.get());
        } else if (hit.object->name == "Floor") {
            ++floor;
            EXPECT_EQ(hit.body, nullptr);
        } else {
            ++other;
        }
    }
    EXPECT_EQ(pair, 2);  // two shapes, two hits
    EXPECT_EQ(floor, 1); // static colliders are found but have no body
    EXPECT_EQ(other, 0); // out of range, or a trigger
}

TEST_F(ScenePhysics, AStackBuiltAsleepStandsUntilHit) {
    TestWorld w(probeRegistry());
    // Six cans (3-2-1) on a shelf, built at rest and asleep, and a ball that waits above the floor.
    std::string objects =
        R"({"name": "Shelf", "position": [0, 0.5, 0], "components": {"colliders": [{"shape": "box", "size": [2, 1, 1]}]}},
                             {"name": "Ball", "position": [0, 1.12, 3], "components": {"body": {"kinematic": true, "mass": 0.5},
                                 "colliders": [{"shape": "sphere", "radius": 0.08}]}})";
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i) {
            // Centres each row on x = 0: -0.068, 0, 0.068, then -0.034, 0.034, then 0. The 0.068
            // pitch leaves 2 mm between cans 0.066 wide.
            float x = (static_cast<float>(i) - (2 - row) * 0.5f) * 0.068f;
            // Shelf top plus half a can, then 0.1201 per row for cans 0.12 high, so rows start 0.1
            // mm apart instead of overlapping.
            float y = 1.0f + 0.06f + static_cast<float>(row) * 0.1201f;
            objects += ",{\"name\": \"Can_" + std::to_string(n++) + "\", \"position\": [" +
                       std::to_string(x) + ", " + std::to_string(y) +
                       ", 0], \"components\": {\"body\": {\"mass\": 0.1, \"asleep\": true}, " +
                       "\"colliders\": [{\"shape\": \"cylinder\", \"radius\": 0.033, \"height\": 0.12}]}}";
        }
    ASSERT_TRUE(w.load(objects).ok);
    std::vector<qe::Vec3> start;
    for (int i = 0; i < 6; ++i)
        start.push_back(w.obj("Can_" + std::to_string(i))->position());
    w.run->runFor(10.0);
    for (int i = 0; i < 6; ++i)
        EXPECT_LT((w.obj("Can_" + std::to_string(i))->position() - start[i]).magnitude(), 0.002f)
            << "can " << i;
    qe::GameObject* ball = w.obj("Ball");
    ball->body->setKinematic(false);
    // With mass 0.5 this gives 1.84 m/s up and 8 m/s towards the cans. The 3 m take about 0.375 s,
    // in which rise and fall nearly cancel, so the ball arrives near y = 1.12, where the bottom
    // and middle rows meet.
    ball->body->addImpulse({0, 0.92f, -4.0f});
    w.run->runFor(3.0);
    int moved = 0;
    // Each comparison adds 0 or 1, so this counts the cans displaced by more than 5 cm from where
    // they were built.
    for (int i = 0; i < 6; ++i)
        moved += (w.obj("Can_" + std::to_string(i))->position() - start[i]).magnitude() > 0.05f;
    EXPECT_GE(moved, 2);
}
