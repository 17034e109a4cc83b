#pragma once
// Runs the runtime without a window: frames of 1/60 real second, as fast as the CPU allows, so the
// same seed and the same script give the same result.
#include "platform/headless/Script.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace qe {

class Runtime;

class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    explicit HeadlessRunner(Runtime& rt) : rt(rt) {}

    void frame() { step(); }
    void runFor(double gameSeconds);
    // Plays the script; stops early, once rt.time reaches stopAt (< 0: no limit). False on an error.
    bool play(const std::vector<ScriptLine>& script, double stopAt, std::string& error);
    bool pressButton(GameObject& button);
    void swipe(Vec2 from, Vec2 to);

private:
    Runtime& rt;
    void step();
};

// The end state of a run: scene, time, objects, settings, sounds, analytics, log.
nlohmann::ordered_json dumpState(Runtime& rt);

// The whole headless program: script, seconds, dump. Returns a process exit code.
int runHeadless(Runtime& rt, const std::string& scriptPath, double seconds, const std::string& dumpPath);

} // namespace qe
