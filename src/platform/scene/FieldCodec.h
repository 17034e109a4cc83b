/*
 * Converts between scene JSON and C++ values, with the codec picked at compile time from the
 * field's type. A read returns true, or false with a short message in err, to which the caller
 * adds the place from LoadContext::where. Plain values are stored at once, while object references
 * only record their path and queue a PendingRef in the context, to be filled in by a later pass.
 * Lists apply the codec of their element type to each item.
 */
#pragma once
// Reading editor-set field values from scene JSON, by C++ type. Wrong types are load errors with a
// message; references are collected and resolved once every object of the scene exists.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qe {

using SceneJson = nlohmann::ordered_json;
struct ObjectDesc;

// A template to copy: a template file under content/templates, or an object of the scene.
struct TemplateRef {
    std::shared_ptr<const ObjectDesc> desc; // from a template file
    ObjRef object;                          // or a scene object, copied from how it was built
    bool valid() const { return desc || object; }
    std::shared_ptr<const ObjectDesc> source() const;
};

// The target points into the object under construction, so the field must keep its address until
// references are resolved; a list that grew after being read would leave it dangling.
struct PendingRef {
    ObjRef* target;
    std::string path;
    GameObject* base; // relative paths start here; null means the scene's top level
    std::string where;
};

struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string fieldName;
    GameObject* refBase = nullptr;
    std::vector<PendingRef> refs;
    std::function<std::shared_ptr<const ObjectDesc>(const std::string&, std::string&)> loadTemplate;

    // Parts still empty are left out, so the names must be set while reading and cleared
    // afterwards, or a message names a stale place.
    std::string where() const {
        std::string w = file + ": object '" + objectPath + "'";
        if (!component.empty()) w += ": component '" + component + "'";
        if (!fieldName.empty()) w += ": field '" + fieldName + "'";
        return w;
    }
};

std::string jsonTypeName(const SceneJson& j);

// There is no general definition, so a field whose type has no codec fails to compile. Enable
// gives the partial specialisations below a slot for their type test.
template <class T, class Enable = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static bool read(const SceneJson& j, bool& out, LoadContext&, std::string& err) {
        if (!j.is_boolean()) return err = "expected true or false, got " + jsonTypeName(j), false;
        out = j.get<bool>();
        return true;
    }
    static SceneJson write(bool v) { return v; }
};

// bool counts as integral in C++, so it is excluded here and goes to its own codec. JSON 2 is
// accepted, but 2.0 parses as a floating number and is refused.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const SceneJson& j, T& out, LoadContext&, std::string& err) {
        if (!j.is_number_integer()) return err = "expected a whole number, got " + jsonTypeName(j), false;
        out = j.get<T>();
        return true;
    }
    static SceneJson write(T v) { return v; }
};

// Enumerations travel as their number, so reordering or inserting enumerators changes what
// existing scene files mean.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool read(const SceneJson& j, T& out, LoadContext&, std::string& err) {
        if (!j.is_number_integer())
            return err = "expected a whole number (enumeration value), got " + jsonTypeName(j), false;
        out = static_cast<T>(j.get<int>());
        return true;
    }
    static SceneJson write(T v) { return static_cast<int>(v); }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const SceneJson& j, T& out, LoadContext&, std::string& err) {
        if (!j.is_number()) return err = "expected a number, got " + jsonTypeName(j), false;
        out = j.get<T>();
        return true;
    }
    static SceneJson write(T v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static bool read(const SceneJson& j, std::string& out, LoadContext&, std::string& err) {
        if (!j.is_string()) return err = "expected a string, got " + jsonTypeName(j), false;
        out = j.get<std::string>();
        return true;
    }
    static SceneJson write(const std::string& v) { return v; }
};

bool readFloats(const SceneJson& j, float* out, int n, std::string& err);

template <> struct FieldCodec<Vec2> {
    static bool read(const SceneJson& j, Vec2& v, LoadContext&, std::string& err) {
        // readFloats writes through this pointer, so x and y must be adjacent floats in Vec2, and
        // likewise x, y and z in Vec3.
        return readFloats(j, &v.x, 2, err);
    }
    static SceneJson write(Vec2 v) { return SceneJson::array({v.x, v.y}); }
};
template <> struct FieldCodec<Vec3> {
    static bool read(const SceneJson& j, Vec3& v, LoadContext&, std::string& err) {
        return readFloats(j, &v.x, 3, err);
    }
    static SceneJson write(Vec3 v) { return SceneJson::array({v.x, v.y, v.z}); }
};

bool readColor(const SceneJson& j, Color& c, std::string& err);
std::string colorHex(Color c);

template <> struct FieldCodec<Color> {
    static bool read(const SceneJson& j, Color& c, LoadContext&, std::string& err) { return readColor(j, c, err); }
    static SceneJson write(Color c) { return colorHex(c); }
};

template <> struct FieldCodec<ObjRef> {
    static bool read(const SceneJson& j, ObjRef& out, LoadContext& ctx, std::string& err) {
        // The field is left as it is and nothing is queued, so the later pass raises no error for
        // it.
        if (j.is_null()) return true; // explicitly no object
        if (!j.is_string()) return err = "expected an object path, got " + jsonTypeName(j), false;
        out.path = j.get<std::string>();
        ctx.refs.push_back({&out, out.path, ctx.refBase, ctx.where()});
        return true;
    }
    static SceneJson write(const ObjRef& r) { return r.path.empty() ? SceneJson() : SceneJson(r.path); }
};

template <> struct FieldCodec<TemplateRef> {
    static bool read(const SceneJson& j, TemplateRef& out, LoadContext& ctx, std::string& err) {
        // An object such as {"template": "coin"} loads a template file now. Other values fall
        // through to the reference codec, which accepts a path or null and reports the rest.
        if (j.is_object() && j.contains("template") && j["template"].is_string()) {
            out.desc = ctx.loadTemplate(j["template"].get<std::string>(), err);
            return out.desc != nullptr;
        }
        return FieldCodec<ObjRef>::read(j, out.object, ctx, err);
    }
    static SceneJson write(const TemplateRef& r) { return FieldCodec<ObjRef>::write(r.object); }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static bool read(const SceneJson& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) return err = "expected a list, got " + jsonTypeName(j), false;
        out.assign(j.size(), T{}); // sized first: references keep pointing at their element
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::read(j[i], out[i], ctx, err)) {
                // Nested lists stack their prefixes: a bad second entry in the first inner list
                // reads "item 0: item 1: ...".
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        return true;
    }
    static SceneJson write(const std::vector<T>& v) {
        SceneJson a = SceneJson::array();
        for (auto& x : v)
            a.push_back(FieldCodec<T>::write(x));
        return a;
    }
};

} // namespace qe
