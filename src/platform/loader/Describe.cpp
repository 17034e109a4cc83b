/*
 * Writes a field's current value as JSON and registers built-in components, whose describe
 * functions fill a ClassInfo as behaviour classes do.
 */
#include "platform/loader/Describe.h"

#include <nlohmann/json.hpp>

namespace qe {

SceneJson FieldInfo::write(const Behaviour& b) const {
    return writeOwner(static_cast<const Behaviour*>(&b));
}

SceneJson FieldInfo::writeOwner(const void* owner) const {
    SceneJson out;
    writeValue(owner, out);
    return out;
}

void ClassRegistry::addBuiltin(const std::string& name, std::function<void*(GameObject&)> attach,
                               const std::function<void(Describer&)>& describe, bool list) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->attach = std::move(attach);
    info->list = list;
    Describer d(*info);
    describe(d);
    // Only the owning pointer moves, so a ClassInfo address from find() stays valid as the list
    // grows.
    classes.push_back(std::move(info));
}

} // namespace qe
