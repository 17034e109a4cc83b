/*
 * Reads the line-based script language and finds the buttons a script names. parseScript turns
 * text into ScriptLine records and checks their form only; whether a button or input exists is
 * settled when the line is played. loadScriptFile puts the file reading in front of it and the
 * path into its messages. findButtonByAction and coverOf work on the live object tree instead: one
 * picks the button, the other tells whether something else would take a press at its centre.
 */
#include "platform/headless/Script.h"

#include "platform/core/Runtime.h"
#include "platform/file/TextFile.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace qe {

namespace {
// "inf" and "nan" are refused: a wait that long never ends, and neither is a place on the screen.
bool toDouble(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
} // namespace

bool parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    std::vector<ScriptLine> lines;
    while (std::getline(in, raw)) {
        ++n;
        // getline leaves the carriage return of a CRLF file in place, and it would show up in
        // error messages.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Without a "#" find gives npos and substr keeps the whole line. The cut comes before the
        // command is known, so typed text cannot contain "#" either.
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream ws(body);
        std::string cmd;
        // Blank and comment-only lines are skipped but already counted, so line numbers match the
        // file.
        if (!(ws >> cmd)) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(n) + ": " + what + ": " + raw;
            return false;
        };
        ScriptLine l;
        l.line = n;
        std::vector<std::string> args;
        for (std::string a; ws >> a;)
            args.push_back(a);
        if (cmd == "wait") {
            if (args.size() != 1 || !toDouble(args[0], l.seconds) || l.seconds < 0)
                return fail("wait needs a number of game seconds");
            l.kind = ScriptLine::Kind::Wait;
        } else if (cmd == "press") {
            if (args.size() != 1) return fail("press needs one button name or @ACTION");
            if (args[0][0] == '@') {
                l.kind = ScriptLine::Kind::PressAction;
                std::string a = args[0].substr(1);
                // Only the first colon splits: "@open:a:b" is action "open" with argument "a:b".
                // "@open:" sets hasArg with an empty argument, which is not the same as "@open",
                // where any argument matches.
                size_t colon = a.find(':');
                l.name = a.substr(0, colon);
                if (colon != std::string::npos) {
                    l.hasArg = true;
                    l.arg = a.substr(colon + 1);
                }
                if (l.name.empty()) return fail("press @ needs an action name");
            } else {
                l.kind = ScriptLine::Kind::Press;
                l.name = args[0];
            }
        } else if (cmd == "swipe") {
            double v[4];
            if (args.size() != 4) return fail("swipe needs X0 Y0 X1 Y1");
            // The range check comes before the casts below, since converting a double outside
            // float's range is undefined.
            for (int i = 0; i < 4; ++i)
                if (!toDouble(args[i], v[i]) || std::fabs(v[i]) > std::numeric_limits<float>::max())
                    return fail("swipe needs four numbers");
            l.kind = ScriptLine::Kind::Swipe;
            l.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            l.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        } else if (cmd == "back") {
            if (!args.empty()) return fail("back takes no arguments");
            l.kind = ScriptLine::Kind::Back;
        } else if (cmd == "type") {
            if (args.empty()) return fail("type needs an input name and the text");
            l.kind = ScriptLine::Kind::Type;
            l.name = args[0];
            // The text is the rest of the line after the name, spaces kept.
            size_t at = body.find(args[0], body.find("type") + 4) + args[0].size();
            // The search for the name started after the command word: in "type e hi" it finds the
            // "e" at 5, not the one inside "type", and the text starts at 7. With nothing after
            // the name the text is empty.
            size_t start = body.find_first_not_of(" \t", at);
            std::string rest = start == std::string::npos ? "" : body.substr(start);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                rest.pop_back();
            l.text = rest;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        lines.push_back(l);
    }
    // Replaced only once every line has parsed, so an error leaves the caller's script as it was.
    out = std::move(lines);
    return true;
}

bool loadScriptFile(const std::string& path, std::vector<ScriptLine>& out, std::string& error) {
    std::string text, why;
    if (!readTextFile(path, text, why, kMaxScriptBytes)) {
        error = "cannot read script " + path + " (" + why + ")";
        return false;
    }
    if (!parseScript(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

GameObject* coverOf(const Runtime& rt, const GameObject& button) {
    // The topmost target may be a child of the button, such as its label, so the loop climbs the
    // parents before calling it a cover. Null also comes back when nothing is hit at that point.
    GameObject* top = rt.pressTargetAt(rt.rectOf(button).center());
    for (GameObject* o = top; o; o = o->parent)
        if (o == &button) return nullptr;
    return top;
}

GameObject* findButtonByAction(Runtime& rt, const std::string& action, const std::string* arg) {
    // A null `arg` accepts any argument. Otherwise the values are compared as text, so "7" matches
    // the integer 7 but "07" does not, and an action without an argument matches only an empty
    // one.
    auto matches = [&](const ButtonAction& a) {
        if (a.action != action) return false;
        if (!arg) return true;
        switch (a.argType) {
        case ButtonAction::Arg::Int:
            return std::to_string(a.intArg) == *arg;
        case ButtonAction::Arg::Bool:
            return (a.boolArg ? "true" : "false") == *arg;
        case ButtonAction::Arg::String:
            return a.stringArg == *arg;
        default:
            return arg->empty();
        }
    };
    // Depth first, a parent before its children, and the first match wins when several buttons
    // share an action. Inactive or removed objects are passed over with everything below them.
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        if (!o->activeSelf() || o->removed()) return nullptr;
        if (o->button)
            for (auto& a : o->button->actions)
                if (matches(a)) return o;
        for (auto& c : o->children)
            if (auto* f = walk(c.get())) return f;
        return nullptr;
    };
    for (auto& r : rt.roots())
        if (auto* f = walk(r.get())) return f;
    return nullptr;
}

} // namespace qe
