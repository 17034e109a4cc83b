#pragma once
// A weak reference to a scene object: reads as absent once the object is removed, never dangles.
#include <memory>
#include <string>

namespace qe {

class GameObject;

class ObjRef {
public:
    ObjRef() = default;
    ObjRef(GameObject* o);
    ObjRef(std::nullptr_t) {}
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjRef& o) const { return get() == o.get(); }
    std::string path; // as written in the scene file, kept for messages

private:
    std::weak_ptr<GameObject> ref;
};

} // namespace qe
