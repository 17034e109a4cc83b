/*
 * Turns scene and template JSON into live game objects in two stages. Parsing checks the structure
 * and yields ObjectDesc trees with templates already expanded and overrides merged in, while
 * component values remain raw JSON. Building walks those trees, creates objects and components,
 * reads field values through the codecs, and gathers pending references and button checks. Only
 * when the whole tree stands does resolve fill in the references and test button actions against
 * the registered classes. The first error stops the work, with a message that names the place as
 * closely as it is known.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Runtime.h"
#include "platform/scene/Describe.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace qe {

// ---- value helpers shared with the field codecs ----

std::string jsonTypeName(const SceneJson& j) {
    switch (j.type()) {
    case SceneJson::value_t::null:
        return "null";
    case SceneJson::value_t::boolean:
        return "true/false";
    case SceneJson::value_t::string:
        return "a string";
    case SceneJson::value_t::array:
        return "a list";
    case SceneJson::value_t::object:
        return "an object";
    case SceneJson::value_t::number_float:
        return "a number with a fraction";
    default:
        return "a number";
    }
}

bool readFloats(const SceneJson& j, float* out, int n, std::string& err) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        err = "expected a list of " + std::to_string(n) + " numbers, got " + jsonTypeName(j);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return err = "expected a list of numbers", false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool readColor(const SceneJson& j, Color& c, std::string& err) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // List components are taken as they are, without limiting them to 0..1, and alpha stays 1
        // when only three are given.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return err = "expected colour components as numbers", false;
            v[i] = j[i].get<float>();
        }
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            float v[4] = {1, 1, 1, 1};
            bool ok = true;
            // Reads one channel per digit pair, pair i being at characters 1 + 2i and 2 + 2i. For
            // "#ff8000" the size is 7, so i runs from 0 to 2 and v becomes 1, 128 / 255 = 0.502
            // and 0, with alpha left at 1. Nine characters add a fourth pass.
            for (size_t i = 0; i * 2 + 2 < s.size() + 1 && i < 4; ++i) {
                if (1 + i * 2 + 1 >= s.size() + 0 && 1 + i * 2 >= s.size()) break;
                int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
                if (hi < 0 || lo < 0) ok = false;
                v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                c = {v[0], v[1], v[2], v[3]};
                return true;
            }
        }
    }
    err =
        "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or a list of 3 or 4 numbers), got " + jsonTypeName(j);
    return false;
}

std::string colorHex(Color c) {
    // Clamps, then rounds to the nearest byte: 0.8 gives 204.5, cut to 204 and written as cc. A
    // component above 1 is therefore read back as 1.
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// A template file wins over a scene object. Null comes back when neither is set, or when the
// object carries no description to copy from.
std::shared_ptr<const ObjectDesc> TemplateRef::source() const {
    if (desc) return desc;
    if (auto* o = object.get()) return o->desc;
    return nullptr;
}

namespace {

bool readText(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

bool parseJsonText(const std::string& text, const std::string& file, SceneJson& out, std::string& error) {
    try {
        out = SceneJson::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const SceneJson::parse_error& e) {
        error = file + ": not valid JSON: " + e.what();
        return false;
    }
}

// Copying the struct alone would share the child nodes with the cached template, and an override
// on one instance would then change later ones. Each child pointer is therefore replaced with a
// copy of its own, down the whole tree.
std::shared_ptr<ObjectDesc> deepCopy(const ObjectDesc& d) {
    auto c = std::make_shared<ObjectDesc>(d);
    for (auto& ch : c->children)
        ch = deepCopy(*ch);
    return c;
}

// Walks one name per slash: "lid/hinge" looks for a child "lid" of root, then for "hinge" below
// it. Among siblings of equal name the first is taken, and the search does not go back to try
// another. The result points into the tree of root and lives no longer than it.
ObjectDesc* findDesc(ObjectDesc& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    ObjectDesc* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        ObjectDesc* next = nullptr;
        for (auto& c : cur->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

// Strict reading of a built-in component: every key must be known.
struct Reader {
    const SceneJson& j;
    LoadContext& ctx;
    std::string& err;
    // Keys asked for so far, whether present or not; finish treats whatever is outside this set as
    // unknown.
    std::set<std::string> seen;

    template <class T> bool opt(const char* key, T& out) {
        seen.insert(key);
        // An absent key keeps the value out already has, be it the default or the template's. The
        // test must come before j[key], since reading a missing key of a const JSON object is
        // undefined.
        if (!j.contains(key)) return true;
        std::string e;
        ctx.fieldName = key;
        if (!FieldCodec<T>::read(j[key], out, ctx, e)) {
            err = ctx.where() + ": " + e;
            return false;
        }
        ctx.fieldName.clear();
        return true;
    }
    template <class E>
    bool choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        seen.insert(key);
        if (!j.contains(key)) return true;
        ctx.fieldName = key;
        const SceneJson& v = j[key];
        if (v.is_string())
            for (auto& [n, e] : names)
                if (v.get<std::string>() == n) {
                    out = e;
                    ctx.fieldName.clear();
                    return true;
                }
        std::string list;
        for (auto& [n, e] : names)
            list += std::string(list.empty() ? "" : ", ") + n;
        err = ctx.where() + ": expected one of " + list;
        return false;
    }
    // Must be called last, after the opt and choice calls and after hand-read keys have been put
    // into seen, or valid keys are reported as unknown.
    bool finish() {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!seen.count(it.key())) {
                ctx.fieldName = it.key();
                err = ctx.where() + ": unknown field";
                return false;
            }
        }
        ctx.fieldName.clear();
        return true;
    }
};

bool expectObject(const SceneJson& j, LoadContext& ctx, std::string& err) {
    if (j.is_object()) return true;
    err = ctx.where() + ": expected an object of fields, got " + jsonTypeName(j);
    return false;
}

bool readShape(const SceneJson& j, Collider& c, LoadContext& ctx, std::string& err) {
    if (!expectObject(j, ctx, err)) return false;
    Reader r{j, ctx, err, {}};
    ShapeDesc& s = c.shape;
    Vec3 euler;
    // The && chain stops at the first failure, so err keeps the first message, and finish runs
    // only once all keys have been asked for.
    bool ok = r.choice("shape", s.type,
                       {{"box", ShapeType::Box},
                        {"sphere", ShapeType::Sphere},
                        {"capsule", ShapeType::Capsule},
                        {"cylinder", ShapeType::Cylinder}}) &&
              r.opt("center", s.center) && r.opt("rotation", euler) && r.opt("size", s.size) &&
              r.opt("radius", s.radius) && r.opt("height", s.height) && r.opt("axis", s.axis) &&
              r.opt("margin", s.margin) && r.opt("trigger", s.trigger) && r.opt("friction", c.friction) &&
              r.opt("restitution", c.restitution) && r.finish();
    s.rotation = Quat::euler(euler);
    if (ok && (s.axis < 0 || s.axis > 2)) {
        err = ctx.where() + ": field 'axis': expected 0, 1 or 2";
        return false;
    }
    return ok;
}

bool readActions(const SceneJson& j, Button& b, LoadContext& ctx, std::string& err) {
    if (!j.is_array()) {
        err = ctx.where() + ": field 'actions': expected a list, got " + jsonTypeName(j);
        return false;
    }
    // Sized before the loop, since each pass queues a pointer to an element's resolvedTarget;
    // growing the list later would move the elements and leave those pointers dangling.
    b.actions.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const SceneJson& a = j[i];
        ButtonAction& act = b.actions[i];
        if (!expectObject(a, ctx, err)) return false;
        Reader r{a, ctx, err, {}};
        // 'arg' may be of three types, which one opt call cannot express, so it is marked as known
        // here and read by hand below.
        r.seen.insert("arg");
        if (!r.opt("target", act.target) || !r.opt("class", act.className) || !r.opt("action", act.action) ||
            !r.finish())
            return false;
        if (act.action.empty()) {
            err = ctx.where() + ": field 'actions': item " + std::to_string(i) + " names no action";
            return false;
        }
        // The JSON type alone decides the argument type: 3 becomes Int, true becomes Bool and "3"
        // becomes String, while 3.0 or null is refused. resolve later compares it with what the
        // action takes.
        if (a.contains("arg")) {
            const SceneJson& v = a["arg"];
            if (v.is_boolean()) {
                act.argType = ButtonAction::Arg::Bool;
                act.boolArg = v.get<bool>();
            } else if (v.is_number_integer()) {
                act.argType = ButtonAction::Arg::Int;
                act.intArg = v.get<int>();
            } else if (v.is_string()) {
                act.argType = ButtonAction::Arg::String;
                act.stringArg = v.get<std::string>();
            } else {
                err = ctx.where() + ": field 'actions': item " + std::to_string(i) +
                      ": 'arg' must be a whole number, true/false or a string";
                return false;
            }
        }
        // The target path is queued even when the file leaves it out, so that resolve either fills
        // resolvedTarget or fails.
        ctx.refs.push_back({&act.resolvedTarget, act.target, ctx.refBase,
                            ctx.where() + ": field 'actions': item " + std::to_string(i) + ": 'target'"});
    }
    return true;
}

} // namespace

// ---- parsing and template expansion ----

std::shared_ptr<const ObjectDesc> SceneLoader::loadTemplate(const std::string& name, std::string& error) {
    // Finished templates are shared from the cache, so a caller that wants to change one must copy
    // it first, as parseNode does.
    if (auto it = templates.find(name); it != templates.end()) return it->second;
    // The name becomes part of a file path below, so it has to be one plain part: "coin" is
    // accepted, while "../coin" and "props/coin" are refused.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        error = "template name '" + name + "' is not a plain name";
        return nullptr;
    }
    // templateStack holds the names being parsed right now, so a template that reaches itself,
    // directly or through others, ends with an error rather than endless recursion. If "box"
    // includes "lid" and "lid" includes "box", the stack is [box, lid] when "box" is asked for
    // again.
    for (auto& t : templateStack)
        if (t == name) {
            error = "template '" + name + "' includes itself";
            return nullptr;
        }
    std::string file =
        (std::filesystem::path(rt.config.contentDir) / "templates" / (name + ".json")).string();
    std::string text;
    if (!readText(file, text)) {
        error = "no template '" + name + "' (" + file + ")";
        return nullptr;
    }
    SceneJson j;
    if (!parseJsonText(text, file, j, error)) return nullptr;
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormat || !j.contains("object")) {
        error = file + ": a template is {\"format\": 1, \"object\": {...}}";
        return nullptr;
    }
    // Pushed and popped around parseNode alone, before the result is looked at, so a failed
    // template does not stay on the stack and look like a cycle the next time.
    templateStack.push_back(name);
    auto desc = parseNode(j["object"], file, "", error);
    templateStack.pop_back();
    if (!desc) return nullptr;
    // Marks the object from which relative reference paths inside the template start; buildNode
    // acts on it.
    desc->templateRoot = true;
    templates[name] = desc;
    return desc;
}

std::shared_ptr<ObjectDesc> SceneLoader::parseNode(const SceneJson& node, const std::string& file,
                                                   const std::string& parentPath, std::string& error) {
    // Names the object in messages before anything is checked. A template instance without a name
    // of its own shows as "?", since the template has not been loaded yet.
    std::string label = node.is_object() && node.contains("name") && node["name"].is_string()
                            ? node["name"].get<std::string>()
                            : std::string("?");
    std::string path = parentPath.empty() ? label : parentPath + "/" + label;
    LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = path;
    if (!node.is_object()) {
        error = ctx.where() + ": expected an object, got " + jsonTypeName(node);
        return nullptr;
    }
    static const std::set<std::string> keys = {"name",  "active",   "survive",   "position",   "rotation",
                                               "scale", "template", "overrides", "components", "children"};
    // Keys are checked here because the Reader below does not call finish: template, overrides,
    // components and children are not read through it and would count as unknown.
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!keys.count(it.key())) {
            ctx.fieldName = it.key();
            error = ctx.where() + ": unknown key";
            return nullptr;
        }
    }

    std::shared_ptr<ObjectDesc> d;
    if (node.contains("template")) {
        if (!node["template"].is_string()) {
            ctx.fieldName = "template";
            error = ctx.where() + ": expected a template name";
            return nullptr;
        }
        std::string terr;
        auto t = loadTemplate(node["template"].get<std::string>(), terr);
        if (!t) {
            ctx.fieldName = "template";
            error = ctx.where() + ": " + terr;
            return nullptr;
        }
        d = deepCopy(*t);
        d->templateRoot = true;
    } else {
        d = std::make_shared<ObjectDesc>();
        d->file = file;
        if (!node.contains("name")) {
            error = ctx.where() + ": an object needs a name";
            return nullptr;
        }
    }

    Reader r{node, ctx, error, {}};
    Vec3 euler;
    bool hasRot = node.contains("rotation");
    if (!r.opt("name", d->name) || !r.opt("active", d->active) || !r.opt("survive", d->survive) ||
        !r.opt("position", d->position) || !r.opt("rotation", euler) || !r.opt("scale", d->scale))
        return nullptr;
    // Assigned only when the key is present; otherwise the untouched euler would wipe the rotation
    // that came with the template. The other keys need no such test, as opt leaves absent ones
    // alone.
    if (hasRot) d->rotation = Quat::euler(euler);

    if (node.contains("components")) {
        const SceneJson& comps = node["components"];
        if (!comps.is_object()) {
            ctx.fieldName = "components";
            error = ctx.where() + ": expected an object of components";
            return nullptr;
        }
        // Components are handled as an override of the object itself, since findDesc maps the
        // empty path to the root. Over a template they therefore merge field by field instead of
        // replacing its components.
        SceneJson wrapped = SceneJson::object();
        wrapped[""] = comps;
        if (!applyOverrides(*d, wrapped, file, path, error)) return nullptr;
    }
    if (node.contains("overrides")) {
        if (!node.contains("template")) {
            ctx.fieldName = "overrides";
            error = ctx.where() + ": overrides need a template";
            return nullptr;
        }
        // Runs after the components and before the children. An override of path "." thus wins
        // over the components above, and override paths reach the template's children but not the
        // ones this node adds below.
        if (!applyOverrides(*d, node["overrides"], file, path, error)) return nullptr;
    }
    if (node.contains("children")) {
        const SceneJson& ch = node["children"];
        if (!ch.is_array()) {
            ctx.fieldName = "children";
            error = ctx.where() + ": expected a list of objects";
            return nullptr;
        }
        for (auto& c : ch) {
            auto cd = parseNode(c, file, path, error);
            if (!cd) return nullptr;
            d->children.push_back(cd);
        }
    }
    return d;
}

// Applies changes in file order, which ordered_json preserves, so an entry sees the results of
// earlier ones: after {"lid": {"name": "cap"}} a later entry must use the path "cap". On an error
// the tree stays partly changed, and parseNode gives it up.
bool SceneLoader::applyOverrides(ObjectDesc& root, const SceneJson& overrides, const std::string& file,
                                 const std::string& path, std::string& error) {
    LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = path;
    if (!overrides.is_object()) {
        ctx.fieldName = "overrides";
        error = ctx.where() + ": expected an object of child path -> changes";
        return false;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        ObjectDesc* target = findDesc(root, it.key());
        if (!target) {
            ctx.fieldName = "overrides";
            error = ctx.where() + ": no child at override path '" + it.key() + "'";
            return false;
        }
        const SceneJson& changes = it.value();
        ctx.objectPath = it.key().empty() ? path : path + "/" + it.key();
        if (!changes.is_object()) {
            error = ctx.where() + ": expected an object of changes";
            return false;
        }
        for (auto c = changes.begin(); c != changes.end(); ++c) {
            const std::string& key = c.key();
            const SceneJson& v = c.value();
            ctx.fieldName = key;
            std::string e;
            bool ok = true;
            if (key == "active") {
                ok = FieldCodec<bool>::read(v, target->active, ctx, e);
            } else if (key == "name") {
                ok = FieldCodec<std::string>::read(v, target->name, ctx, e);
            } else if (key == "position") {
                ok = FieldCodec<Vec3>::read(v, target->position, ctx, e);
            } else if (key == "rotation") {
                Vec3 euler;
                ok = FieldCodec<Vec3>::read(v, euler, ctx, e);
                target->rotation = Quat::euler(euler);
            } else if (key == "scale") {
                ok = FieldCodec<Vec3>::read(v, target->scale, ctx, e);
            } else if (key == "children") {
                if (!v.is_array()) {
                    ok = false;
                    e = "expected a list of objects";
                } else {
                    for (auto& ch : v) {
                        // parseNode writes a full message of its own, so this returns at once
                        // instead of going through the shared error step below, which would
                        // overwrite it.
                        auto cd = parseNode(ch, file, ctx.objectPath, error);
                        if (!cd) return false;
                        target->children.push_back(cd);
                    }
                }
            } else if (key == "colliders") {
                target->components[key] = v; // a list is replaced whole
            } else {
                // A component or behaviour: fields merge over what the template has.
                if (!v.is_object()) {
                    ok = false;
                    e = "expected an object of fields, got " + jsonTypeName(v);
                } else {
                    // Merging is one level deep: over a template's mesh {"shape": "sphere",
                    // "color": "#ff0000"}, the change {"color": "#00ff00"} keeps the shape and
                    // swaps the colour, but a field that is itself a list or an object is replaced
                    // whole. Names and values are not checked until buildComponents reads them.
                    SceneJson& dst = target->components[key];
                    if (!dst.is_object()) dst = SceneJson::object();
                    for (auto f = v.begin(); f != v.end(); ++f)
                        dst[f.key()] = f.value();
                }
            }
            if (!ok) {
                error = ctx.where() + ": " + e;
                return false;
            }
        }
        if (target->file.empty()) target->file = file;
    }
    return true;
}

std::vector<std::shared_ptr<const ObjectDesc>>
SceneLoader::parseScene(const std::string& text, const std::string& file, std::string& error) {
    std::vector<std::shared_ptr<const ObjectDesc>> out;
    SceneJson j;
    if (!parseJsonText(text, file, j, error)) return {};
    if (!j.is_object()) {
        error = file + ": a scene is a JSON object";
        return {};
    }
    // The format comes before the unknown-key test, so a file of another version is reported by
    // its version and not by some key it adds.
    if (!j.contains("format") || !j["format"].is_number_integer()) {
        error = file + ": field 'format': missing (expected " + std::to_string(kFormat) + ")";
        return {};
    }
    if (j["format"].get<int>() != kFormat) {
        error = file + ": field 'format': version " + std::to_string(j["format"].get<int>()) +
                " is not supported (expected " + std::to_string(kFormat) + ")";
        return {};
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "format" && it.key() != "objects" && it.key() != "name") {
            error = file + ": field '" + it.key() + "': unknown key";
            return {};
        }
    if (!j.contains("objects") || !j["objects"].is_array()) {
        error = file + ": field 'objects': expected a list of objects";
        return {};
    }
    for (auto& node : j["objects"]) {
        auto d = parseNode(node, file, "", error);
        if (!d) return {};
        out.push_back(d);
    }
    return out;
}

// ---- building objects ----

bool SceneLoader::buildComponents(GameObject& obj, const ObjectDesc& desc, LoadContext& ctx,
                                  std::string& err) {
    // Follows the order of the merged JSON, which fixes the order of the behaviours on the object.
    // Keys are unique, so an object gets at most one behaviour per registered name, whereas
    // colliders are a list and can be many.
    for (auto it = desc.components.begin(); it != desc.components.end(); ++it) {
        const std::string& key = it.key();
        const SceneJson& j = it.value();
        ctx.component = key;
        ctx.fieldName.clear();
        if (key == "colliders") {
            if (!j.is_array()) {
                err = ctx.where() + ": expected a list of colliders";
                return false;
            }
            for (auto& cj : j) {
                Collider c;
                if (!readShape(cj, c, ctx, err)) return false;
                obj.colliders.push_back(c);
            }
            continue;
        }
        if (!expectObject(j, ctx, err)) return false;
        Reader r{j, ctx, err, {}};
        if (key == "body") {
            obj.body = std::make_unique<RigidBody>();
            BodyDesc& b = obj.body->desc;
            bool kinematic = false;
            if (!r.opt("mass", b.mass) || !r.opt("kinematic", kinematic) || !r.opt("friction", b.friction) ||
                !r.opt("restitution", b.restitution) || !r.opt("rollingFriction", b.rollingFriction) ||
                !r.opt("linearDamping", b.linearDamping) || !r.opt("angularDamping", b.angularDamping) ||
                !r.opt("canSleep", b.canSleep) || !r.opt("asleep", b.startAsleep) || !r.finish())
                return false;
            // The file gives a flag where the body wants a kind: true selects Kinematic, while
            // false or an absent key selects Dynamic.
            b.kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        } else if (key == "mesh") {
            obj.mesh = std::make_unique<MeshRenderer>();
            MeshRenderer& m = *obj.mesh;
            if (!r.choice("shape", m.shape,
                          {{"box", MeshShape::Box},
                           {"sphere", MeshShape::Sphere},
                           {"cylinder", MeshShape::Cylinder},
                           {"capsule", MeshShape::Capsule},
                           {"plane", MeshShape::Plane},
                           {"cone", MeshShape::Cone},
                           {"torus", MeshShape::Torus}}) ||
                !r.opt("size", m.size) || !r.opt("center", m.center) || !r.opt("color", m.color) ||
                !r.opt("shininess", m.shininess) || !r.opt("innerRadius", m.innerRadius) ||
                !r.opt("texture", m.texture) || !r.opt("visible", m.visible) || !r.finish())
                return false;
        } else if (key == "camera") {
            obj.camera = std::make_unique<Camera>();
            Camera& c = *obj.camera;
            if (!r.opt("fieldOfView", c.fieldOfView) || !r.opt("near", c.nearPlane) ||
                !r.opt("far", c.farPlane) || !r.opt("background", c.background) || !r.finish())
                return false;
        } else if (key == "light") {
            obj.light = std::make_unique<Light>();
            if (!r.opt("direction", obj.light->direction) || !r.opt("color", obj.light->color) ||
                !r.opt("ambient", obj.light->ambient) || !r.finish())
                return false;
        } else if (key == "canvas") {
            obj.canvas = std::make_unique<Canvas>();
            if (!r.opt("sortOrder", obj.canvas->sortOrder) || !r.finish()) return false;
        } else if (key == "rect") {
            obj.rect = std::make_unique<RectTransform>();
            RectTransform& t = *obj.rect;
            if (!r.opt("anchorMin", t.anchorMin) || !r.opt("anchorMax", t.anchorMax) ||
                !r.opt("pivot", t.pivot) || !r.opt("pos", t.anchoredPosition) ||
                !r.opt("size", t.sizeDelta) || !r.finish())
                return false;
        } else if (key == "text") {
            obj.text = std::make_unique<Text>();
            Text& t = *obj.text;
            if (!r.opt("value", t.value) || !r.opt("fontSize", t.fontSize) || !r.opt("color", t.color) ||
                !r.choice("align", t.align,
                          {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}) ||
                !r.choice("valign", t.valign,
                          {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}}) ||
                !r.opt("bold", t.bold) || !r.opt("wrap", t.wrap) || !r.finish())
                return false;
        } else if (key == "image") {
            obj.image = std::make_unique<Image>();
            Image& im = *obj.image;
            if (!r.opt("picture", im.picture) || !r.opt("color", im.color) || !r.opt("fill", im.fill) ||
                !r.choice("fillMethod", im.fillMethod,
                          {{"horizontal", FillMethod::Horizontal},
                           {"vertical", FillMethod::Vertical},
                           {"radial", FillMethod::Radial}}) ||
                !r.opt("preserveAspect", im.preserveAspect) || !r.opt("cornerRadius", im.cornerRadius) ||
                !r.opt("raycastTarget", im.raycastTarget) || !r.finish())
                return false;
        } else if (key == "button") {
            obj.button = std::make_unique<Button>();
            Button& b = *obj.button;
            // The list is read by hand after finish, so it is declared known here.
            r.seen.insert("actions");
            if (!r.opt("interactable", b.interactable) || !r.opt("normalColor", b.normalColor) ||
                !r.opt("highlightedColor", b.highlightedColor) || !r.opt("pressedColor", b.pressedColor) ||
                !r.opt("selectedColor", b.selectedColor) || !r.opt("disabledColor", b.disabledColor) ||
                !r.finish())
                return false;
            if (j.contains("actions")) {
                ctx.fieldName = "actions";
                if (!readActions(j["actions"], b, ctx, err)) return false;
                // Whether the actions exist cannot be told yet, as the target may not be built;
                // resolve goes through these entries later. The plain pointer is good only while
                // the tree under construction is alive.
                buttonChecks.push_back({&obj, ctx.where()});
            }
        } else if (key == "input") {
            obj.input = std::make_unique<TextInput>();
            TextInput& in = *obj.input;
            if (!r.opt("text", in.text) || !r.opt("placeholder", in.placeholder) ||
                !r.opt("characterLimit", in.characterLimit) || !r.opt("fontSize", in.fontSize) ||
                !r.opt("color", in.color) || !r.opt("placeholderColor", in.placeholderColor) || !r.finish())
                return false;
        } else if (key == "audio") {
            obj.audio = std::make_unique<AudioSource>();
            AudioSource& a = *obj.audio;
            if (!r.opt("clip", a.clip) || !r.opt("volume", a.volume) || !r.opt("loop", a.loop) ||
                !r.opt("playOnAwake", a.playOnAwake) || !r.opt("music", a.music) || !r.finish())
                return false;
        } else {
            // A key that is not built in must be a registered class, and without a registry each
            // such key is an error. A class registered under a built-in name such as "text" would
            // not be reached.
            const ClassInfo* info = rt.config.registry ? rt.config.registry->find(key) : nullptr;
            if (!info) {
                err = ctx.where() + ": unknown behaviour class";
                return false;
            }
            auto b = info->create();
            b->classInfo = info;
            b->gameObject = &obj;
            for (auto f = j.begin(); f != j.end(); ++f) {
                ctx.fieldName = f.key();
                const FieldInfo* fi = info->field(f.key());
                if (!fi) {
                    err = ctx.where() + ": unknown field";
                    return false;
                }
                std::string e;
                if (!fi->read(*b, f.value(), ctx, e)) {
                    err = ctx.where() + ": " + e;
                    return false;
                }
            }
            // Moving the unique_ptr does not move the behaviour itself, so references queued by
            // its fields still point at the right place.
            obj.behaviours.push_back(std::move(b));
        }
    }
    ctx.component.clear();
    ctx.fieldName.clear();
    return true;
}

std::shared_ptr<GameObject> SceneLoader::buildNode(const std::shared_ptr<const ObjectDesc>& desc,
                                                   GameObject* parent, GameObject* refBase, LoadContext& ctx,
                                                   std::string& error) {
    auto obj = std::make_shared<GameObject>();
    obj->name = desc->name;
    obj->setLocalPosition(desc->position);
    obj->setLocalRotation(desc->rotation);
    obj->setLocalScale(desc->scale);
    obj->active_ = desc->active;
    obj->survive = desc->survive;
    // Kept so that the object can later serve as a template itself: TemplateRef::source hands this
    // description out.
    obj->desc = desc;
    obj->parent = parent;
    obj->runtime = &rt;
    obj->id = rt.nextHandleId();

    // Works on a copy so that the place names set here do not leak to the parent or siblings; only
    // the queued references go back to ctx.
    LoadContext local = ctx;
    local.file = desc->file;
    local.objectPath = parent ? parent->path() + "/" + desc->name : desc->name;
    // Relative paths start at the nearest template root, which may be this object. When a child
    // inside the template "coin" refers to "lid", each copy finds its own lid. Paths given in
    // overrides start there as well, since they were merged into the description before.
    local.refBase = desc->templateRoot ? obj.get() : refBase;
    // The copy brought along references queued by earlier objects; without this they would be
    // added to ctx a second time.
    local.refs.clear();
    if (!buildComponents(*obj, *desc, local, error)) return nullptr;
    ctx.refs.insert(ctx.refs.end(), local.refs.begin(), local.refs.end());
    for (auto& c : desc->children) {
        auto child = buildNode(c, obj.get(), local.refBase, ctx, error);
        if (!child) return nullptr;
        obj->children.push_back(child);
    }
    return obj;
}

// Needs the complete object tree, because a reference may point to an object built after the one
// holding it. References come before button checks, which use the resolvedTarget filled in here
// without testing for null.
bool SceneLoader::resolve(LoadContext& ctx, const std::vector<std::shared_ptr<GameObject>>& sceneRoots,
                          std::string& error) {
    // The first part of the path names a root and the rest is looked up below it: "/table/leg"
    // gives the head "table" and child("leg"). If a root of that name lacks the child, the next of
    // the same name is tried. p must not be empty, which both calls below make sure of.
    auto fromRoots = [&](const std::string& p) -> GameObject* {
        std::string s = p[0] == '/' ? p.substr(1) : p;
        size_t slash = s.find('/');
        std::string head = s.substr(0, slash);
        for (auto& r : sceneRoots) {
            if (r->name != head) continue;
            if (slash == std::string::npos) return r.get();
            if (auto* f = r->child(s.substr(slash + 1))) return f;
        }
        return nullptr;
    };
    for (auto& pr : ctx.refs) {
        GameObject* found = nullptr;
        // A leading slash goes to the scene's top level even inside a template. Without it the
        // path starts at the base if there is one, and otherwise at the top level too.
        if (!pr.path.empty() && pr.path[0] == '/')
            found = fromRoots(pr.path);
        else if (pr.base)
            found = pr.base->child(pr.path);
        else if (!pr.path.empty())
            found = fromRoots(pr.path);
        if (!found) {
            error = pr.where + ": no object at path '" + pr.path + "'";
            return false;
        }
        // Assigning a fresh ObjRef replaces the path as well, so the text from the file is put
        // back; the codec's write gives out this path.
        std::string keep = pr.path;
        *pr.target = ObjRef(found);
        pr.target->path = keep;
    }
    // Bound button actions must exist on their target with a matching argument.
    for (auto& bc : buttonChecks) {
        for (auto& a : bc.obj->button->actions) {
            GameObject* t = a.resolvedTarget.get();
            const ActionInfo* info = nullptr;
            // With an empty class name the behaviours are tried in order, and the first that has
            // the action wins.
            for (auto& b : t->behaviours)
                if (b->classInfo && (a.className.empty() || b->classInfo->name == a.className))
                    if ((info = b->classInfo->action(a.action))) break;
            if (!info) {
                error = bc.where + ": no action '" + a.action + "' on object '" + a.target + "'";
                return false;
            }
            // The cast goes by number, so ActionArg and ButtonAction::Arg must list their values
            // in the same order, and names below follows it too: ActionArg::Bool is 2, which gives
            // "true/false".
            auto want = static_cast<ButtonAction::Arg>(static_cast<int>(info->arg));
            if (want != a.argType) {
                static const char* names[] = {"no argument", "a whole number", "true/false", "a string"};
                error = bc.where + ": action '" + a.action + "' takes " + names[static_cast<int>(want)];
                return false;
            }
        }
    }
    return true;
}

std::vector<std::shared_ptr<GameObject>>
SceneLoader::buildScene(const std::vector<std::shared_ptr<const ObjectDesc>>& descs, std::string& error) {
    LoadContext ctx;
    ctx.loadTemplate = [this](const std::string& n, std::string& e) { return loadTemplate(n, e); };
    // Entries hold plain object pointers, and a failed buildNode returns without clearing them.
    // They are dropped here so that resolve does not follow pointers to objects that are gone.
    buttonChecks.clear();
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& d : descs) {
        auto o = buildNode(d, nullptr, nullptr, ctx, error);
        if (!o) return {};
        roots.push_back(o);
    }
    bool ok = resolve(ctx, roots, error);
    buttonChecks.clear();
    if (!ok) return {};
    return roots;
}

// error must be empty on entry. The checks go by it and not by the result, because a scene without
// objects is valid; a leftover message would make a good load return nothing.
std::vector<std::shared_ptr<GameObject>> SceneLoader::loadSceneObjects(const std::string& path,
                                                                       std::string& error) {
    std::string text;
    if (!readText(path, text)) {
        error = path + ": cannot read the file";
        return {};
    }
    auto descs = parseScene(text, path, error);
    if (!error.empty()) return {};
    auto roots = buildScene(descs, error);
    if (!error.empty()) return {};
    return roots;
}

// Builds one tree outside the loaded scene: the result has no parent and is not added to the
// runtime's roots here, so placing it is up to the caller.
std::shared_ptr<GameObject> SceneLoader::build(const std::shared_ptr<const ObjectDesc>& desc,
                                               std::string& error) {
    LoadContext ctx;
    ctx.loadTemplate = [this](const std::string& n, std::string& e) { return loadTemplate(n, e); };
    buttonChecks.clear();
    auto obj = buildNode(desc, nullptr, nullptr, ctx, error);
    if (!obj) return nullptr;
    // Relative references of a copy resolve inside it first; others against the loaded scene.
    std::vector<std::shared_ptr<GameObject>> roots = rt.roots();
    // roots is a copy, so this does not touch the runtime's own list. With the new object in
    // front, a path whose first part is that object's name finds it before an equally named root
    // of the scene.
    roots.insert(roots.begin(), obj);
    bool ok = resolve(ctx, roots, error);
    buttonChecks.clear();
    return ok ? obj : nullptr;
}

} // namespace qe
