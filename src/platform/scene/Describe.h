#pragma once
// How a behaviour class tells the loader its editor-set fields and its actions, once:
//
//   static void describe(qe::Describer& d) {
//       d.field("delay", &basketTrigger::delay);
//       d.field("target", &basketTrigger::target);   // an ObjRef: a path in the scene file
//       d.action("actionPlay", &mainEngine::actionPlay);
//   }
//
// Defaults are the member initialisers; scene files write only what differs.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/scene/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qe {

struct FieldInfo {
    std::string name;
    // Reads a JSON value into the behaviour's field; false with a message on a wrong value.
    std::function<bool(Behaviour&, const SceneJson&, LoadContext&, std::string&)> read;
    std::function<SceneJson(const Behaviour&)> write;
};

enum class ActionArg { None, Int, Bool, String };

struct ActionInfo {
    std::string name;
    ActionArg arg = ActionArg::None;
    std::function<void(Behaviour&, int, bool, const std::string&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;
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

    template <class C, class T> void field(const char* name, T C::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Behaviour& b, const SceneJson& j, LoadContext& ctx, std::string& err) {
            return FieldCodec<T>::read(j, static_cast<C&>(b).*member, ctx, err);
        };
        f.write = [member](const Behaviour& b) {
            return FieldCodec<T>::write(static_cast<const C&>(b).*member);
        };
        info.fields.push_back(std::move(f));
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
