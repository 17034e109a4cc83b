#pragma once
// How a class tells the loader its editor-set fields and its actions, once:
//
//   static void describe(qe::Describer& d) {
//       d.field("delay", &basketTrigger::delay);
//       d.field("target", &basketTrigger::target).required(); // an ObjRef: a path in the scene file
//       d.action("actionPlay", &mainEngine::actionPlay);
//   }
//
// Defaults are the member initialisers; scene files write only what differs. A required field must
// be given and not empty (an object path, a template, a text, a list); otherwise loading fails. The
// built-in components (mesh, colliders, body, camera, light, UI elements, audio) are described the
// same way, in Components.cpp, so the loader reads every component through one path.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qe {

// A field's owner is passed as void*: a behaviour as its Behaviour*, a built-in component as
// a pointer to the struct its class describes.
template <class C> C& fieldOwner(void* owner) {
    if constexpr (std::is_base_of_v<Behaviour, C>)
        return static_cast<C&>(*static_cast<Behaviour*>(owner));
    else
        return *static_cast<C*>(owner);
}

struct FieldInfo {
    std::string name;
    bool isRequired = false;
    // Reads a JSON value into the owner's field; false with a message on a wrong value.
    std::function<bool(void*, const SceneJson&, LoadContext&, std::string&)> readValue;
    std::function<void(const void*, SceneJson&)> writeValue;
    std::function<bool(const void*)> emptyValue;

    FieldInfo& required() {
        isRequired = true;
        return *this;
    }
    bool read(Behaviour& b, const SceneJson& j, LoadContext& ctx, std::string& err) const {
        return readValue(static_cast<Behaviour*>(&b), j, ctx, err);
    }
    // The field's current value as a scene file would write it.
    SceneJson write(const Behaviour& b) const;
    SceneJson writeOwner(const void* owner) const;
};

enum class ActionArg { None, Int, Bool, String };

struct ActionInfo {
    std::string name;
    ActionArg arg = ActionArg::None;
    std::function<void(Behaviour&, int, bool, const std::string&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create; // behaviours
    // Built-in components: adds the component to the object and returns what its fields describe.
    std::function<void*(GameObject&)> attach;
    bool list = false; // a built-in written as a list of components ("colliders")
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;
    const FieldInfo* field(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const ActionInfo* action(const std::string& n) const {
        for (auto& a : actions)
            if (a.name == n) return &a;
        return nullptr;
    }
};

class Describer {
public:
    explicit Describer(ClassInfo& info) : info(info) {}

    template <class C, class T> FieldInfo& field(const char* name, T C::*member) {
        return add<C, T>(name, [member](C& c) -> T& { return c.*member; });
    }
    // A field of a member struct (a collider's shape size).
    template <class C, class M, class T> FieldInfo& field(const char* name, M C::*outer, T M::*inner) {
        return add<C, T>(name, [outer, inner](C& c) -> T& { return (c.*outer).*inner; });
    }
    // An enumeration written with other names than its enumerators' (the built-ins' "box", "left").
    template <class C, class T> FieldInfo& field(const char* name, T C::*member, EnumNameList names) {
        return addEnum<C, T>(
            name, [member](C& c) -> T& { return c.*member; }, names);
    }
    template <class C, class M, class T>
    FieldInfo& field(const char* name, M C::*outer, T M::*inner, EnumNameList names) {
        return addEnum<C, T>(
            name, [outer, inner](C& c) -> T& { return (c.*outer).*inner; }, names);
    }
    // A value the class stores in another form: `get(const C&) -> T` for writing, and
    // `set(C&, const T&, std::string& err) -> bool` for reading, which may refuse with a message.
    template <class C, class T, class Get, class Set>
    FieldInfo& computed(const char* name, Get get, Set set) {
        FieldInfo f;
        f.name = name;
        f.readValue = [set](void* o, const SceneJson& j, LoadContext& ctx, std::string& err) {
            T v{};
            return FieldCodec<T>::read(j, v, ctx, err) && set(fieldOwner<C>(o), v, err);
        };
        f.writeValue = [get](const void* o, SceneJson& out) {
            FieldCodec<T>::write(get(fieldOwner<C>(const_cast<void*>(o))), out);
        };
        f.emptyValue = [](const void*) { return false; };
        info.fields.push_back(std::move(f));
        return info.fields.back();
    }

    // A field read and written by hand, for values with a shape of their own (a button's actions).
    template <class C, class Read, class Write> FieldInfo& custom(const char* name, Read read, Write write) {
        FieldInfo f;
        f.name = name;
        f.readValue = [read](void* o, const SceneJson& j, LoadContext& ctx, std::string& err) {
            return read(fieldOwner<C>(o), j, ctx, err);
        };
        f.writeValue = [write](const void* o, SceneJson& out) {
            write(fieldOwner<C>(const_cast<void*>(o)), out);
        };
        f.emptyValue = [](const void*) { return false; };
        info.fields.push_back(std::move(f));
        return info.fields.back();
    }

    template <class C> void action(const char* name, void (C::*fn)()) {
        add(name, ActionArg::None,
            [fn](Behaviour& b, int, bool, const std::string&) { (static_cast<C&>(b).*fn)(); });
    }
    template <class C> void action(const char* name, void (C::*fn)(int)) {
        add(name, ActionArg::Int,
            [fn](Behaviour& b, int i, bool, const std::string&) { (static_cast<C&>(b).*fn)(i); });
    }
    template <class C> void action(const char* name, void (C::*fn)(bool)) {
        add(name, ActionArg::Bool,
            [fn](Behaviour& b, int, bool v, const std::string&) { (static_cast<C&>(b).*fn)(v); });
    }
    template <class C> void action(const char* name, void (C::*fn)(std::string)) {
        add(name, ActionArg::String,
            [fn](Behaviour& b, int, bool, const std::string& s) { (static_cast<C&>(b).*fn)(s); });
    }
    template <class C> void action(const char* name, void (C::*fn)(const std::string&)) {
        add(name, ActionArg::String,
            [fn](Behaviour& b, int, bool, const std::string& s) { (static_cast<C&>(b).*fn)(s); });
    }

private:
    ClassInfo& info;

    template <class C, class T, class Locate> FieldInfo& add(const char* name, Locate at) {
        FieldInfo f;
        f.name = name;
        f.readValue = [at](void* o, const SceneJson& j, LoadContext& ctx, std::string& err) {
            return FieldCodec<T>::read(j, at(fieldOwner<C>(o)), ctx, err);
        };
        f.writeValue = [at](const void* o, SceneJson& out) {
            FieldCodec<T>::write(at(fieldOwner<C>(const_cast<void*>(o))), out);
        };
        f.emptyValue = [at](const void* o) { return fieldIsEmpty(at(fieldOwner<C>(const_cast<void*>(o)))); };
        info.fields.push_back(std::move(f));
        return info.fields.back();
    }
    template <class C, class T, class Locate>
    FieldInfo& addEnum(const char* name, Locate at, EnumNameList names) {
        static_assert(std::is_enum_v<T>, "a list of names is for enumerations");
        FieldInfo f;
        f.name = name;
        f.readValue = [at, names](void* o, const SceneJson& j, LoadContext&, std::string& err) {
            int v = 0;
            if (!readEnum(j, names, v, err)) return false;
            at(fieldOwner<C>(o)) = static_cast<T>(v);
            return true;
        };
        f.writeValue = [at, names](const void* o, SceneJson& out) {
            writeEnum(names, static_cast<int>(at(fieldOwner<C>(const_cast<void*>(o)))), out);
        };
        f.emptyValue = [](const void*) { return false; };
        info.fields.push_back(std::move(f));
        return info.fields.back();
    }
    void add(const char* name, ActionArg arg,
             std::function<void(Behaviour&, int, bool, const std::string&)> fn) {
        info.actions.push_back({name, arg, std::move(fn)});
    }
};

// Every behaviour class by name. One registry file adds them all, so none is ever dropped.
class ClassRegistry {
public:
    template <class T> void add(const std::string& name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->create = [] { return std::make_unique<T>(); };
        Describer d(*info);
        T::describe(d);
        classes.push_back(std::move(info));
    }
    // A built-in component: `attach` adds it to an object, `describe` lists its fields.
    void addBuiltin(const std::string& name, std::function<void*(GameObject&)> attach,
                    const std::function<void(Describer&)>& describe, bool list = false);
    const ClassInfo* find(const std::string& name) const {
        for (auto& c : classes)
            if (c->name == name) return c.get();
        return nullptr;
    }
    const std::vector<std::unique_ptr<ClassInfo>>& all() const { return classes; }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes;
};

} // namespace qe
