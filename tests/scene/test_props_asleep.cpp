// Props built asleep in shipped game scenes: with no throw nothing near them wakes them, so they
// stand exactly where they were built.
#include "bot/BotGame.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

struct Prop {
    qe::GameObject* object;
    qe::Vec3 start;
};

// Every dynamic body whose name starts with `prefix`, in scene order.
std::vector<Prop> propsNamed(qe::Runtime& rt, const std::string& prefix) {
    std::vector<Prop> out;
    std::function<void(qe::GameObject*)> visit = [&](qe::GameObject* o) {
        if (o->activeInHierarchy() && o->body && !o->body->isKinematic() && o->name.rfind(prefix, 0) == 0)
            out.push_back({o, o->position()});
        for (auto& c : o->children)
            visit(c.get());
    };
    for (auto& r : rt.roots())
        visit(r.get());
    return out;
}

} // namespace

// The can windmill: three pyramids of cans built asleep, the windmill's arms turning in front of the
// middle one without touching it. Twenty seconds without a throw wake none and move none.
TEST(PropsAsleep, WindmillLeavesTheCansAsleep) {
    bot::GameSetup setup;
    setup.contentDir = QUINDLE_SOURCE_CONTENT;
    setup.dataDir = qetest::tempDir("asleep");
    setup.sceneIndex = 21;
    bot::BotGame g;
    ASSERT_TRUE(g.open(setup)) << g.error;
    ASSERT_TRUE(g.untilReady());
    g.runFor(2); // the reloaders build their pyramids one can at a time
    std::vector<Prop> cans = propsNamed(*g.rt, "Can");
    ASSERT_EQ(cans.size(), 18u);
    qe::GameObject* arm = g.rt->find("ArmA");
    ASSERT_NE(arm, nullptr);
    const qe::Vec3 armStart = arm->worldPose().rotation.rotate({0, 1, 0});
    g.runFor(20);
    EXPECT_LT(arm->worldPose().rotation.rotate({0, 1, 0}).dot(armStart), 0.9f) << "the windmill turns";
    for (const Prop& c : cans) {
        EXPECT_TRUE(c.object->body->sleeping()) << c.object->name;
        EXPECT_EQ(c.object->position(), c.start) << c.object->name;
    }
    EXPECT_EQ(g.score(), 0);
    g.close();
    std::filesystem::remove_all(setup.dataDir);
}
