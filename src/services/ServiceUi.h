#pragma once
// Small builders for the service overlays, which are made in code rather than in scene files.
// Everything is laid out on the 1080 x 1920 reference screen, origin bottom-left.
#include "platform/core/Math.h"
#include "platform/ui/UiElements.h"

#include <functional>
#include <string>

namespace qe {
class GameObject;
}

class ServiceUi {
public:
    // Colours shared by every overlay, so the house ads and dialogs look like one family.
    static constexpr qe::Color shade{0.06f, 0.08f, 0.16f, 0.96f};
    static constexpr qe::Color card{0.13f, 0.17f, 0.32f, 1.0f};
    static constexpr qe::Color gold{1.0f, 0.82f, 0.25f, 1.0f};
    static constexpr qe::Color white{1, 1, 1, 1};
    static constexpr qe::Color muted{0.72f, 0.76f, 0.86f, 1.0f};
    static constexpr qe::Color accept{0.2f, 0.62f, 0.32f, 1.0f};
    static constexpr qe::Color neutral{0.36f, 0.4f, 0.52f, 1.0f};

    // The whole parent rect.
    static qe::RectTransform fill();
    // A box of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
    static qe::RectTransform box(qe::Vec2 anchor, qe::Vec2 offset, qe::Vec2 size);

    // A coloured rectangle. A blocking one is a button without actions, so it takes every press
    // (and the pointer counts as over a button) while it is up.
    static qe::GameObject* panel(qe::GameObject& parent, const std::string& name,
                                 const qe::RectTransform& rect, qe::Color color, bool blocking = false);
    static qe::GameObject* label(qe::GameObject& parent, const std::string& name, const std::string& text,
                                 const qe::RectTransform& rect, float fontSize, qe::Color color,
                                 bool bold = false);
    static qe::GameObject* button(qe::GameObject& parent, const std::string& name, const std::string& text,
                                  const qe::RectTransform& rect, qe::Color color,
                                  std::function<void()> onPress);

    // The text of `key` in the player's language; `english` where the world has no text provider
    // or the dictionary no such text (a service on its own, in a test).
    static std::string say(const std::string& key, const std::string& english);
    // The text with its first "{0}" replaced by `value`.
    static std::string withValue(std::string text, const std::string& value);
};
