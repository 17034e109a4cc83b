/*
 * Runs a world of game objects frame by frame: it owns the root objects, turns queued input into
 * button presses and text, steps physics, calls the behaviours and swaps scenes. The object tree
 * is the source; the behaviour order and the physics proxies are derived from it, so a change to
 * the tree has to mark or refresh them. Work that would disturb a running loop is recorded and
 * done at set points: activation changes and moves go to physics before each step, and removals
 * and scene loads wait for the end of the frame.
 */
#include "platform/core/Runtime.h"

#include "platform/loader/Describe.h"
#include "platform/loader/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace qe {

namespace {
thread_local Runtime* t_active = nullptr;
// The UI is laid out in a fixed space of this size. Hit tests compare pointer positions with
// rectangles in the same space, so queued points must already be converted to it.
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
} // namespace

Runtime* Runtime::active() {
    return t_active;
}

void Runtime::makeActive() {
    // The active runtime is kept per thread. Entry points such as frame, back and setFocus set it
    // first, so several runtimes can take turns on one thread and each logs to its own log.
    t_active = this;
    setCurrentLog(&log);
}

Runtime::Runtime(const RuntimeConfig& cfg) : config(cfg), timeScale(cfg.timeScale), rng_(cfg.seed) {
    makeActive(); // what the settings store logs while loading is this world's
    if (config.dataDir.empty()) config.dataDir = SettingsStore::defaultDataDir();
    audio.soundDir = (std::filesystem::path(config.contentDir) / "sounds").string();
    settings =
        std::make_unique<SettingsStore>((std::filesystem::path(config.dataDir) / "settings.json").string());
    // Connected before load, so that the store already has the notice list while it reads the
    // file.
    settings->notices = &notices;
    settings->load();
    HttpClient::globalInit();
    http = std::make_unique<HttpClient>();
    loader = std::make_unique<SceneLoader>(*this);
    scanBuildList();
}

// If another runtime was active, it becomes active again at the end; if this one was, the thread
// is left with none and with no current log.
Runtime::~Runtime() {
    // Every object goes, survivors too, so behaviours see onDestroy and release their session.
    Runtime* previous = t_active == this ? nullptr : t_active;
    makeActive();
    // A separate list is needed because removeAll erases from roots_ while it works.
    std::vector<GameObject*> all;
    for (auto& r : roots_)
        all.push_back(r.get());
    removeAll(all);
    roots_.clear();
    // Dropped only after the objects are gone, since their onDestroy may still use it.
    session.reset();
    t_active = previous;
    setCurrentLog(previous ? &previous->log : nullptr);
}

// The divisor is 2^53 - 1, the largest value 53 bits can hold, so the top draw gives exactly 1. A
// caller that scales this to an index must allow for that.
float Runtime::random01() {
    // 53 random bits onto [0, 1], both ends included.
    return static_cast<float>(static_cast<double>(rng_() >> 11) / 9007199254740991.0);
}

// The upper bound is left out: randomInt(3, 7) adds a remainder of 0 to 3 to 3 and so gives 3 to
// 6. An empty or reversed range returns lo and draws nothing from the generator, which leaves a
// seeded sequence where it was.
int Runtime::randomInt(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hiExclusive - lo));
}

void Runtime::seed(std::uint64_t s) {
    rng_.seed(s);
}

// ---- input ----

void Runtime::queuePointerDown(Vec2 p) {
    pendingPointer_.push_back({PendingPointer::Down, p});
}
void Runtime::queuePointerUp(Vec2 p) {
    pendingPointer_.push_back({PendingPointer::Up, p});
}
void Runtime::queuePointerMove(Vec2 p) {
    pendingPointer_.push_back({PendingPointer::Move, p});
}
void Runtime::queueText(const std::string& utf8) {
    pendingText_.push_back(utf8);
}
void Runtime::queueBackspace() {
    // Backspace shares the queue with typed text, so that processInput applies both in the order
    // they came.
    pendingText_.push_back("\b");
}

void Runtime::setFocus(bool f) {
    makeActive();
    // Behaviours hear only real changes, so a repeated report of the same state is harmless.
    if (focused == f) return;
    focused = f;
    for (auto* b : ordered())
        if (b->gameObject->activeInHierarchy()) b->onFocusChanged(f);
}

bool Runtime::back() {
    makeActive();
    // A copy: a behaviour that takes the back button may change the scene (close, load, create).
    std::vector<Behaviour*> list = ordered();
    std::vector<ObjRef> owners;
    owners.reserve(list.size());
    for (auto* b : list)
        owners.emplace_back(b->gameObject);
    // Walks from the last behaviour to the first, so children are asked before their parents and
    // later siblings before earlier ones. The first to return true uses up the press. The
    // behaviour pointer is touched only after its owner's reference still resolves.
    for (size_t i = list.size(); i-- > 0;) {
        GameObject* o = owners[i].get();
        if (!o || !o->activeInHierarchy()) continue;
        Behaviour* b = list[i];
        if (!b->started || !b->enabled || b->removalScheduled) continue;
        if (b->onBack()) return true;
    }
    return false;
}

void Runtime::processInput() {
    // These two last for a single frame, whereas held stays set until a release is handled.
    pointer.pressed = pointer.released = false;
    if (pendingPointer_.empty() && pendingText_.empty()) return; // nothing moved: hover state stands
    size_t i = 0;
    // After the loop i is the number of events used up. With Down, Move, Up queued, Down and Move
    // are handled now, Up stops the loop at i = 2, and only Up is left in the queue for the next
    // frame.
    for (; i < pendingPointer_.size(); ++i) {
        const auto& ev = pendingPointer_[i];
        // One press or one release a frame: an edge after another waits for the next frame, so
        // pressed and released never both hold and their order is never in doubt.
        if (ev.kind != PendingPointer::Move && (pointer.pressed || pointer.released)) break;
        pointer.position = ev.pos;
        GameObject* under = buttonAt(ev.pos);
        if (ev.kind == PendingPointer::Down) {
            pointer.pressed = true;
            pointer.held = true;
            pointer.pressPosition = ev.pos;
            pressedButton_ = under;
            if (under) under->button->held = true;
            // The last match in draw order is the topmost input field. A press outside all fields
            // leaves this null, which takes the focus away from the old one.
            GameObject* top = nullptr;
            for (auto* o : uiDrawOrder())
                if (o->input && rectOf(*o).contains(ev.pos)) top = o;
            if (auto* old = focusedInput_.get(); old && old != top) old->input->focused = false;
            focusedInput_ = top;
            if (top) top->input->focused = true;
        } else if (ev.kind == PendingPointer::Up) {
            pointer.released = true;
            pointer.held = false;
            pointer.releasePosition = ev.pos;
            GameObject* pressed = pressedButton_.get();
            // Forgotten before the action runs, because an action can change the scene or lead
            // back into the runtime.
            pressedButton_ = nullptr;
            if (pressed) {
                pressed->button->held = false;
                // A press counts only when it is released over the button it began on; sliding off
                // before the release cancels it.
                if (pressed == under && pressed->activeInHierarchy() && pressed->button->interactable)
                    pressButton(*pressed);
            }
        }
        // The draw order is fetched again because a button action may just have changed the tree.
        // The old target is only compared by address here.
        for (auto* o : uiDrawOrder())
            if (o->button) o->button->hovered = (o == under);
    }
    pendingPointer_.erase(pendingPointer_.begin(), pendingPointer_.begin() + static_cast<long>(i));
    // Tested afresh after all events, since an action may have hidden or moved what lay under the
    // pointer.
    pointer.overButton = buttonAt(pointer.position) != nullptr;

    // Text goes to the field that has the focus after the pointer events, so a click and typing in
    // one frame reach the new field. With no field focused the text is dropped, not saved for a
    // later one.
    if (auto* in = focusedInput_.get(); in && in->input) {
        for (auto& t : pendingText_) {
            if (t == "\b")
                in->input->backspace();
            else
                in->input->type(t);
        }
    }
    pendingText_.clear();
}

// Runs the actions without asking whether the button is interactable; processInput checks that
// before it calls.
void Runtime::pressButton(GameObject& obj) {
    makeActive();
    if (!obj.button) return;
    obj.button->selected = true;
    auto actions = obj.button->actions; // an action may change the list
    for (auto& a : actions)
        invokeAction(a);
}

void Runtime::invokeAction(ButtonAction& a) {
    // A bound function takes precedence, and the target and class name are then ignored.
    if (a.function) return a.function();
    GameObject* target = a.resolvedTarget.get();
    if (!target) return;
    for (auto& b : target->behaviours) {
        // An empty class name matches any behaviour that has class info. The search goes on past a
        // matching class that lacks the action.
        if (!b->classInfo || (!a.className.empty() && b->classInfo->name != a.className)) continue;
        if (const ActionInfo* info = b->classInfo->action(a.action)) {
            info->call(*b, a.intArg, a.boolArg, a.stringArg);
            // At most one behaviour gets the call. Leaving at once also matters because the action
            // may have changed the list being walked.
            return;
        }
    }
}

// ---- UI ----

namespace {
// A scale and an offset per axis, with no rotation, which is why mapped rectangles stay upright.
struct Affine2 {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    // Applies this mapping first and outer second. The inner offset is therefore scaled by the
    // outer factor before the outer offset is added.
    Affine2 then(const Affine2& outer) const {
        return {sx * outer.sx, sy * outer.sy, tx * outer.sx + outer.tx, ty * outer.sy + outer.ty};
    }
};

bool isCanvasRoot(const GameObject& o) {
    return o.canvas != nullptr;
}

// Layout rect (unscaled, in the parent's layout space) and the mapping of that space to the screen.
void layout(const GameObject& o, Rect& r, Affine2& toScreen) {
    // A canvas, or an object without a parent, fills the whole reference space and ends the
    // recursion.
    if (isCanvasRoot(o) || !o.parent) {
        r = {0, 0, kReferenceWidth, kReferenceHeight};
        toScreen = {};
        return;
    }
    Rect pr;
    Affine2 parentMap;
    layout(*o.parent, pr, parentMap);
    // The parent's own scale, about its pivot, applies to everything inside it.
    Affine2 parentScale;
    // The offset keeps the pivot still: with scale 2 about x = 100 it is 100 * (1 - 2) = -100, so
    // 100 maps to 100 and 110 to 120. Canvases and top-level parents are left out, so their own
    // scale has no effect on the layout.
    if (!isCanvasRoot(*o.parent) && o.parent->parent) {
        Vec3 s = o.parent->localScale();
        Vec2 pv = o.parent->rect ? o.parent->rect->pivot : Vec2{0.5f, 0.5f};
        Vec2 pivotPt{pr.x + pr.w * pv.x, pr.y + pr.h * pv.y};
        parentScale = {s.x, s.y, pivotPt.x * (1 - s.x), pivotPt.y * (1 - s.y)};
    }
    toScreen = parentScale.then(parentMap);
    // An object without layout data passes its parent's rectangle on, so plain grouping objects do
    // not disturb the children.
    if (!o.rect) {
        r = pr;
        return;
    }
    const RectTransform& t = *o.rect;
    // Anchors are fractions of the parent's rectangle, and sizeDelta is added to the span between
    // them. In a parent 1080 wide at x = 0, anchors 0 and 1 with sizeDelta -80 give a width of
    // 1000; with pivot 0.5 and no offset the pivot is at 540 and the left edge at 540 - 500 = 40.
    // When both anchors coincide, sizeDelta is the whole size.
    Vec2 aMin{pr.x + pr.w * t.anchorMin.x, pr.y + pr.h * t.anchorMin.y};
    Vec2 aMax{pr.x + pr.w * t.anchorMax.x, pr.y + pr.h * t.anchorMax.y};
    Vec2 size{aMax.x - aMin.x + t.sizeDelta.x, aMax.y - aMin.y + t.sizeDelta.y};
    Vec2 pivotPt{aMin.x + (aMax.x - aMin.x) * t.pivot.x + t.anchoredPosition.x,
                 aMin.y + (aMax.y - aMin.y) * t.pivot.y + t.anchoredPosition.y};
    r = {pivotPt.x - size.x * t.pivot.x, pivotPt.y - size.y * t.pivot.y, size.x, size.y};
}
} // namespace

// The layout step covers the scale of the ancestors only, so the object's own scale is added here
// before mapping to the screen.
Rect Runtime::rectOf(const GameObject& obj) const {
    Rect r;
    Affine2 m;
    layout(obj, r, m);
    // The object's own scale, about its pivot.
    if (!isCanvasRoot(obj) && obj.parent) {
        Vec3 s = obj.localScale();
        Vec2 pv = obj.rect ? obj.rect->pivot : Vec2{0.5f, 0.5f};
        Vec2 pivotPt{r.x + r.w * pv.x, r.y + r.h * pv.y};
        r = {pivotPt.x - (pivotPt.x - r.x) * s.x, pivotPt.y - (pivotPt.y - r.y) * s.y, r.w * s.x, r.h * s.y};
    }
    Vec2 a = m.apply({r.x, r.y});
    Vec2 b = m.apply({r.x + r.w, r.y + r.h});
    // A negative scale swaps the corners, so the smaller one becomes the origin and the size stays
    // positive, as a hit test needs.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Returns the visible UI objects from back to front: canvases by sort order, and within each a
// parent before its children. Hit tests rely on later entries being on top.
std::vector<GameObject*> Runtime::uiDrawOrder() const {
    std::vector<std::pair<int, GameObject*>> canvases;
    std::function<void(GameObject*)> findCanvases = [&](GameObject* o) {
        if (!o->activeSelf()) return;
        if (o->canvas) {
            canvases.push_back({o->canvas->sortOrder, o});
            // The search stops at the outermost canvas. One nested inside it is drawn at its place
            // in that tree, and its own sort order is not used.
            return;
        }
        for (auto& c : o->children)
            findCanvases(c.get());
    };
    for (auto& r : roots_)
        findCanvases(r.get());
    // A stable sort keeps canvases of equal order in tree order, so which one is on top does not
    // change from call to call.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeSelf() || o->removed()) return;
        out.push_back(o);
        for (auto& c : o->children)
            walk(c.get());
    };
    for (auto& [order, c] : canvases)
        if (c->activeInHierarchy()) walk(c);
    return out;
}

// Walks the draw order from the front and returns the first object that stops a press: a button,
// an input field, or an image that is a raycast target. Other objects, such as plain text, let the
// press through to what lies behind.
GameObject* Runtime::pressTargetAt(Vec2 p) const {
    auto order = uiDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        bool blocks = (o->image && o->image->raycastTarget) || o->button || o->input;
        if (blocks && rectOf(*o).contains(p)) return o;
    }
    return nullptr;
}

// A press on an icon or label inside a button counts for the nearest button above it. If that
// button is not interactable the result is null; neither an outer button nor one behind it gets
// the press instead.
GameObject* Runtime::buttonAt(Vec2 p) const {
    for (GameObject* b = pressTargetAt(p); b; b = b->parent)
        if (b->button) return b->button->interactable ? b : nullptr;
    return nullptr; // nothing, or something that is not a button, covers the point
}

// ---- objects ----

void Runtime::collect(GameObject* o, std::vector<Behaviour*>& out) const {
    // An object's own behaviours come before those of its children, and this sets the order in
    // which updates run.
    for (auto& b : o->behaviours)
        out.push_back(b.get());
    for (auto& c : o->children)
        collect(c.get(), out);
}

// The list is cached and rebuilt only after a change marks it dirty. The reference returned is to
// that one list, so the next call after a change refills it under anyone still holding it.
const std::vector<Behaviour*>& Runtime::ordered() {
    if (orderDirty_) {
        order_.clear();
        for (auto& r : roots_)
            collect(r.get(), order_);
        orderDirty_ = false;
    }
    return order_;
}

// Searches depth first and returns the first match. An inactive object hides its whole subtree
// from the search; findPath does find inactive ones.
GameObject* Runtime::find(const std::string& name) const {
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
        if (!o->activeSelf() || o->removed()) return nullptr;
        if (o->name == name) return o;
        for (auto& c : o->children)
            if (auto* f = search(c.get())) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (auto* f = search(r.get())) return f;
    return nullptr;
}

GameObject* Runtime::findPath(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    size_t slash = p.find('/');
    std::string head = p.substr(0, slash);
    // Several roots may share a name, so the search moves on if the first lacks the rest of the
    // path. For "/Menu/Panel/Title" the root name is "Menu" and the rest is "Panel/Title".
    for (auto& r : roots_) {
        if (r->name != head || r->removed()) continue;
        if (slash == std::string::npos) return r.get();
        if (auto* f = r->child(p.substr(slash + 1))) return f;
    }
    return nullptr;
}

// Hands ownership to the new parent, or to the runtime for a root. It does not take the object out
// of a former list; setParent does that first.
void Runtime::adopt(std::shared_ptr<GameObject> obj, GameObject* parent) {
    obj->parent = parent;
    if (parent)
        parent->children.push_back(std::move(obj));
    else
        roots_.push_back(std::move(obj));
    orderDirty_ = true;
}

GameObject* Runtime::createObject(const std::string& name, GameObject* parent) {
    makeActive();
    auto obj = std::make_shared<GameObject>();
    obj->name = name;
    obj->id = ++objectCounter_;
    obj->runtime = this;
    // Objects are handed out as raw pointers, while the tree holds the owning one.
    obj->teleported(); // a new object draws where it is put, even if that is in its first step
    GameObject* raw = obj.get();
    adopt(std::move(obj), parent);
    return raw;
}

namespace {
void teleportTree(GameObject* o) {
    o->teleported();
    for (auto& c : o->children)
        teleportTree(c.get());
}
} // namespace

GameObject* Runtime::instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                                 GameObject* parent) {
    auto desc = source.source();
    if (!desc) {
        logLine("SS! instantiate: nothing to copy");
        return nullptr;
    }
    return instantiate(desc, position, rotation, parent);
}

GameObject* Runtime::instantiate(GameObject& original, Vec3 position, Quat rotation) {
    // A copy is built from the description, not from the object's present state, so an object
    // without one cannot be copied.
    if (!original.desc) {
        logLine("SS! instantiate: '" + original.name + "' was not built from a description");
        return nullptr;
    }
    return instantiate(original.desc, position, rotation, nullptr);
}

GameObject* Runtime::instantiate(std::shared_ptr<const ObjectDesc> desc, Vec3 position, Quat rotation,
                                 GameObject* parent, std::string* error) {
    makeActive();
    std::string err;
    auto obj = loader->build(desc, err);
    if (!obj) {
        logLine("SS! instantiate failed: " + err);
        // The reason for a failure is always logged, and also handed back when the caller asks for
        // it.
        if (error) *error = err;
        return nullptr;
    }
    GameObject* raw = obj.get();
    adopt(std::move(obj), parent);
    // Done after adopting, because placing the object in the world needs its parent. The rotation
    // is taken relative to the parent, the position as a world position.
    raw->setLocalRotation(rotation);
    raw->setPosition(position);
    raw->movedFlag = false; // proxies are created at the final pose below
    // The flag and the list must agree: an object with a clear flag may not stay listed, or it
    // could be listed twice.
    std::erase(moved_, raw);
    teleportTree(raw); // a copy made inside a step does not draw sliding in from the origin
    // Proxies come before awake, so a behaviour that uses its body in awake finds it in the world
    // at the right pose.
    refreshPhysics(raw);
    if (raw->activeInHierarchy()) runAwake(raw);
    return raw;
}

// Only schedules the removal, so even with no delay the object lives until processRemovals runs.
// With time at 10, a call with 5 seconds sets 15, a second call with 1 second moves it to 11, and
// a third with 9 changes nothing. The object is queued just once, and a negative delay counts as
// zero.
void Runtime::destroy(GameObject* obj, float delaySeconds) {
    if (!obj || obj->removed()) return;
    double at = time + std::max(0.0f, delaySeconds);
    if (at < obj->removeAt) obj->removeAt = at; // the earliest removal wins
    if (!obj->removalScheduled) {
        obj->removalScheduled = true;
        scheduledRemovals_.push_back(obj);
    }
}

void Runtime::destroy(Behaviour* b) {
    if (!b || !b->gameObject || b->removalScheduled) return;
    b->removalScheduled = true;
    // The owner is stored as a weak reference, so that a behaviour that went away with its object
    // can be told apart later.
    behaviourRemovals_.push_back({b->gameObject, b});
}

// The local transform is kept as it is, so the object's place in the world usually changes. A
// caller that wants it to stay put saves and restores the world pose, as dontDestroyOnLoad does.
void Runtime::setParent(GameObject* obj, GameObject* parent) {
    if (!obj || obj->parent == parent) return;
    // Erasing from the old list could drop the last owner; this one keeps the object alive until
    // it is adopted again.
    std::shared_ptr<GameObject> keep = obj->shared_from_this();
    auto& from = obj->parent ? obj->parent->children : roots_;
    std::erase(from, keep);
    adopt(keep, parent);
    obj->teleported(); // its local pose now means another place: no blend across the change
    objectMoved(obj);
}

void Runtime::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // A scene unload looks only at roots, so the object has to become one for the survive flag to
    // count.
    if (obj->parent) {
        Pose p = obj->worldPose();
        setParent(obj, nullptr);
        obj->setWorldPose(p);
    }
    obj->survive = true;
}

void Runtime::removeNow(GameObject* obj) {
    removeAll({obj});
}

// Removes objects and their subtrees: each one hears onDestroy (children first) and loses its
// physics, then every list that held them is compacted once. Erasing them one by one from the
// lists made removing n objects cost n times the list.
void Runtime::removeAll(const std::vector<GameObject*>& objs) {
    std::vector<std::shared_ptr<GameObject>> hold; // alive until the lists no longer point at them
    std::vector<GameObject*> parents;
    bool fromRoots = false;
    for (GameObject* obj : objs) {
        // Handles duplicates and overlaps: if the list holds both a parent and its child, the
        // child is already marked by the parent's turn and is passed over.
        if (!obj || obj->removed_) continue;
        markRemoved(obj, hold);
        if (!obj->parent)
            fromRoots = true;
        else if (!obj->parent->removed_)
            parents.push_back(obj->parent);
    }
    if (hold.empty()) return;
    auto gone = [](const std::shared_ptr<GameObject>& o) { return o->removed_; };
    if (fromRoots) std::erase_if(roots_, gone);
    // Siblings removed together name the same parent several times; with duplicates out, each
    // child list is compacted once.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (GameObject* p : parents)
        std::erase_if(p->children, gone);
    std::vector<GameObject*> movedGone; // compared by address: moved_ is never dereferenced here
    for (auto& o : hold)
        if (o->movedFlag) movedGone.push_back(o.get());
    if (!movedGone.empty()) {
        std::sort(movedGone.begin(), movedGone.end());
        std::erase_if(
            moved_, [&](GameObject* o) { return std::binary_search(movedGone.begin(), movedGone.end(), o); });
    }
    // Has to happen while hold still keeps the objects alive, because it reads the flag through
    // each behaviour's owner.
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->gameObject->removed_; });
    orderDirty_ = true;
}

void Runtime::markRemoved(GameObject* obj, std::vector<std::shared_ptr<GameObject>>& hold) {
    if (obj->removed_) return;
    hold.push_back(obj->shared_from_this());
    // A copy, since an onDestroy may change the list of children during the walk.
    auto children = obj->children;
    for (auto& c : children)
        markRemoved(c.get(), hold);
    // As before, a parent's onDestroy no longer sees the children that went before it.
    std::erase_if(obj->children, [](const std::shared_ptr<GameObject>& c) { return c->removed_; });
    for (auto& b : obj->behaviours)
        b->onDestroy();
    destroyProxies(obj);
    // Set last, so that during its own onDestroy the object still counts as present.
    obj->removed_ = true;
}

void Runtime::processRemovals() {
    for (auto& [ref, gone] : behaviourRemovals_) {
        GameObject* o = ref.get();
        if (!o) continue; // went with its object
        // A plain variable: clang before 16 cannot capture a structured binding in a lambda.
        Behaviour* b = gone;
        auto it =
            std::find_if(o->behaviours.begin(), o->behaviours.end(), [b](auto& p) { return p.get() == b; });
        if (it == o->behaviours.end()) continue;
        b->onDestroy();
        // The start queue holds plain pointers, so the behaviour must leave it before it is freed.
        std::erase(pendingStart_, b);
        o->behaviours.erase(it);
        orderDirty_ = true;
    }
    behaviourRemovals_.clear();
    if (scheduledRemovals_.empty()) return;
    std::vector<GameObject*> due;
    std::erase_if(scheduledRemovals_, [&](const ObjRef& r) {
        GameObject* o = r.get();
        if (!o) return true;
        // The small margin absorbs rounding in the summed game time, which could otherwise put a
        // removal off by a frame.
        if (o->removeAt <= time + 1e-9) {
            due.push_back(o);
            return true;
        }
        return false;
    });
    // Hold them while removing: a parent's removal may free a child that is also due.
    std::vector<std::shared_ptr<GameObject>> hold;
    for (auto* o : due)
        hold.push_back(o->shared_from_this());
    removeAll(due);
}

// ---- activation, awake, start ----

void Runtime::objectActivationChanged(GameObject* obj) {
    // Awake runs at once, but physics waits for applyActivationChanges. An object switched off and
    // on again in between keeps its proxies, because only the final state is looked at.
    activationChanged_.push_back(obj);
    if (obj->activeInHierarchy()) runAwake(obj);
}

void Runtime::runAwake(GameObject* root) {
    std::vector<GameObject*> list;
    std::function<void(GameObject*)> gather = [&](GameObject* o) {
        if (!o->activeSelf()) return;
        list.push_back(o);
        for (auto& c : o->children)
            gather(c.get());
    };
    if (!root->activeInHierarchy()) return;
    // The active subtree is listed in full, parents first, before any awake runs, since an awake
    // may add or move objects. Inactive branches are left out and get their turn when they are
    // activated.
    gather(root);
    for (auto* o : list) {
        if (o->removed_ || o->awakened) continue;
        // Set before the calls, so an awake that activates or creates things cannot wake this
        // object a second time.
        o->awakened = true;
        // An index is used because an awake may add behaviours to this object; those are reached
        // by the same loop.
        for (size_t i = 0; i < o->behaviours.size(); ++i) {
            Behaviour* b = o->behaviours[i].get();
            if (b->awakeDone) continue;
            b->awakeDone = true;
            b->awake();
            // Awake runs even on a disabled behaviour; its start waits in this queue until it is
            // enabled and its object active.
            pendingStart_.push_back(b);
        }
        // After awake: a second copy of a singleton that removes itself at once plays nothing.
        bool removedAtOnce = o->removalScheduled && o->removeAt <= time;
        if (o->audio && o->audio->playOnAwake && !removedAtOnce) {
            if (o->audio->music) {
                if (audio.music != o->audio->clip) // the track already playing goes on
                    audio.playMusic(o->audio->clip, o->audio->loop, o->audio->volume, time);
            } else
                audio.playClip(o->audio->clip, o->audio->volume, time);
        }
    }
}

// Example: A waits on an inactive object, and B starts and creates C. The first pass starts B and
// leaves C and A queued, the second starts C, and the third starts nothing and ends the loop with
// A still waiting. The limit of 64 stops starts that keep creating new ones; what remains is taken
// up by the next call.
void Runtime::runPendingStarts() {
    // A start may create objects whose starts run in the same pass; waiting ones keep waiting.
    for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
        std::vector<Behaviour*> now;
        now.swap(pendingStart_);
        std::vector<Behaviour*> later;
        bool progressed = false;
        for (Behaviour* b : now) {
            GameObject* o = b->gameObject;
            if (o->removed_ || b->started) continue;
            if (o->removalScheduled && o->removeAt <= time) continue; // removed at once: never starts
            if (!o->activeInHierarchy() || !b->enabled) {
                later.push_back(b);
                continue;
            }
            b->started = true;
            progressed = true;
            b->start();
        }
        pendingStart_.insert(pendingStart_.end(), later.begin(), later.end());
        if (!progressed) break;
    }
}

// ---- physics ----

void Runtime::objectMoved(GameObject* obj) {
    // The flag keeps an object from being listed twice, however often it moves before the next
    // sync. Children need no entry, because syncMovedToPhysics walks the subtree.
    if (obj->movedFlag) return;
    obj->movedFlag = true;
    moved_.push_back(obj);
}

// Physics knows objects by id. An id whose proxies have been destroyed gives null, so events about
// it that are still to be delivered are dropped.
GameObject* Runtime::ownerOf(std::uint64_t id) const {
    auto it = physicsOwners_.find(id);
    return it == physicsOwners_.end() ? nullptr : it->second;
}

namespace {
// Solid colliders below a body become part of that body's shapes, so such an object must not get a
// static proxy as well.
bool hasBodyAbove(const GameObject* o) {
    for (const GameObject* p = o->parent; p; p = p->parent)
        if (p->body) return true;
    return false;
}

ShapeDesc placed(const Collider& c, const Pose& rel, Vec3 scale) {
    ShapeDesc s = c.shape;
    // The offset is scaled in the object's own space before it is turned and moved: centre (1, 0,
    // 0) with scale 2 and a relative position of (0, 3, 0) lands at (2, 3, 0).
    s.center = rel.position + rel.rotation.rotate(c.shape.center.scaled(scale));
    s.rotation = rel.rotation * c.shape.rotation;
    s.scale = scale;
    return s;
}

// Solid shapes of a body: its own and those of descendants that have no body of their own.
void gatherSolids(const GameObject* o, const Pose& bodyInv, std::vector<ShapeDesc>& out) {
    if (!o->activeInHierarchy()) return;
    // The object's pose as seen from the body; for the body's own object this comes out as no
    // offset and no turn.
    Pose rel = bodyInv * o->worldPose();
    for (auto& c : o->colliders)
        if (!c.shape.trigger) out.push_back(placed(c, rel, o->lossyScale()));
    for (auto& ch : o->children)
        if (!ch->body) gatherSolids(ch.get(), bodyInv, out);
}
} // namespace

// Makes what is missing: a body or a static proxy for solid colliders, and a separate one for
// triggers. The id checks mean that a proxy that already exists is not created again.
void Runtime::createProxies(GameObject* obj) {
    bool any = false;
    Pose pose = obj->worldPose();
    if (obj->body && !obj->body->id) {
        std::vector<ShapeDesc> shapes;
        gatherSolids(obj, pose.inverse(), shapes);
        obj->body->world = &physics;
        obj->body->id = physics.createBody(obj->body->desc, shapes, pose, obj->id);
        any = true;
    }
    if (!obj->body && !obj->staticProxy && !hasBodyAbove(obj)) {
        std::vector<ShapeDesc> shapes;
        BodyDesc desc{BodyKind::Static};
        for (auto& c : obj->colliders) {
            if (c.shape.trigger) continue;
            shapes.push_back(placed(c, {}, obj->lossyScale()));
            // The static body has one friction and one restitution for all its shapes. A negative
            // value leaves the setting alone, and among several colliders the last one with a
            // value wins.
            if (c.friction >= 0) desc.friction = c.friction;
            if (c.restitution >= 0) desc.restitution = c.restitution;
        }
        if (!shapes.empty()) {
            obj->staticProxy = physics.createBody(desc, shapes, pose, obj->id);
            any = true;
        }
    }
    // Triggers keep their own proxy even on or below a body, and syncMovedToPhysics makes it
    // follow the object.
    if (!obj->triggerProxy) {
        std::vector<ShapeDesc> shapes;
        for (auto& c : obj->colliders)
            if (c.shape.trigger) shapes.push_back(placed(c, {}, obj->lossyScale()));
        if (!shapes.empty()) {
            obj->triggerProxy = physics.createTrigger(shapes, pose, obj->id);
            any = true;
        }
    }
    if (any) physicsOwners_[obj->id] = obj;
}

void Runtime::destroyProxies(GameObject* obj) {
    if (obj->body && obj->body->id) {
        physics.destroy(obj->body->id);
        obj->body->id = 0;
        obj->body->world = nullptr;
    }
    if (obj->staticProxy) physics.destroy(obj->staticProxy);
    if (obj->triggerProxy) physics.destroy(obj->triggerProxy);
    obj->staticProxy = obj->triggerProxy = 0;
    physicsOwners_.erase(obj->id);
}

// Brings the proxies of a whole subtree in line with its active state. Objects that already match
// are left alone, so calling it again costs only the walk.
void Runtime::refreshPhysics(GameObject* root) {
    if (root->removed_) return;
    bool active = root->activeInHierarchy();
    bool wants = root->body || !root->colliders.empty();
    if (active && wants && !root->hasProxy()) createProxies(root);
    if (!active && root->hasProxy()) destroyProxies(root);
    for (auto& c : root->children)
        refreshPhysics(c.get());
}

void Runtime::applyActivationChanges() {
    if (activationChanged_.empty()) return;
    auto list = std::move(activationChanged_);
    activationChanged_.clear();
    for (auto& r : list)
        if (auto* o = r.get()) refreshPhysics(o);
}

void Runtime::syncMovedToPhysics() {
    if (moved_.empty()) return;
    auto list = std::move(moved_);
    moved_.clear();
    // Moving an object moves everything below it, so the new world poses are pushed for the whole
    // subtree, whether or not the children were marked.
    std::function<void(GameObject*)> push = [&](GameObject* o) {
        if (o->removed_) return;
        Pose p = o->worldPose();
        if (o->body && o->body->id) physics.setPose(o->body->id, p);
        if (o->staticProxy) physics.setPose(o->staticProxy, p);
        if (o->triggerProxy) physics.setPose(o->triggerProxy, p);
        for (auto& c : o->children)
            push(c.get());
    };
    for (auto* o : list) {
        o->movedFlag = false;
        push(o);
    }
}

void Runtime::dispatchPhysicsEvents() {
    for (const auto& ev : physics.triggerEvents()) {
        GameObject* t = ownerOf(ev.trigger);
        GameObject* o = ownerOf(ev.other);
        if (!t || !o) continue;
        auto deliver = [&](GameObject* self, GameObject& other) {
            // Checked for each delivery, because the handler of the first side may have switched
            // off either object.
            if (!self->activeInHierarchy() || !other.activeInHierarchy()) return;
            for (size_t i = 0; i < self->behaviours.size(); ++i) {
                Behaviour* b = self->behaviours[i].get();
                switch (ev.phase) {
                case TriggerPhase::Enter:
                    b->onTriggerEnter(other);
                    break;
                case TriggerPhase::Stay:
                    b->onTriggerStay(other);
                    break;
                case TriggerPhase::Exit:
                    b->onTriggerExit(other);
                    break;
                }
            }
        };
        deliver(t, *o);
        deliver(o, *t);
    }
    for (const auto& ev : physics.contactEvents()) {
        GameObject* a = ownerOf(ev.a);
        GameObject* b = ownerOf(ev.b);
        if (!a || !b) continue;
        Collision ca{b, b->body.get(), ev.relativeVelocity};
        // Each side gets the event from its own point of view, so the second receives the velocity
        // with its sign turned.
        Collision cb{a, a->body.get(), -ev.relativeVelocity};
        if (a->activeInHierarchy())
            for (size_t i = 0; i < a->behaviours.size(); ++i)
                a->behaviours[i]->onCollisionEnter(ca);
        if (b->activeInHierarchy())
            for (size_t i = 0; i < b->behaviours.size(); ++i)
                b->behaviours[i]->onCollisionEnter(cb);
    }
}

std::vector<Runtime::OverlapResult> Runtime::overlapSphere(Vec3 centre, float radius) const {
    std::vector<OverlapResult> out;
    for (const OverlapHit& h : physics.overlapSphere(centre, radius)) {
        GameObject* o = ownerOf(h.owner);
        if (!o) continue;
        // The body is filled in only when physics reports a rigid body and the owner has one;
        // otherwise it is null and the object alone counts.
        out.push_back({o, h.hasRigidBody && o->body ? o->body.get() : nullptr});
    }
    return out;
}

void Runtime::fixedStep() {
    runPendingStarts();
    ++fixedStepCount;
    const auto& list = ordered();
    // While this is set, transform changes count as motion of the step and are blended when drawn.
    // It is off during the event callbacks below, so a move made there is a placement.
    stepMotion = true;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b->started && b->enabled && b->gameObject->activeInHierarchy()) b->fixedUpdate();
    }
    stepMotion = false;
    // Both must come before the step, so that physics works with the proxies and poses that the
    // fixed updates left behind.
    applyActivationChanges();
    syncMovedToPhysics();
    physics.step(fixedDeltaTime);
    stepMotion = true;
    for (const auto& m : physics.movedBodies()) {
        GameObject* o = ownerOf(m.owner);
        if (!o) continue;
        o->setWorldPoseFromPhysics(m.pose);
        // The body's own pose came from physics and needs no push back, but proxies further down
        // have not followed it. Marking the children brings them along at the next sync; leaves
        // without a proxy are skipped.
        for (auto& c : o->children)
            if (c->hasProxy() || !c->children.empty()) objectMoved(c.get());
    }
    stepMotion = false;
    // Sent after the poses are written back, so handlers see objects where the step left them.
    dispatchPhysicsEvents();
}

// ---- frame ----

void Runtime::frame(double realSeconds) {
    makeActive();
    ++frameCount;
    // A routine that waits for the next frame records this number, so step 4 of the same frame
    // does not resume it yet.
    clock.frame = frameCount;
    unscaledTime += realSeconds;
    // At time scale 0 the game time stands still and no fixed step runs, but input, updates, web
    // transfers and removals go on.
    double dt = realSeconds * timeScale;
    if (timeScale > 0) dt = stepClock.admit(dt); // a stall beyond the step cap slows the game down
    deltaTime = static_cast<float>(dt);
    time += dt;
    clock.time = time;
    runPendingStarts();

    // 1. fixed steps
    if (timeScale > 0) {
        stepClock.add(dt);
        while (stepClock.takeStep()) {
            fixedStep();
            if (timeScale <= 0) { // paused from inside a step
                // Drops the time still owed, so the remaining steps do not run in a burst when the
                // game goes on.
                stepClock.clear();
                break;
            }
        }
    }
    // Objects created during the steps get their start before their first update in this frame.
    runPendingStarts();

    // 2. input
    processInput();

    // 3. updates
    const auto& list = ordered();
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b->started && b->enabled && b->gameObject->activeInHierarchy()) b->update();
    }

    // 4. web transfers, then routines and timers
    if (http) http->poll();
    // Fetched again, because updates and web callbacks may have changed the tree.
    const auto& all = ordered();
    for (size_t i = 0; i < all.size(); ++i) {
        Behaviour* b = all[i];
        // Activity and the enabled flag are not asked here, so timers and routines run on while an
        // object is inactive or a behaviour disabled.
        if (b->gameObject->removed_) continue;
        if (!b->timers.empty()) b->tickTimers(time);
        if (!b->routines.empty()) b->tickRoutines();
    }

    // 5. removals, then a pending scene load
    processRemovals();
    applyActivationChanges();
    // Comes last, when no loop of this frame is still walking the lists that a load replaces.
    processPendingLoad();
}

// ---- scenes ----

void Runtime::scanBuildList() {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(config.contentDir) / "scenes";
    std::error_code ec;
    // Without a scenes folder the build list just stays empty, and loading by index then reports
    // an error.
    if (!fs::is_directory(dir, ec)) return;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        std::string n = e.path().filename().string();
        if (e.path().extension() != ".json" || n.size() < 5 ||
            !std::isdigit(static_cast<unsigned char>(n[0])))
            continue;
        size_t k = 0;
        while (k < n.size() && std::isdigit(static_cast<unsigned char>(n[k])))
            ++k;
        if (k >= n.size() || n[k] != '_') continue;
        // The number before the underscore is the build index: "03_Level.json" is stored under 3.
        // If two files share a number, the one listed later replaces the other.
        buildList[std::stoi(n.substr(0, k))] = e.path().string();
    }
}

// Only notes the request, which frame carries out at its end. A later request before then replaces
// this one.
void Runtime::loadScene(int index) {
    pendingLoad_ = {true, index, {}};
}
void Runtime::loadSceneFile(const std::string& path) {
    pendingLoad_ = {true, -1, path};
}

void Runtime::processPendingLoad() {
    if (!pendingLoad_.has) return;
    PendingLoad p = pendingLoad_;
    // Cleared before loading, so that a load requested by an awake in the new scene is kept for
    // the next frame.
    pendingLoad_ = {};
    LoadResult r = p.path.empty() ? loadSceneNow(p.index) : loadSceneFileNow(p.path);
    if (r.ok) return;
    logLine("SS! scene load failed: " + r.error);
    // A copy: a behaviour told may ask for another scene, or change this one.
    std::vector<Behaviour*> list = ordered();
    std::vector<ObjRef> owners;
    owners.reserve(list.size());
    for (auto* b : list)
        owners.emplace_back(b->gameObject);
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* o = owners[i].get();
        if (!o || !o->activeInHierarchy() || list[i]->removalScheduled) continue;
        list[i]->onSceneLoadFailed();
    }
}

LoadResult Runtime::loadSceneNow(int index) {
    makeActive();
    auto it = buildList.find(index);
    if (it == buildList.end()) {
        lastLoad = {false, "no scene with build index " + std::to_string(index)};
        return lastLoad;
    }
    std::string err;
    auto objects = loader->loadSceneObjects(it->second, err);
    // The new objects are built in full before the old scene is touched, so a failed load leaves
    // the current scene running.
    if (!err.empty()) return lastLoad = {false, err};
    return commitScene(std::move(objects), index, it->second);
}

LoadResult Runtime::loadSceneFileNow(const std::string& path) {
    makeActive();
    std::string err;
    auto objects = loader->loadSceneObjects(path, err);
    if (!err.empty()) return lastLoad = {false, err};
    int index = -1;
    // A file that is also in the build list gets its index, otherwise -1. Paths are compared as
    // written, so two spellings of one file do not match.
    for (auto& [i, p] : buildList)
        if (std::filesystem::path(p) == std::filesystem::path(path)) index = i;
    return commitScene(std::move(objects), index, path);
}

void Runtime::unloadScene() {
    std::vector<GameObject*> list;
    for (auto& r : roots_)
        if (!r->survive) list.push_back(r.get());
    removeAll(list);
}

LoadResult Runtime::commitScene(std::vector<std::shared_ptr<GameObject>> newRoots, int index,
                                const std::string& path) {
    // The old scene is removed before the new roots go in, so its onDestroy calls do not meet the
    // new objects in the tree.
    unloadScene();
    // Clicks meant for the old scene must not land on a button of the new one.
    pendingPointer_.clear();
    pressedButton_ = nullptr;
    pointer = {};
    std::vector<GameObject*> added;
    // Scene objects come first in search order; survivors follow.
    std::vector<std::shared_ptr<GameObject>> survivors = std::move(roots_);
    roots_.clear();
    for (auto& r : newRoots) {
        added.push_back(r.get());
        roots_.push_back(std::move(r));
    }
    for (auto& s : survivors)
        roots_.push_back(std::move(s));
    orderDirty_ = true;
    sceneIndex = index;
    scenePath = path;
    // Two separate loops, so that every new object has its physics before the first awake runs.
    // Starts follow at the next runPendingStarts.
    for (auto* r : added)
        refreshPhysics(r);
    for (auto* r : added)
        runAwake(r);
    lastLoad = {true, {}};
    // Called after the awakes and after lastLoad is set, so the listener sees the finished result.
    if (onSceneLoaded) onSceneLoaded(index);
    return lastLoad;
}

} // namespace qe
