#pragma once
// Scene files and templates, JSON with comments:
//
//   { "format": 1,
//     "objects": [
//       { "name": "Ball", "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "active": true, "survive": false,
//         "components": { "body": {"mass": 0.5}, "colliders": [{"shape": "sphere", "radius": 0.1}],
//                         "mesh": {"shape": "sphere", "size": [0.2, 0.2, 0.2], "color": "#e04040"},
//                         "basketTrigger": {"delay": 2.0, "target": "Shelf/Basket"} },
//         "children": [ ... ] },
//       { "template": "hud", "name": "HUD",
//         "overrides": { "Score": { "text": {"value": "0"} }, "": { "active": false } },
//         "children": [ ... ] } ] }
//
// A template file (content/templates/NAME.json) is { "format": 1, "object": { ... } }. An instance
// takes the template's tree; "overrides" change fields by child path and component name, never by
// position in a list; "children" add objects under the root. A reference is a path of names: from
// the scene's top level, or, inside a template, from the template's root ("" is the root itself);
// a leading "/" always starts at the scene's top level. Any unknown key, class, field or path is a
// load error naming the file, the object and the field, and nothing of the scene is kept.
#include "platform/scene/FieldCodec.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qe {

class Runtime;

class SceneLoader {
public:
    static constexpr int kFormat = 1;
    explicit SceneLoader(Runtime& rt) : rt(rt) {}

    // Builds every object of a scene file; on error, `error` is set and nothing is returned.
    std::vector<std::shared_ptr<GameObject>> loadSceneObjects(const std::string& path, std::string& error);
    // Builds a fresh, detached copy of a description, resolving references against the loaded scene.
    std::shared_ptr<GameObject> build(const std::shared_ptr<const ObjectDesc>& desc, std::string& error);
    std::shared_ptr<const ObjectDesc> loadTemplate(const std::string& name, std::string& error);

    // Parses scene text (for tests and tools); `file` names it in messages.
    std::vector<std::shared_ptr<const ObjectDesc>> parseScene(const std::string& text,
                                                              const std::string& file, std::string& error);
    std::vector<std::shared_ptr<GameObject>>
    buildScene(const std::vector<std::shared_ptr<const ObjectDesc>>& descs, std::string& error);

private:
    Runtime& rt;
    std::map<std::string, std::shared_ptr<const ObjectDesc>> templates;
    std::vector<std::string> templateStack;

    std::shared_ptr<ObjectDesc> parseNode(const SceneJson& node, const std::string& file,
                                          const std::string& parentPath, std::string& error);
    bool applyOverrides(ObjectDesc& root, const SceneJson& overrides, const std::string& file,
                        const std::string& path, std::string& error);
    std::shared_ptr<GameObject> buildNode(const std::shared_ptr<const ObjectDesc>& desc, GameObject* parent,
                                          GameObject* refBase, LoadContext& ctx, std::string& error);
    bool buildComponents(GameObject& obj, const ObjectDesc& desc, LoadContext& ctx, std::string& error);
    bool resolve(LoadContext& ctx, const std::vector<std::shared_ptr<GameObject>>& sceneRoots,
                 std::string& error);
};

} // namespace qe
