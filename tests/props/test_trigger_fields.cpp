// What a scene can set on each trigger class: exactly its editor-set fields, with their defaults,
// and nothing of its private state. An empty object reference is a scene error that costs no point.
#include "TriggerWorld.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace triggertest;

namespace {

// One row feeds two tests: the defaults are compared with what a new instance writes, and the
// private name is tried as a scene key that loading must refuse.
struct FieldsCase {
    const char* cls;
    const char* defaults; // every editor-set field with its default, in describe order
    // Private is judged per class. destroyTime is refused on validTrigger yet is an editor field
    // of bottomTriggerStep with default 3.0, so a name cannot be carried over from a similar row
    // unchecked.
    const char* privateField;
};

// Adding, dropping or renaming an editor field, or changing its default, must be matched in the
// class's row here, or the exact comparison below fails.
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
        // The instance is made straight from the registry and no scene fills it, so the values
        // read back are the class's own initial ones.
        auto fresh = info->create();
        // Starting from an object rather than a null value lets a class without editor fields
        // compare equal to "{}".
        qe::SceneJson written = qe::SceneJson::object();
        for (const qe::FieldInfo& f : info->fields)
            written[f.name] = f.write(*fresh);
        // Equality works both ways: an extra field fails as surely as a missing one or a different
        // default. Both sides are JSON values, so spacing in the table does not matter.
        EXPECT_EQ(written, qe::SceneJson::parse(c.defaults));
    }
}

TEST(TriggerFields, PrivateStateCannotBeSetFromAScene) {
    for (const FieldsCase& c : kFieldCases) {
        SCOPED_TRACE(c.cls);
        qetest::TestWorld w(triggerRegistry());
        // For basketTrigger this gives {"scoredName": 1}, a single key, so nothing else in the
        // field set can cause the refusal.
        std::string fields = std::string(R"({")") + c.privateField + R"(": 1})";
        auto r = w.load(volume("Volume", c.cls, fields));
        EXPECT_FALSE(r.ok);
        // A failed load alone is not enough. The error has to name the field, which tells this
        // refusal from a scene that fails for another reason.
        EXPECT_NE(r.error.find(c.privateField), std::string::npos) << r.error;
    }
}

// A basket reference the scene left empty: the point still counts, the error is logged, and
// nothing else happens.
TEST(TriggerFields, AnEmptyReferenceCostsNoPoint) {
    // The field name is what the log search below looks for, so it has to be spelled as the class
    // reports it.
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
        // Three of the cases look for the same field name on a volume of the same name, so a line
        // left by one class would satisfy the check for the next.
        qe::clearLog();
        TriggerWorld p;
        ASSERT_TRUE(p.load(volume("Volume", c.cls, "") + "," + ball("BALL_0", 0)));
        p.drop("BALL_0");
        // The second that follows is counted from the ball's entry, not from the drop, so the fall
        // does not use up the time left for effects after the hit.
        ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
        p.runFor(1);
        EXPECT_EQ(scoreBoardEngine::score(), 1);
        EXPECT_EQ(p.played("02_valid"), 1);
        bool logged = false;
        // All three conditions must hold within one line: the "SS! " prefix at its very start
        // (rfind with position 0), the field and the object's name. Pieces spread over several
        // lines do not count.
        for (auto& line : qe::logLines())
            logged = logged || (line.rfind("SS! ", 0) == 0 && line.find(c.field) != std::string::npos &&
                                line.find("Volume") != std::string::npos);
        EXPECT_TRUE(logged);
    }
}

namespace {

// An empty list is a real expectation: the class must offer no actions at all.
struct ActionsCase {
    const char* cls;
    std::vector<std::string> actions; // in describe order
};

// Lists are compared as vectors, so order counts as well as content; swapping two actions in a
// class's description fails the test.
const ActionsCase kActionCases[] = {
    {"basketTrigger", {"callSound"}},
    {"basketCupTrigger", {"callSound"}},
    {"basketCanTrigger", {"callSound", "callSoundInValid"}},
    {"basket2CanTrigger", {"callSound"}},
    {"basketHideTrigger", {"callSound"}},
    {"basketHideOneObj", {"callSound"}},
    {"oneBasketHideTrigger", {"callSound"}},
    {"basketTriggerCover", {"callSound", "coverManager", "coverMineManager", "coverOtherManager"}},
    {"basketTriggerCoverOne", {"callSound", "coverManager"}},
    {"bottomTrigger", {}},
    {"bottomTrigger1", {}},
    {"bottomTriggerStep", {"reloadArray"}},
    {"bottomTriggerStep1", {"reloadArray"}},
    {"bottomTriggerForJustBall", {}},
    {"tableDestroyTrigger", {}},
    {"stayValidTrigger", {"addScore", "removeScore", "callSoundValid", "callSoundInValid"}},
    {"stayValidTriggerDestroy", {"addScore", "removeScore", "callSoundValid", "callSoundInValid"}},
    {"stay2ValidTrigger", {"addScore", "removeScore", "callSoundValid", "callSoundInValid"}},
    {"stayValidCanTrigger", {"addScore", "removeScore", "callSoundValid", "callSoundInValid"}},
    {"ballStayTrigger", {"callSoundValid", "callSoundInValid"}},
    {"validNoStayTrigger", {"callSound"}},
};

// Runs a scene action of the volume's trigger class, as a scene event bound to it would.
void act(TriggerWorld& p, const char* cls, const char* action, const std::string& arg = "") {
    qe::GameObject* volumeObj = p.live("Volume");
    if (!volumeObj) return;
    for (auto& b : volumeObj->behaviours) {
        // Behaviours without class info are passed over, and the registered name must match
        // exactly, so a related class on the same volume is not picked by mistake.
        if (!b->classInfo || b->classInfo->name != cls) continue;
        const qe::ActionInfo* a = b->classInfo->action(action);
        // A fatal assertion leaves only this helper, not the test that called it, so the caller's
        // later expectations still run.
        ASSERT_NE(a, nullptr) << cls << " has no action " << action;
        // The string carries the ball's name for addScore and removeScore; coverManager is called
        // with it empty.
        a->call(*b, 0, false, arg);
        return;
    }
    ADD_FAILURE() << "no " << cls << " on the volume";
}

// False means either hidden or absent, so an EXPECT_FALSE on this does not prove that the object
// still exists.
bool shownNow(TriggerWorld& p, const char* name) {
    qe::GameObject* o = p.obj(name);
    return o && o->activeSelf();
}

} // namespace

TEST(TriggerFields, EachClassOffersExactlyItsActions) {
    for (const ActionsCase& c : kActionCases) {
        SCOPED_TRACE(c.cls);
        const qe::ClassInfo* info = triggerRegistry().find(c.cls);
        ASSERT_NE(info, nullptr) << "not registered";
        std::vector<std::string> names;
        for (const qe::ActionInfo& a : info->actions)
            names.push_back(a.name);
        EXPECT_EQ(names, c.actions);
    }
}

// Actions that several classes share run each class's own part: the cover handling of the one
// that is called, and the counters of a rest volume given points by name.
TEST(TriggerFields, SharedActionsRunTheClassesOwnEffects) {
    {
        SCOPED_TRACE("basketTriggerCoverOne");
        TriggerWorld p;
        ASSERT_TRUE(p.load(volume("Volume", "basketTriggerCoverOne", R"({"cover": "Lid"})") + "," +
                           marker("Lid", false)));
        // The lid is placed hidden, so seeing it afterwards can only come from this call.
        act(p, "basketTriggerCoverOne", "coverManager");
        EXPECT_TRUE(shownNow(p, "Lid"));
    }
    {
        SCOPED_TRACE("basketTriggerCover");
        TriggerWorld p;
        ASSERT_TRUE(p.load(volume("Volume", "basketTriggerCover", R"({"coverMineUp": "MineUp",
            "coverMineDown": "MineDown", "coverOther1Up": "OtherUp", "coverOther1Down": "OtherDown"})") +
                           "," + marker("MineUp") + "," + marker("MineDown") + "," +
                           marker("OtherUp", false) + "," + marker("OtherDown")));
        // Checked before the action so that the later EXPECT_TRUE shows a change. The call then
        // swaps both pairs: the own lower cover appears and the upper one goes, while the other
        // basket gets its upper cover and loses its lower one.
        EXPECT_FALSE(shownNow(p, "MineDown")) << "open at the start";
        act(p, "basketTriggerCover", "coverManager");
        EXPECT_TRUE(shownNow(p, "MineDown"));
        EXPECT_FALSE(shownNow(p, "MineUp"));
        EXPECT_TRUE(shownNow(p, "OtherUp"));
        EXPECT_FALSE(shownNow(p, "OtherDown"));
    }
    {
        SCOPED_TRACE("stay2ValidTrigger");
        TriggerWorld p;
        ASSERT_TRUE(p.load(volume("Volume", "stay2ValidTrigger", R"({"obj": "Thing", "maxScored": 1})") +
                           "," + marker("Thing")));
        // Trace of the score: BALL_0 makes it 1, its repeat adds nothing, the removal brings it
        // back to 0, and BALL_1 makes it 1 again. Only the two accepted names sound, hence two
        // plays of 02_valid.
        act(p, "stay2ValidTrigger", "addScore", "BALL_0");
        act(p, "stay2ValidTrigger", "addScore", "BALL_0");
        act(p, "stay2ValidTrigger", "removeScore", "BALL_0");
        EXPECT_EQ(scoreBoardEngine::score(), 0);
        EXPECT_TRUE(p.untouched("Thing")) << "one name so far";
        // No frame is run between this reading and the check, so the time is that of the call, and
        // the removal is tested as scheduled, not as carried out.
        double at = p.now();
        act(p, "stay2ValidTrigger", "addScore", "BALL_1");
        EXPECT_EQ(scoreBoardEngine::score(), 1);
        EXPECT_EQ(p.played("02_valid"), 2);
        // Taking BALL_0's point away does not take back its place in the count: BALL_1 is still
        // the second name, 2 exceeds 1, and the object is due to go two seconds later.
        EXPECT_NEAR(p.removeAt("Thing"), at + 2, 1e-6) << "the second name passed maxScored 1";
    }
}
