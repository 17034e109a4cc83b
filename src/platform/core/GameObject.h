#pragma once
// A named scene object: active flag, transform, parent and children, and its components.
// Objects are owned by the runtime; hold an ObjRef (not a raw pointer) across frames, since a
// removed object reads as absent through it.
#include "platform/audio/Audio.h"
#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiElements.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace qe {

class Behaviour;
class Runtime;
struct ObjectDesc;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject();
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::uint64_t id = 0;
    Runtime* runtime = nullptr;

    // Hierarchy. Children are owned by their parent, roots by the runtime.
    GameObject* parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> children;

    // Components.
    std::vector<std::unique_ptr<Behaviour>> behaviours;
    std::unique_ptr<RigidBody> body;
    std::vector<Collider> colliders;
    std::unique_ptr<MeshRenderer> mesh;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<Light> light;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<RectTransform> rect;
    std::unique_ptr<Text> text;
    std::unique_ptr<Image> image;
    std::unique_ptr<Button> button;
    std::unique_ptr<TextInput> input;
    std::unique_ptr<AudioSource> audio;

    // Active flag: an object is active in the hierarchy only if it and all its parents are.
    bool activeSelf() const { return active_; }
    void setActive(bool on);
    bool activeInHierarchy() const;

    // Transform. Local values are relative to the parent; world values compose the parents'.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Pose worldPose() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setWorldPose(const Pose& pose);
    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotate(Vec3 eulerDegrees); // about the object's own axes
    Vec3 transformPoint(Vec3 local) const;
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }

    // Where the desktop draws the object: its transform blended `blend` of the way (0..1) from
    // before the last fixed step to after it (see Runtime::stepMotion), composed with the
    // parents'. An object that step did not move, or that was placed rather than moved in or
    // since it (created, set from update or a callback, re-parented), is drawn where it is.
    DrawnTransform drawnTransform(float blend) const;
    // Placed, not moved: drawn where it is until a later fixed step moves it. Changes outside
    // fixedUpdate and the physics write-back count as this by themselves; code inside fixedUpdate
    // that jumps an object somewhere calls it after the jump.
    void teleported();

    // Children by name or by a path of names ("Panel/Title"), whether active or not.
    GameObject* child(const std::string& pathOrName) const;
    std::string path() const;

    template <class T> T* get() const;
    template <class T> std::vector<T*> getAll() const;
    template <class T> T* getInChildren() const;

    bool removed() const { return removed_; }

    // Internal state, owned by the runtime.
    bool active_ = true;
    bool removed_ = false;
    bool survive = false;
    bool removalScheduled = false;
    double removeAt = std::numeric_limits<double>::infinity();
    bool movedFlag = false;
    bool awakened = false;
    BodyId staticProxy = 0;  // solid colliders of an object with no body above it
    BodyId triggerProxy = 0; // trigger colliders of this object
    bool hasProxy() const { return staticProxy || triggerProxy || (body && body->id); }
    std::shared_ptr<const ObjectDesc> desc; // how it was built, for copies with fresh state
    // The local transform before the fixed step that last changed it, for the drawn blend.
    struct StepHistory {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        std::uint64_t step = 0; // the fixed step that last changed it
        bool moved = false;     // false: placed in or since that step, so no blend
    } stepHistory;

    // Used by the physics write-back, which must not mark the object as moved by gameplay.
    void setWorldPoseFromPhysics(const Pose& pose);

private:
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    void markMoved();
    void noteStepChange(); // before every change of the local transform
};

} // namespace qe

#include "platform/core/Behaviour.h"

namespace qe {

template <class T> T* GameObject::get() const {
    for (auto& b : behaviours)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getAll() const {
    std::vector<T*> out;
    for (auto& b : behaviours)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto& c : children)
        if (auto* t = c->getInChildren<T>()) return t;
    return nullptr;
}

} // namespace qe
