// Buttons, the pointer path, text inputs and UI layout.
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qetest;

namespace {
// A small canvas scene is loaded into a fresh world for each test and driven through queued
// pointer and text events. Queued events take effect only when a frame runs, so the tests
// alternate between queueing and running frames, then look at rects, pointer state or field text.
// Button actions reach the probe on Logic, which writes to a journal that lives outside the world;
// tests that read the journal therefore clear it first.
const char* kUi = R"({"name": "Canvas", "components": {"canvas": {}}, "children": [
   {"name": "Play", "components": {"rect": {"pos": [0, 0], "size": [400, 200]}, "image": {},
      "button": {"actions": [{"target": "/Logic", "action": "actionPing"}, {"target": "/Logic", "action": "actionCount", "arg": 4}]}}},
   {"name": "Cover", "active": false, "components": {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "image": {}}},
   {"name": "Corner", "components": {"rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-10, -10], "size": [100, 50]},
      "button": {"actions": [{"target": "/Logic", "action": "actionSay", "arg": "hi"}]}}},
   {"name": "Name", "components": {"rect": {"pos": [0, -400], "size": [600, 120]}, "input": {"placeholder": "name", "characterLimit": 5}}}
  ]},
  {"name": "Logic", "components": {"probe": {"tag": "l"}}})";
}

// The expected numbers come from a canvas of 1080 by 1920. Play sits on its middle, so x is 540 -
// 200 = 340 and y is 960 - 100 = 860. Corner has anchor and pivot at 1,1, so its far edges lie 10
// inside the canvas and its size is taken off from there.
TEST(UiInput, LayoutFollowsAnchorsPivotAndScale) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(kUi).ok);
    qe::Rect play = w.rt->rectOf(*w.rt->findPath("Canvas/Play"));
    EXPECT_FLOAT_EQ(play.x, 340);
    EXPECT_FLOAT_EQ(play.y, 860);
    EXPECT_FLOAT_EQ(play.w, 400);
    qe::Rect corner = w.rt->rectOf(*w.rt->findPath("Canvas/Corner"));
    EXPECT_FLOAT_EQ(corner.x, 1080 - 10 - 100);
    EXPECT_FLOAT_EQ(corner.y, 1920 - 10 - 50);
    // Scale works about the pivot, here the middle of the rect: the width halves to 200 while the
    // centre stays at 540.
    w.rt->findPath("Canvas/Play")->setLocalScale({0.5f, 0.5f, 1});
    play = w.rt->rectOf(*w.rt->findPath("Canvas/Play"));
    EXPECT_FLOAT_EQ(play.w, 200);
    EXPECT_FLOAT_EQ(play.center().x, 540);
}

// The journal is cleared once, so its counts add up over the whole test. After the first press, a
// ping count that is still 1 is the proof that a later press did not reach Play's actions.
TEST(UiInput, APressHitsTheTopMostActiveButtonAndCallsItsActions) {
    journal().clear();
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(kUi).ok);
    w.frames(1);
    w.run->pressButton(*w.rt->findPath("Canvas/Play"));
    EXPECT_EQ(countOf("l:ping"), 1);
    EXPECT_EQ(countOf("l:count 4"), 1);
    w.run->pressButton(*w.rt->findPath("Canvas/Corner"));
    EXPECT_EQ(countOf("l:say hi"), 1);
    // A full-screen picture over the button takes the press.
    w.rt->findPath("Canvas/Cover")->setActive(true);
    // Cover has no button of its own, yet it blocks: it comes after Play among the canvas's
    // children and its anchors stretch it over the full canvas.
    w.run->pressButton(*w.rt->findPath("Canvas/Play"));
    EXPECT_EQ(countOf("l:ping"), 1);
    w.rt->findPath("Canvas/Cover")->setActive(false);
    // Pressed on the button but released elsewhere is no click; a disabled button does nothing.
    w.rt->queuePointerDown({540, 960});
    // This frame lets the press land on Play, whose rect spans y 860 to 1060, before the release
    // arrives at y 300, outside it.
    w.frames(1);
    w.rt->queuePointerUp({540, 300});
    w.frames(1);
    EXPECT_EQ(countOf("l:ping"), 1);
    w.rt->findPath("Canvas/Play")->button->interactable = false;
    w.run->pressButton(*w.rt->findPath("Canvas/Play"));
    EXPECT_EQ(countOf("l:ping"), 1);
}

TEST(UiInput, ActionsAddedAtRunTimeRunAfterTheBoundOnes) {
    journal().clear();
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(kUi).ok);
    w.frames(1);
    int extra = 0;
    w.rt->findPath("Canvas/Corner")->button->addAction("extra", [&] {
        ++extra;
        journal().push_back("extra");
    });
    w.run->pressButton(*w.rt->findPath("Canvas/Corner"));
    EXPECT_EQ(extra, 1);
    // Must stop the test here if entries are missing: size() is unsigned, so size() - 2 on a
    // shorter journal would wrap to a huge index.
    ASSERT_GE(journal().size(), 2u);
    EXPECT_EQ(journal()[journal().size() - 2], "l:say hi");
    EXPECT_EQ(journal().back(), "extra");
}

TEST(UiInput, PointerPressAndReleaseAreSeparateFrames) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(kUi).ok);
    w.frames(1);
    // Both queued before one frame: the release waits for the next frame.
    w.rt->queuePointerDown({100, 100});
    w.rt->queuePointerUp({100, 500});
    w.frames(1);
    EXPECT_TRUE(w.rt->pointer.pressed);
    EXPECT_FALSE(w.rt->pointer.released);
    w.frames(1);
    EXPECT_FALSE(w.rt->pointer.pressed);
    EXPECT_TRUE(w.rt->pointer.released);
    EXPECT_EQ(w.rt->pointer.position, (qe::Vec2{100, 500}));
    // An edge flag lasts for one frame, so a frame with nothing queued clears it.
    w.frames(1);
    EXPECT_FALSE(w.rt->pointer.released);
}

// Each frame reports at most one edge, and the edge's own position beside where later moves took
// the pointer, however the events were bunched into frames.
TEST(UiInput, EdgesKeepTheirOwnPositionsWhateverAFrameHolds) {
    using qe::Vec2;
    struct Ev {
        char kind; // d(own), m(ove), u(p)
        Vec2 at;
    };
    // One row is one frame: the events queued just before it, then the pointer state expected
    // after it. A row with an empty queue still matters, because it receives events held back from
    // the row before.
    struct Frame {
        std::vector<Ev> queued;
        bool pressed, released;
        Vec2 position, pressAt, releaseAt;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Vec2 a{100, 100}, b{150, 300}, c{200, 700}, z{0, 0};
    // In the third case the second frame queues a release at b, a press at c and a move to a. That
    // frame reports only the release, at b. The next frame, with nothing new queued, reports the
    // press at c and already applies the move, so the position is a while the press position stays
    // c.
    const Case cases[] = {
        {"press and moves in one frame",
         {{{{'d', a}, {'m', b}, {'m', c}}, true, false, c, a, z}, {{{'u', c}}, false, true, c, a, c}}},
        {"press, moves and release in one frame",
         {{{{'d', a}, {'m', b}, {'u', c}}, true, false, b, a, z}, {{}, false, true, c, a, c}}},
        {"release, then the next press in one frame",
         {{{{'d', a}}, true, false, a, a, z},
          {{{'u', b}, {'d', c}, {'m', a}}, false, true, b, a, b},
          {{}, true, false, a, c, b}}},
    };
    for (const Case& k : cases) {
        // A new world for each case, so that the release position starts at 0,0 and nothing held
        // back from one case leaks into the next.
        TestWorld w(probeRegistry());
        ASSERT_TRUE(w.load(kUi).ok);
        w.frames(1);
        int n = 0;
        for (const Frame& f : k.frames) {
            for (const Ev& e : f.queued) {
                if (e.kind == 'd') w.rt->queuePointerDown(e.at);
                if (e.kind == 'm') w.rt->queuePointerMove(e.at);
                if (e.kind == 'u') w.rt->queuePointerUp(e.at);
            }
            w.frames(1);
            const qe::PointerInput& p = w.rt->pointer;
            std::string at = std::string(k.name) + ", frame " + std::to_string(++n);
            EXPECT_EQ(p.pressed, f.pressed) << at;
            EXPECT_EQ(p.released, f.released) << at;
            EXPECT_EQ(p.position, f.position) << at;
            EXPECT_EQ(p.pressPosition, f.pressAt) << at;
            EXPECT_EQ(p.releasePosition, f.releaseAt) << at;
        }
    }
}

TEST(UiInput, TextInputTakesTypedTextWithinItsLimit) {
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(kUi).ok);
    w.frames(1);
    qe::GameObject* name = w.rt->findPath("Canvas/Name");
    w.run->pressButton(*name); // focuses it through the pointer path
    EXPECT_EQ(w.rt->focusedInput(), name);
    w.rt->queueText("Işığ");
    w.rt->queueText("üşöç");
    w.frames(1);
    // The first text fills four of the five places, so only the ü of the second fits and the rest
    // is dropped.
    EXPECT_EQ(name->input->text, "Işığü"); // five characters, not five bytes
    w.rt->queueBackspace();
    w.frames(1);
    // Backspace takes off the whole ü, which is two bytes in UTF-8; removing one byte would leave
    // a broken character.
    EXPECT_EQ(name->input->text, "Işığ");
}
