// What a scene can set on each reloader, target, breakable, mover and sound prop: exactly its
// editor-set fields with their defaults, none of its private state; and the scene errors these
// props answer with a log line instead of a runaway (a step that could never move on).
#include "PropsFixtures.h"

#include "platform/log/Log.h"
#include "props/reloadEngine.h"
#include "props/reloadEngineOne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace propstest;

namespace {

struct FieldsCase {
    const char* cls;
    const char* defaults;     // every editor-set field with its default, in describe order
    const char* privateField; // a piece of state a scene must not set; null where there is none
};

const FieldsCase kFieldCases[] = {
    {"reloadEngine", R"({"reloadObj": null, "prefix": "", "positions": []})", "objCount"},
    {"reloadEngineOne", R"({"reloadObj": null, "prefix": "", "position": [0, 0, 0], "step": 0})",
     "realoadScore"},
    {"reloadEngineOneInside",
     R"({"reloadObj": null, "prefix": "", "position": [0, 0, 0], "step": 0, "inside": null})", "objects"},
    {"reloadEngineOneRotate",
     R"({"reloadObj": null, "prefix": "", "position": [0, 0, 0], "step": 0, "rotate": [0, 0, 0]})",
     "objCount"},
    {"reloadEngineTenis", R"({"reloadObj": null, "prefix": "", "position": [0, 0, 0], "step": 0})",
     "realoadScore"},
    {"targetBox", R"({"materials": [], "oneTimeScore": false})", "scoredName"},
    {"tenisBox", R"({"canScore": true, "materials": []})", "isScored"},
    {"breakObject", R"({"brokenObject": null, "magnitudeCol": 10, "radius": 4, "power": 1, "upwards": 3})",
     "broken"},
    {"breakTryObject", R"({"allPiece": []})", "isScored"},
    {"breakTryObjectPractice", R"({"allPiece": []})", "isScored"},
    {"basketJumpObj", R"({"callBallSound": false})", "jumpedObj"},
    {"coverTriggerStep", R"({"cover": null, "step": 0})", "additional"},
    {"coverTriggerStepArray", R"({"covers": [], "step": 0})", "realoadScore"},
    {"objMoveHelper", R"({"move": "horizontal", "isFast": false, "moveObject": null})", "cMove"},
    {"duckMoveHelper", R"({"minX": 0, "maxX": 0, "moveObject": null, "moveSide": -1})", nullptr},
    {"duckMoveLineHelper", R"({"duck": null, "duckStartPosition": null})", "i"},
    {"objTurnHelper", "{}", nullptr},
    {"objTurnHelperWithLimit", "{}", "moveSide"},
    {"objTurnWithParameters", R"({"margin": 3})", "minX"},
    {"introSmoothMove", R"({"speed": 10, "objLeft": null, "objRight": null, "canvas": null})",
     "startAnimation"},
    {"spriteAnimation", R"({"sprites": [], "spriteImage": null, "delaytime": 0.1})", "i"},
    {"objDestroy", "{}", nullptr},
    {"objSound", R"({"enumSound": "none"})", nullptr},
    {"hitObjSound", R"({"items": [], "soundToPlay": "", "volume": 1})", "source"},
};

// Equal as JSON, numbers compared as the floats the fields hold.
bool sameJson(const qe::SceneJson& a, const qe::SceneJson& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-6;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        auto i = a.begin(), j = b.begin();
        for (; i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameJson(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t k = 0; k < a.size(); ++k)
            if (!sameJson(a[k], b[k])) return false;
        return true;
    }
    return a == b;
}

} // namespace

TEST(PropFields, EachClassDescribesExactlyItsEditorFields) {
    for (const FieldsCase& c : kFieldCases) {
        SCOPED_TRACE(c.cls);
        const qe::ClassInfo* info = registry().find(c.cls);
        ASSERT_NE(info, nullptr) << "not registered";
        auto fresh = info->create();
        qe::SceneJson written = qe::SceneJson::object();
        for (const qe::FieldInfo& f : info->fields)
            written[f.name] = f.write(*fresh);
        EXPECT_TRUE(sameJson(written, qe::SceneJson::parse(c.defaults))) << written.dump();
    }
}

TEST(PropFields, PrivateStateCannotBeSetFromAScene) {
    for (const FieldsCase& c : kFieldCases) {
        if (!c.privateField) continue;
        SCOPED_TRACE(c.cls);
        qetest::TestWorld w(registry());
        auto r = w.load(std::string(R"({"name": "Prop", "components": {")") + c.cls + R"(": {")" +
                        c.privateField + R"(": 1}}})");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.privateField), std::string::npos) << r.error;
    }
}

// A step that can never move on (no points for reloadEngine, a step below 1, or below 2 for the
// cover array, whose step is lowered at start) is logged once as a scene error naming the object;
// the prop then acts as at its start and never again, however the score runs.
TEST(PropFields, AStepThatCannotAdvanceIsASceneError) {
    struct Case {
        const char* label;
        std::string object;
        std::function<int(qe::GameObject&)> made; // props made so far
        int expected;
    };
    const std::string can = R"("reloadObj": "Templates/Can", "prefix": "Can_")";
    const Case cases[] = {
        {"reloadEngine without points",
         R"({"name": "Prop", "components": {"reloadEngine": {)" + can + R"(}}})",
         [](qe::GameObject& o) { return o.get<reloadEngine>()->objCount; }, 0},
        {"reloadEngineOne with step 0",
         R"({"name": "Prop", "components": {"reloadEngineOne": {)" + can + R"(, "step": 0}}})",
         [](qe::GameObject& o) { return o.get<reloadEngineOne>()->objCount; }, 1},
        {"coverTriggerStep with step 0",
         R"({"name": "Prop", "components": {"coverTriggerStep": {"cover": "Lid", "step": 0}}})",
         [](qe::GameObject&) { return 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qe::clearLog();
        PropsWorld p;
        ASSERT_TRUE(p.load("reloaders.json", [&c](Json& s) {
            auto& objects = s["objects"];
            for (auto it = objects.begin(); it != objects.end(); ++it)
                if ((*it)["name"] == "Reloader") {
                    objects.erase(it);
                    break;
                }
            objects.push_back(Json::parse(R"({"name": "Lid", "components": {"mesh": {}}})"));
            objects.push_back(Json::parse(c.object));
        }));
        for (int score = 0; score < 5; ++score) {
            scoreBoardEngine::score() = score;
            p.runTo(p.sinceStart() + 0.5);
        }
        p.runTo(p.sinceStart() + 3.0);
        int errors = 0;
        for (auto& line : qe::logLines())
            errors += line.rfind("SS! scene error: 'Prop'", 0) == 0;
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(c.made(*p.obj("Prop")), c.expected) << "only the rebuild of the start";
        EXPECT_NE(p.obj("Lid"), nullptr) << "the cover was never opened";
    }
}
