#pragma once
// Reading editor-set field values from scene JSON, by C++ type. Wrong types are load errors with a
// message; references are collected and resolved once every object of the scene exists.
//
// Only declarations of the JSON type are needed here: the readers themselves live in
// FieldCodec.cpp, so the many files that describe a class never compile the JSON library.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/loader/EnumNames.h"

#include <nlohmann/json_fwd.hpp>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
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
    // Checks that need the resolved references (a bound button action exists on its target).
    std::vector<std::function<bool(std::string&)>> checks;
    std::function<std::shared_ptr<const ObjectDesc>(const std::string&, std::string&)> loadTemplate;

    std::string where() const {
        std::string w = file + ": object '" + objectPath + "'";
        if (!component.empty()) w += ": component '" + component + "'";
        if (!fieldName.empty()) w += ": field '" + fieldName + "'";
        return w;
    }
};

std::string jsonTypeName(const SceneJson& j);

template <class T, class Enable = void> struct FieldCodec;

// Types read by plain functions in FieldCodec.cpp.
#define QE_DECLARE_CODEC(T)                                                                                  \
    template <> struct FieldCodec<T> {                                                                       \
        static bool read(const SceneJson& j, T& out, LoadContext& ctx, std::string& err);                    \
        static void write(const T& v, SceneJson& out);                                                       \
    };
QE_DECLARE_CODEC(bool)
QE_DECLARE_CODEC(std::string)
QE_DECLARE_CODEC(Vec2)
QE_DECLARE_CODEC(Vec3)
QE_DECLARE_CODEC(Color)
QE_DECLARE_CODEC(ObjRef)
QE_DECLARE_CODEC(TemplateRef)
#undef QE_DECLARE_CODEC

bool readWhole(const SceneJson& j, long long& out, std::string& err);
void writeWhole(long long v, SceneJson& out);
bool readNumber(const SceneJson& j, double& out, std::string& err);
void writeNumber(double v, SceneJson& out);
// Numbers are finite; a whole number that does not fit its field is refused, never wrapped.
// A name of `names`, or (where the list allows it) the number of one of them.
bool readEnum(const SceneJson& j, const EnumNameList& names, int& out, std::string& err);
void writeEnum(const EnumNameList& names, int v, SceneJson& out);
// A list: `resize` is called once with the length before any item is read.
bool readList(const SceneJson& j, std::string& err, const std::function<void(std::size_t)>& resize,
              const std::function<bool(std::size_t, const SceneJson&, std::string&)>& item);
void writeList(SceneJson& out, std::size_t n, const std::function<void(std::size_t, SceneJson&)>& item);

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const SceneJson& j, T& out, LoadContext&, std::string& err) {
        long long v = 0;
        if (!readWhole(j, v, err)) return false;
        if (!std::in_range<T>(v)) return err = "number " + std::to_string(v) + " is out of range", false;
        out = static_cast<T>(v);
        return true;
    }
    static void write(T v, SceneJson& out) { writeWhole(static_cast<long long>(v), out); }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const SceneJson& j, T& out, LoadContext&, std::string& err) {
        double v = 0;
        if (!readNumber(j, v, err)) return false;
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return err = "number is too large", false;
        out = static_cast<T>(v);
        return true;
    }
    static void write(T v, SceneJson& out) { writeNumber(static_cast<double>(v), out); }
};

// An enumeration needs its names (QE_ENUM_NAMES next to it), found by argument-dependent lookup.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool read(const SceneJson& j, T& out, LoadContext&, std::string& err) {
        int v = 0;
        if (!readEnum(j, enumNames(T{}), v, err)) return false;
        out = static_cast<T>(v);
        return true;
    }
    static void write(T v, SceneJson& out) { writeEnum(enumNames(T{}), static_cast<int>(v), out); }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static bool read(const SceneJson& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        // Sized first: references keep pointing at their element.
        return readList(
            j, err, [&](std::size_t n) { out.assign(n, T{}); },
            [&](std::size_t i, const SceneJson& item, std::string& e) {
                return FieldCodec<T>::read(item, out[i], ctx, e);
            });
    }
    static void write(const std::vector<T>& v, SceneJson& out) {
        writeList(out, v.size(), [&](std::size_t i, SceneJson& item) { FieldCodec<T>::write(v[i], item); });
    }
};

// Whether a value counts as not given, for fields a class marks as required.
inline bool fieldIsEmpty(const ObjRef& r) {
    return r.path.empty();
}
inline bool fieldIsEmpty(const TemplateRef& r) {
    return !r.desc && r.object.path.empty();
}
inline bool fieldIsEmpty(const std::string& s) {
    return s.empty();
}
template <class T> bool fieldIsEmpty(const std::vector<T>& v) {
    return v.empty();
}
template <class T> bool fieldIsEmpty(const T&) {
    return false;
}

} // namespace qe
