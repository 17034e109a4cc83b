#pragma once
// A headless script played in the window: one step per frame, through the same pointer path as the
// player's mouse, so a windowed run can be driven and photographed the way a headless one is. A
// line that cannot run (no such button) stops the script with a message; the window stays open.
#include "platform/headless/Script.h"

#include <string>
#include <vector>

namespace qe {

class Runtime;

class DesktopScript {
public:
    DesktopScript(Runtime& rt, std::vector<ScriptLine> lines) : rt(rt), lines(std::move(lines)) {}

    // Called at the start of every frame, before the window's events are read.
    void onFrame();
    bool done() const { return next >= lines.size() || !error.empty(); }
    std::string error;

private:
    Runtime& rt;
    std::vector<ScriptLine> lines;
    std::size_t next = 0;
    bool begun = false;   // the current line has taken its first step
    double waitUntil = 0; // game time a wait line ends at
    Vec2 releaseAt;       // where the pending release of a press or swipe goes
    bool releasePending = false;

    void begin(const ScriptLine& l);
    void finishLine();
    void fail(const ScriptLine& l, const std::string& what);
};

} // namespace qe
