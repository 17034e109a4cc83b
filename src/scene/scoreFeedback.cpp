/*
 * Turns new entries of the session's scoring record into animated popups and a pulse of the score
 * text. Each update first takes the entries past the seen counter, then ages and redraws the
 * popups, removes the expired ones and moves the pulse on. take either adds a point to a popup
 * still fresh enough or has spawn copy the model at the place whereIs finds. Sizes and colours are
 * computed from the base values read in start, so start must run before the first popup.
 */
#include "scene/scoreFeedback.h"

#include "platform/core/Runtime.h"
#include "platform/render/ScreenPoint.h"
#include "platform/ui/UiElements.h"
#include "scene/scoreBoardEngine.h"

#include <algorithm>
#include <cmath>

void scoreFeedback::describe(qe::Describer& d) {
    d.field("layer", &scoreFeedback::layer);
    d.field("popup", &scoreFeedback::popup);
    d.field("scoreText", &scoreFeedback::scoreText);
    d.field("lifetime", &scoreFeedback::lifetime);
    d.field("rise", &scoreFeedback::rise);
    d.field("mergeWithin", &scoreFeedback::mergeWithin);
    d.field("popSeconds", &scoreFeedback::popSeconds);
    d.field("popScale", &scoreFeedback::popScale);
    d.field("pulseSeconds", &scoreFeedback::pulseSeconds);
    d.field("pulseScale", &scoreFeedback::pulseScale);
    d.field("takenColor", &scoreFeedback::takenColor);
    d.field("fallback", &scoreFeedback::fallback);
}

std::string scoreFeedback::label(int points) {
    // U+2212 MINUS SIGN: a hyphen reads as a dash at popup sizes.
    return (points < 0 ? "\xE2\x88\x92" : "+") + std::to_string(std::abs(points));
}

namespace {

// The popup's label: the object itself or its first child with a text.
qe::GameObject* labelOf(qe::GameObject* o) {
    // Null comes back as null, so callers can pass an unresolved reference. Only direct children
    // are searched, not deeper ones.
    if (!o || o->text) return o;
    for (auto& c : o->children)
        if (c->text) return c.get();
    return nullptr;
}

} // namespace

// The model's own size and colours are kept here because animate overwrites those of the copies
// with scaled and faded values.
void scoreFeedback::start() {
    seen = 0;
    if (qe::GameObject* l = labelOf(popup.get())) {
        baseFont = l->text->fontSize;
        baseColor = l->text->color;
    }
    if (qe::GameObject* p = popup.get(); p && p->image) baseBack = p->image->color;
    if (qe::GameObject* t = scoreText.get(); t && t->text) baseScoreFont = t->text->fontSize;
}

void scoreFeedback::update() {
    const std::vector<std::string>& names = scoreBoardEngine::scoredNames();
    if (names.size() < seen) seen = 0; // a new game's record
    for (; seen < names.size(); ++seen)
        take(names[seen]);

    const float dt = runtime().deltaTime;
    for (Shown& s : shown) {
        s.age += dt;
        s.sinceLast += dt;
        animate(s);
    }
    // Expiry counts from the last point, not from the first, so a popup that keeps taking points
    // stays. One whose object is already gone is dropped without a destroy.
    std::erase_if(shown, [this](const Shown& s) {
        if (s.sinceLast < lifetime && s.object.get()) return false;
        if (qe::GameObject* o = s.object.get()) runtime().destroy(o);
        return true;
    });

    if (pulseAge >= 0) {
        pulseAge += dt;
        pulse();
    }
}

// A leading '-' marks a point taken back; the rest of the entry is the object's name, which is
// what whereIs must look up.
void scoreFeedback::take(const std::string& entry) {
    const bool taken = !entry.empty() && entry[0] == '-';
    const int sign = taken ? -1 : 1;
    pulseAge = 0;
    pulse();
    // The newest popup of the same sign still swelling or rising takes the point.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((it->points < 0) == taken && it->sinceLast <= mergeWithin && it->object.get()) {
            // age is left alone, so the popup stays at its height while the swell and the fade
            // start over.
            it->points += sign;
            it->sinceLast = 0;
            animate(*it);
            return;
        }
    spawn(sign, whereIs(taken ? entry.substr(1) : entry));
}

// Popup positions are in reference units, 1080 wide and 1920 high. The fallback covers a missing
// object, a position with no projection and one outside that area.
qe::Vec2 scoreFeedback::whereIs(const std::string& name) {
    qe::GameObject* o = runtime().find(name);
    if (!o) return fallback;
    std::optional<qe::Vec2> p = qe::sceneCamera(runtime()).toReference(o->position());
    if (!p || p->x < 0 || p->x > 1080 || p->y < 0 || p->y > 1920) return fallback;
    return *p;
}

void scoreFeedback::spawn(int points, qe::Vec2 at) {
    qe::GameObject* model = popup.get();
    qe::GameObject* parent = layer.get();
    if (!model || !parent) return;
    qe::GameObject* copy = runtime().instantiate(model->desc, {}, {}, parent);
    if (!copy || !copy->rect || !labelOf(copy)) return;
    // The model is inactive, so the copy has to be switched on.
    copy->setActive(true);
    Shown s;
    s.object = copy;
    s.points = points;
    s.at = at;
    shown.push_back(s);
    // Placed and labelled at once, so it doesn't keep the model's text and position until the next
    // update.
    animate(shown.back());
}

void scoreFeedback::animate(Shown& s) {
    qe::GameObject* o = s.object.get();
    qe::GameObject* l = labelOf(o);
    if (!o || !o->rect || !l) return;
    auto part = [this](float seconds) {
        // A lifetime of 0 or less counts as fully elapsed, which avoids a division by zero.
        return lifetime > 0 ? std::clamp(seconds / lifetime, 0.0f, 1.0f) : 1.0f;
    };
    // Eased rise: quick at first, slowing at the top, where a popup that keeps taking points waits.
    const float up = part(s.age);
    // With a rise of 170, half the lifetime gives 1 - 0.25 = 0.75, so the popup is already 127.5
    // up.
    o->rect->anchoredPosition = {s.at.x, s.at.y + rise * (1 - (1 - up) * (1 - up))};
    float swell = 1;
    // Half a sine wave over twice popSeconds: with 0.18 and a scale of 1.5, the size peaks at 1.5
    // after 0.18 s and is back to 1 at 0.36 s.
    if (popSeconds > 0 && s.sinceLast < 2 * popSeconds)
        swell = 1 + (popScale - 1) * std::sin(3.14159265f * s.sinceLast / (2 * popSeconds));
    l->text->fontSize = baseFont * swell;
    l->text->value = label(s.points);
    const float t = part(s.sinceLast);
    // With a lifetime of 1.4 the popup is opaque for 0.84 s after its last point; at t = 0.8 alpha
    // is 0.5.
    const float alpha = t < 0.6f ? 1 : std::max(0.0f, 1 - (t - 0.6f) / 0.4f); // fades over its last part
    qe::Color c = s.points < 0 ? takenColor : baseColor;
    c.a *= alpha;
    l->text->color = c;
    if (o->image) {
        // Alpha starts again from the base colour each time; multiplying the faded value would
        // make the plate vanish too early.
        o->image->color = baseBack;
        o->image->color.a *= alpha;
    }
}

void scoreFeedback::pulse() {
    qe::GameObject* t = scoreText.get();
    if (!t || !t->text || baseScoreFont <= 0) return;
    // At the end the exact base size is restored, and -1 stops update from calling this until the
    // next point.
    if (pulseAge < 0 || pulseSeconds <= 0 || pulseAge >= pulseSeconds) {
        t->text->fontSize = baseScoreFont;
        pulseAge = -1;
        return;
    }
    t->text->fontSize =
        baseScoreFont * (1 + (pulseScale - 1) * std::sin(3.14159265f * pulseAge / pulseSeconds));
}
