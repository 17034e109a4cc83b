#pragma once
// Scene tests of the scoring props: a world with the game's classes, a sound player and a ground,
// the score and run flags put back to their start values, and small builders for balls and
// volumes. Balls wait inactive above their volume until a test drops them, so each test decides
// when a ball falls in; everything after that is real Bullet.
#include "platform/core/Runtime.h"
#include "run/utilityEngine.h"
#include "scene/scoreBoardEngine.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace triggertest {

// Writes down when things enter and leave the volume it sits on, for timing the removals.
class entryClock : public qe::Behaviour {
public:
    std::map<std::string, std::vector<double>> enters;
    std::map<std::string, std::vector<double>> exits;
    static void describe(qe::Describer&) {}
    void onTriggerEnter(qe::GameObject& o) override { enters[o.name].push_back(runtime().time); }
    void onTriggerExit(qe::GameObject& o) override { exits[o.name].push_back(runtime().time); }
};

inline const qe::ClassRegistry& triggerRegistry() {
    static const qe::ClassRegistry r =
        qetest::gameRegistryWith([](qe::ClassRegistry& own) { own.add<entryClock>("entryClock"); });
    return r;
}

inline std::string num(float v) {
    return std::to_string(v);
}

inline std::string vec(float x, float y, float z) {
    return "[" + num(x) + ", " + num(y) + ", " + num(z) + "]";
}

// A dynamic ball of radius 0.1, waiting inactive at (x, y, z) unless `active`.
inline std::string ball(const std::string& name, float x, float y = 1.6f, float z = 0, bool active = false) {
    return R"({"name": ")" + name + R"(", "position": )" + vec(x, y, z) + R"(, "active": )" +
           (active ? "true" : "false") +
           R"(, "components": {"body": {"mass": 0.2}, "colliders": [{"shape": "sphere", "radius": 0.1}]}})";
}

// A small box that can rest on the ground; its name is all a box shelf looks at.
inline std::string box(const std::string& name, float x, float y = 0.1f, float z = 0) {
    return R"({"name": ")" + name + R"(", "position": )" + vec(x, y, z) +
           R"(, "components": {"body": {"mass": 0.3}, "colliders": [{"shape": "box", "size": [0.2, 0.2, 0.2]}]}})";
}

// A trigger box from `bottom` (the ground by default) to bottom + height, with one prop class and
// its fields.
inline std::string volume(const std::string& name, const std::string& cls, const std::string& fields,
                          float x = 0, float width = 1, float height = 1, float bottom = 0) {
    return R"({"name": ")" + name + R"(", "position": )" + vec(x, bottom + height / 2, 0) +
           R"(, "components": {"colliders": [{"shape": "box", "size": )" + vec(width, height, width) +
           R"(, "trigger": true}], ")" + cls + R"(": )" + (fields.empty() ? "{}" : fields) +
           R"(, "entryClock": {}}})";
}

// A plain scene object that props may show, hide or remove.
inline std::string marker(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + "}";
}

struct TriggerWorld {
    qetest::TestWorld w{triggerRegistry()};

    // Loads the objects with a sound player and a ground under them; false on a load error.
    bool load(const std::string& objects) {
        auto r = w.load(R"({"name": "SoundPlayer", "components": {"audio": {}, "soundsEngine": {}}},
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": {"colliders": [{"shape": "box", "size": [30, 1, 30]}]}},)" +
                        objects);
        if (!r.ok) ADD_FAILURE() << r.error;
        if (r.ok) w.frames(1); // every start has run
        return r.ok;
    }

    qe::Runtime& rt() { return *w.rt; }
    double now() const { return w.rt->time; }
    qe::GameObject* obj(const std::string& path) { return w.rt->findPath(path); }
    bool exists(const std::string& path) { return obj(path) != nullptr; }
    entryClock& clock(const std::string& volumeName) { return *live(volumeName)->get<entryClock>(); }

    // The object, or a test failure (and null) when it has gone.
    qe::GameObject* live(const std::string& path) {
        qe::GameObject* o = obj(path);
        if (!o) ADD_FAILURE() << path << " has gone";
        return o;
    }
    void drop(const std::string& name) {
        if (auto* o = live(name)) o->setActive(true);
    }
    // Lifts a ball out of its volume and lets it fall back in, with no speed left.
    void lift(const std::string& name, float height = 1.6f) {
        if (auto* o = live(name)) place(name, {o->position().x, height, o->position().z});
    }
    void place(const std::string& name, qe::Vec3 at) {
        qe::GameObject* o = live(name);
        if (!o) return;
        o->setPosition(at);
        o->body->setVelocity({});
        o->body->setAngularVelocity({});
        o->body->wake();
    }
    void push(const std::string& name, qe::Vec3 velocity) {
        qe::GameObject* o = live(name);
        if (!o) return;
        o->body->wake();
        o->body->setVelocity(velocity);
    }

    void frames(int n) { w.frames(n); }
    void runUntil(double t) {
        while (w.rt->time < t - 1e-9)
            w.frames(1);
    }
    void runFor(double seconds) { runUntil(now() + seconds); }
    // Runs until the predicate holds, at most `seconds`; false if it never did.
    template <class F> bool runUntilTrue(F pred, double seconds = 5) {
        double end = now() + seconds;
        while (!pred()) {
            if (now() >= end) return false;
            w.frames(1);
        }
        return true;
    }
    bool waitForEntry(const std::string& volumeName, const std::string& name, size_t count = 1) {
        return runUntilTrue([&] { return clock(volumeName).enters[name].size() >= count; });
    }
    double enteredAt(const std::string& volumeName, const std::string& name, size_t i = 0) {
        auto& v = clock(volumeName).enters[name];
        return i < v.size() ? v[i] : -1;
    }

    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (auto& p : w.rt->audio.played)
            out.push_back(p.name);
        return out;
    }
    int played(const std::string& clip) const {
        int n = 0;
        for (auto& p : w.rt->audio.played)
            n += p.name == clip;
        return n;
    }

    // The object is still there just before `at` and gone from `at` on (within one frame).
    void expectRemovedAt(const std::string& path, double at) {
        expectRemovedAt(qe::ObjRef(obj(path)), at, path);
    }
    void expectRemovedAt(qe::ObjRef ref, double at, const std::string& what) {
        ASSERT_TRUE(ref) << what << " is missing before its removal";
        runUntil(at - 0.05);
        EXPECT_TRUE(ref) << what << " went before " << at;
        runUntil(at + 0.05);
        EXPECT_FALSE(ref) << what << " still there after " << at;
    }
    // When the object is due to go (infinity: not asked for; -1: already gone).
    double removeAt(const std::string& path) {
        qe::GameObject* o = obj(path);
        return o ? o->removeAt : -1;
    }
    // Still there and nothing has asked for its removal.
    bool untouched(const std::string& path) {
        qe::GameObject* o = obj(path);
        return o && !o->removalScheduled;
    }
    // Nothing removes the object within `seconds` from now.
    void expectStays(const std::string& path, double seconds) {
        qe::ObjRef ref(obj(path));
        ASSERT_TRUE(ref) << path;
        runFor(seconds);
        EXPECT_TRUE(ref) << path << " was removed";
    }
};

} // namespace triggertest
