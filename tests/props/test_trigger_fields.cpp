// What a scene can set on each trigger class: exactly its editor-set fields, with their defaults,
// and nothing of its private state. An empty object reference is a scene error that costs no point.
#include "TriggerWorld.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace triggertest;

namespace {

struct FieldsCase {
    const char* cls;
    const char* defaults; // every editor-set field with its default, in describe order
    const char* privateField;
};

const FieldsCase kFieldCases[] = {
    {"basketTrigger", "{}", "scoredName"},
    {"basketCupTrigger", "{}", "scoredName"},
    {"basketCanTrigger", "{}", "scoredName"},
    {"basket2CanTrigger", R"({"basket": null, "maxScored": 0})", "scored"},
    {"basketHideTrigger", R"({"basketObj": null})", "maxScored"},
    {"basketHideOneObj", R"({"basket": null})", "scoredName"},
    {"oneBasketHideTrigger", R"({"basket": null})", "isScored"},
    {"basketTriggerCover",
     R"({"coverMineUp": null, "coverMineDown": null, "coverOther1Up": null, "coverOther1Down": null})",
     "scoredName"},
    {"basketTriggerCoverOne", R"({"cover": null})", "scoredName"},
    {"bottomTrigger", R"({"scoreText": "", "playSound": false, "canScore": false})", "scoredName"},
    {"bottomTrigger1", R"({"scoreText": "", "playSound": false, "canScore": false})", "scoredName"},
    {"bottomTriggerStep",
     R"({"scoreText": "", "playSound": false, "canScore": false, "step": 0, "destroyTime": 3.0})",
     "realoadScore"},
    {"bottomTriggerStep1", R"({"scoreText": "", "playSound": false, "canScore": false, "step": 0})",
     "realoadScore"},
    {"validTrigger", R"({"scoreText": "", "canDestroy": false, "playSound": false})", "destroyTime"},
    {"bottomTriggerForJustBall", R"({"objPrefix": "BALL_"})", "destroyTime"},
    {"bottomTriggerForJustBallPractice", R"({"objPrefix": "BALL_"})", "destroyTime"},
    {"tableDestroyTrigger", "{}", "objPrefix"},
    {"ballTableDestroyTrigger", "{}", "objPrefix"},
    {"stayInvalidTrigger", "{}", "myList"},
    {"stayValidTrigger", R"({"soundValid": "none", "soundInValid": "none", "needDestroy": true})", "myList"},
    {"stayValidTriggerDestroy", R"({"soundValid": "none", "soundInValid": "none"})", "needDestroy"},
    {"stay2ValidTrigger",
     R"({"obj": null, "maxScored": 0, "soundValid": "none", "soundInValid": "none", "needDestroy": true})",
     "scored"},
    {"stayValidCanTrigger",
     R"({"basket": null, "soundValid": "none", "soundInValid": "none", "needDestroy": true})", "maxScored"},
    {"ballStayTrigger", "{}", "isScored"},
    {"validNoStayTrigger", "{}", "constBox"},
};

} // namespace

TEST(TriggerFields, EachClassDescribesExactlyItsEditorFields) {
    for (const FieldsCase& c : kFieldCases) {
        SCOPED_TRACE(c.cls);
        const qe::ClassInfo* info = triggerRegistry().find(c.cls);
        ASSERT_NE(info, nullptr) << "not registered";
        auto fresh = info->create();
        qe::SceneJson written = qe::SceneJson::object();
        for (const qe::FieldInfo& f : info->fields)
            written[f.name] = f.write(*fresh);
        EXPECT_EQ(written, qe::SceneJson::parse(c.defaults));
    }
}

TEST(TriggerFields, PrivateStateCannotBeSetFromAScene) {
    for (const FieldsCase& c : kFieldCases) {
        SCOPED_TRACE(c.cls);
        qetest::TestWorld w(triggerRegistry());
        std::string fields = std::string(R"({")") + c.privateField + R"(": 1})";
        auto r = w.load(volume("Volume", c.cls, fields));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.privateField), std::string::npos) << r.error;
    }
}

// A basket reference the scene left empty: the point still counts, the error is logged, and
// nothing else happens.
TEST(TriggerFields, AnEmptyReferenceCostsNoPoint) {
    struct Case {
        const char* cls;
        const char* field;
    };
    const Case cases[] = {{"basketHideOneObj", "basket"},
                          {"oneBasketHideTrigger", "basket"},
                          {"basket2CanTrigger", "basket"},
                          {"basketTriggerCoverOne", "cover"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        qe::clearLog();
        TriggerWorld p;
        ASSERT_TRUE(p.load(volume("Volume", c.cls, "") + "," + ball("BALL_0", 0)));
        p.drop("BALL_0");
        ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
        p.runFor(1);
        EXPECT_EQ(scoreBoardEngine::score, 1);
        EXPECT_EQ(p.played("02_valid"), 1);
        bool logged = false;
        for (auto& line : qe::logLines())
            logged = logged || (line.rfind("SS! ", 0) == 0 && line.find(c.field) != std::string::npos &&
                                line.find("Volume") != std::string::npos);
        EXPECT_TRUE(logged);
    }
}
