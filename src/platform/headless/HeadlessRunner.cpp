/*
 * Drives the runtime frame by frame and turns its end state into JSON. runHeadless loads the
 * script, lets play act on its lines in order, spends what is left of the requested seconds and
 * then writes the dump. Frames go through step, which moves the one shared Runtime on by a fixed
 * amount, and pointer input is queued just before the frame meant to take it. The exit code is 0
 * for a finished run, 2 for a script that cannot be loaded or a dump that cannot be written, and 3
 * for a script that failed while playing.
 */
#include "platform/headless/HeadlessRunner.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

namespace qe {

void HeadlessRunner::step() {
    // A transfer in flight is real time away: frames run as fast as the CPU allows, so without a
    // pause a script's wait would end before a reply from even the local service could come.
    if (rt.http && rt.http->pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The step is a constant, not measured time, so a slow machine passes the same frame length as
    // a fast one.
    rt.frame(kFrameSeconds);
}

void HeadlessRunner::runFor(double gameSeconds) {
    // The end is fixed before the first frame: from time 3, a span of 2 ends at 5. The 1e-9 slack
    // below avoids an extra frame when the summed frame times land a hair short of it.
    double end = rt.time + gameSeconds;
    // At time scale 0 game time stands still; real frames still pass, bounded so a run always ends.
    // A quit asked by the game ends the run as the window's close button would.
    for (long guard = 0; rt.time < end - 1e-9 && guard < 10'000'000 && !rt.quitRequested; ++guard) {
        // At time scale 0 a span of 2 seconds stands for 120 real frames, and the loop ends soon
        // after that many. The scale is read on each pass because the game may change it during
        // the run.
        if (rt.timeScale <= 0 && guard > static_cast<long>(gameSeconds / kFrameSeconds) + 1) break;
        step();
    }
}

bool HeadlessRunner::pressButton(GameObject& button) {
    // The centre is read once, so press and release land on the same point even if the button
    // moves in the frame between them.
    Vec2 c = rt.rectOf(button).center();
    rt.queuePointerDown(c);
    step();
    rt.queuePointerUp(c);
    step();
    return true;
}

void HeadlessRunner::swipe(Vec2 from, Vec2 to) {
    rt.queuePointerDown(from);
    step();
    // Move and release share the second frame, so a swipe takes two frames whatever its length.
    rt.queuePointerMove(to);
    rt.queuePointerUp(to);
    step();
}

bool HeadlessRunner::play(const std::vector<ScriptLine>& script, double stopAt, std::string& error) {
    for (const auto& l : script) {
        // Checked before each line: what comes at or after stopAt is left out, and the run still
        // counts as a success.
        if (stopAt >= 0 && rt.time >= stopAt - 1e-9) return true;
        if (rt.quitRequested) return true;
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(l.line) + ": " + what;
            return false;
        };
        switch (l.kind) {
        case ScriptLine::Kind::Wait: {
            // With stopAt 10 and the clock at 8, a wait of 5 is cut to 2. The check at the top of
            // the loop has already returned if no time was left, so the span stays positive here.
            double span = stopAt >= 0 ? std::min(l.seconds, stopAt - rt.time) : l.seconds;
            runFor(span);
            break;
        }
        case ScriptLine::Kind::Press: {
            GameObject* o = rt.find(l.name);
            if (!o || !o->button) return fail("no active button named '" + l.name + "'");
            // Pointer input goes to a place, not to an object, so pressing a covered button would
            // reach the cover instead. The script stops and names the cover's path.
            if (GameObject* cover = coverOf(rt, *o))
                return fail("button '" + l.name + "' is covered by '" + cover->path() + "'");
            pressButton(*o);
            break;
        }
        case ScriptLine::Kind::PressAction: {
            GameObject* o = findButtonByAction(rt, l.name, l.hasArg ? &l.arg : nullptr);
            std::string what = l.name + (l.hasArg ? ":" + l.arg : "");
            if (!o) return fail("no active button bound to '" + what + "'");
            if (GameObject* cover = coverOf(rt, *o))
                return fail("the button bound to '" + what + "' is covered by '" + cover->path() + "'");
            pressButton(*o);
            break;
        }
        case ScriptLine::Kind::Swipe:
            swipe(l.from, l.to);
            break;
        case ScriptLine::Kind::Back:
            rt.back();
            step();
            break;
        case ScriptLine::Kind::Type: {
            GameObject* o = rt.find(l.name);
            if (!o || !o->input) return fail("no active text input named '" + l.name + "'");
            // The text is set directly and no frame runs here, so a `press` on the next line finds
            // it in place.
            o->input->setText(l.text);
            break;
        }
        }
    }
    return true;
}

nlohmann::ordered_json dumpState(Runtime& rt) {
    using J = nlohmann::ordered_json;
    J d;
    d["scene"] = rt.sceneIndex;
    d["time"] = rt.time;
    J objects = J::array();
    // Depth first, parents before children, into one flat array; the path tells where an object
    // sits. An inactive or removed object hides its whole subtree from the dump.
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeSelf() || o->removed()) return;
        J e;
        e["path"] = o->path();
        e["name"] = o->name;
        Vec3 p = o->position();
        e["position"] = J::array({p.x, p.y, p.z});
        if (o->text) e["text"] = o->text->value;
        // Comes after the plain text on purpose: an object with both reports what its input holds.
        if (o->input) e["text"] = o->input->text;
        if (o->image) e["picture"] = o->image->picture;
        if (o->button) {
            e["interactable"] = o->button->interactable;
            J acts = J::array();
            for (auto& a : o->button->actions)
                acts.push_back(a.action);
            // `action` is null for a button without actions and otherwise the first one; the full
            // list is added only when there are two or more.
            e["action"] = acts.empty() ? J() : acts[0];
            if (acts.size() > 1) e["actions"] = acts;
        }
        objects.push_back(e);
        for (auto& c : o->children)
            walk(c.get());
    };
    for (auto& r : rt.roots())
        walk(r.get());
    d["objects"] = objects;
    // The entries come sorted and unique, so each goes on the end: an ordered object's [] searches
    // every key before it, which made many keys quadratic.
    J settings = J::object();
    // The ordered object is a vector of pairs underneath, and calling that base's emplace_back
    // skips the key search.
    auto& members = settings.get_ref<J::object_t&>();
    for (auto& [k, v] : rt.settings->entries()) {
        if (auto* i = std::get_if<int>(&v))
            members.Container::emplace_back(k, *i);
        else
            members.Container::emplace_back(k, std::get<std::string>(v));
    }
    d["settings"] = std::move(settings);
    J sounds = J::array();
    for (auto& s : rt.audio.played)
        sounds.push_back({{"time", s.time}, {"name", s.name}});
    d["sounds"] = sounds;
    J analytics = J::array();
    for (auto& a : rt.analytics)
        analytics.push_back({{"name", a.name}, {"data", a.data}});
    d["analytics"] = analytics;
    J notices = J::array();
    for (auto& n : rt.notices.posted)
        notices.push_back({{"key", n.key}, {"text", n.text}});
    d["notices"] = notices;
    d["log"] = logLines();
    return d;
}

int runHeadless(Runtime& rt, const std::string& scriptPath, double seconds, const std::string& dumpPath) {
    std::vector<ScriptLine> script;
    if (!scriptPath.empty()) {
        std::string err;
        if (!loadScriptFile(scriptPath, script, err)) {
            std::fprintf(stderr, "quindle: %s\n", err.c_str());
            return 2;
        }
    }
    HeadlessRunner runner(rt);
    runner.frame(); // the scene starts
    std::string err;
    bool ok = runner.play(script, seconds, err);
    // A script that ends at 4 with 10 seconds asked for runs 6 more. Negative seconds mean no
    // limit was given, so the run ends with the script.
    if (ok && seconds >= 0 && rt.time < seconds) runner.runFor(seconds - rt.time);
    // Written before a script error is reported, so a failed run still leaves its end state
    // behind. If the dump fails as well, its code 2 wins over 3.
    if (!dumpPath.empty()) {
        std::ofstream out(dumpPath);
        // Texts from files and players may hold bytes that are not UTF-8: they become U+FFFD.
        out << dumpState(rt).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        if (!out) {
            std::fprintf(stderr, "quindle: cannot write dump %s\n", dumpPath.c_str());
            return 2;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "quindle: %s\n", err.c_str());
        return 3;
    }
    return 0;
}

} // namespace qe
