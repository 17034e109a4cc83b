#pragma once
// A scene object as a file describes it, with templates already expanded and overrides applied.
// Objects keep the description they were built from, so a copy can be made with fresh state.
#include "platform/core/Math.h"
#include "platform/loader/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qe {

struct ObjectDesc {
    std::string name;
    bool active = true;
    bool survive = false;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    SceneJson components = SceneJson::object(); // component or behaviour class -> fields, in file order
    std::vector<std::shared_ptr<ObjectDesc>> children;
    std::string file;          // where it was written, for messages
    bool templateRoot = false; // relative references inside resolve from here
    std::size_t count = 1;     // objects this description builds, itself included
    int height = 1;            // levels of objects, itself included
};

} // namespace qe
