// The desktop loop's timing on a fake clock: frame times go through the desktop's frame-time rule
// into a real headless runtime with a real scene, and what is checked is the pose the renderer
// draws (GameObject::drawnTransform with the runtime's step blend). Things moved in fixed steps glide
// the same distance every frame; things placed by code appear where they were put.
#include "app/FrameTime.h"
#include "props/PropsFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace propstest;

namespace {

// Jumps its target once when armed: from update, or from fixedUpdate (marked as a jump, or by
// re-parenting it under `holder` in the same world place), or makes a copy of it inside a step and
// moves the copy.
class frameJumper : public qe::Behaviour {
public:
    enum Mode { fromUpdate, markedInStep, reparentInStep, copyInStep, turnInStep };
    int mode = fromUpdate;
    qe::ObjRef target;
    qe::ObjRef holder;
    qe::Vec3 to;
    float degrees = 0; // turnInStep: about y
    bool armed = false;
    qe::ObjRef copy;

    static void describe(qe::Describer& d) {
        d.field("mode", &frameJumper::mode);
        d.field("target", &frameJumper::target);
        d.field("holder", &frameJumper::holder);
        d.field("to", &frameJumper::to);
        d.field("degrees", &frameJumper::degrees);
    }
    void update() override {
        if (armed && mode == fromUpdate) jump();
    }
    void fixedUpdate() override {
        if (armed && mode != fromUpdate) jump();
    }
    void jump() {
        armed = false;
        qe::GameObject* t = target.get();
        if (!t) return;
        if (mode == copyInStep) {
            // As a thrower makes its ball: a copy at the origin, then put at its place.
            qe::GameObject* c = runtime().instantiate(*t, {}, qe::Quat::identity());
            c->setPosition(to);
            copy = c;
        } else if (mode == turnInStep) {
            t->setLocalRotation(qe::Quat::axisAngle({0, 1, 0}, degrees) * t->localRotation());
        } else if (mode == reparentInStep) {
            // Kept where it is in the world, as a surviving object is: its local pose changes.
            qe::Pose at = t->worldPose();
            runtime().setParent(t, holder.get());
            t->setWorldPose(at);
        } else {
            t->setPosition(to);
            if (mode == markedInStep) t->teleported();
        }
    }
};

const qe::ClassRegistry& blendRegistry() {
    static qe::ClassRegistry r = [] {
        qe::ClassRegistry reg;
        registerBehaviours(reg);
        reg.add<stepRecorder>("stepRecorder");
        reg.add<frameJumper>("frameJumper");
        return reg;
    }();
    return r;
}

// The movers fixture, changed by edit, in a runtime fed by a fake clock of frames of `hz`.
struct BlendWorld {
    qetest::TestWorld w{blendRegistry()};
    qe::DesktopFrameTime frameTime; // as the window measures it, not a counted run
    double realFrame;

    explicit BlendWorld(double hz) : realFrame(1.0 / hz) {}

    bool load(const std::function<void(Json&)>& edit) {
        Json scene = readFixture("movers.json");
        edit(scene);
        std::string path = qetest::writeFile(w.content + "/scenes", "movers.json", scene.dump(2));
        return w.rt->loadSceneFileNow(path).ok;
    }
    void frame() { w.rt->frame(frameTime.seconds(realFrame)); }
    qe::GameObject* obj(const std::string& name) { return w.rt->find(name); }
    // What the renderer draws this object at after the frame.
    qe::Pose drawn(const std::string& name) {
        return obj(name)->drawnTransform(w.rt->stepClock.blend()).pose;
    }
};

// (max - min) / mean of the distances between successive points along x.
double spread(const std::vector<float>& xs) {
    std::vector<double> d;
    for (size_t i = 1; i < xs.size(); ++i)
        d.push_back(std::fabs(double(xs[i]) - double(xs[i - 1])));
    auto [lo, hi] = std::minmax_element(d.begin(), d.end());
    double mean = 0;
    for (double v : d)
        mean += v / static_cast<double>(d.size());
    return mean > 0 ? (*hi - *lo) / mean : 0;
}

void addObject(Json& scene, Json object) {
    scene["objects"].push_back(std::move(object));
}

struct FrameBlend : ::testing::Test {};

} // namespace

// SliderX slides along x at 0.025 per step (1.25 per game second, 2.5 per real second at time
// scale 2) and does not reach its end within the first real second. Drawn, it moves the same
// distance every frame; its own transform jumps by whole steps (one or two at 60 Hz).
TEST_F(FrameBlend, ConstantSpeedMoverGlidesEvenlyEveryFrame) {
    struct Case {
        const char* name;
        double hz;
        const char* watched; // the object whose drawn position is measured
        std::function<void(Json&)> edit;
    };
    auto none = [](Json&) {};
    auto kinematic = [](Json& s) {
        Json* o = objectAt(s, "SliderX");
        (*o)["components"]["body"] = {{"kinematic", true}};
        (*o)["components"]["colliders"] = Json::array({{{"shape", "box"}, {"size", {0.8, 0.8, 0.1}}}});
    };
    auto child = [](Json& s) {
        (*objectAt(s, "SliderX"))["children"] = Json::array({{{"name", "Badge"},
                                                              {"position", {0.3, 0.5, 0}},
                                                              {"rotation", {0, 0, 30}},
                                                              {"scale", {2, 2, 2}}}});
    };
    const Case cases[] = {
        {"a fixedUpdate mover at 60 Hz", 60, "SliderX", none},
        {"a kinematic body moved in steps at 60 Hz", 60, "SliderX", kinematic},
        {"a child of a mover at 60 Hz", 60, "Badge", child},
        {"a fixedUpdate mover at 144 Hz (0 or 1 step a frame)", 144, "SliderX", none},
        {"a fixedUpdate mover at 75 Hz", 75, "SliderX", none},
        {"a fixedUpdate mover at 30 Hz", 30, "SliderX", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendWorld b(c.hz);
        ASSERT_TRUE(b.load(c.edit));
        for (int i = 0; i < 3; ++i) // the scene starts and the slide is under way
            b.frame();
        std::vector<float> drawn, stepped;
        const int frames = static_cast<int>(c.hz); // one real second
        for (int i = 0; i < frames; ++i) {
            b.frame();
            drawn.push_back(b.drawn(c.watched).position.x);
            stepped.push_back(b.obj(c.watched)->position().x);
            // Drawn at most one step behind where the simulation is.
            ASSERT_LE(std::fabs(drawn.back() - stepped.back()), 0.025f + 1e-5f);
        }
        ASSERT_GT(stepped.front() - stepped.back(), 2.0f) << "it slid the whole second";
        double drawnSpread = spread(drawn), steppedSpread = spread(stepped);
        std::printf("[ blend    ] %-56s drawn spread %.5f, stepped spread %.3f\n", c.name, drawnSpread,
                    steppedSpread);
        EXPECT_LT(drawnSpread, 0.05);
        // Undrawn, frames differ by a whole step: one step over the mean of 2 / hz / 0.02 steps.
        EXPECT_NEAR(steppedSpread, qe::Runtime::fixedDeltaTime / (2.0 / c.hz), 0.02);
        // Each frame's distance is the slider's speed times the frame's game time.
        double mean = (drawn.front() - drawn.back()) / (frames - 1);
        EXPECT_NEAR(mean, 1.25 * 2.0 / c.hz, 1e-3 / c.hz);
    }
}

// A falling ball is drawn on the line between its state after the last step but one (recorded at
// the start of the last step) and after the last step, the blend fraction of the way.
TEST_F(FrameBlend, DynamicBodyDrawsBetweenItsLastTwoStates) {
    BlendWorld b(60);
    ASSERT_TRUE(b.load([](Json& s) {
        addObject(s, {{"name", "Ball"},
                      {"position", {4, 6, 0}},
                      {"components",
                       {{"body", {{"mass", 0.2}}},
                        {"colliders", Json::array({{{"shape", "sphere"}, {"radius", 0.2}}})}}}});
        addObject(s, {{"name", "Rec"}, {"components", {{"stepRecorder", {{"target", "Ball"}}}}}});
    }));
    b.frame();
    const auto& samples = b.obj("Rec")->get<stepRecorder>()->samples;
    int between = 0;
    for (int i = 0; i < 25; ++i) { // it is still in the air
        b.frame();
        ASSERT_FALSE(samples.empty());
        float blend = b.w.rt->stepClock.blend();
        qe::Vec3 before = samples.back().position, after = b.obj("Ball")->position();
        ASSERT_LT(after.y, before.y) << "frame " << i << ": falling";
        qe::Vec3 d = b.drawn("Ball").position;
        EXPECT_NEAR(d.x, before.x + (after.x - before.x) * blend, 1e-5f);
        EXPECT_NEAR(d.y, before.y + (after.y - before.y) * blend, 1e-5f);
        between += blend > 0.1f && blend < 0.9f && d.y > after.y + 1e-4f && d.y < before.y - 1e-4f;
    }
    EXPECT_GT(between, 10);
}

// Placed, not moved: a jump made from update, a jump inside a step marked as one, a re-parenting
// inside a step (the same world place, another local pose) and a copy made and placed inside a step
// all draw where they are at once, and the next frame's blend starts from there rather than
// smearing from the old place.
TEST_F(FrameBlend, PlacedObjectsDoNotSmearFromTheirOldPlace) {
    struct Case {
        const char* name;
        int mode;
        const char* drawnObject; // "" for the copy
    };
    const Case cases[] = {
        {"jumped from update", frameJumper::fromUpdate, "SliderX"},
        {"jumped in a step and marked", frameJumper::markedInStep, "SliderX"},
        {"re-parented in a step", frameJumper::reparentInStep, "SliderX"},
        {"copied and placed in a step", frameJumper::copyInStep, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendWorld b(60);
        ASSERT_TRUE(b.load([&](Json& s) {
            addObject(s, {{"name", "Holder"}, {"position", {0, 0, 10}}});
            addObject(
                s,
                {{"name", "Jumper"},
                 {"components",
                  {{"frameJumper",
                    {{"mode", c.mode}, {"target", "SliderX"}, {"holder", "Holder"}, {"to", {3, 1, -3}}}}}}});
        }));
        for (int i = 0; i < 10; ++i)
            b.frame();
        auto* jumper = b.obj("Jumper")->get<frameJumper>();
        // A frame that takes one step and leaves most of a step over, so a smear would show.
        while (b.w.rt->stepClock.accumulator > 0.001)
            b.frame();
        jumper->armed = true;
        b.frame();
        ASSERT_FALSE(jumper->armed);
        ASSERT_GT(b.w.rt->stepClock.blend(), 0.5f);
        qe::GameObject* o = *c.drawnObject ? b.obj(c.drawnObject) : jumper->copy.get();
        ASSERT_NE(o, nullptr);
        qe::Pose now = o->worldPose();
        qe::Pose drawn = o->drawnTransform(b.w.rt->stepClock.blend()).pose;
        EXPECT_NEAR((drawn.position - now.position).magnitude(), 0, 1e-5f);
        // The next frame slides on from the new place (at most two steps of 0.025).
        b.frame();
        qe::Vec3 next = o->drawnTransform(b.w.rt->stepClock.blend()).pose.position;
        EXPECT_LE((next - now.position).magnitude(), 0.05f + 1e-5f);
    }
}

// A turn inside a step blends when it is motion; a flip of more than 90 degrees in one step (a
// duck turning round at the end of its line) draws the new facing at once.
TEST_F(FrameBlend, FlipsDrawAtOnceWhileTurnsBlend) {
    struct Case {
        float degrees;
        bool blended;
    };
    for (const Case& c : {Case{30, true}, Case{80, true}, Case{180, false}, Case{-120, false}}) {
        SCOPED_TRACE(c.degrees);
        BlendWorld b(60);
        ASSERT_TRUE(b.load([&](Json& s) {
            addObject(s, {{"name", "Post"}, {"position", {0, 1, -3}}});
            addObject(
                s, {{"name", "Jumper"},
                    {"components",
                     {{"frameJumper",
                       {{"mode", frameJumper::turnInStep}, {"target", "Post"}, {"degrees", c.degrees}}}}}});
        }));
        for (int i = 0; i < 10; ++i)
            b.frame();
        while (b.w.rt->stepClock.accumulator > 0.001)
            b.frame();
        b.obj("Jumper")->get<frameJumper>()->armed = true;
        b.frame();
        const float blend = b.w.rt->stepClock.blend();
        ASSERT_GT(blend, 0.5f);
        ASSERT_LT(blend, 0.99f);
        const qe::Quat now = b.obj("Post")->rotation();
        const qe::Quat drawn = b.obj("Post")->drawnTransform(blend).pose.rotation;
        const float cosHalf = std::fabs(now.dot(drawn));
        if (c.blended)
            EXPECT_LT(cosHalf, 1.0f - 1e-4f) << "drawn part of the way";
        else
            EXPECT_NEAR(cosHalf, 1.0f, 1e-6f) << "drawn facing the new way";
    }
}

// What nothing moves draws exactly where it is, at any blend.
TEST_F(FrameBlend, StillObjectsDrawWhereTheyAre) {
    BlendWorld b(60);
    ASSERT_TRUE(b.load([](Json& s) {
        (*objectAt(s, "Ground"))["children"] = Json::array(
            {{{"name", "Post"}, {"position", {1, 2, 3}}, {"rotation", {10, 20, 30}}, {"scale", {1, 3, 1}}}});
    }));
    for (int i = 0; i < 5; ++i)
        b.frame();
    for (float blend : {0.0f, 0.4f, 1.0f}) {
        for (const char* name : {"Ground", "Post", "Camera"}) {
            SCOPED_TRACE(name);
            qe::GameObject* o = b.obj(name);
            qe::DrawnTransform d = o->drawnTransform(blend);
            EXPECT_NEAR((d.pose.position - o->position()).magnitude(), 0, 1e-6f);
            EXPECT_NEAR((d.scale - o->lossyScale()).magnitude(), 0, 1e-6f);
            qe::Quat r = o->rotation();
            EXPECT_NEAR(std::fabs(r.dot(d.pose.rotation)), 1.0f, 1e-6f);
        }
    }
}
