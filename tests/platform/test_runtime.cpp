// Frame order, time, routines, timers, removal and surviving singletons, on the real runtime.
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace qetest;

namespace {

// A behaviour that runs a routine it is given when it starts.
class routineHost : public qe::Behaviour {
public:
    static void describe(qe::Describer&) {}
    // Tests set this after the load and before the first frame, because start() reads it a single
    // time. Left empty, the component starts no routine.
    std::function<qe::Routine(routineHost&)> body;
    int resumed = 0;
    void start() override {
        if (body) startRoutine(body(*this));
    }
};

const qe::ClassRegistry& registry() {
    // Built on first use and then shared by the tests. The strings are the component keys the JSON
    // scenes use, so renaming one here breaks the scenes that name it.
    static qe::ClassRegistry r = [] {
        qe::ClassRegistry reg;
        reg.add<probe>("probe");
        reg.add<singletonProbe>("singletonProbe");
        reg.add<routineHost>("routineHost");
        return reg;
    }();
    return r;
}

// The host is held by reference across the suspension, so it must still exist when the wait ends.
// The seconds are copied into the coroutine frame.
qe::Routine waitThenCount(routineHost& h, float seconds) {
    co_await qe::wait(seconds);
    ++h.resumed;
}

struct RuntimeTest : ::testing::Test {
    // The journal outlives a single test, so entries left by an earlier one would upset the counts
    // and the indexes below.
    void SetUp() override { journal().clear(); }
};

} // namespace

TEST_F(RuntimeTest, StartRunsOnceBeforeTheFirstFixedStepAndUpdate) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(R"({"name": "A", "components": {"probe": {"tag": "a", "logSteps": true}}})").ok);
    w.frames(3);
    // An ASSERT ends the test here if the journal is too short, which keeps the indexed reads
    // below in bounds.
    ASSERT_GE(journal().size(), 4u);
    EXPECT_EQ(journal()[0], "a:awake");
    EXPECT_EQ(journal()[1], "a:start");
    EXPECT_EQ(journal()[2], "a:fixed");
    EXPECT_EQ(countOf("a:start"), 1);
    // At 60 frames a real second and time scale 2, a frame is 1/30 game second: 5 steps in 3 frames.
    EXPECT_EQ(countOf("a:fixed"), 5);
    // Updates follow frames, not game time, so the time scale has no effect on this count.
    EXPECT_EQ(countOf("a:update"), 3);
}

TEST_F(RuntimeTest, WaitsRunInScaledGameTime) {
    struct Case {
        float scale;
        int frames;
        int resumed;
    };
    // 2.0 game seconds at time scale 2.0 is 1.0 real second: 60 frames of 1/60 s.
    for (Case c :
         {Case{2.0f, 59, 0}, Case{2.0f, 60, 1}, Case{1.0f, 119, 0}, Case{1.0f, 120, 1}, Case{0.0f, 600, 0}}) {
        // A fresh world for each case, so neither game time nor a pending wait carries over to the
        // next.
        TestWorld w(registry());
        ASSERT_TRUE(w.load(R"({"name": "H", "components": {"routineHost": {}}})").ok);
        auto* h = w.obj("H")->get<routineHost>();
        h->body = [](routineHost& self) { return waitThenCount(self, 2.0f); };
        w.rt->timeScale = c.scale;
        w.frames(1); // starts, and with it the wait
        // The starting frame does not count towards the wait. At scale 2, 59 frames give 59/30 =
        // 1.97 game seconds, just short of 2.0, and the 60th reaches it. At scale 1 the same edge
        // lies between 119 and 120, and at scale 0 game time stands still.
        w.frames(c.frames);
        EXPECT_EQ(h->resumed, c.resumed) << "scale " << c.scale << " frames " << c.frames;
    }
}

TEST_F(RuntimeTest, TimeScaleZeroFreezesFixedSteps) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(R"({"name": "A", "components": {"probe": {"tag": "a", "logSteps": true}}})").ok);
    w.frames(1);
    int before = countOf("a:fixed");
    w.rt->timeScale = 0;
    w.frames(30);
    EXPECT_EQ(countOf("a:fixed"), before);
    EXPECT_EQ(countOf("a:update"), 31); // frames go on
}

TEST_F(RuntimeTest, RoutinesAwaitFramesConditionsAndChildren) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(R"({"name": "H", "components": {"routineHost": {}}})").ok);
    auto* h = w.obj("H")->get<routineHost>();
    bool gate = false;
    h->body = [&gate](routineHost& self) -> qe::Routine {
        // The inner lambda is the coroutine and captures nothing. Its closure is a temporary that
        // is gone once this return completes, while parameters live in the coroutine frame, so the
        // host and the gate are passed as arguments.
        return [](routineHost& s, bool& g) -> qe::Routine {
            co_await qe::nextFrame();
            s.resumed = 1;
            co_await qe::until([&g] { return g; });
            s.resumed = 2;
            co_await waitThenCount(s, 0.5f); // a child routine: 2 -> 3
            // The multiplication makes the order visible: (2 + 1) * 10 + 1 = 31 if the parent
            // waits for its child, but 2 * 10 + 1 + 1 = 22 if it ran ahead.
            s.resumed *= 10;
            co_await qe::wait(-1.0f); // a negative wait is done at once
            s.resumed += 1;
        }(self, gate);
    };
    w.frames(1); // starts; waits for the next frame
    EXPECT_EQ(h->resumed, 0);
    w.frames(1);
    EXPECT_EQ(h->resumed, 1);
    w.frames(5);
    EXPECT_EQ(h->resumed, 1);
    gate = true;
    // The condition is checked again as frames run, so opening the gate takes effect on the next
    // frame.
    w.frames(1);
    EXPECT_EQ(h->resumed, 2);
    w.frames(15); // 0.5 game seconds = 15 frames
    EXPECT_EQ(h->resumed, 31);
}

TEST_F(RuntimeTest, RoutineOfARemovedOwnerNeverResumes) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(R"({"name": "H", "components": {"routineHost": {}}})").ok);
    auto* h = w.obj("H")->get<routineHost>();
    // Static, so the coroutine can reach it without a capture and it can be read after the host is
    // gone. It keeps its value if the test runs again in one process, hence the reset below.
    static int resumedAfterRemoval = 0;
    resumedAfterRemoval = 0;
    h->body = [](routineHost&) -> qe::Routine {
        return []() -> qe::Routine {
            co_await qe::wait(1.0f);
            ++resumedAfterRemoval;
        }();
    };
    w.frames(2);
    w.rt->destroy(w.obj("H"));
    // 120 frames at scale 2 are 4 game seconds, well past the 1 second wait, so a surviving
    // routine would have shown itself.
    w.frames(120);
    EXPECT_EQ(resumedAfterRemoval, 0);
    EXPECT_EQ(w.rt->findPath("H"), nullptr);
}

TEST_F(RuntimeTest, RepeatingTimersFollowGameTime) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(R"({"name": "H", "components": {"routineHost": {}}})").ok);
    auto* h = w.obj("H")->get<routineHost>();
    w.frames(1);
    int ticks = 0, once = 0;
    // The first argument is the delay to the first call, the second the interval after it.
    h->repeat(1.0f, 0.5f, [&] { ++ticks; });
    h->invoke(0.2f, [&] { ++once; });
    // The extra 0.01 puts the end clearly past the tick at 2.0 and well before the one at 2.5.
    w.run->runFor(2.01); // due at 1.0, 1.5, 2.0
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(once, 1);
    w.rt->timeScale = 0;
    w.frames(100);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RuntimeTest, RemovalKeepsTheEarliestTimeAndIgnoresRepeats) {
    struct Case {
        float first, second, removedBy;
    };
    for (Case c : {Case{3.0f, 1.0f, 1.0f}, Case{1.0f, 3.0f, 1.0f}, Case{0.0f, 2.0f, 0.0f}}) {
        TestWorld w(registry());
        ASSERT_TRUE(w.load(R"({"name": "Box"})").ok);
        w.frames(1);
        qe::GameObject* box = w.obj("Box");
        // The raw pointer must not be used once the object is removed; this reference can still be
        // tested then.
        qe::ObjRef ref(box);
        double t0 = w.rt->time;
        w.rt->destroy(box, c.first);
        w.rt->destroy(box, c.second);
        // The limit of 5 game seconds ends the loop if the removal fails to happen; the longest
        // delay used is 3.
        while (ref && w.rt->time < t0 + 5)
            w.frames(1);
        EXPECT_FALSE(ref) << c.first << " then " << c.second;
        // Time moves in whole frames of 1/30 game second, so removal may come up to one frame
        // late. Even a delay of 0 takes the frame that carries it out. The small extra term
        // absorbs rounding.
        EXPECT_NEAR(w.rt->time - t0, c.removedBy, 1.0 / 30 + 1e-6);
        // Removing a removed object does nothing, and the reference reads as absent.
        w.rt->destroy(ref.get());
        w.frames(1);
        EXPECT_EQ(ref.get(), nullptr);
    }
}

TEST_F(RuntimeTest, RemovalIsAtTheEndOfTheFrame) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(R"({"name": "A", "components": {"probe": {"tag": "a"}}})").ok);
    w.frames(1);
    w.rt->destroy(w.obj("A"));
    EXPECT_NE(w.obj("A"), nullptr); // still there until the frame ends
    w.frames(1);
    EXPECT_EQ(w.obj("A"), nullptr);
    EXPECT_EQ(countOf("a:destroy"), 1);
}

TEST_F(RuntimeTest, FindSeesOnlyActiveObjectsDepthFirst) {
    TestWorld w(registry());
    ASSERT_TRUE(
        w.load(
             R"({"name": "P", "children": [{"name": "X", "active": false}, {"name": "Q", "children": [{"name": "X"}]}]},
                          {"name": "X"})")
            .ok);
    // Three objects are named X. P/X comes first but is inactive, and P/Q/X is reached before the
    // root X because children are searched before the next root.
    EXPECT_EQ(w.obj("X")->path(), "P/Q/X");
    // Switching Q off hides the X below it from the search by name, though that X was not changed
    // itself. findPath still reaches it, as the last check needs.
    w.rt->findPath("P/Q")->setActive(false);
    EXPECT_EQ(w.obj("X")->path(), "X");
    EXPECT_FALSE(w.rt->findPath("P/Q/X")->activeInHierarchy());
}

TEST_F(RuntimeTest, CopiesOfATemplateGetFreshState) {
    TestWorld w(registry());
    w.addTemplate("thing", R"({"name": "Thing", "components": {"probe": {"tag": "t", "number": 7}},
                               "children": [{"name": "Part"}]})");
    ASSERT_TRUE(w.load(R"({"name": "Spawner", "components": {"probe": {"tag": "s"}}})").ok);
    w.frames(1);
    std::string err;
    auto desc = w.rt->loader->loadTemplate("thing", err);
    qe::GameObject* a = w.rt->instantiate(desc, {1, 2, 3}, {});
    ASSERT_NE(a, nullptr);
    // Changes the live object, so that a copy made from it shows whether values come from the
    // object (99) or from its template (7).
    a->get<probe>()->number = 99;
    qe::GameObject* b = w.rt->instantiate(*a, {0, 0, 0}, {});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->get<probe>()->number, 7);
    EXPECT_NE(b->child("Part"), nullptr);
    EXPECT_EQ(a->position(), (qe::Vec3{1, 2, 3}));
    // The copies start when a frame runs. Two starts mean one for each copy and none for loading
    // the template.
    w.frames(1);
    EXPECT_EQ(countOf("t:start"), 2);
}

TEST_F(RuntimeTest, SurvivingSingletonKeepsTheFirstCopyAcrossLoads) {
    TestWorld w(registry());
    // The static outlives the worlds, so a pointer left from an earlier run must not pass for the
    // first copy.
    singletonProbe::instance = nullptr;
    std::string scene = R"({"name": "Keeper", "components": {"singletonProbe": {}}}, {"name": "Local"})";
    ASSERT_TRUE(w.load(scene, "one.json").ok);
    w.frames(1);
    singletonProbe* first = singletonProbe::instance;
    ASSERT_NE(first, nullptr);
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(w.load(scene, "two.json").ok);
        // Each load brings in another Keeper; these frames let the surplus copy go before the
        // roots are counted.
        w.frames(2);
        EXPECT_EQ(singletonProbe::instance, first);
        int keepers = 0;
        for (auto& r : w.rt->roots())
            keepers += r->name == "Keeper";
        EXPECT_EQ(keepers, 1);
        EXPECT_NE(w.obj("Local"), nullptr);
    }
}

TEST_F(RuntimeTest, SeededRandomIsRepeatableAndInRange) {
    // Two worlds share a seed and the third differs. They are drawn from in step, so equal
    // positions in the sequences are compared.
    TestWorld a(registry(), "", 42), b(registry(), "", 42), c(registry(), "", 43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float x = a.rt->random01();
        EXPECT_EQ(x, b.rt->random01());
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 1.0f);
        // Single draws may coincide even with different seeds, so one difference anywhere in the
        // 1000 is enough.
        differs |= x != c.rt->random01();
    }
    EXPECT_TRUE(differs);
}

TEST_F(RuntimeTest, ABehaviourCanBeRemovedFromItsObject) {
    TestWorld w(registry());
    ASSERT_TRUE(
        w.load(R"({"name": "H", "components": {"routineHost": {}, "probe": {"tag": "a", "logSteps": true}}})")
            .ok);
    auto* h = w.obj("H")->get<routineHost>();
    h->body = [](routineHost& self) { return waitThenCount(self, 1.0f); };
    w.frames(2);
    w.rt->destroy(w.obj("H")->get<probe>());
    w.rt->destroy(static_cast<qe::Behaviour*>(h));
    // Removal takes effect in this frame, so the update count is taken after it and must then stay
    // the same.
    w.frames(1);
    int updates = countOf("a:update");
    // 60 frames are 2 game seconds, beyond the 1 second wait the removed host had begun.
    w.frames(60);
    EXPECT_EQ(countOf("a:update"), updates);
    EXPECT_EQ(countOf("a:destroy"), 1);
    EXPECT_EQ(w.obj("H")->get<probe>(), nullptr);
    EXPECT_EQ(w.obj("H")->get<routineHost>(), nullptr); // and its routine never resumed: it went with it
    EXPECT_NE(w.obj("H"), nullptr);
}
