/*
 * Plays script lines by queueing pointer events and calling into the runtime. onFrame walks the
 * lines through begin and finishLine, which share next and begun. A press or swipe leaves
 * releasePending set, so its release goes out on the following call, while type and back lines
 * finish at once and the loop moves on within the same frame. A failing line sets error, which
 * makes done() true and ends the loop for good.
 */
#include "app/DesktopScript.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"

namespace qe {

void DesktopScript::onFrame() {
    while (!done()) {
        const ScriptLine& l = lines[next];
        if (!begun) {
            begin(l);
            if (!error.empty()) return;
            // A press or swipe goes down this frame and up in the next; a wait ends later.
            if (releasePending || l.kind == ScriptLine::Kind::Wait) return;
            finishLine();
            continue;
        }
        if (releasePending) {
            // The move comes first so that a swipe reaches its end point before the pointer lifts
            // there.
            rt.queuePointerMove(releaseAt);
            rt.queuePointerUp(releaseAt);
            releasePending = false;
            finishLine();
            return; // the release takes this frame
        }
        // The small slack lets a time that rounding left just short of the target count as
        // reached. A 0.5 s wait begun at 2.0 ends on the first later frame at about 2.5, and the
        // next line begins in that same call.
        if (l.kind == ScriptLine::Kind::Wait && rt.time < waitUntil - 1e-9) return;
        finishLine();
    }
}

void DesktopScript::begin(const ScriptLine& l) {
    begun = true;
    switch (l.kind) {
    case ScriptLine::Kind::Wait:
        waitUntil = rt.time + l.seconds;
        break;
    case ScriptLine::Kind::Press:
    case ScriptLine::Kind::PressAction: {
        GameObject* o = nullptr;
        if (l.kind == ScriptLine::Kind::Press) {
            o = rt.find(l.name);
            if (o && !o->button) o = nullptr;
        } else {
            o = findButtonByAction(rt, l.name, l.hasArg ? &l.arg : nullptr);
        }
        if (!o) return fail(l, "no active button for '" + l.name + "'");
        if (GameObject* cover = coverOf(rt, *o))
            return fail(l, "button for '" + l.name + "' is covered by '" + cover->path() + "'");
        // Kept from the moment of the press, so the release lands there even if the button moves
        // meanwhile.
        releaseAt = rt.rectOf(*o).center();
        rt.queuePointerDown(releaseAt);
        releasePending = true;
        break;
    }
    case ScriptLine::Kind::Swipe:
        rt.queuePointerDown(l.from);
        releaseAt = l.to;
        releasePending = true;
        break;
    case ScriptLine::Kind::Type: {
        GameObject* o = rt.find(l.name);
        if (!o || !o->input) return fail(l, "no active text input named '" + l.name + "'");
        o->input->setText(l.text);
        break;
    }
    case ScriptLine::Kind::Back:
        rt.back();
        break;
    }
}

void DesktopScript::finishLine() {
    ++next;
    begun = false;
}

void DesktopScript::fail(const ScriptLine& l, const std::string& what) {
    error = "script line " + std::to_string(l.line) + ": " + what;
    logLine(error);
}

} // namespace qe
