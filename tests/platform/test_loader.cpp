// Scene files: templates, overrides, references, bound actions, and the errors that name the place.
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace qetest;

TEST(SceneLoader, RejectsBadFilesNamingTheFileObjectAndField) {
    struct Case {
        const char* label;
        std::string objects;
        std::vector<std::string> mentions;
    };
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
        TestWorld w(probeRegistry());
        w.addTemplate("box", R"({"name": "Box", "children": [{"name": "Lid"}]})");
        qe::LoadResult r = w.load(c.objects);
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

TEST(SceneLoader, AFailedLoadKeepsTheCurrentScene) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(R"({"name": "Kept"})", "good.json").ok);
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
    ASSERT_TRUE(left && right);
    auto* lp = left->get<probe>();
    auto* rp = right->get<probe>();
    EXPECT_EQ(lp->number, 5);
    EXPECT_EQ(lp->tag, "stall"); // not overridden: kept from the template
    EXPECT_EQ(rp->number, 1);
    // A reference inside a template resolves inside each copy; a leading "/" starts at the top.
    EXPECT_EQ(lp->target.get(), left->child("Counter/Cup"));
    EXPECT_EQ(rp->target.get(), left->child("Sign"));
    EXPECT_EQ(left->child("Sign")->text->value, "Καλή τύχη");
    EXPECT_EQ(left->child("Sign")->text->fontSize, 40);
    EXPECT_EQ(right->child("Sign")->text->value, "Hello");
    EXPECT_FALSE(left->child("Counter/Cup")->activeSelf());
    EXPECT_NE(right->child("Extra"), nullptr);
    EXPECT_EQ(left->position(), (qe::Vec3{-2, 0, 0}));
    auto* wp = w.rt->findPath("Watcher")->get<probe>();
    ASSERT_EQ(wp->targets.size(), 2u);
    EXPECT_EQ(wp->targets[0].get(), left);
    EXPECT_EQ(wp->targets[1].get(), right->child("Counter/Cup"));
    EXPECT_EQ(wp->numbers, (std::vector<int>{3, 4}));
}

TEST(SceneLoader, ReferencesToRemovedObjectsReadAsAbsent) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(R"({"name": "A", "components": {"probe": {"target": "B"}}}, {"name": "B"})").ok);
    auto* p = w.obj("A")->get<probe>();
    ASSERT_TRUE(p->target);
    w.rt->destroy(p->target.get());
    w.frames(1);
    EXPECT_FALSE(p->target);
    EXPECT_EQ(p->target.get(), nullptr);
}

TEST(SceneLoader, CommentsAreAllowedInContentFiles) {
    TestWorld w(probeRegistry());
    std::string path =
        writeFile(w.content + "/scenes", "c.json",
                  "// a stall\n{\"format\": 1, /* inline */ \"objects\": [{\"name\": \"A\"}]}");
    EXPECT_TRUE(w.rt->loadSceneFileNow(path).ok);
}

TEST(SceneLoader, BuildListComesFromNumberedSceneFiles) {
    TestWorld w(probeRegistry());
    writeFile(w.content + "/scenes", "012_cans_shelf.json",
              R"({"format": 1, "objects": [{"name": "Cans"}]})");
    writeFile(w.content + "/scenes", "notes.json", R"({"format": 1, "objects": []})");
    w.rt->scanBuildList();
    ASSERT_EQ(w.rt->buildList.count(12), 1u);
    EXPECT_EQ(w.rt->buildList.size(), 1u);
    ASSERT_TRUE(w.rt->loadSceneNow(12).ok);
    EXPECT_EQ(w.rt->sceneIndex, 12);
    EXPECT_NE(w.obj("Cans"), nullptr);
    EXPECT_FALSE(w.rt->loadSceneNow(13).ok);
}
