// Scene files: templates, overrides, references, bound actions, and the errors that name the place.
#include "platform/loader/Components.h"
#include "props/MoveStyle.h"
#include "registry/Registry.h"
#include "scene/GAME_STATUS.h"
#include "scene/Sound.h"
#include "scene/ThrowStyle.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>

using namespace qetest;

// Each row breaks one thing in an otherwise small scene. The error has to carry enough fragments
// to lead an author to the spot: the file, the path of the object with its parents joined by '/',
// the component and the field.
TEST(SceneLoader, RejectsBadFilesNamingTheFileObjectAndField) {
    struct Case {
        const char* label;
        std::string objects;
        // Fragments that must each occur somewhere in the message. Their order is not checked.
        std::vector<std::string> mentions;
    };
    // Several rows are one letter off, such as "tagg", "mas" and "positon". A misspelt key has to
    // be an error, because skipping it would leave a default in place without a word to the
    // author.
    const std::vector<Case> cases = {
        {"wrong type",
         R"({"name": "A", "components": {"probe": {"number": "three"}}})",
         {"scene.json", "object 'A'", "component 'probe'", "field 'number'", "whole number"}},
        {"wrong vector",
         R"({"name": "A", "components": {"probe": {"vector": [1, 2]}}})",
         {"object 'A'", "field 'vector'", "3 numbers"}},
        {"unknown class",
         R"({"name": "A", "children": [{"name": "B", "components": {"basketTriger": {}}}]})",
         {"scene.json", "object 'A/B'", "component 'basketTriger'", "unknown behaviour class"}},
        {"unknown field",
         R"({"name": "A", "components": {"probe": {"tagg": "x"}}})",
         {"object 'A'", "component 'probe'", "field 'tagg'", "unknown field"}},
        {"unknown built-in field",
         R"({"name": "A", "components": {"body": {"mas": 2}}})",
         {"object 'A'", "component 'body'", "field 'mas'", "unknown field"}},
        {"unknown object key",
         R"({"name": "A", "positon": [0, 0, 0]})",
         {"object 'A'", "field 'positon'", "unknown key"}},
        {"unresolved reference",
         R"({"name": "A", "components": {"probe": {"target": "Shelf/Basket"}}}, {"name": "Shelf"})",
         {"object 'A'", "component 'probe'", "field 'target'", "no object at path 'Shelf/Basket'"}},
        {"unresolved in a list",
         R"({"name": "A", "components": {"probe": {"targets": ["A", "Nope"]}}})",
         {"field 'targets'", "'Nope'"}},
        {"bad override path",
         R"({"name": "I", "template": "box", "overrides": {"Lid/Knob": {"active": false}}})",
         {"scene.json", "object 'I'", "override path 'Lid/Knob'"}},
        {"missing template", R"({"name": "I", "template": "crate"})", {"object 'I'", "no template 'crate'"}},
        {"bad shape",
         R"({"name": "A", "components": {"colliders": [{"shape": "cone"}]}})",
         {"object 'A'", "component 'colliders'", "field 'shape'", "box, sphere, capsule, cylinder"}},
        {"action missing",
         R"({"name": "B", "components": {"button": {"actions": [{"target": "B", "action": "actionNope"}]}, "probe": {}}})",
         {"object 'B'", "no action 'actionNope'"}},
        {"action argument",
         R"({"name": "B", "components": {"button": {"actions": [{"target": "B", "action": "actionCount", "arg": "x"}]}, "probe": {}}})",
         {"object 'B'", "action 'actionCount' takes a whole number"}},
        {"no name", R"({"components": {}})", {"an object needs a name"}},
    };
    for (const auto& c : cases) {
        // A new world for each row, so no scene or template from an earlier row can affect this
        // one.
        TestWorld w(probeRegistry());
        // Used by the override row. The template has a Lid but nothing below it, so the path
        // "Lid/Knob" fails at its last step. The name "crate" is left unregistered for the row on
        // missing templates.
        w.addTemplate("box", R"({"name": "Box", "children": [{"name": "Lid"}]})");
        qe::LoadResult r = w.load(c.objects);
        // An accepted file ends the test here, since there would be no error text to look at. The
        // fragment checks below carry on after a miss and report each one.
        ASSERT_FALSE(r.ok) << c.label;
        for (auto& m : c.mentions)
            EXPECT_NE(r.error.find(m), std::string::npos) << c.label << ": " << r.error;
    }
}

TEST(SceneLoader, FileLevelErrors) {
    struct Case {
        const char* label;
        std::string text;
        const char* mention;
    };
    // These rows give the text of the whole file, because the fault lies in the outer object
    // around the scene's list. The text is therefore written to disk and loaded by its path.
    for (const Case& c :
         {Case{"not json", "{\"format\": 1, \"objects\": [", "not valid JSON"},
          Case{"no format", "{\"objects\": []}", "field 'format'"},
          Case{"future format", "{\"format\": 2, \"objects\": []}", "version 2 is not supported"},
          Case{"objects not a list", "{\"format\": 1, \"objects\": {}}", "field 'objects'"}}) {
        TestWorld w(probeRegistry());
        std::string path = writeFile(w.content + "/scenes", "bad.json", c.text);
        qe::LoadResult r = w.rt->loadSceneFileNow(path);
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << c.label << ": " << r.error;
    }
}

namespace {

// Repeats the opening and closing text around the inner one: two levels of "[" and "]" around
// nothing give "[[]]". It loops instead of recursing, so 100,000 levels cost the test no stack,
// and with zero levels the inner text comes back alone.
std::string nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Wraps a comma-separated run of objects in a valid file, so that a row using it can fail only
// because of the objects.
std::string sceneOf(const std::string& objects) {
    return "{\"format\": 1, \"objects\": [" + objects + "]}";
}

} // namespace

// Files that are damaged or built to hurt: each is refused with a message naming the place, the
// scene that was loaded stays, and nothing crashes, hangs or grows without end.
TEST(SceneLoader, HostileFilesAreRefusedNamingThePlace) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> mentions;
    };
    std::string manyObjects;
    // The loop includes the limit itself, so it writes one object more than is allowed: 20001
    // where the message speaks of 20000. The first one goes without a leading comma.
    for (int i = 0; i <= static_cast<int>(qe::SceneLoader::kMaxObjects); ++i)
        manyObjects += std::string(i ? "," : "") + "{\"name\": \"O\"}";
    // The numbers sit just past a boundary. 1e400 is beyond a double and fails in the parser,
    // while 1e300 fits a double but no float, so the field can be named. 2147483648 is one above
    // the largest 32-bit signed value. 4294967297 is 2^32 + 1: cut down to 32 bits it would read
    // as 1, which is a valid format and a valid argument, so the range must be checked before
    // narrowing.
    const std::vector<Case> cases = {
        {"number beyond a double",
         sceneOf(R"({"name": "A", "position": [1e400, 0, 0]})"),
         {"bad.json", "not valid JSON", "1e400"}},
        {"number beyond a float",
         sceneOf(R"({"name": "A", "position": [1e300, 0, 0]})"),
         {"bad.json", "object 'A'", "field 'position'", "too large"}},
        {"float field beyond a float",
         sceneOf(R"({"name": "A", "components": {"probe": {"amount": -1e300}}})"),
         {"object 'A'", "component 'probe'", "field 'amount'", "too large"}},
        {"int field beyond 32 bits",
         sceneOf(R"({"name": "A", "components": {"probe": {"number": 2147483648}}})"),
         {"object 'A'", "field 'number'", "out of range"}},
        {"int field beyond 64 bits",
         sceneOf(R"({"name": "A", "components": {"probe": {"number": 18446744073709551615}}})"),
         {"object 'A'", "field 'number'", "too large"}},
        {"list item beyond 32 bits",
         sceneOf(R"({"name": "A", "components": {"probe": {"numbers": [1, -2147483649]}}})"),
         {"field 'numbers'", "item 1", "out of range"}},
        {"action argument beyond 32 bits",
         sceneOf(
             R"({"name": "B", "components": {"button": {"actions": [{"target": "B", "action": "actionCount", "arg": 4294967297}]}, "probe": {}}})"),
         {"object 'B'", "component 'button'", "field 'actions'", "out of range"}},
        {"format of 2^32 + 1",
         "{\"format\": 4294967297, \"objects\": []}",
         {"bad.json", "field 'format'", "4294967297 is not supported"}},
        {"JSON nested 100,000 deep",
         sceneOf(nested(100000, "[", "", "]")),
         {"bad.json", "nested deeper than"}},
        {"children nested 10,000 deep",
         sceneOf(nested(10000, R"({"name": "C", "children": [)", R"({"name": "Leaf"})", "]}")),
         {"bad.json", "nested deeper than"}},
        {"children nested 70 deep",
         sceneOf(nested(70, R"({"name": "C", "children": [)", R"({"name": "Leaf"})", "]}")),
         {"bad.json", "object 'C/C/C", "children nested deeper than 64"}},
        {"too many objects", sceneOf(manyObjects), {"bad.json", "more than 20000 objects"}},
        {"mass of zero",
         sceneOf(R"({"name": "A", "components": {"body": {"mass": 0}}})"),
         {"object 'A'", "component 'body'", "field 'mass'", "above 0"}},
        {"negative radius",
         sceneOf(R"({"name": "A", "components": {"colliders": [{"shape": "sphere", "radius": -0.5}]}})"),
         {"object 'A'", "component 'colliders'", "field 'radius'", "above 0"}},
        {"flat box",
         sceneOf(R"({"name": "A", "components": {"colliders": [{"shape": "box", "size": [1, 0, 1]}]}})"),
         {"component 'colliders'", "field 'size'", "above 0"}},
        {"flat mesh",
         sceneOf(R"({"name": "A", "components": {"mesh": {"size": [1, 1, -1]}}})"),
         {"component 'mesh'", "field 'size'", "above 0"}},
        {"scale of zero",
         sceneOf(R"({"name": "A", "scale": [1, 0, 1]})"),
         {"object 'A'", "field 'scale'", "above 0"}},
        {"negative scale by override",
         sceneOf(R"({"name": "I", "template": "box", "overrides": {"Lid": {"scale": [-1, 1, 1]}}})"),
         {"object 'I/Lid'", "field 'scale'", "above 0"}},
        {"template with a number beyond a double",
         sceneOf(R"({"name": "I", "template": "huge"})"),
         {"object 'I'", "field 'template'", "huge.json", "not valid JSON"}},
        {"template format of 2^32 + 1",
         sceneOf(R"({"name": "I", "template": "wrapped"})"),
         {"object 'I'", "wrapped.json", "a template is"}},
        {"templates fanning out to 2^16 objects",
         sceneOf(R"({"name": "I", "template": "fan15"})"),
         {"object 'I'", "field 'template'", "fan14.json", "more than 20000 objects"}},
        {"templates fanning out to 2^21 objects",
         sceneOf(R"({"name": "I", "template": "fan20"})"),
         {"object 'I'", "field 'template'", "fan20.json", "more than 20000 objects"}},
        {"templates inside templates 20 deep",
         sceneOf(R"({"name": "I", "template": "chain19"})"),
         {"object 'I'", "templates nested deeper than 16"}},
        {"template tree too deep for where it is used",
         sceneOf(nested(40, R"({"name": "C", "children": [)", R"({"name": "T", "template": "tall"})", "]}")),
         {"bad.json", "children nested deeper than 64"}},
    };
    // One world serves all rows, so the scene loaded first has to survive the whole series and not
    // just a single refusal.
    TestWorld w(probeRegistry());
    w.addTemplate("box", R"({"name": "Box", "children": [{"name": "Lid"}]})");
    w.addTemplate("huge", R"({"name": "H", "position": [0, 1e400, 0]})");
    // Written directly, because this file needs its own format number, while addTemplate is given
    // just the object.
    writeFile(w.content + "/templates", "wrapped.json", R"({"format": 4294967297, "object": {"name": "W"}})");
    w.addTemplate("fan0", R"({"name": "F"})");
    // Each template holds two copies of the one before, so template k builds 2^(k+1) - 1 objects:
    // 1, 3, 7 and so on. A few short files thus ask for 65535 objects at fan15 and 2097151 at
    // fan20. The smaller fan14 alone makes 32767, already past 20000, which is why the fan15 row
    // expects that name in its error.
    for (int k = 1; k <= 20; ++k) {
        std::string below = "fan" + std::to_string(k - 1);
        w.addTemplate("fan" + std::to_string(k), R"({"name": "F", "children": [{"name": "a", "template": ")" +
                                                     below + R"("}, {"name": "b", "template": ")" + below +
                                                     R"("}]})");
    }
    w.addTemplate("chain0", R"({"name": "L"})");
    // Each template holds a single copy of the one before, so chain19 builds just 20 objects. The
    // object limit cannot be what stops it, which leaves the nesting of templates, 20 deep where
    // 16 are allowed.
    for (int k = 1; k < 20; ++k)
        w.addTemplate("chain" + std::to_string(k),
                      R"({"name": "L", "children": [{"name": "c", "template": "chain)" +
                          std::to_string(k - 1) + R"("}]})");
    // This tree is 31 objects deep and the scene that uses it places it below 40 others. Either
    // part stays under the limit of 64, but together they reach 71, so depth has to be counted
    // across the border between scene and template.
    w.addTemplate("tall", nested(30, R"({"name": "T", "children": [)", R"({"name": "Top"})", "]}"));
    ASSERT_TRUE(w.load(R"({"name": "Kept"})", "good.json").ok);
    // Two rows nest children far too deep yet expect different messages. At 10,000 levels the
    // limit on the JSON itself is met, before there are objects to name. At 70 the text passes
    // that limit and the one on children, 64, answers with an object path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row overwrites the same file, so the loader has to read it anew every time.
        std::string path = writeFile(w.content + "/scenes", "bad.json", c.text);
        qe::LoadResult r = w.rt->loadSceneFileNow(path);
        ASSERT_FALSE(r.ok);
        // The message printed on a miss is cut to 400 characters, since the path of a deeply
        // nested object can be long.
        for (auto& m : c.mentions)
            EXPECT_NE(r.error.find(m), std::string::npos) << m << " in: " << r.error.substr(0, 400);
        // Asked after each refusal, so a row that damaged the loaded scene is named by the trace
        // label.
        EXPECT_NE(w.obj("Kept"), nullptr);
    }
}

// A template is shared by many scenes: a fault found in the template's own file names the template,
// the object as the scene builds it, the field, and the scene that uses it.
TEST(SceneLoader, ErrorsInsideATemplateNameTheSceneThatUsesIt) {
    struct Case {
        const char* label;
        std::string templ;
        std::vector<std::string> mentions; // besides the scene's own name
    };
    // The address depends on where the fault shows. A bad value or reference is reported on the
    // built object, whose root has taken the scene's name: 'Stall/Lid'. An unknown key is reported
    // with the template's own names, 'Crate/Lid', behind the field of the scene object that asked
    // for it.
    const std::vector<Case> cases = {
        {"wrong type",
         R"({"name": "Crate", "children": [{"name": "Lid", "components": {"probe": {"number": "x"}}}]})",
         {"crate.json: object 'Stall/Lid': component 'probe': field 'number'", "whole number"}},
        {"unresolved reference",
         R"({"name": "Crate", "components": {"probe": {"target": "Nope"}}})",
         {"crate.json: object 'Stall': component 'probe': field 'target'", "no object at path 'Nope'"}},
        {"unknown key",
         R"({"name": "Crate", "children": [{"name": "Lid", "colour": 1}]})",
         {"object 'Stall': field 'template'", "crate.json: object 'Crate/Lid': field 'colour': unknown key"}},
    };
    for (const Case& c : cases) {
        TestWorld w(probeRegistry());
        w.addTemplate("crate", c.templ);
        // Both scenes load the same broken template in one world. The second pass shows that the
        // message names the scene being loaded now and not the one that met the template first.
        for (const char* scene : {"first.json", "second.json"}) {
            qe::LoadResult r = w.load(R"({"name": "Stall", "template": "crate"})", scene);
            ASSERT_FALSE(r.ok) << c.label;
            std::string path = w.content + "/scenes/" + scene;
            for (const std::string& m : c.mentions)
                EXPECT_NE(r.error.find(m), std::string::npos) << c.label << ": " << r.error;
            const std::string suffix = " (in scene " + path + ")";
            // The scene may be named in two ways: at the very start as "path:", or at the very end
            // as " (in scene path)". The size is compared first because the subtraction is
            // unsigned and would wrap around for a message shorter than the suffix.
            bool named = r.error.rfind(path + ":", 0) == 0 ||
                         (r.error.size() > suffix.size() &&
                          r.error.compare(r.error.size() - suffix.size(), suffix.size(), suffix) == 0);
            EXPECT_TRUE(named) << c.label << ": " << r.error;
        }
    }
}

// What stands in place of a scene file but is none: a FIFO would block the read, /dev/zero never
// ends, a file of many megabytes is no scene.
TEST(SceneLoader, OnlyRegularFilesOfBoundedSizeAreRead) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(R"({"name": "Kept"})", "good.json").ok);
    std::string fifo = w.content + "/scenes/fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string zero = w.content + "/scenes/zero.json";
    // The link has an ordinary name ending in .json, so the device behind it has to be recognised
    // by its kind and not by how the path looks.
    std::filesystem::create_symlink("/dev/zero", zero);
    // The tag alone is as long as the largest file allowed, and the text around it pushes the file
    // over. Apart from its size the scene is well formed, so nothing else gives a reason to refuse
    // it.
    std::string big = writeFile(w.content + "/scenes", "big.json",
                                sceneOf(R"({"name": "A", "components": {"probe": {"tag": ")" +
                                        std::string(qe::SceneLoader::kMaxFileBytes, 'x') + "\"}}}"));
    std::string folder = w.content + "/scenes/folder.json";
    std::filesystem::create_directories(folder);
    const std::pair<std::string, std::string> cases[] = {{fifo, "not a regular file"},
                                                         {zero, "not a regular file"},
                                                         {folder, "not a regular file"},
                                                         {big, "larger than 8388608 bytes"}};
    for (const auto& [path, mention] : cases) {
        qe::LoadResult r = w.rt->loadSceneFileNow(path);
        ASSERT_FALSE(r.ok) << path;
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(mention), std::string::npos) << r.error;
        EXPECT_NE(w.obj("Kept"), nullptr);
    }
    // The same limits hold for templates.
    std::filesystem::create_symlink("/dev/zero", w.content + "/templates/endless.json");
    // The scene file itself is fine here. The message has to name the template file, which is the
    // one that cannot be read.
    qe::LoadResult r = w.load(R"({"name": "I", "template": "endless"})", "uses.json");
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find("endless.json: not a regular file"), std::string::npos) << r.error;
}

TEST(SceneLoader, AFailedLoadKeepsTheCurrentScene) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(R"({"name": "Kept"})", "good.json").ok);
    // The object's name is valid and only its component is unknown. That makes the last check
    // meaningful: a loader that added objects as it went could leave "New" behind.
    EXPECT_FALSE(w.load(R"({"name": "New", "components": {"nope": {}}})", "bad.json").ok);
    EXPECT_NE(w.obj("Kept"), nullptr);
    EXPECT_EQ(w.obj("New"), nullptr);
}

TEST(SceneLoader, TemplatesOverridesAndReferences) {
    TestWorld w(probeRegistry());
    w.addTemplate("stall", R"({"name": "Stall",
        "components": {"probe": {"tag": "stall", "number": 1, "target": "Counter/Cup"}},
        "children": [{"name": "Counter", "children": [{"name": "Cup", "components": {"probe": {"tag": "cup", "amount": 0.5}}}]},
                     {"name": "Sign", "components": {"text": {"value": "Hello", "fontSize": 40}}}]})");
    // Both instances come from one template and override different things. Override keys are paths
    // below the instance, and the empty key stands for its root, so "" with a probe changes the
    // probe on the root and "Counter/Cup" reaches two levels down.
    qe::LoadResult r = w.load(R"(
        {"name": "Left", "template": "stall", "position": [-2, 0, 0],
         "overrides": {"": {"probe": {"number": 5}}, "Sign": {"text": {"value": "Καλή τύχη"}}, "Counter/Cup": {"active": false}}},
        {"name": "Right", "template": "stall", "position": [2, 0, 0],
         "overrides": {"": {"probe": {"target": "/Left/Sign"}}},
         "children": [{"name": "Extra"}]},
        {"name": "Watcher", "components": {"probe": {"targets": ["Left", "Right/Counter/Cup"], "numbers": [3, 4]}}})");
    ASSERT_TRUE(r.ok) << r.error;
    auto* left = w.rt->findPath("Left");
    auto* right = w.rt->findPath("Right");
    // Stops the test before the lines below use either pointer.
    ASSERT_TRUE(left && right);
    auto* lp = left->get<probe>();
    auto* rp = right->get<probe>();
    EXPECT_EQ(lp->number, 5);
    EXPECT_EQ(lp->tag, "stall"); // not overridden: kept from the template
    // The copy on the right still has the template's number. Had the override on the left been
    // written into the shared template, this would read 5.
    EXPECT_EQ(rp->number, 1);
    // A reference inside a template resolves inside each copy; a leading "/" starts at the top.
    EXPECT_EQ(lp->target.get(), left->child("Counter/Cup"));
    EXPECT_EQ(rp->target.get(), left->child("Sign"));
    EXPECT_EQ(left->child("Sign")->text->value, "Καλή τύχη");
    // Overriding one field of a component leaves its neighbours: the text changed, but the font
    // size is still the template's 40.
    EXPECT_EQ(left->child("Sign")->text->fontSize, 40);
    EXPECT_EQ(right->child("Sign")->text->value, "Hello");
    EXPECT_FALSE(left->child("Counter/Cup")->activeSelf());
    // Children listed on an instance join those of the template instead of replacing them, as the
    // Sign and the Cup of the same copy show.
    EXPECT_NE(right->child("Extra"), nullptr);
    EXPECT_EQ(left->position(), (qe::Vec3{-2, 0, 0}));
    auto* wp = w.rt->findPath("Watcher")->get<probe>();
    ASSERT_EQ(wp->targets.size(), 2u);
    EXPECT_EQ(wp->targets[0].get(), left);
    // A path written in the scene may lead into a template copy, so references have to be resolved
    // once the copies are built.
    EXPECT_EQ(wp->targets[1].get(), right->child("Counter/Cup"));
    EXPECT_EQ(wp->numbers, (std::vector<int>{3, 4}));
}

TEST(SceneLoader, ReferencesToRemovedObjectsReadAsAbsent) {
    TestWorld w(probeRegistry());
    // "A" refers to "B", which comes later in the file, so the target cannot be looked up while
    // "A" itself is being read.
    ASSERT_TRUE(w.load(R"({"name": "A", "components": {"probe": {"target": "B"}}}, {"name": "B"})").ok);
    auto* p = w.obj("A")->get<probe>();
    ASSERT_TRUE(p->target);
    w.rt->destroy(p->target.get());
    // One frame passes between the request to destroy and the check. The test says nothing about
    // what the reference reads before that frame has run.
    w.frames(1);
    EXPECT_FALSE(p->target);
    EXPECT_EQ(p->target.get(), nullptr);
}

TEST(SceneLoader, CommentsAreAllowedInContentFiles) {
    TestWorld w(probeRegistry());
    // Standard JSON has no comments, so the parser must be told to accept them. The text holds
    // both forms, one to the end of the line and one inside the object.
    std::string path =
        writeFile(w.content + "/scenes", "c.json",
                  "// a stall\n{\"format\": 1, /* inline */ \"objects\": [{\"name\": \"A\"}]}");
    EXPECT_TRUE(w.rt->loadSceneFileNow(path).ok);
}

TEST(SceneLoader, BuildListComesFromNumberedSceneFiles) {
    TestWorld w(probeRegistry());
    // The number is read from the front of the file name as a decimal: "012" is scene 12, where an
    // octal reading would give 10. The other file holds a valid scene but no number, so it must
    // stay out of the list.
    writeFile(w.content + "/scenes", "012_cans_shelf.json",
              R"({"format": 1, "objects": [{"name": "Cans"}]})");
    writeFile(w.content + "/scenes", "notes.json", R"({"format": 1, "objects": []})");
    // The scan looks at the folder as it is now, so it comes after both files have been written.
    w.rt->scanBuildList();
    ASSERT_EQ(w.rt->buildList.count(12), 1u);
    EXPECT_EQ(w.rt->buildList.size(), 1u);
    ASSERT_TRUE(w.rt->loadSceneNow(12).ok);
    EXPECT_EQ(w.rt->sceneIndex, 12);
    EXPECT_NE(w.obj("Cans"), nullptr);
    // An index that is not in the list must come back as a failed result.
    EXPECT_FALSE(w.rt->loadSceneNow(13).ok);
}

namespace {

// Fields of the game's own enumerations and required references, as a game class declares them.
class enumProbe : public qe::Behaviour {
public:
    // The three enumerations carry defaults that a scene may leave alone, while the two references
    // below start out empty and are marked as required in describe.
    ThrowStyle style = ThrowStyle::normal;
    Sound sound = Sound::none;
    MoveStyle move = MoveStyle::horizontal;
    qe::ObjRef needed;
    qe::TemplateRef copied;
    static void describe(qe::Describer& d) {
        d.field("style", &enumProbe::style);
        d.field("sound", &enumProbe::sound);
        d.field("move", &enumProbe::move);
        d.field("needed", &enumProbe::needed).required();
        d.field("copied", &enumProbe::copied).required();
    }
};

// Built on first use and kept until the program ends, so each world made from it can go on using
// it. It also holds probe, which the row about action items places next to a button.
const qe::ClassRegistry& enumRegistry() {
    static qe::ClassRegistry r = [] {
        qe::ClassRegistry reg;
        reg.add<enumProbe>("enumProbe");
        reg.add<probe>("probe");
        return reg;
    }();
    return r;
}

// Filled by the game's own registration function, so tests that use it see the real classes and
// their field descriptions, not stand-alone test types.
const qe::ClassRegistry& gameRegistry() {
    static qe::ClassRegistry r = [] {
        qe::ClassRegistry reg;
        registerBehaviours(reg);
        return reg;
    }();
    return r;
}

// A scene with one enumProbe on "A" (its required fields given) plus `fields`, and a target "B".
std::string enumScene(const std::string& fields) {
    // The given fields follow the two required ones, with the comma added only when there is
    // something to add, since JSON allows none before a closing brace. The template reference is
    // pointed at "B" too, an object of the scene rather than a template file.
    return R"({"name": "A", "components": {"enumProbe": {"needed": "B", "copied": "B")" +
           (fields.empty() ? "" : ", " + fields) + R"(}}}, {"name": "B"})";
}

} // namespace

TEST(SceneLoader, EnumerationsReadByNameOrByNumber) {
    struct Case {
        const char* fields;
        ThrowStyle style;
        Sound sound;
        MoveStyle move;
    };
    // Rows two and three say the same thing by name and by number: basket is 3, metal is 15 and up
    // is 2. Rows four and five do so for toy, none and vertical, with -1 as a valid number for a
    // sound. The first and the last row show that enumerations left out keep their defaults.
    const Case cases[] = {
        {"", ThrowStyle::normal, Sound::none, MoveStyle::horizontal},
        {R"("style": "basket", "sound": "metal", "move": "up")", ThrowStyle::basket, Sound::metal,
         MoveStyle::up},
        {R"("style": 3, "sound": 15, "move": 2)", ThrowStyle::basket, Sound::metal, MoveStyle::up},
        {R"("style": "toy", "sound": "none", "move": "vertical")", ThrowStyle::toy, Sound::none,
         MoveStyle::vertical},
        {R"("style": 7, "sound": -1, "move": 1)", ThrowStyle::toy, Sound::none, MoveStyle::vertical},
        {R"("style": "directStay", "sound": "tires")", ThrowStyle::directStay, Sound::tires,
         MoveStyle::horizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TestWorld w(enumRegistry());
        qe::LoadResult r = w.load(enumScene(c.fields));
        ASSERT_TRUE(r.ok) << r.error;
        auto* p = w.obj("A")->get<enumProbe>();
        EXPECT_EQ(p->style, c.style);
        EXPECT_EQ(p->sound, c.sound);
        EXPECT_EQ(p->move, c.move);
    }
}

TEST(SceneLoader, BadEnumerationsAndMissingRequiredFieldsNameThePlace) {
    struct Case {
        const char* label;
        std::string objects;
        std::vector<std::string> mentions;
        std::vector<std::string> absent; // what the message must not grow into
    };
    // The eight throw styles are short enough to be listed in full. For the 26 sounds the message
    // gives the count, and a near match where there is one, so the row for 'basket' also checks
    // that "rolingBall" is not in it. Names are case-sensitive: 'Up' is refused although "up" is
    // valid. For a required reference, null and an empty path count the same as leaving it out.
    const std::vector<Case> cases = {
        {"unknown name",
         enumScene(R"("style": "basketball")"),
         {"scene.json", "object 'A'", "component 'enumProbe'", "field 'style'", "'basketball'",
          "normal, land, direct, basket, directStay, pinpon, bottle, toy"},
         {}},
        {"name in the wrong case", enumScene(R"("move": "Up")"), {"field 'move'", "'Up'"}, {}},
        {"name of another enumeration",
         enumScene(R"("sound": "basket")"),
         {"field 'sound'", "'basket'", "26 names"},
         {"rolingBall"}},
        {"near name", enumScene(R"("sound": "metl")"), {"field 'sound'", "'metl'", "such as metal"}, {}},
        {"number that names nothing", enumScene(R"("style": 9)"), {"field 'style'", "9"}, {"tires"}},
        // As a 64-bit signed number this would wrap to -1, which names Sound::none.
        {"number beyond 64 bits signed",
         enumScene(R"("sound": 18446744073709551615)"),
         {"field 'sound'", "too large"},
         {}},
        {"wrong type", enumScene(R"("sound": true)"), {"field 'sound'", "true/false"}, {}},
        {"required reference absent",
         R"({"name": "A", "components": {"enumProbe": {"copied": "B"}}}, {"name": "B"})",
         {"scene.json", "object 'A'", "component 'enumProbe'", "field 'needed'", "required"},
         {}},
        {"required reference null",
         R"({"name": "A", "children": [{"name": "C", "components": {"enumProbe": {"needed": null, "copied": "/B"}}}]}, {"name": "B"})",
         {"scene.json", "object 'A/C'", "field 'needed'", "required"},
         {}},
        {"required reference empty",
         R"({"name": "A", "components": {"enumProbe": {"needed": "", "copied": "B"}}}, {"name": "B"})",
         {"object 'A'", "field 'needed'", "required"},
         {}},
        {"required template absent",
         R"({"name": "A", "components": {"enumProbe": {"needed": "B"}}}, {"name": "B"})",
         {"object 'A'", "field 'copied'", "required"},
         {}},
        {"built-in wrong type",
         R"({"name": "A", "components": {"mesh": {"size": "big"}}})",
         {"scene.json", "object 'A'", "component 'mesh'", "field 'size'", "3 numbers"},
         {}},
        {"built-in unknown field",
         R"({"name": "A", "components": {"text": {"colour": "#ffffff"}}})",
         {"object 'A'", "component 'text'", "field 'colour'", "unknown field"},
         {}},
        {"built-in unknown name",
         R"({"name": "A", "components": {"text": {"align": "middle"}}})",
         {"component 'text'", "field 'align'", "'middle'", "left, center, right"},
         {}},
        {"built-in names only",
         R"({"name": "A", "components": {"mesh": {"shape": 1}}})",
         {"component 'mesh'", "field 'shape'", "box, sphere"},
         {}},
        {"built-in range",
         R"({"name": "A", "components": {"colliders": [{"shape": "capsule", "axis": 3}]}})",
         {"component 'colliders'", "field 'axis'", "0, 1 or 2"},
         {}},
        {"built-in not a list",
         R"({"name": "A", "components": {"colliders": {"shape": "box"}}})",
         {"component 'colliders'", "expected a list"},
         {}},
        {"action item unknown key",
         R"({"name": "B", "components": {"button": {"actions": [{"action": "actionPing", "targt": "B"}]}, "probe": {}}})",
         {"component 'button'", "field 'actions'", "item 0", "'targt'", "unknown field"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld w(enumRegistry());
        qe::LoadResult r = w.load(c.objects);
        ASSERT_FALSE(r.ok);
        for (auto& m : c.mentions)
            EXPECT_NE(r.error.find(m), std::string::npos) << r.error;
        // Fragments that would show the message reciting a long list of names.
        for (auto& m : c.absent)
            EXPECT_EQ(r.error.find(m), std::string::npos) << r.error;
        // A general bound on length, which also covers the rows that list no absent fragments.
        EXPECT_LT(r.error.size(), 300u) << r.error;
    }
}

// A template may leave a required reference to the scene that uses it: the check is made on the
// object as built, with the scene's overrides in place.
TEST(SceneLoader, RequiredFieldsAreCheckedAfterOverrides) {
    TestWorld w(enumRegistry());
    // The path starts with "/" because a reference inside a template is resolved within the copy,
    // and "B" stands at the top of the scene.
    w.addTemplate("holder", R"({"name": "Holder", "components": {"enumProbe": {"copied": "/B"}}})");
    // The same scene without the override has to fail. Otherwise the success below could just as
    // well come from a check that never runs.
    EXPECT_FALSE(w.load(R"({"name": "H", "template": "holder"}, {"name": "B"})").ok);
    qe::LoadResult r = w.load(
        R"({"name": "H", "template": "holder", "overrides": {"": {"enumProbe": {"needed": "/B"}}}}, {"name": "B"})");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(w.obj("H")->get<enumProbe>()->needed.get(), w.obj("B"));
}

// The game's classes that cannot work without a reference say so when the scene leaves it out.
TEST(SceneLoader, GameClassesRequireWhatTheyCopy) {
    struct Case {
        const char* cls;
        const char* field;
    };
    for (const Case& c : {Case{"playEngine", "ballTemplate"}, Case{"reloadEngine", "reloadObj"},
                          Case{"reloadEngineOne", "reloadObj"}, Case{"breakObject", "brokenObject"},
                          Case{"duckMoveLineHelper", "duck"}, Case{"demoThrower", "ball"}}) {
        SCOPED_TRACE(c.cls);
        const qe::ClassInfo* info = gameRegistry().find(c.cls);
        ASSERT_NE(info, nullptr);
        // Asserted first, because the next line reads through this pointer.
        ASSERT_NE(info->field(c.field), nullptr);
        // The mark and its effect are checked apart: this one shows that the class declares the
        // field as required, and the load below shows that an empty component is refused for it.
        EXPECT_TRUE(info->field(c.field)->isRequired);
        TestWorld w(gameRegistry());
        qe::LoadResult r = w.load(std::string(R"({"name": "A", "components": {")") + c.cls + R"(": {}}})");
        ASSERT_FALSE(r.ok);
        EXPECT_NE(r.error.find(std::string("field '") + c.field + "'"), std::string::npos) << r.error;
    }
}

// Every name list holds each enumerator once, with no gap between the first and the last value.
TEST(SceneLoader, EnumerationNamesCoverEveryValue) {
    struct Case {
        const char* label;
        qe::EnumNameList names;
        int first, last;
    };
    // The argument serves to pick the overload for its type. The numbers are the first and last
    // values expected, so adding an enumerator at either end means changing its row here.
    const Case cases[] = {
        {"ThrowStyle", enumNames(ThrowStyle{}), 0, 7},
        {"Sound", enumNames(Sound{}), -1, 24},
        {"MoveStyle", enumNames(MoveStyle{}), 0, 2},
        {"GAME_STATUS", enumNames(GAME_STATUS{}), 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Sets drop duplicates, so a value or name listed twice makes a set smaller than the list.
        std::set<int> values;
        std::set<std::string> names;
        for (const qe::EnumName& n : c.names) {
            values.insert(n.value);
            names.insert(n.name);
        }
        // Together these checks leave no room for a gap. For Sound, 24 - (-1) + 1 is 26: if 26
        // different whole numbers lie between -1 and 24, each number in that range must be among
        // them. The two bounds are read from the ends of the set, which is sorted.
        EXPECT_EQ(c.names.count, static_cast<size_t>(c.last - c.first + 1));
        EXPECT_EQ(values.size(), c.names.count);
        EXPECT_EQ(names.size(), c.names.count);
        EXPECT_EQ(*values.begin(), c.first);
        EXPECT_EQ(*values.rbegin(), c.last);
    }
    // The list starts at -1, so the position is one more than the value: item 16 holds the sound
    // with the number 15. Code that used the value as an index would be off by one.
    EXPECT_STREQ(enumNames(Sound{}).items[16].name, "metal");
    EXPECT_EQ(enumNames(Sound{}).items[16].value, static_cast<int>(Sound::metal));
}

// What a built-in component writes of its fields reads back as the same values.
TEST(SceneLoader, BuiltInComponentsWriteWhatTheyRead) {
    // The key is the component's name and the text holds fields to set before writing. Components
    // without an entry go through the same round trip with their defaults. The entry for colliders
    // is a single collider, not the list a scene file has, because one attached owner stands for
    // one item.
    const std::map<std::string, std::string> set = {
        {"body", R"({"mass": 0.25, "kinematic": true, "asleep": true, "angularDamping": 0.2})"},
        {"colliders", R"({"shape": "capsule", "rotation": [0, 90, 0], "axis": 2, "trigger": true})"},
        {"mesh", R"({"shape": "torus", "size": [0.2, 0.3, 0.4], "color": "#102030ff", "texture": "wood"})"},
        {"text", R"({"value": "Hi", "align": "left", "valign": "bottom", "wrap": false})"},
        {"image", R"({"fillMethod": "radial", "fill": 0.5, "picture": "star"})"},
        {"button",
         R"({"interactable": false, "actions": [{"target": "A", "action": "actionCount", "arg": 4}]})"},
        {"camera", R"({"fieldOfView": 40, "near": 0.1, "far": 50})"},
        {"rect", R"({"pos": [10, 20], "size": [30, 40]})"},
    };
    const qe::ClassRegistry& builtins = qe::builtinComponents();
    // Pins the number of built-in components, so adding one fails here and calls for a look at
    // whether it needs an entry above.
    EXPECT_EQ(builtins.all().size(), 12u);
    for (auto& info : builtins.all()) {
        SCOPED_TRACE(info->name);
        // Writes each described field under its own name. The owner is an untyped pointer, so it
        // must come from attach of the same class description whose fields are used here.
        auto writeAll = [&](void* owner) {
            nlohmann::ordered_json out = nlohmann::ordered_json::object();
            for (const qe::FieldInfo& f : info->fields)
                out[f.name] = f.writeOwner(owner);
            return out;
        };
        qe::GameObject first, second;
        // No scene stands behind this context, so the button's target "A" names no real object.
        // The field still has to be read and written back.
        qe::LoadContext ctx;
        std::string err;
        void* a = info->attach(first);
        if (set.count(info->name)) {
            auto j = nlohmann::ordered_json::parse(set.at(info->name));
            for (auto it = j.begin(); it != j.end(); ++it)
                ASSERT_TRUE(info->field(it.key())->readValue(a, it.value(), ctx, err))
                    << it.key() << ": " << err;
        }
        nlohmann::ordered_json written = writeAll(a);
        // A second, fresh component on its own object. It receives only what the first one wrote,
        // so a value lost in writing shows up as a difference between the two.
        void* b = info->attach(second);
        for (auto it = written.begin(); it != written.end(); ++it)
            ASSERT_TRUE(info->field(it.key())->readValue(b, it.value(), ctx, err)) << it.key() << ": " << err;
        nlohmann::ordered_json again = writeAll(b);
        for (auto it = written.begin(); it != written.end(); ++it) {
            // Lists of numbers are compared with a small tolerance, as reading and writing them
            // may shift the last digits. The first element decides whether a list counts as
            // numeric, and the empty check has to come before it is looked at. Anything else must
            // match exactly.
            if (it->is_array() && !it->empty() && it->at(0).is_number()) {
                for (size_t i = 0; i < it->size(); ++i)
                    EXPECT_NEAR(it->at(i).get<double>(), again[it.key()][i].get<double>(), 1e-4) << it.key();
            } else {
                EXPECT_EQ(*it, again[it.key()]) << it.key();
            }
        }
        // The round trip alone would also pass if a field ignored its input and wrote its default
        // both times. Comparing with the source text rules that out. Only text and true/false
        // values take part, because a number such as 0.2 may come back with other digits after
        // passing through a float.
        if (set.count(info->name)) {
            auto j = nlohmann::ordered_json::parse(set.at(info->name));
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it->is_string() || it->is_boolean()) {
                    EXPECT_EQ(written[it.key()], *it) << it.key();
                }
        }
    }
}
