/*
 * Builds overlay objects as children of a given parent: each builder creates the object in the
 * parent's runtime, gives it its own copy of the rect and attaches the parts it needs. The rects
 * usually come from fill or box, and the returned object can serve as the parent of further
 * builders. The text helpers keep no state.
 */
#include "services/ServiceUi.h"

#include "i18n/languageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <memory>

namespace {
qe::GameObject* make(qe::GameObject& parent, const std::string& name, const qe::RectTransform& rect) {
    qe::GameObject* o = parent.runtime->createObject(name, &parent);
    o->rect = std::make_unique<qe::RectTransform>(rect);
    return o;
}
} // namespace

qe::RectTransform ServiceUi::fill() {
    qe::RectTransform r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return r;
}

// One point serves as both anchors and the pivot, so the offset is measured from it: anchor {1, 1}
// with offset {-20, -20} puts the box's top right corner 20 units inside the parent's.
qe::RectTransform ServiceUi::box(qe::Vec2 anchor, qe::Vec2 offset, qe::Vec2 size) {
    qe::RectTransform r;
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.pivot = anchor;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
    return r;
}

qe::GameObject* ServiceUi::panel(qe::GameObject& parent, const std::string& name,
                                 const qe::RectTransform& rect, qe::Color color, bool blocking) {
    qe::GameObject* o = make(parent, name, rect);
    o->image = std::make_unique<qe::Image>();
    o->image->color = color;
    if (blocking) {
        o->button = std::make_unique<qe::Button>();
        // With one colour in every state, the panel does not light up when it is pressed.
        o->button->highlightedColor = o->button->pressedColor = o->button->selectedColor =
            o->button->normalColor;
    }
    return o;
}

qe::GameObject* ServiceUi::label(qe::GameObject& parent, const std::string& name, const std::string& text,
                                 const qe::RectTransform& rect, float fontSize, qe::Color color, bool bold) {
    qe::GameObject* o = make(parent, name, rect);
    o->text = std::make_unique<qe::Text>();
    o->text->value = text;
    o->text->fontSize = fontSize;
    o->text->color = color;
    o->text->bold = bold;
    return o;
}

qe::GameObject* ServiceUi::button(qe::GameObject& parent, const std::string& name, const std::string& text,
                                  const qe::RectTransform& rect, qe::Color color,
                                  std::function<void()> onPress) {
    qe::GameObject* o = make(parent, name, rect);
    o->image = std::make_unique<qe::Image>();
    o->image->color = color;
    o->image->cornerRadius = 24;
    o->button = std::make_unique<qe::Button>();
    o->button->addAction(name, std::move(onPress));
    // The label is a child that fills the button, so it follows the button's size.
    label(*o, name + "Label", text, fill(), 48, white, true);
    return o;
}

std::string ServiceUi::say(const std::string& key, const std::string& english) {
    languageManager* lang = languageManager::Instance();
    std::string text = lang ? lang->GetText(key) : std::string();
    // An empty translation counts as missing, so the label does not go blank.
    return text.empty() ? english : text;
}

std::string ServiceUi::withValue(std::string text, const std::string& value) {
    const std::size_t at = text.find("{0}");
    // The 3 is the length of "{0}": "Win {0} points" with "50" becomes "Win 50 points". Text
    // without the placeholder comes back unchanged.
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
