#pragma once
// User-interface elements on a canvas. Positions are in reference-screen pixels (1080 x 1920,
// origin bottom-left, y up), the same space as pointer positions.
#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"

#include <functional>
#include <string>
#include <vector>

namespace qe {

class GameObject;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// Marks the root of a UI tree; its rect is the whole reference screen.
struct Canvas {
    int sortOrder = 0;
};

// Anchors and pivot as fractions of the parent's rect, as in most UI toolkits.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct Text {
    std::string value;
    float fontSize = 48;
    Color color{0, 0, 0, 1};
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool bold = false;
    bool wrap = true;
};

enum class FillMethod { Horizontal, Vertical, Radial };

struct Image {
    std::string picture; // file stem under content/pictures; empty draws a plain rectangle
    Color color{1, 1, 1, 1};
    float fill = 1.0f; // fraction shown, 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    float cornerRadius = 0;    // in reference pixels, for plain rectangles
    bool raycastTarget = true; // blocks presses on buttons beneath it
};

// An action a button calls: bound in the scene file (target object, action name, argument) or
// added at run time as a function.
struct ButtonAction {
    std::string target;    // path of the object whose behaviour has the action, as written
    std::string className; // optional: which behaviour class on the target
    std::string action;
    enum class Arg { None, Int, Bool, String } argType = Arg::None;
    int intArg = 0;
    bool boolArg = false;
    std::string stringArg;
    std::function<void()> function; // run-time actions
    ObjRef resolvedTarget;          // set by the loader
};

enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

struct Button {
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<ButtonAction> actions;

    // Set by the input path.
    bool hovered = false;
    bool held = false;
    bool selected = false;

    void addAction(std::string name, std::function<void()> fn) {
        ButtonAction a;
        a.action = std::move(name);
        a.function = std::move(fn);
        actions.push_back(std::move(a));
    }
    ButtonState state() const {
        if (!interactable) return ButtonState::Disabled;
        if (held && hovered) return ButtonState::Pressed;
        if (hovered) return ButtonState::Highlighted;
        if (selected) return ButtonState::Selected;
        return ButtonState::Normal;
    }
    Color stateColor() const {
        switch (state()) {
        case ButtonState::Disabled:
            return disabledColor;
        case ButtonState::Pressed:
            return pressedColor;
        case ButtonState::Highlighted:
            return highlightedColor;
        case ButtonState::Selected:
            return selectedColor;
        default:
            return normalColor;
        }
    }
};

struct TextInput {
    std::string text;
    std::string placeholder;
    int characterLimit = 0; // in characters (code points); 0 means no limit
    float fontSize = 44;
    Color color{0, 0, 0, 1};
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
    bool focused = false;

    // Appends typed text within the limit, counting UTF-8 code points.
    void type(const std::string& utf8);
    void backspace();
    void setText(const std::string& utf8); // trimmed to the limit
};

int utf8Length(const std::string& s);

} // namespace qe
