// Scripts played in the window: one step a frame through the pointer path, waits in game time, and
// a line that cannot run stops the script with its line number.
#include "app/DesktopScript.h"

#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Plays short scripts against a one-button world and checks what came of them. The button's action
// calls the probe, so the probe's call count tells how many clicks got through. play advances
// script and world together until the script is done, and the test compares the clicks, the time
// of the first and the error text.
const char* kScene = R"(
  {"name": "P", "components": {"probe": {"tag": "p"}}},
  {"name": "UI", "components": {"canvas": {}}, "children": [
    {"name": "Btn", "components": {"rect": {"pos": [0, 0], "size": [300, 200]}, "image": {},
                                   "button": {"actions": [{"target": "/P", "action": "actionPing"}]}}}]})";

struct Played {
    int pings = 0;
    // Stays -1 when no click was seen, so even a case with notBefore 0 fails without one.
    double firstPing = -1;
    std::string error;
};

Played play(const std::string& text, int frames = 300) {
    qetest::TestWorld w(qetest::probeRegistry());
    EXPECT_TRUE(w.load(kScene).ok);
    std::vector<qe::ScriptLine> lines;
    std::string err;
    EXPECT_TRUE(qe::parseScript(text, lines, err)) << err;
    qe::DesktopScript script(*w.rt, lines);
    qetest::probe* p = w.rt->find("P")->get<qetest::probe>();
    Played out;
    // The cap of 300 frames is 5 seconds of game time; a script still running then fails the done
    // check below.
    for (int f = 0; f < frames && !script.done(); ++f) {
        script.onFrame();
        w.rt->frame(1.0 / 60);
        // Compares with the previous frame's count, so it must come before out.pings is updated.
        if (p->actionCalls > out.pings && out.firstPing < 0) out.firstPing = w.rt->time;
        out.pings = p->actionCalls;
    }
    // Extra frames without script steps let a click from the last line still reach the probe.
    for (int f = 0; f < 3; ++f)
        w.rt->frame(1.0 / 60);
    out.pings = p->actionCalls;
    out.error = script.error;
    EXPECT_TRUE(script.done());
    return out;
}

} // namespace

TEST(DesktopScript, PlaysPressesAfterWaitsAndStopsAtALineThatCannotRun) {
    struct Case {
        const char* script;
        int pings;
        double notBefore; // game seconds of the first click
        const char* error;
    };
    for (const Case& c :
         {Case{"press Btn\n", 1, 0, ""}, Case{"wait 1\npress Btn\npress @actionPing\n", 2, 1.0, ""},
          Case{"back\npress Btn\n", 1, 0, ""},
          Case{"press Btn\npress Nothing\npress Btn\n", 1, 0,
               "script line 2: no active button for 'Nothing'"},
          Case{"swipe 540 960 540 1000\n", 1, 0, ""}}) {
        Played p = play(c.script);
        EXPECT_EQ(p.pings, c.pings) << c.script;
        EXPECT_GE(p.firstPing, c.notBefore) << c.script;
        EXPECT_EQ(p.error, c.error) << c.script;
    }
}
