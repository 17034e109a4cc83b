#pragma once
// Scene files and templates, JSON with comments:
//
//   { "format": 1,
//     "objects": [
//       { "name": "Ball", "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "active": true, "survive": false,
//         "components": { "body": {"mass": 0.5}, "colliders": [{"shape": "sphere", "radius": 0.1}],
//                         "mesh": {"shape": "sphere", "size": [0.2, 0.2, 0.2], "color": "#e04040"},
//                         "objSound": {"enumSound": "ball"},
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
// a leading "/" always starts at the scene's top level.
//
// Every component, built-in ("body", "colliders", "mesh", "camera", "light", "canvas", "rect",
// "text", "image", "button", "input", "audio") or behaviour class, is an object of the fields its
// class describes (Describe.h, Components.cpp). An enumeration is written by its enumerator's name
// ("throwing": "basket"); its number, as older files have it, still loads. Any unknown key, class,
// field, name or path, a wrong type, or a required field left out or empty is a load error naming
// the file, the object, the component and the field, and nothing of the scene is kept. So is what
// a damaged or hostile file could otherwise crash or stall on: a file that is not a regular file or
// is larger than kMaxFileBytes, JSON nested deeper than kMaxJsonDepth, children deeper than
// kMaxChildDepth (templates' trees included), templates inside templates deeper than
// kMaxTemplateNesting, a load that would build more than kMaxObjects objects, a number a float
// cannot hold or a whole number its field cannot, and sizes, scales and masses that are not
// above zero.
//
// The shipped files are written in one layout: 2-space indentation, one key per line, except that
// an object or list of plain values (or of lists of them) stays on one line if it fits in 110
// columns; numbers as the shortest decimal that reads back as the same float; comments on lines
// of their own before what they describe.
#include "platform/loader/FieldCodec.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qe {

class Runtime;

class SceneLoader {
public:
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxFileBytes = 8 << 20;
    static constexpr std::size_t kMaxJsonDepth = 200;
    static constexpr int kMaxChildDepth = 64;
    static constexpr std::size_t kMaxTemplateNesting = 16;
    static constexpr std::size_t kMaxObjects = 20000;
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
                                          const std::string& parentPath, int depth, std::string& error);
    bool applyOverrides(ObjectDesc& root, const SceneJson& overrides, const std::string& file,
                        const std::string& path, int depth, std::string& error);
    static bool measure(ObjectDesc& d, LoadContext& ctx, std::string& error);
    static bool remeasure(ObjectDesc& d, LoadContext& ctx, std::string& error);
    std::shared_ptr<GameObject> buildNode(const std::shared_ptr<const ObjectDesc>& desc, GameObject* parent,
                                          GameObject* refBase, LoadContext& ctx, std::string& error);
    bool buildComponents(GameObject& obj, const ObjectDesc& desc, LoadContext& ctx, std::string& error);
    bool resolve(LoadContext& ctx, const std::vector<std::shared_ptr<GameObject>>& sceneRoots,
                 std::string& error);
};

} // namespace qe
