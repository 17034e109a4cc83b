#pragma once
// Headless scripts: one command a line.
//   wait S                 run S game seconds of frames
//   press NAME             press and release the active button named NAME, through the pointer path
//   press @ACTION[:ARG]    the same for the first active button bound to ACTION (with that argument)
//   swipe X0 Y0 X1 Y1      press at the first point, release at the second in the next frame
//   type NAME TEXT         set the text of the input named NAME
//   back                   the back button (Escape on the desktop), then one frame
// '#' starts a comment. Positions are reference-screen pixels (1080 x 1920, origin bottom-left).
#include "platform/core/Math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qe {

class Runtime;
class GameObject;

struct ScriptLine {
    enum class Kind { Wait, Press, PressAction, Swipe, Type, Back } kind;
    int line = 0;
    double seconds = 0;
    std::string name; // button, input or action name
    std::string arg;  // press @ACTION:ARG
    bool hasArg = false;
    Vec2 from, to;
    std::string text;
};

// False with "line N: ..." on the first line it cannot read.
bool parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);

// Scripts are small hand-written files; anything larger is a mistake (or /dev/zero).
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Reads a script file, a regular file of at most kMaxScriptBytes; false with a message naming the
// file and the line or the reason ("not a regular file", "larger than N bytes").
bool loadScriptFile(const std::string& path, std::vector<ScriptLine>& out, std::string& error);

// What a press at the middle of `button` would land on instead of it (a dialog over it), or null when
// the press reaches the button or one of its children.
GameObject* coverOf(const Runtime& rt, const GameObject& button);

// The first active button bound to the action (with the argument, when given), in scene order.
GameObject* findButtonByAction(Runtime& rt, const std::string& action, const std::string* arg);

} // namespace qe
