#pragma once
// Scene tests of the props: the game's registry (plus a step recorder for tests), a game session of
// their own world, and the fixture scenes of tests/fixtures/props,
// loaded as they are or with a few fields changed first. Each fixture is a small scene with a
// camera, a light and a ground, so it can also be opened in the window:
//   quindle --scene tests/fixtures/props/FILE.json
#include "platform/core/Runtime.h"
#include "platform/loader/Describe.h"
#include "props/basketJumpObj.h"
#include "run/utilityEngine.h"
#include "scene/scoreBoardEngine.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace propstest {

using Json = nlohmann::ordered_json;

// Writes down, every physics step, where its target is and how it is turned. Placed after the
// object it watches in scene order, it sees each step's result.
class stepRecorder : public qe::Behaviour {
public:
    struct Sample {
        double time;
        qe::Vec3 position;
        qe::Quat rotation;
    };
    qe::ObjRef target;
    std::vector<Sample> samples;
    static void describe(qe::Describer& d) { d.field("target", &stepRecorder::target); }
    void fixedUpdate() override {
        if (auto* t = target.get()) samples.push_back({runtime().time, t->position(), t->rotation()});
    }
};

inline const qe::ClassRegistry& registry() {
    static const qe::ClassRegistry r =
        qetest::gameRegistryWith([](qe::ClassRegistry& own) { own.add<stepRecorder>("stepRecorder"); });
    return r;
}

inline std::string fixturePath(const std::string& file) {
    return std::string(QUINDLE_TEST_FIXTURES) + "/props/" + file;
}

inline Json readFixture(const std::string& file) {
    std::ifstream in(fixturePath(file));
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

// The object at a path of names ("Templates/Can") among a scene's objects; a test fails without it.
inline Json* objectAt(Json& scene, const std::string& path) {
    Json* list = &scene["objects"];
    Json* found = nullptr;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        found = nullptr;
        if (list && list->is_array())
            for (auto& o : *list)
                if (o.value("name", "") == name) found = &o;
        if (!found) {
            ADD_FAILURE() << "fixture has no object " << path;
            return nullptr;
        }
        list = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return found;
}

struct PropsWorld {
    qetest::TestWorld w{registry()};
    double startedAt = 0; // game time of the frame in which the scene's behaviours started
    // Runs after a scene is built and before its first frame (and so before any physics step).
    std::function<void()> beforeFirstFrame;
    qe::Runtime& rt() { return *w.rt; }

    // Loads a fixture as it is on disk.
    bool load(const std::string& file) { return finish(w.rt->loadSceneFileNow(fixturePath(file))); }
    // Loads a fixture after edit has changed it (written to the world's own scene folder).
    bool load(const std::string& file, const std::function<void(Json&)>& edit) {
        Json scene = readFixture(file);
        if (scene.is_discarded()) {
            ADD_FAILURE() << file << " is not valid JSON";
            return false;
        }
        edit(scene);
        std::string path = qetest::writeFile(w.content + "/scenes", file, scene.dump(2));
        return finish(w.rt->loadSceneFileNow(path));
    }

    void frames(int n) { w.frames(n); }
    // Frames until the game time has passed t seconds after the scene started.
    void runTo(double t) {
        while (w.rt->time < startedAt + t - 1e-9)
            w.frames(1);
    }
    double sinceStart() const { return w.rt->time - startedAt; }
    qe::GameObject* obj(const std::string& name) { return w.rt->find(name); }

    // A copy of a scene object (usually one under the inactive "Templates"), named and placed, as a
    // thrower would make it.
    qe::GameObject* spawn(const std::string& templatePath, const std::string& name, qe::Vec3 at) {
        qe::GameObject* source = w.rt->findPath(templatePath);
        if (!source) {
            ADD_FAILURE() << "no template object " << templatePath;
            return nullptr;
        }
        qe::GameObject* copy = w.rt->instantiate(*source, at, qe::Quat::identity());
        if (copy) copy->name = name;
        return copy;
    }

    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (auto& p : w.rt->audio.played)
            names.push_back(p.name);
        return names;
    }
    int playedCount(const std::string& clip) const {
        int n = 0;
        for (auto& p : w.rt->audio.played)
            n += p.name == clip;
        return n;
    }

private:
    bool finish(const qe::LoadResult& r) {
        EXPECT_TRUE(r.ok) << r.error;
        if (!r.ok) return false;
        if (beforeFirstFrame) beforeFirstFrame();
        w.frames(1); // the scene's behaviours start in its first frame
        startedAt = w.rt->time;
        return true;
    }
};

} // namespace propstest
