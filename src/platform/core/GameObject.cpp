/*
 * Holds an object's local transform and derives world values by walking up its parents. Each local
 * setter saves the pose from before the current fixed step, changes the value, then tells the
 * runtime. drawnTransform blends from that saved pose to the present one for rendering, while the
 * other getters return the present state. ObjRef is a weak handle that reads as null once its
 * object is removed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"

#include <cmath>

namespace qe {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    if (runtime) runtime->objectActivationChanged(this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->active_) return false;
    return true;
}

void GameObject::markMoved() {
    if (runtime) runtime->objectMoved(this);
}

void GameObject::noteStepChange() {
    if (!runtime) return; // still being built
    const std::uint64_t step = runtime->fixedStepCount;
    if (!runtime->stepMotion) {
        stepHistory.step = step;
        // A change made while stepMotion is off counts as a placement, and so do later changes
        // under the same step count: the object is drawn where it stands, without blending.
        stepHistory.moved = false;
        return;
    }
    // The first change of a step wins: if x goes 0, 1, 3 within one step, the saved x stays 0 and
    // the blend runs from 0 to 3.
    if (stepHistory.step == step) return; // the pose before this step is kept already (or it was placed)
    stepHistory = {localPosition_, localRotation_, localScale_, step, true};
}

void GameObject::teleported() {
    stepHistory.step = runtime ? runtime->fixedStepCount : 0;
    stepHistory.moved = false;
}

DrawnTransform GameObject::drawnTransform(float blend) const {
    Vec3 p = localPosition_, s = localScale_;
    Quat r = localRotation_;
    // A pose saved in an earlier step is stale: the object has not changed since, so it is drawn
    // at rest.
    if (stepHistory.moved && runtime && stepHistory.step == runtime->fixedStepCount) {
        p = lerp(stepHistory.position, p, blend);
        // A turn of more than 90 degrees in one step is a flip (a duck turning at the end of its
        // line), not motion: blending it would draw a pose the object never had.
        if (std::fabs(stepHistory.rotation.dot(r)) > 0.70710678f) r = nlerp(stepHistory.rotation, r, blend);
        s = lerp(stepHistory.scale, s, blend);
    }
    if (!parent) return {{p, r}, s};
    DrawnTransform up = parent->drawnTransform(blend);
    return {{up.pose.position + up.pose.rotation.rotate(p.scaled(up.scale)), up.pose.rotation * r},
            s.scaled(up.scale)};
}

void GameObject::setLocalPosition(Vec3 p) {
    // This must come before the assignment, as it copies the old values.
    noteStepChange();
    localPosition_ = p;
    markMoved();
}
void GameObject::setLocalRotation(Quat q) {
    noteStepChange();
    localRotation_ = q.normalized();
    markMoved();
}
void GameObject::setLocalScale(Vec3 s) {
    noteStepChange();
    localScale_ = s;
    markMoved();
}

// Multiplies scales axis by axis and ignores rotation, so a turned child of an unevenly scaled
// parent gets an approximation.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent; p; p = p->parent)
        s = s.scaled(p->localScale_);
    return s;
}

Quat GameObject::rotation() const {
    return parent ? parent->rotation() * localRotation_ : localRotation_;
}

Vec3 GameObject::position() const {
    // position and transformPoint call each other one level further up each time, ending at the
    // root, whose local position is its world position.
    return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    return position() + rotation().rotate(local.scaled(lossyScale()));
}

Pose GameObject::worldPose() const {
    return {position(), rotation()};
}

namespace {
Vec3 divide(Vec3 a, Vec3 s) {
    // A zero scale cannot be undone, so that axis becomes 0 instead of infinity or NaN.
    auto d = [](float v, float k) { return k != 0 ? v / k : 0.0f; };
    return {d(a.x, s.x), d(a.y, s.y), d(a.z, s.z)};
}
} // namespace

void GameObject::setPosition(Vec3 p) {
    if (!parent) return setLocalPosition(p);
    // Undoes transformPoint in reverse order: offset, rotation, scale. With an unrotated parent at
    // x 10 and scale 2, world x 16 becomes (16 - 10) / 2 = 3.
    Vec3 rel = parent->rotation().conjugate().rotate(p - parent->position());
    setLocalPosition(divide(rel, parent->lossyScale()));
}

void GameObject::setRotation(Quat q) {
    setLocalRotation(parent ? parent->rotation().conjugate() * q : q);
}

void GameObject::setWorldPose(const Pose& pose) {
    setRotation(pose.rotation);
    setPosition(pose.position);
}

void GameObject::setWorldPoseFromPhysics(const Pose& pose) {
    // One call covers both fields written below. They are set directly, without markMoved, so the
    // runtime is not told of a move that physics itself made.
    noteStepChange();
    if (!parent) {
        localPosition_ = pose.position;
        localRotation_ = pose.rotation;
        return;
    }
    Quat pr = parent->rotation();
    localRotation_ = (pr.conjugate() * pose.rotation).normalized();
    localPosition_ = divide(pr.conjugate().rotate(pose.position - parent->position()), parent->lossyScale());
}

void GameObject::rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not its parent's.
    setLocalRotation(localRotation_ * Quat::euler(eulerDegrees));
}

GameObject* GameObject::child(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        // An empty part or "." stays on the same object, so "" returns this object and "a//b"
        // finds the same as "a/b".
        if (part.empty() || part == ".") {
            next = cur;
        } else {
            // The first child with the name that is not removed wins, active or not; if there is
            // none, cur becomes null and ends the search.
            for (auto& c : cur->children)
                if (c->name == part && !c->removed()) {
                    next = c.get();
                    break;
                }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    return parent ? parent->path() + "/" + name : name;
}

} // namespace qe

namespace qe {

ObjRef::ObjRef(GameObject* o) {
    // weak_from_this needs the object to be owned by a shared_ptr already; before that the
    // reference stays empty.
    if (o) ref = o->weak_from_this();
}

GameObject* ObjRef::get() const {
    // The lock lasts only for this call, so the returned pointer does not keep the object alive.
    auto p = ref.lock();
    return p && !p->removed() ? p.get() : nullptr;
}

} // namespace qe
