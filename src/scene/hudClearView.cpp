/*
 * Each update gathers the screen points of the balls, tests them against every active plate's
 * widened rectangle and moves that plate's level in shown toward faded or clear. The start method
 * has to run first, because it sizes shown and records the original alphas. Since apply multiplies
 * those originals by the level, repeated fades do not compound.
 */
#include "scene/hudClearView.h"

#include "platform/core/Runtime.h"
#include "platform/render/ScreenPoint.h"
#include "platform/ui/UiElements.h"
#include "props/pointRules.h"

#include <algorithm>
#include <functional>

void hudClearView::describe(qe::Describer& d) {
    d.field("plates", &hudClearView::plates);
    d.field("fadedAlpha", &hudClearView::fadedAlpha);
    d.field("fadeSeconds", &hudClearView::fadeSeconds);
    d.field("margin", &hudClearView::margin);
}

void hudClearView::start() {
    shown.assign(plates.size(), 1.0f);
    parts.assign(plates.size(), {});
    std::function<void(qe::GameObject&, std::vector<Part>&)> gather = [&](qe::GameObject& o,
                                                                          std::vector<Part>& out) {
        Part p;
        p.object = &o;
        if (o.image) p.imageAlpha = o.image->color.a;
        if (o.text) p.textAlpha = o.text->color.a;
        out.push_back(p);
        for (auto& c : o.children)
            gather(*c, out);
    };
    for (std::size_t i = 0; i < plates.size(); ++i)
        if (qe::GameObject* plate = plates[i].get()) gather(*plate, parts[i]);
}

std::vector<qe::Vec2> hudClearView::throwsOnScreen() {
    std::vector<qe::Vec2> points;
    const qe::SceneCamera cam = qe::sceneCamera(runtime());
    for (auto& root : runtime().roots()) {
        // Only root objects are examined, so a ball parented under another object does not fade a
        // plate.
        if (!root->activeSelf() || root->removed() || !props::isBall(root->name)) continue;
        if (auto p = cam.toReference(root->position())) points.push_back(*p);
    }
    return points;
}

bool hudClearView::somethingBehind(const qe::GameObject& plate, const std::vector<qe::Vec2>& points) {
    qe::Rect r = runtime().rectOf(plate);
    r = {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin};
    return std::any_of(points.begin(), points.end(), [&r](qe::Vec2 p) { return r.contains(p); });
}

void hudClearView::update() {
    // With fadeSeconds 0.12 and a frame of 0.03, step is 0.25; times the range 0.75 that moves the
    // level by 0.1875, so 1 reaches 0.25 in four frames. A fadeSeconds of zero crosses the whole
    // range in one update.
    const float step = fadeSeconds > 0 ? runtime().deltaTime / fadeSeconds : 1.0f;
    const std::vector<qe::Vec2> points = throwsOnScreen();
    for (std::size_t i = 0; i < plates.size() && i < shown.size(); ++i) {
        qe::GameObject* plate = plates[i].get();
        if (!plate || !plate->activeInHierarchy()) continue;
        const float goal = somethingBehind(*plate, points) ? fadedAlpha : 1.0f;
        const float before = shown[i];
        // The clamp to goal stops a long frame from overshooting it.
        shown[i] = goal < shown[i] ? std::max(goal, shown[i] - step * (1 - fadedAlpha))
                                   : std::min(goal, shown[i] + step * (1 - fadedAlpha));
        if (shown[i] != before) apply(i);
    }
}

void hudClearView::apply(std::size_t i) {
    for (Part& p : parts[i]) {
        qe::GameObject* o = p.object.get();
        if (!o) continue;
        if (o->image) o->image->color.a = p.imageAlpha * shown[i];
        if (o->text) o->text->color.a = p.textAlpha * shown[i];
    }
}
