/*
 * Turns scene and template files into live objects in two stages. Parsing makes a tree of
 * ObjectDesc: parseNode copies templates in, merges overrides and keeps component fields as raw
 * JSON. Building makes a GameObject for each description and reads those fields through the class
 * tables, queueing references and checks in a LoadContext that resolve works through once the
 * whole tree exists. Parsed templates are cached and shared, so a node copies one before changing
 * it. Errors travel in one string, and loadSceneObjects takes an empty one to mean success.
 */
#include "platform/loader/SceneLoader.h"

#include "platform/core/Runtime.h"
#include "platform/file/TextFile.h"
#include "platform/json/LimitedParse.h"
#include "platform/loader/Components.h"
#include "platform/loader/Describe.h"
#include "platform/loader/ObjectDesc.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

namespace qe {

namespace {

bool parseJsonText(const std::string& text, const std::string& file, SceneJson& out, std::string& error) {
    std::string why;
    if (parseJsonLimited(text, out, {SceneLoader::kMaxJsonDepth, /*comments=*/true}, why)) return true;
    error = file + ": not valid JSON: " + why;
    return false;
}

bool readContentFile(const std::string& file, std::string& text, std::string& why) {
    return readTextFile(file, text, why, SceneLoader::kMaxFileBytes);
}

// The format number, only when it is exactly a small whole number (4294967297 is not 1).
bool readFormat(const SceneJson& j, int& out) {
    // False means there is no usable format number. A whole number outside 0 to 1000 still returns
    // true, with out set to -1, so parseScene reports an unsupported version and not a missing
    // one.
    if (!j.is_object() || !j.contains("format")) return false;
    const SceneJson& f = j["format"];
    if (!f.is_number_integer()) return false;
    // The test runs on the 64-bit value of the matching sign, before get<int> could cut it down.
    if (f.is_number_unsigned() ? f.get<std::uint64_t>() > 1000
                               : (f.get<std::int64_t>() < 0 || f.get<std::int64_t>() > 1000))
        return out = -1, true;
    out = f.get<int>();
    return true;
}

// Each number of a size, a scale or a mass must be above zero.
bool positive(const Vec3& v, std::string& err) {
    if (v.x > 0 && v.y > 0 && v.z > 0) return true;
    err = "expected numbers above 0";
    return false;
}

// Copying an ObjectDesc copies only the pointers to its children, so each child is replaced by its
// own copy. Without this, an override on one use of a template would change the cached template
// and its other uses.
std::shared_ptr<ObjectDesc> deepCopy(const ObjectDesc& d) {
    auto c = std::make_shared<ObjectDesc>(d);
    for (auto& ch : c->children)
        ch = deepCopy(*ch);
    return c;
}

// Walks child names from root; an empty path or "." is root itself. Among children with the same
// name the first is taken, and a missing step gives null.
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

// Reads an object's own keys (name, position, ...); parseNode has already refused unknown ones.
struct Reader {
    const SceneJson& j;
    LoadContext& ctx;
    std::string& err;

    template <class T> bool opt(const char* key, T& out) {
        // A missing key counts as success and leaves out untouched. That is how a node keeps the
        // template's value, or the default, for whatever it doesn't mention.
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
};

// An error found in a template's own file names the scene that uses it, so the author knows which
// of the scenes sharing the template to open.
void nameScene(std::string& error, const std::string& scenePath) {
    // An error that already begins with the scene's path is left as it is, so the path is not
    // named twice.
    if (error.empty() || scenePath.empty() || error.rfind(scenePath + ":", 0) == 0) return;
    error += " (in scene " + scenePath + ")";
}

bool expectObject(const SceneJson& j, LoadContext& ctx, std::string& err) {
    if (j.is_object()) return true;
    err = ctx.where() + ": expected an object of fields, got " + jsonTypeName(j);
    return false;
}

} // namespace

// ---- parsing and template expansion ----

std::shared_ptr<const ObjectDesc> SceneLoader::loadTemplate(const std::string& name, std::string& error) {
    // The cache is asked first, and a name gets into it only after its file was parsed in full. A
    // failed template is therefore read again at the next request.
    if (auto it = templates.find(name); it != templates.end()) return it->second;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        error = "template name '" + name + "' is not a plain name";
        return nullptr;
    }
    // The stack holds the templates being parsed right now. A template that reaches itself,
    // directly or through others, would otherwise recurse without end, since it is not in the
    // cache yet.
    for (auto& t : templateStack)
        if (t == name) {
            error = "template '" + name + "' includes itself";
            return nullptr;
        }
    std::string file =
        (std::filesystem::path(rt.config.contentDir) / "templates" / (name + ".json")).string();
    if (templateStack.size() >= kMaxTemplateNesting) {
        error = "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels";
        return nullptr;
    }
    std::string text, why;
    if (!readContentFile(file, text, why)) {
        error = "no template '" + name + "' (" + file + ": " + why + ")";
        return nullptr;
    }
    SceneJson j;
    if (!parseJsonText(text, file, j, error)) return nullptr;
    int format = 0;
    if (!readFormat(j, format) || format != kFormat || !j.contains("object")) {
        error = file + ": a template is {\"format\": 1, \"object\": {...}}";
        return nullptr;
    }
    // The push and pop enclose the parse, and the pop comes before the result is tested, so a
    // failed template doesn't stay on the stack and get reported later as including itself.
    templateStack.push_back(name);
    auto desc = parseNode(j["object"], file, "", 0, error);
    templateStack.pop_back();
    if (!desc) return nullptr;
    // Set before the template is cached, so the copies made from it carry the flag too and
    // relative references resolve from the template's root.
    desc->templateRoot = true;
    templates[name] = desc;
    return desc;
}

// Builds the description of one node and, by recursion, of its children. The order decides what
// wins: the template copy comes first, then the node's own keys, its components, its overrides and
// last its children. Overrides can therefore reach the template's children but not the ones listed
// in this node. On failure the result is null and error holds the full location.
std::shared_ptr<ObjectDesc> SceneLoader::parseNode(const SceneJson& node, const std::string& file,
                                                   const std::string& parentPath, int depth,
                                                   std::string& error) {
    // The label is worked out before any check so that even the first error can name the object;
    // "?" stands in when the node gives no name of its own.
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
    if (depth >= kMaxChildDepth) {
        error = ctx.where() + ": children nested deeper than " + std::to_string(kMaxChildDepth) + " levels";
        return nullptr;
    }
    static const std::set<std::string> keys = {"name",  "active",   "survive",   "position",   "rotation",
                                               "scale", "template", "overrides", "components", "children"};
    // Unknown keys are refused so that a misspelt one is reported and not silently dropped.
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
        // Depth counts from 0, so a template of height 2 placed at depth 3 fills levels 3 and 4,
        // and 3 + 2 may equal the limit but not pass it. The template was parsed from depth 0, so
        // its own parse could not see this.
        if (depth + t->height > kMaxChildDepth) {
            ctx.fieldName = "template";
            error = ctx.where() + ": children nested deeper than " + std::to_string(kMaxChildDepth) +
                    " levels with the template's";
            return nullptr;
        }
        // The copy keeps the template's file name, so later errors in its components point to the
        // file where they were written. A new description takes the current file.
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

    Reader r{node, ctx, error};
    Vec3 euler;
    // Rotation is written as three angles and stored as a quaternion. It is converted only when
    // the key is present; otherwise the default angles would wipe out the template's rotation.
    bool hasRot = node.contains("rotation");
    if (!r.opt("name", d->name) || !r.opt("active", d->active) || !r.opt("survive", d->survive) ||
        !r.opt("position", d->position) || !r.opt("rotation", euler) || !r.opt("scale", d->scale))
        return nullptr;
    if (node.contains("scale") && !positive(d->scale, error)) {
        ctx.fieldName = "scale";
        error = ctx.where() + ": " + error;
        return nullptr;
    }
    if (hasRot) d->rotation = Quat::euler(euler);

    if (node.contains("components")) {
        const SceneJson& comps = node["components"];
        if (!comps.is_object()) {
            ctx.fieldName = "components";
            error = ctx.where() + ": expected an object of components";
            return nullptr;
        }
        // Own components go through the same merge as overrides, as a change to the empty path,
        // which findDesc takes as the node itself. For a template node this changes single fields
        // and keeps the rest.
        SceneJson wrapped = SceneJson::object();
        wrapped[""] = comps;
        if (!applyOverrides(*d, wrapped, file, path, depth, error)) return nullptr;
    }
    if (node.contains("overrides")) {
        if (!node.contains("template")) {
            ctx.fieldName = "overrides";
            error = ctx.where() + ": overrides need a template";
            return nullptr;
        }
        if (!applyOverrides(*d, node["overrides"], file, path, depth, error)) return nullptr;
    }
    if (node.contains("children")) {
        const SceneJson& ch = node["children"];
        if (!ch.is_array()) {
            ctx.fieldName = "children";
            error = ctx.where() + ": expected a list of objects";
            return nullptr;
        }
        for (auto& c : ch) {
            auto cd = parseNode(c, file, path, depth + 1, error);
            if (!cd) return nullptr;
            d->children.push_back(cd);
        }
    }
    // Runs last, when all children are attached and have their own counts.
    if (!measure(*d, ctx, error)) return nullptr;
    return d;
}

// Counts the objects a description builds, so a load that would build too many (templates of
// templates double at each level) stops before it builds them.
bool SceneLoader::measure(ObjectDesc& d, LoadContext& ctx, std::string& error) {
    // Adds up what the children already recorded, without going deeper: children with counts 3 and
    // 1 give 5, and heights 2 and 1 give 3. The children's numbers must be up to date before the
    // call.
    std::size_t count = 1;
    int height = 1;
    for (auto& c : d.children) {
        count += c->count;
        height = std::max(height, c->height + 1);
    }
    d.count = count;
    d.height = height;
    if (count <= kMaxObjects) return true;
    ctx.fieldName.clear();
    error = ctx.where() + ": builds more than " + std::to_string(kMaxObjects) + " objects";
    return false;
}

// Applies a map of child path to changes on root's tree, in file order. Component fields are
// stored unchecked here; unknown classes and fields come to light in buildComponents. A failure
// can leave the tree partly changed, and parseNode then drops it.
bool SceneLoader::applyOverrides(ObjectDesc& root, const SceneJson& overrides, const std::string& file,
                                 const std::string& path, int depth, std::string& error) {
    LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = path;
    if (!overrides.is_object()) {
        ctx.fieldName = "overrides";
        error = ctx.where() + ": expected an object of child path -> changes";
        return false;
    }
    // Set when children are added, since that makes the counts between the target and root out of
    // date.
    bool added = false;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // The path is looked up in the tree as it stands now, so a path that follows a rename must
        // use the new name.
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
                ok = FieldCodec<Vec3>::read(v, target->scale, ctx, e) && positive(target->scale, e);
            } else if (key == "children") {
                if (!v.is_array()) {
                    ok = false;
                    e = "expected a list of objects";
                } else {
                    // Depth of the added children. For the key "a/b" the target lies two levels
                    // below this node, and one slash gives depth + 1 + 1 + 1 = depth + 3 for its
                    // children. The empty key gives depth + 1.
                    int below =
                        depth + 1 +
                        (it.key().empty()
                             ? 0
                             : 1 + static_cast<int>(std::count(it.key().begin(), it.key().end(), '/')));
                    added = true;
                    for (auto& ch : v) {
                        // parseNode writes the full location into error itself, so this returns
                        // directly and skips the prefix added below.
                        auto cd = parseNode(ch, file, ctx.objectPath, below, error);
                        if (!cd) return false;
                        target->children.push_back(cd);
                    }
                }
            } else if (const ClassInfo* b = builtinComponents().find(key); b && b->list) {
                target->components[key] = v; // a list is replaced whole
            } else {
                // A component or behaviour: fields merge over what the template has.
                if (!v.is_object()) {
                    ok = false;
                    e = "expected an object of fields, got " + jsonTypeName(v);
                } else {
                    // A component the target doesn't have yet starts as an empty object, so an
                    // override can add one. The merge goes one level deep: {"a": 1, "b": 2} with
                    // {"b": 3} becomes {"a": 1, "b": 3}, while a field that is itself an object or
                    // a list is replaced whole.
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
    // Added children change what the tree builds; the counts above the target follow in parseNode.
    return !added || remeasure(root, ctx, error);
}

// Goes through the children first because measure relies on their stored numbers.
bool SceneLoader::remeasure(ObjectDesc& d, LoadContext& ctx, std::string& error) {
    for (auto& c : d.children)
        if (!remeasure(*c, ctx, error)) return false;
    return measure(d, ctx, error);
}

// An empty result can mean a failure or a scene without objects; error tells them apart.
std::vector<std::shared_ptr<const ObjectDesc>>
SceneLoader::parseScene(const std::string& text, const std::string& file, std::string& error) {
    std::vector<std::shared_ptr<const ObjectDesc>> out;
    SceneJson j;
    if (!parseJsonText(text, file, j, error)) return {};
    if (!j.is_object()) {
        error = file + ": a scene is a JSON object";
        return {};
    }
    int format = 0;
    if (!readFormat(j, format)) {
        error = file + ": field 'format': missing (expected " + std::to_string(kFormat) + ")";
        return {};
    }
    if (format != kFormat) {
        error = file + ": field 'format': version " + j["format"].dump() + " is not supported (expected " +
                std::to_string(kFormat) + ")";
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
    // parseNode limits what one top-level object builds, and this sum limits the scene as a whole.
    std::size_t total = 0;
    for (auto& node : j["objects"]) {
        auto d = parseNode(node, file, "", 0, error);
        if (!d) return {};
        total += d->count;
        if (total > kMaxObjects) {
            error = file + ": builds more than " + std::to_string(kMaxObjects) + " objects";
            return {};
        }
        out.push_back(d);
    }
    return out;
}

// ---- building objects ----

namespace {

// Every component, built-in or behaviour, is an object of fields its class describes.
bool readFields(const ClassInfo& info, void* owner, const SceneJson& j, LoadContext& ctx, std::string& err) {
    if (!expectObject(j, ctx, err)) return false;
    for (auto f = j.begin(); f != j.end(); ++f) {
        ctx.fieldName = f.key();
        const FieldInfo* fi = info.field(f.key());
        if (!fi) {
            err = ctx.where() + ": unknown field";
            return false;
        }
        std::string e;
        if (!fi->readValue(owner, f.value(), ctx, e)) {
            err = ctx.where() + ": " + e;
            return false;
        }
    }
    for (const FieldInfo& fi : info.fields) {
        if (!fi.isRequired) continue;
        bool given = j.contains(fi.name);
        if (given && !fi.emptyValue(owner)) continue;
        ctx.fieldName = fi.name;
        err = ctx.where() + (given ? ": required, but empty" : ": required, but not given");
        return false;
    }
    ctx.fieldName.clear();
    return true;
}

} // namespace

bool SceneLoader::buildComponents(GameObject& obj, const ObjectDesc& desc, LoadContext& ctx,
                                  std::string& err) {
    for (auto it = desc.components.begin(); it != desc.components.end(); ++it) {
        const std::string& key = it.key();
        const SceneJson& j = it.value();
        ctx.component = key;
        ctx.fieldName.clear();
        // Built-in components are looked up first, so they win over a registered class of the same
        // name. The registry may be absent.
        const ClassInfo* info = builtinComponents().find(key);
        if (!info && rt.config.registry) info = rt.config.registry->find(key);
        if (!info) {
            err = ctx.where() + ": unknown behaviour class";
            return false;
        }
        if (info->list) {
            if (!j.is_array()) {
                err = ctx.where() + ": expected a list of " + key;
                return false;
            }
            // A list component is attached once per item, so two items give two separate
            // attachments with their own fields.
            for (auto& item : j)
                if (!readFields(*info, info->attach(obj), item, ctx, err)) return false;
        } else if (info->attach) {
            if (!readFields(*info, info->attach(obj), j, ctx, err)) return false;
        } else {
            // The behaviour knows its class and object before its fields are read, and joins the
            // object after they were accepted. Moving the smart pointer doesn't move the
            // behaviour, so references queued to its fields stay valid.
            auto b = info->create();
            b->classInfo = info;
            b->gameObject = &obj;
            // readFields takes the owner as an untyped pointer, so the cast fixes which type that
            // address belongs to.
            if (!readFields(*info, static_cast<Behaviour*>(b.get()), j, ctx, err)) return false;
            obj.behaviours.push_back(std::move(b));
        }
    }
    ctx.component.clear();
    ctx.fieldName.clear();
    return true;
}

// Builds one object and then its children, adding their references and checks to ctx. After a null
// result those references may point into destroyed objects, so ctx must not be resolved.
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
    // The description is kept so that TemplateRef::source can later hand it out for a fresh copy
    // of this object.
    obj->desc = desc;
    obj->parent = parent;
    obj->runtime = &rt;
    obj->id = rt.nextHandleId();

    // Components are read with a private copy of the context, so this object's file, path and
    // reference base don't leak to its siblings. The copied refs and checks are cleared first;
    // otherwise appending them to ctx below would enter the earlier ones twice.
    LoadContext local = ctx;
    local.file = desc->file;
    local.objectPath = parent ? parent->path() + "/" + desc->name : desc->name;
    // The root of a template becomes the base for relative paths in itself and below, down to the
    // next template root. Outside templates the base stays null, which means the scene's top
    // level.
    local.refBase = desc->templateRoot ? obj.get() : refBase;
    local.refs.clear();
    local.checks.clear();
    if (!buildComponents(*obj, *desc, local, error)) return nullptr;
    ctx.refs.insert(ctx.refs.end(), local.refs.begin(), local.refs.end());
    ctx.checks.insert(ctx.checks.end(), local.checks.begin(), local.checks.end());
    for (auto& c : desc->children) {
        auto child = buildNode(c, obj.get(), local.refBase, ctx, error);
        if (!child) return nullptr;
        obj->children.push_back(child);
    }
    return obj;
}

// Works through the queued references and then the checks, stopping at the first failure. A path
// with a leading slash starts at the roots, and others start at their base if they have one. A
// path not found under its base is not tried at the roots.
bool SceneLoader::resolve(LoadContext& ctx, const std::vector<std::shared_ptr<GameObject>>& sceneRoots,
                          std::string& error) {
    auto fromRoots = [&](const std::string& p) -> GameObject* {
        // "/Canvas/Menu/Play" is cut into the root name "Canvas" and the rest "Menu/Play". If
        // several roots have that name, the search goes on until one of them has the rest.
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
        // Assigning a new ObjRef replaces the whole field, so the path as written is put back.
        // FieldCodec writes that text out, and fieldIsEmpty tests it.
        std::string keep = pr.path;
        *pr.target = ObjRef(found);
        pr.target->path = keep;
    }
    // What needs the references in place (bound button actions exist on their target).
    for (auto& check : ctx.checks)
        if (!check(error)) return false;
    return true;
}

std::vector<std::shared_ptr<GameObject>>
SceneLoader::buildScene(const std::vector<std::shared_ptr<const ObjectDesc>>& descs, std::string& error) {
    LoadContext ctx;
    ctx.loadTemplate = [this](const std::string& n, std::string& e) { return loadTemplate(n, e); };
    std::vector<std::shared_ptr<GameObject>> roots;
    // All roots are built before anything is resolved, so a reference may name an object that
    // comes later in the file.
    for (auto& d : descs) {
        auto o = buildNode(d, nullptr, nullptr, ctx, error);
        if (!o) return {};
        roots.push_back(o);
    }
    bool ok = resolve(ctx, roots, error);
    if (!ok) return {};
    return roots;
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::loadSceneObjects(const std::string& path,
                                                                       std::string& error) {
    std::string text, why;
    if (!readContentFile(path, text, why)) {
        error = path + ": cannot read the file (" + why + ")";
        return {};
    }
    auto descs = parseScene(text, path, error);
    std::vector<std::shared_ptr<GameObject>> roots;
    // An empty list of descriptions is also valid, so the decision rests on error, which the
    // caller must pass in empty.
    if (error.empty()) roots = buildScene(descs, error);
    nameScene(error, path);
    if (!error.empty()) return {};
    return roots;
}

// Makes one separate object tree from a description, for example a copy of a template. The result
// has no parent and is only returned, not added to the runtime's roots here.
std::shared_ptr<GameObject> SceneLoader::build(const std::shared_ptr<const ObjectDesc>& desc,
                                               std::string& error) {
    LoadContext ctx;
    ctx.loadTemplate = [this](const std::string& n, std::string& e) { return loadTemplate(n, e); };
    auto obj = buildNode(desc, nullptr, nullptr, ctx, error);
    if (obj) {
        // Relative references of a copy resolve inside it first; others against the loaded scene.
        std::vector<std::shared_ptr<GameObject>> roots = rt.roots();
        // The list is a local copy, and the new object goes in front, so it is tried before a
        // loaded root of the same name.
        roots.insert(roots.begin(), obj);
        if (resolve(ctx, roots, error)) return obj;
    }
    nameScene(error, rt.scenePath);
    return nullptr;
}

} // namespace qe
