// The physics world on real Bullet: trigger and contact events, kinds, forces and queries.
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace qe;

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;
constexpr float kRestSqr = 9.9999994e-11f; // the rest test the scoring triggers make

ShapeDesc box(Vec3 size, Vec3 center = {}) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.size = size;
    s.center = center;
    return s;
}
ShapeDesc sphere(float radius, Vec3 center = {}) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}
ShapeDesc capsule(float radius, float height) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}
ShapeDesc cylinder(float radius, float height) {
    ShapeDesc s;
    s.type = ShapeType::Cylinder;
    s.radius = radius;
    s.height = height;
    return s;
}
BodyDesc bodyOf(BodyKind kind, float mass = 1) {
    BodyDesc d;
    d.kind = kind;
    d.mass = mass;
    return d;
}
Pose at(Vec3 p) {
    return {p, {}};
}

void expectNear(Vec3 actual, Vec3 expected, float tol, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

int countOf(const std::vector<TriggerEvent>& events, TriggerPhase phase) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [phase](const TriggerEvent& e) { return e.phase == phase; }));
}

class PhysicsTest : public testing::Test {
protected:
    PhysicsWorld world;

    // A thick static box whose top face is at y = 0.
    BodyId ground(std::uint64_t owner, Vec3 size = {10, 2, 10}) {
        return world.createBody(bodyOf(BodyKind::Static), {box(size)}, at({0, -size.y / 2, 0}), owner);
    }

    // Steps n times and keeps each step's trigger events.
    std::vector<std::vector<TriggerEvent>> run(int n) {
        std::vector<std::vector<TriggerEvent>> steps;
        for (int i = 0; i < n; ++i) {
            world.step(kDt);
            steps.push_back(world.triggerEvents());
        }
        return steps;
    }
};

// --- triggers --------------------------------------------------------------------------------

struct PassCase {
    std::string name;
    std::vector<ShapeDesc> body;
    std::vector<ShapeDesc> trigger;
    int enters;
    std::function<float(float)> depthAt; // > 0 while the body at height y overlaps the trigger at y = 2
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerPassTest : public PhysicsTest, public testing::WithParamInterface<PassCase> {};

// A body falling through a trigger: one Enter and one Exit per overlap, one Stay in every step from
// Enter to Exit, each step deciding from the poses it starts from.
TEST_P(TriggerPassTest, FallingBodyEntersStaysAndExits) {
    const PassCase& c = GetParam();
    const std::uint64_t trig = 1, ball = 2;
    world.createTrigger(c.trigger, at({0, 2, 0}), trig);
    BodyId body = world.createBody(bodyOf(BodyKind::Dynamic), c.body, at({0, 3.5f, 0}), ball);

    int enters = 0, exits = 0;
    bool inside = false;
    for (int i = 0; i < 60; ++i) {
        float y = world.pose(body).position.y;
        world.step(kDt);
        const auto& ev = world.triggerEvents();
        for (const TriggerEvent& e : ev) {
            EXPECT_EQ(e.trigger, trig);
            EXPECT_EQ(e.other, ball);
        }
        int enter = countOf(ev, TriggerPhase::Enter), stay = countOf(ev, TriggerPhase::Stay),
            exit = countOf(ev, TriggerPhase::Exit);
        ASSERT_LE(enter + exit, 1) << "step " << i;
        ASSERT_LE(stay, 1) << "step " << i;
        if (enter) inside = true;
        if (exit) inside = false;
        enters += enter;
        exits += exit;
        EXPECT_EQ(stay == 1, inside) << "step " << i;
        float depth = c.depthAt(y);
        if (std::fabs(depth) > 0.005f) {
            EXPECT_EQ(inside, depth > 0) << "step " << i << " y " << y;
        }
    }
    EXPECT_EQ(enters, c.enters);
    EXPECT_EQ(exits, c.enters);
    EXPECT_LT(world.pose(body).position.y, 0.0f) << "the body fell through";
}

float slab(float y, float centre, float reach) {
    return reach - std::fabs(y - centre);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPassTest,
    testing::Values(
        PassCase{"Sphere", {sphere(0.1f)}, {box({2, 0.5f, 2})}, 1, [](float y) { return slab(y, 2, 0.35f); }},
        PassCase{"Box",
                 {box({0.2f, 0.2f, 0.2f})},
                 {box({2, 0.5f, 2})},
                 1,
                 [](float y) { return slab(y, 2, 0.35f); }},
        PassCase{"Capsule",
                 {capsule(0.1f, 0.4f)},
                 {box({2, 0.5f, 2})},
                 1,
                 [](float y) { return slab(y, 2, 0.45f); }},
        PassCase{"Cylinder",
                 {cylinder(0.1f, 0.2f)},
                 {box({2, 0.5f, 2})},
                 1,
                 [](float y) { return slab(y, 2, 0.35f); }},
        // Both spheres overlap in the middle of the pass, one at either end: still one pair.
        PassCase{"CompoundOfTwoSpheres",
                 {sphere(0.1f, {0, 0.3f, 0}), sphere(0.1f, {0, -0.3f, 0})},
                 {box({2, 0.5f, 2})},
                 1,
                 [](float y) { return std::max(slab(y + 0.3f, 2, 0.35f), slab(y - 0.3f, 2, 0.35f)); }},
        // A trigger of two slabs with a gap: two separate overlaps.
        PassCase{"TriggerOfTwoSlabs",
                 {sphere(0.1f)},
                 {box({2, 0.2f, 2}, {0, 0.5f, 0}), box({2, 0.2f, 2}, {0, -0.5f, 0})},
                 2,
                 [](float y) { return std::max(slab(y, 2.5f, 0.2f), slab(y, 1.5f, 0.2f)); }}),
    [](const testing::TestParamInfo<PassCase>& info) { return info.param.name; });

class TriggerDestroyTest : public PhysicsTest, public testing::WithParamInterface<bool> {};

// Removing either side of an overlapping pair ends it without an Exit; a new body in the freed slot
// starts afresh.
TEST_P(TriggerDestroyTest, DestroyInsideGivesNoExit) {
    const bool destroyTrigger = GetParam();
    BodyId trig = world.createTrigger({box({2, 2, 2})}, at({0, 0, 0}), 1);
    BodyId ball = world.createBody(bodyOf(BodyKind::Kinematic), {sphere(0.1f)}, at({0, 0, 0}), 2);
    world.step(kDt);
    ASSERT_EQ(countOf(world.triggerEvents(), TriggerPhase::Enter), 1);
    world.step(kDt);
    ASSERT_EQ(countOf(world.triggerEvents(), TriggerPhase::Stay), 1);

    world.destroy(destroyTrigger ? trig : ball);
    EXPECT_EQ(world.bodyCount(), 1);
    for (int i = 0; i < 5; ++i) {
        world.step(kDt);
        EXPECT_TRUE(world.triggerEvents().empty()) << "step " << i;
    }
    if (destroyTrigger) return;

    world.createBody(bodyOf(BodyKind::Kinematic), {sphere(0.1f)}, at({0, 0, 0}), 3);
    world.step(kDt);
    const auto& ev = world.triggerEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].phase, TriggerPhase::Enter);
    EXPECT_EQ(ev[0].other, 3u);
    EXPECT_EQ(ev[1].phase, TriggerPhase::Stay);
}

INSTANTIATE_TEST_SUITE_P(Side, TriggerDestroyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Trigger" : "Body");
                         });

// A kinematic body hangs still; moved into a trigger it is reported, switched to dynamic inside it
// the pair carries on, and moved out it exits.
TEST_F(PhysicsTest, KinematicBodyMovedIntoTriggerIsReported) {
    world.createTrigger({box({1, 1, 1})}, at({0, 2, 0}), 1);
    BodyId k = world.createBody(bodyOf(BodyKind::Kinematic), {sphere(0.1f)}, at({5, 2, 0}), 2);

    auto steps = run(5);
    for (const auto& ev : steps)
        EXPECT_TRUE(ev.empty());
    expectNear(world.pose(k).position, {5, 2, 0}, 1e-6f, "hangs still");
    EXPECT_EQ(world.velocity(k), Vec3{});

    world.setPose(k, at({0, 2, 0}));
    world.step(kDt);
    auto ev = world.triggerEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].phase, TriggerPhase::Enter);
    EXPECT_EQ(ev[1].phase, TriggerPhase::Stay);
    EXPECT_EQ(world.velocity(k), Vec3{}) << "a teleport gives no velocity";

    steps = run(3);
    for (const auto& s : steps)
        EXPECT_EQ(countOf(s, TriggerPhase::Stay), 1);

    world.setKind(k, BodyKind::Dynamic);
    world.step(kDt);
    ev = world.triggerEvents();
    ASSERT_EQ(ev.size(), 1u) << "re-adding the body to the world is not a new overlap";
    EXPECT_EQ(ev[0].phase, TriggerPhase::Stay);

    world.setKind(k, BodyKind::Kinematic);
    world.setPose(k, at({5, 2, 0}));
    world.step(kDt);
    ev = world.triggerEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, TriggerPhase::Exit);
}

// A ball at rest in a tray keeps its Stay while it sleeps, at zero velocity; the floor and another
// trigger that overlap the tray are never reported.
TEST_F(PhysicsTest, BallAsleepInTrayKeepsStaying) {
    const std::uint64_t floor = 1, tray = 2, side = 3, ball = 4;
    ground(floor, {4, 1, 4});
    BodyId trayId = world.createTrigger({box({1, 0.3f, 1})}, at({0, 0.1f, 0}), tray);
    world.createTrigger({box({0.4f, 0.3f, 0.4f})}, at({0.6f, 0.1f, 0}), side);
    BodyId b = world.createBody(bodyOf(BodyKind::Dynamic, 0.1f), {sphere(0.05f)}, at({0, 0.3f, 0}), ball);

    int step = 0;
    bool entered = false;
    for (; step < 250 && !world.sleeping(b); ++step) {
        world.step(kDt);
        for (const TriggerEvent& e : world.triggerEvents()) {
            EXPECT_EQ(e.trigger, tray);
            EXPECT_EQ(e.other, ball);
            EXPECT_NE(e.phase, TriggerPhase::Exit);
            entered = entered || e.phase == TriggerPhase::Enter;
        }
        if (entered) {
            EXPECT_EQ(countOf(world.triggerEvents(), TriggerPhase::Stay), 1) << "step " << step;
        }
    }
    ASSERT_TRUE(world.sleeping(b)) << "a ball resting on a box falls asleep";
    EXPECT_NEAR(world.pose(b).position.y, 0.05f, 0.005f);

    for (int i = 0; i < 25; ++i) {
        world.step(kDt);
        const auto& ev = world.triggerEvents();
        ASSERT_EQ(ev.size(), 1u) << "asleep step " << i;
        EXPECT_EQ(ev[0].phase, TriggerPhase::Stay);
        EXPECT_EQ(ev[0].trigger, tray);
        EXPECT_LT(world.velocity(b).sqrMagnitude(), kRestSqr);
        EXPECT_TRUE(world.sleeping(b));
        EXPECT_TRUE(world.movedBodies().empty()) << "sleeping bodies are not written back";
    }

    world.setPose(trayId, at({3, 0.1f, 0}));
    world.step(kDt);
    const auto& ev = world.triggerEvents();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].phase, TriggerPhase::Exit);
    EXPECT_TRUE(world.sleeping(b)) << "a trigger moving away does not wake the ball";
}

// Moving a static collider wakes what sleeps on it, so nothing hangs in the air.
TEST_F(PhysicsTest, MovingStaticColliderWakesRestingBodies) {
    BodyId floor = ground(1, {2, 1, 2});
    BodyId b = world.createBody(bodyOf(BodyKind::Dynamic), {sphere(0.05f)}, at({0, 0.05f, 0}), 2);
    for (int i = 0; i < 200 && !world.sleeping(b); ++i)
        world.step(kDt);
    ASSERT_TRUE(world.sleeping(b));
    world.setPose(floor, at({0, -1.5f, 0}));
    EXPECT_FALSE(world.sleeping(b));
    run(10);
    EXPECT_LT(world.pose(b).position.y, -0.1f);
}

Pose turned(Vec3 p, float zDegrees) {
    return {p, Quat::euler({0, 0, zDegrees})};
}

// A trigger of three pieces (two slabs with a gap between them and an upright cylinder beside them)
// and a body of a ball and a cube at either end of a 0.9 m bar: the pair overlaps where any piece
// of one reaches any piece of the other. The body is carried from pose to pose, so each answer is
// also tested against the one before it.
TEST_F(PhysicsTest, CompoundTriggerAndCompoundBodyOverlapPieceByPiece) {
    struct Place {
        const char* what;
        Pose pose;
        bool overlapping;
    };
    const Place places[] = {
        {"ends in both slabs", at({0, 2, 0}), true},
        {"turned flat in the gap", turned({0, 2, 0}, 90), false},
        {"above the slabs, lower end short of the top one", at({0, 2.6f, 0}), false},
        {"lower end in the top slab", at({0, 2.8f, 0}), true},
        {"beside the slabs, 5 cm in", at({0.55f, 2, 0}), true},
        {"beside the slabs, 5 cm clear", at({0.65f, 2, 0}), false},
        {"along the cylinder", at({1, 2, 0}), true},
        {"across the cylinder, ends clear", turned({1, 2, 0}, 90), false},
        {"touching the cylinder's side by 5 cm", at({1.25f, 2, 0}), true},
        {"5 cm off the cylinder's side", at({1.35f, 2, 0}), false},
        {"far away", at({5, 2, 0}), false},
    };
    ShapeDesc post = cylinder(0.2f, 1);
    post.center = {1, 0, 0};
    world.createTrigger({box({1, 0.2f, 1}, {0, 0.5f, 0}), box({1, 0.2f, 1}, {0, -0.5f, 0}), post},
                        at({0, 2, 0}), 1);
    BodyId body = world.createBody(bodyOf(BodyKind::Kinematic),
                                   {sphere(0.1f, {0, 0.45f, 0}), box({0.2f, 0.2f, 0.2f}, {0, -0.45f, 0})},
                                   at({5, 2, 0}), 2);
    bool inside = false;
    for (const Place& p : places) {
        world.setPose(body, p.pose);
        for (int i = 0; i < 2; ++i) {
            world.step(kDt);
            const auto& ev = world.triggerEvents();
            bool changes = i == 0 && p.overlapping != inside;
            EXPECT_EQ(countOf(ev, TriggerPhase::Enter), changes && p.overlapping ? 1 : 0) << p.what;
            EXPECT_EQ(countOf(ev, TriggerPhase::Exit), changes && !p.overlapping ? 1 : 0) << p.what;
            EXPECT_EQ(countOf(ev, TriggerPhase::Stay), p.overlapping ? 1 : 0) << p.what << ", step " << i;
        }
        inside = p.overlapping;
    }
}

// A bottle of two pieces built asleep on the floor inside a trigger of two boxes stays asleep and
// in place, and stays reported in every step; pushed out, it wakes and exits.
TEST_F(PhysicsTest, BodyBuiltAsleepInATriggerSleepsAndStays) {
    ground(1);
    world.createTrigger({box({0.3f, 0.2f, 0.3f}, {0, 0.1f, 0}), box({0.3f, 0.2f, 0.3f}, {0, 0.3f, 0})},
                        at({0, 0, 0}), 2);
    BodyDesc desc = bodyOf(BodyKind::Dynamic, 0.3f);
    desc.startAsleep = true;
    ShapeDesc neck = cylinder(0.015f, 0.1f);
    neck.center = {0, 0.1f, 0};
    ShapeDesc belly = cylinder(0.035f, 0.16f);
    BodyId bottle = world.createBody(desc, {belly, neck}, at({0, 0.08f, 0}), 3);
    const Pose start = world.pose(bottle);
    for (int i = 0; i < 200; ++i) {
        world.step(kDt);
        const auto& ev = world.triggerEvents();
        ASSERT_EQ(countOf(ev, TriggerPhase::Enter), i == 0 ? 1 : 0) << "step " << i;
        ASSERT_EQ(countOf(ev, TriggerPhase::Stay), 1) << "step " << i;
        ASSERT_EQ(countOf(ev, TriggerPhase::Exit), 0) << "step " << i;
        ASSERT_TRUE(world.sleeping(bottle)) << "step " << i;
        ASSERT_TRUE(world.movedBodies().empty()) << "step " << i;
    }
    expectNear(world.pose(bottle).position, start.position, 0, "not moved at all");

    world.setVelocity(bottle, {3, 0, 0});
    int exits = 0;
    for (int i = 0; i < 50; ++i) {
        world.step(kDt);
        exits += countOf(world.triggerEvents(), TriggerPhase::Exit);
    }
    EXPECT_FALSE(world.sleeping(bottle));
    EXPECT_EQ(exits, 1);
}

// A body built asleep and then put in its place (a reloader's copy) sleeps on there.
TEST_F(PhysicsTest, BodyBuiltAsleepAndPlacedStaysAsleep) {
    ground(1);
    BodyDesc desc = bodyOf(BodyKind::Dynamic, 0.1f);
    desc.startAsleep = true;
    BodyId can = world.createBody(desc, {cylinder(0.033f, 0.12f)}, at({0, 0, 0}), 2);
    world.setPose(can, at({0.5f, 0.06f, 0.2f}));
    EXPECT_TRUE(world.sleeping(can));
    run(100);
    EXPECT_TRUE(world.sleeping(can));
    expectNear(world.pose(can).position, {0.5f, 0.06f, 0.2f}, 0, "not moved at all");
}

// A sleeping body moved away wakes what rests on it; it sleeps on itself where it was put.
TEST_F(PhysicsTest, SleepingBodyMovedAwayWakesWhatRestsOnIt) {
    ground(1);
    const float size = 0.1f;
    BodyId lower =
        world.createBody(bodyOf(BodyKind::Dynamic), {box({size, size, size})}, at({0, size / 2, 0}), 2);
    BodyId upper =
        world.createBody(bodyOf(BodyKind::Dynamic), {box({size, size, size})}, at({0, size * 1.5f, 0}), 3);
    for (int i = 0; i < 200 && !(world.sleeping(lower) && world.sleeping(upper)); ++i)
        world.step(kDt);
    ASSERT_TRUE(world.sleeping(lower) && world.sleeping(upper));
    world.setPose(lower, at({1, size / 2, 0}));
    EXPECT_TRUE(world.sleeping(lower));
    EXPECT_FALSE(world.sleeping(upper));
    run(30);
    EXPECT_LT(world.pose(upper).position.y, size * 0.6f) << "it fell to the floor";
}

struct SweepCase {
    std::string name;
    float gap; // between the moved collider and the sleeping can, in metres; < 0 overlaps
    bool wakes;
    friend void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }
};

class StaticSweepTest : public PhysicsTest, public testing::WithParamInterface<SweepCase> {};

// A static arm moved next to a sleeping can wakes it only if it touches: one that passes a little
// off leaves it asleep and in place.
TEST_P(StaticSweepTest, MovedStaticColliderWakesOnlyWhatItTouches) {
    const SweepCase& c = GetParam();
    ground(1);
    BodyDesc desc = bodyOf(BodyKind::Dynamic, 0.1f);
    desc.startAsleep = true;
    BodyId can = world.createBody(desc, {cylinder(0.033f, 0.12f)}, at({0, 0.06f, 0}), 2);
    BodyId arm = world.createBody(bodyOf(BodyKind::Static), {box({0.05f, 0.6f, 0.05f})}, at({0, 0.4f, 1}), 3);
    for (int i = 0; i < 50; ++i) {
        world.setPose(arm,
                      turned({0, 0.4f, 1.0f - 0.016f * static_cast<float>(i)}, 3.0f * static_cast<float>(i)));
        world.step(kDt);
    }
    ASSERT_TRUE(world.sleeping(can)) << "the arm coming near does not wake the can";
    world.setPose(arm, at({0, 0.4f, 0.033f + 0.025f + c.gap}));
    EXPECT_EQ(!world.sleeping(can), c.wakes);
    run(20);
    if (!c.wakes) expectNear(world.pose(can).position, {0, 0.06f, 0}, 0, "not moved at all");
}

INSTANTIATE_TEST_SUITE_P(Gaps, StaticSweepTest,
                         testing::Values(SweepCase{"Overlapping", -0.005f, true},
                                         SweepCase{"Touching", 0, true},
                                         SweepCase{"OneCentimetreOff", 0.01f, false},
                                         SweepCase{"TenCentimetresOff", 0.1f, false}),
                         [](const testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// --- contacts and motion ---------------------------------------------------------------------

class ContactDropTest : public PhysicsTest, public testing::WithParamInterface<float> {};

// A ball dropped on a thick box reports one contact entry, with the speed it had before the
// solver stopped it, and nothing more while it lies there.
TEST_P(ContactDropTest, DropReportsImpactSpeedOnce) {
    const float height = GetParam(), radius = 0.05f;
    const std::uint64_t floor = 1, ball = 2;
    ground(floor);
    world.createBody(bodyOf(BodyKind::Dynamic), {sphere(radius)}, at({0, height, 0}), ball);

    std::vector<ContactEvent> contacts;
    int steps = static_cast<int>(std::sqrt(2 * height / kG) / kDt) + 40;
    for (int i = 0; i < steps; ++i) {
        world.step(kDt);
        contacts.insert(contacts.end(), world.contactEvents().begin(), world.contactEvents().end());
    }
    ASSERT_EQ(contacts.size(), 1u);
    const ContactEvent& c = contacts[0];
    EXPECT_EQ(std::min(c.a, c.b), floor);
    EXPECT_EQ(std::max(c.a, c.b), ball);
    float expected = std::sqrt(2 * kG * (height - radius));
    EXPECT_NEAR(c.relativeVelocity.magnitude(), expected, 0.03f * expected);
    float ballMinusFloor = c.a == ball ? c.relativeVelocity.y : -c.relativeVelocity.y;
    EXPECT_LT(ballMinusFloor, 0.0f) << "the ball was moving down relative to the floor";
    EXPECT_NEAR(c.relativeVelocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(c.relativeVelocity.z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Heights, ContactDropTest, testing::Values(1.25f, 5.0f));

// Kinematic hangs still and ignores impulses; made dynamic, an impulse changes its velocity by
// impulse / mass at once and gravity takes over; made kinematic again it stops.
TEST_F(PhysicsTest, KinematicThenDynamicTakesImpulse) {
    BodyId b = world.createBody(bodyOf(BodyKind::Kinematic, 0.5f), {sphere(0.1f)}, at({0, 3, 0}), 1);
    world.addImpulse(b, {2, 0, -3});
    run(5);
    EXPECT_EQ(world.kind(b), BodyKind::Kinematic);
    expectNear(world.pose(b).position, {0, 3, 0}, 1e-6f, "kinematic hangs");
    EXPECT_EQ(world.velocity(b), Vec3{});

    world.setKind(b, BodyKind::Dynamic);
    EXPECT_EQ(world.kind(b), BodyKind::Dynamic);
    EXPECT_FLOAT_EQ(world.mass(b), 0.5f);
    world.addImpulse(b, {2, 0, -3});
    expectNear(world.velocity(b), {4, 0, -6}, 1e-5f, "right after the impulse");
    world.step(kDt);
    expectNear(world.velocity(b), {4, -kG * kDt, -6}, 1e-3f, "after one step");
    expectNear(world.pose(b).position, {4 * kDt, 3 - kG * kDt * kDt, -6 * kDt}, 1e-3f);
    ASSERT_EQ(world.movedBodies().size(), 1u);
    EXPECT_EQ(world.movedBodies()[0].body, b);
    expectNear(world.movedBodies()[0].pose.position, world.pose(b).position, 1e-6f);

    world.setMass(b, 2);
    Vec3 before = world.velocity(b);
    world.addImpulse(b, {2, 0, 0});
    expectNear(world.velocity(b) - before, {1, 0, 0}, 1e-5f, "after setMass");

    world.setKind(b, BodyKind::Kinematic);
    EXPECT_EQ(world.velocity(b), Vec3{});
    Vec3 held = world.pose(b).position;
    run(5);
    expectNear(world.pose(b).position, held, 1e-6f, "kinematic again");
    EXPECT_TRUE(world.movedBodies().empty());
}

// A compound of two equal spheres spins about their midpoint, not about its own origin, while
// poses stay the owner's.
TEST_F(PhysicsTest, CompoundTurnsAboutItsCentreOfMass) {
    Pose start{{0, 10, 0}, Quat::axisAngle({0, 1, 0}, 30)};
    BodyId b = world.createBody(bodyOf(BodyKind::Dynamic), {sphere(0.1f), sphere(0.1f, {1, 0, 0})}, start, 1);
    Pose p = world.pose(b);
    expectNear(p.position, start.position, 1e-5f, "pose round trip");
    EXPECT_NEAR(std::fabs(p.rotation.y), std::fabs(start.rotation.y), 1e-5f);
    EXPECT_NEAR(std::fabs(p.rotation.w), std::fabs(start.rotation.w), 1e-5f);

    world.setPose(b, at({0, 10, 0}));
    world.setAngularVelocity(b, {0, 3.14159265f, 0}); // half a turn in a second
    run(50);
    Vec3 origin = world.pose(b).position;
    EXPECT_NEAR(origin.x, 1.0f, 0.02f) << "the origin swung round the midpoint";
    EXPECT_NEAR(origin.z, 0.0f, 0.06f);
}

// Torque acts for one step only: the spin it gives stays, it does not keep growing.
TEST_F(PhysicsTest, TorqueActsForOneStep) {
    const float radius = 0.5f, mass = 1;
    BodyId b = world.createBody(bodyOf(BodyKind::Dynamic, mass), {sphere(radius)}, at({0, 10, 0}), 1);
    world.addTorque(b, {0, 0.5f, 0});
    world.step(kDt);
    float inertia = 0.4f * mass * radius * radius;
    float spin = world.angularVelocity(b).y;
    EXPECT_NEAR(spin, 0.5f * kDt / inertia, 0.02f * 0.5f * kDt / inertia);
    run(3);
    EXPECT_NEAR(world.angularVelocity(b).y, spin, 0.005f * spin);
}

struct BlastCase {
    std::string name;
    Vec3 position;
    bool pushed;
    friend void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }
};

class ExplosionTest : public PhysicsTest, public testing::WithParamInterface<BlastCase> {};

// Within the radius the force falls off linearly and points away from a centre taken `upwards`
// below the real one; beyond it nothing happens.
TEST_P(ExplosionTest, PushesAwayAndUpWithinRadius) {
    const BlastCase& c = GetParam();
    const float strength = 10, radius = 2, upwards = 1;
    BodyId b = world.createBody(bodyOf(BodyKind::Dynamic), {sphere(0.1f)}, at(c.position), 1);
    world.addExplosionForce(b, strength, {0, 0, 0}, radius, upwards);
    world.step(kDt);
    Vec3 v = world.velocity(b);
    Vec3 expected{0, -kG * kDt, 0};
    if (c.pushed) {
        float falloff = 1 - c.position.magnitude() / radius;
        expected += (c.position - Vec3{0, -upwards, 0}).normalized() * (strength * falloff * kDt);
        EXPECT_GT(v.y, -kG * kDt + 1e-3f) << "thrown upwards";
        Vec3 flat{c.position.x, 0, c.position.z};
        EXPECT_GT(Vec3({v.x, 0, v.z}).dot(flat), 0.0f) << "away from the centre";
    }
    expectNear(v, expected, 1e-4f);
    world.step(kDt);
    expectNear(world.velocity(b), expected + Vec3{0, -kG * kDt, 0}, 1e-4f, "the force lasted one step");
}

INSTANTIATE_TEST_SUITE_P(Distances, ExplosionTest,
                         testing::Values(BlastCase{"Near", {0.5f, 0, 0}, true},
                                         BlastCase{"Far", {0, 0.5f, -1.5f}, true},
                                         BlastCase{"Beyond", {2.5f, 0, 0}, false}),
                         [](const testing::TestParamInfo<BlastCase>& info) { return info.param.name; });

// Three small boxes stacked on the floor come to rest in place and sleep.
TEST_F(PhysicsTest, SmallBoxStackRestsAndSleeps) {
    const float size = 0.06f;
    ground(1);
    std::vector<BodyId> props;
    for (int i = 0; i < 3; ++i)
        props.push_back(world.createBody(bodyOf(BodyKind::Dynamic, 0.2f), {box({size, size, size})},
                                         at({0, size * (i + 0.5f), 0}), 10 + i));
    auto allAsleep = [&] {
        return std::all_of(props.begin(), props.end(), [&](BodyId b) { return world.sleeping(b); });
    };
    int steps = 0;
    for (; steps < 200 && !allAsleep(); ++steps)
        world.step(kDt);
    EXPECT_TRUE(allAsleep()) << "after " << steps << " steps";
    for (int i = 0; i < 3; ++i)
        expectNear(world.pose(props[i]).position, {0, size * (i + 0.5f), 0}, 0.002f,
                   "box " + std::to_string(i));
}

struct RollCase {
    std::string name;
    ShapeDesc shape;
    bool stops;
    friend void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }
};

class RollTest : public PhysicsTest, public testing::WithParamInterface<RollCase> {};

// A can on its side rolls to a stop and sleeps (cylinders get rolling friction); a ball keeps rolling.
TEST_P(RollTest, RollingFrictionOnCylinders) {
    const RollCase& c = GetParam();
    ground(1);
    BodyId b = world.createBody(bodyOf(BodyKind::Dynamic, 0.2f), {c.shape}, at({0, 0.033f, 0}), 2);
    world.setVelocity(b, {0, 0, -1});
    run(250);
    EXPECT_EQ(world.sleeping(b), c.stops);
    if (c.stops) {
        EXPECT_LT(world.velocity(b).sqrMagnitude(), kRestSqr);
        EXPECT_GT(world.pose(b).position.z, -0.4f) << "stopped soon";
    } else {
        EXPECT_GT(std::fabs(world.velocity(b).z), 0.3f);
    }
    EXPECT_NEAR(world.pose(b).position.y, 0.033f, 0.003f) << "stays on the floor";
}

ShapeDesc lyingCan() {
    ShapeDesc s = cylinder(0.033f, 0.12f);
    s.axis = 0;
    return s;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RollTest,
                         testing::Values(RollCase{"Can", lyingCan(), true},
                                         RollCase{"Ball", sphere(0.033f), false}),
                         [](const testing::TestParamInfo<RollCase>& info) { return info.param.name; });

// --- queries and handles ---------------------------------------------------------------------

struct OverlapCase {
    std::string name;
    Vec3 centre;
    float radius;
    std::vector<std::pair<std::uint64_t, bool>> hits; // owner, has rigid body; sorted
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class OverlapTest : public PhysicsTest, public testing::WithParamInterface<OverlapCase> {};

// One hit per shape in range, triggers never.
TEST_P(OverlapTest, SphereFindsEveryShape) {
    const OverlapCase& c = GetParam();
    world.createBody(bodyOf(BodyKind::Kinematic), {sphere(0.1f, {0.3f, 0, 0}), sphere(0.1f, {-0.3f, 0, 0})},
                     at({0, 0, 0}), 10);
    world.createTrigger({box({1, 1, 1})}, at({0, 0, 0}), 11);
    BodyId shelf = world.createBody(bodyOf(BodyKind::Static), {box({1, 1, 1})}, at({0, -2, 0}), 12);

    std::vector<std::pair<std::uint64_t, bool>> found;
    for (const OverlapHit& h : world.overlapSphere(c.centre, c.radius)) {
        found.push_back({h.owner, h.hasRigidBody});
        if (h.owner == 12) {
            EXPECT_EQ(h.body, shelf);
        }
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapTest,
    testing::Values(OverlapCase{"BothChildren", {0, 0, 0}, 0.5f, {{10, true}, {10, true}}},
                    OverlapCase{"OneChild", {0.3f, 0, 0}, 0.15f, {{10, true}}},
                    OverlapCase{"StaticCollider", {0, -1.4f, 0}, 0.2f, {{12, false}}},
                    OverlapCase{"OnlyTheTrigger", {0, 0, 0.4f}, 0.05f, {}},
                    OverlapCase{"Nothing", {5, 5, 5}, 1, {}}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// A handle outlives its body harmlessly, even once the slot is reused.
TEST_F(PhysicsTest, StaleIdIsANoOp) {
    BodyId old = world.createBody(bodyOf(BodyKind::Dynamic), {sphere(0.1f)}, at({0, 1, 0}), 1);
    world.destroy(old);
    EXPECT_EQ(world.bodyCount(), 0);
    BodyId fresh = world.createBody(bodyOf(BodyKind::Kinematic), {sphere(0.1f)}, at({3, 1, 0}), 2);
    ASSERT_NE(fresh, old);
    EXPECT_EQ(world.bodyCount(), 1);

    for (BodyId stale : {old, BodyId{0}}) {
        world.setKind(stale, BodyKind::Dynamic);
        world.setPose(stale, at({9, 9, 9}));
        world.setVelocity(stale, {1, 0, 0});
        world.addImpulse(stale, {1, 0, 0});
        world.addForce(stale, {1, 0, 0});
        world.addTorque(stale, {1, 0, 0});
        world.addExplosionForce(stale, 100, {3, 0, 0}, 5, 1);
        world.setMass(stale, 7);
        world.wake(stale);
        world.destroy(stale);
        EXPECT_EQ(world.pose(stale).position, Vec3{});
        EXPECT_EQ(world.velocity(stale), Vec3{});
        EXPECT_EQ(world.mass(stale), 0.0f);
        EXPECT_FALSE(world.sleeping(stale));
    }
    world.step(kDt);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(world.kind(fresh), BodyKind::Kinematic);
    EXPECT_FLOAT_EQ(world.mass(fresh), 1.0f);
    expectNear(world.pose(fresh).position, {3, 1, 0}, 1e-6f);
    EXPECT_EQ(world.velocity(fresh), Vec3{});
}

// Bad input is refused: nothing is created and a live body is left as it was.
TEST_F(PhysicsTest, BodyWithoutShapesIsRefused) {
    EXPECT_EQ(world.createBody(bodyOf(BodyKind::Dynamic), {}, at({}), 1), 0u);
    ShapeDesc onlyTrigger = sphere(0.1f);
    onlyTrigger.trigger = true;
    EXPECT_EQ(world.createBody(bodyOf(BodyKind::Dynamic), {onlyTrigger}, at({}), 1), 0u);
    EXPECT_EQ(world.createTrigger({}, at({}), 1), 0u);
    ShapeDesc broken = sphere(NAN);
    EXPECT_EQ(world.createBody(bodyOf(BodyKind::Dynamic), {broken}, at({}), 1), 0u);
    EXPECT_EQ(world.createTrigger({box({1, 1, 1})}, at({INFINITY, 0, 0}), 1), 0u);
    EXPECT_EQ(world.bodyCount(), 0);

    // A live body ignores non-finite input and carries on.
    BodyId b = world.createBody(bodyOf(BodyKind::Dynamic), {sphere(0.1f)}, at({0, 1, 0}), 2);
    world.setPose(b, at({NAN, 0, 0}));
    world.addImpulse(b, {INFINITY, 0, 0});
    world.setVelocity(b, {0, NAN, 0});
    world.addExplosionForce(b, 10, {NAN, 0, 0}, 2, 0);
    world.step(kDt);
    expectNear(world.pose(b).position, {0, 1 - kG * kDt * kDt, 0}, 1e-4f);
    expectNear(world.velocity(b), {0, -kG * kDt, 0}, 1e-4f);
}

} // namespace

// --- ray casts -------------------------------------------------------------------------------

// What lies straight below a point: the ground's top, a table on it, a body; never a trigger, and
// never the caller's own shapes (a ball looking for the surface under it).
TEST_F(PhysicsTest, RayCastFindsTheFirstSolidSurfaceBelow) {
    ground(1);
    world.createBody(bodyOf(BodyKind::Static), {box({1, 0.8f, 1})}, at({2, 0.4f, 0}), 2); // a table
    world.createTrigger({box({1, 1, 1})}, at({-2, 1, 0}), 3);
    world.createBody(bodyOf(BodyKind::Kinematic), {sphere(0.2f)}, at({0, 1, 2}), 4);
    struct Case {
        const char* name;
        Vec3 from;
        std::uint64_t ignore;
        bool hit;
        float y;
        std::uint64_t owner;
    };
    const Case cases[] = {
        {"ground", {0, 3, 0}, 0, true, 0, 1},
        {"table top", {2, 3, 0}, 0, true, 0.8f, 2},
        {"through a trigger", {-2, 3, 0}, 0, true, 0, 1},
        {"onto a body", {0, 3, 2}, 0, true, 1.2f, 4},
        {"from inside its own body", {0, 1, 2}, 4, true, 0, 1},
        {"beyond the ground", {20, 3, 0}, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        RayHit hit = world.rayCast(c.from, c.from - Vec3{0, 10, 0}, c.ignore);
        EXPECT_EQ(hit.hit, c.hit) << c.name;
        if (!c.hit) continue;
        EXPECT_NEAR(hit.point.y, c.y, 0.02f) << c.name;
        EXPECT_EQ(hit.owner, c.owner) << c.name;
        EXPECT_GT(hit.normal.y, 0.99f) << c.name;
    }
}
