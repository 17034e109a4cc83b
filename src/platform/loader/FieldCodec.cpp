/*
 * Converts scene JSON to typed field values and back. A reader that fails returns false with a
 * message saying what was expected, and its caller adds where that happened. Numbers pass through
 * readNumber or readWhole first, so limits are checked before a value is narrowed. A reference
 * can't be followed while objects are still being built, so its reader queues a pointer to the
 * field in LoadContext::refs for later. Lists and enumerations work through callbacks and name
 * tables, which keeps the header's templates down to thin wrappers.
 */
#include "platform/loader/FieldCodec.h"

#include "platform/loader/ObjectDesc.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qe {

// These words end the "expected ..., got ..." messages. Signed and unsigned integers have separate
// JSON types and both land in the default case.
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

namespace {

// A number a float holds: 1e300 would become infinity and spread through the physics.
bool readFloat(const SceneJson& j, float& out, std::string& err) {
    // Read as a double so that the size can be checked before narrowing; readNumber has already
    // refused infinity and not-a-number.
    double v = 0;
    if (!readNumber(j, v, err)) return false;
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return err = "number " + j.dump() + " is too large", false;
    out = static_cast<float>(v);
    return true;
}

// Writes n floats in a row starting at out. Vec2 and Vec3 pass the address of x, so their members
// must stay adjacent and in order. When an item is refused, the ones before it have already been
// stored.
bool readFloats(const SceneJson& j, float* out, int n, std::string& err) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        err = "expected a list of " + std::to_string(n) + " numbers, got " + jsonTypeName(j);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return err = "expected a list of numbers", false;
        if (!readFloat(j[i], out[i], err)) return false;
    }
    return true;
}

bool readColor(const SceneJson& j, Color& c, std::string& err) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a list of three numbers gives an opaque colour. The numbers are
        // not clamped to 0..1 here; colorHex does that on writing. The target colour changes only
        // once all components were read.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return err = "expected colour components as numbers", false;
            if (!readFloat(j[i], v[i], err)) return false;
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
            // One pass per pair of digits: three for "#rrggbb", four with alpha. "#ff8000" gives
            // ff = 255/255 = 1, 80 = 128/255 = about 0.502 and 00 = 0, with alpha left at 1. A
            // character that is no hex digit clears ok, and the string then ends in the general
            // message below.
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
    // Adding 0.5 before the cut to int rounds to the nearest step, so a colour read from hex
    // writes the same digits again: 128/255 * 255 + 0.5 = 128.5, which becomes 128. The clamp
    // keeps each part within two digits.
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

} // namespace

// A template file wins over a scene object. For an object the answer is the description it was
// built from, not its present state, and it is null until the reference has been resolved.
std::shared_ptr<const ObjectDesc> TemplateRef::source() const {
    if (desc) return desc;
    if (auto* o = object.get()) return o->desc;
    return nullptr;
}

bool FieldCodec<bool>::read(const SceneJson& j, bool& out, LoadContext&, std::string& err) {
    if (!j.is_boolean()) return err = "expected true or false, got " + jsonTypeName(j), false;
    out = j.get<bool>();
    return true;
}
void FieldCodec<bool>::write(const bool& v, SceneJson& out) {
    out = v;
}

bool FieldCodec<std::string>::read(const SceneJson& j, std::string& out, LoadContext&, std::string& err) {
    if (!j.is_string()) return err = "expected a string, got " + jsonTypeName(j), false;
    out = j.get<std::string>();
    return true;
}
void FieldCodec<std::string>::write(const std::string& v, SceneJson& out) {
    out = v;
}

bool FieldCodec<Vec2>::read(const SceneJson& j, Vec2& v, LoadContext&, std::string& err) {
    return readFloats(j, &v.x, 2, err);
}
void FieldCodec<Vec2>::write(const Vec2& v, SceneJson& out) {
    out = SceneJson::array({v.x, v.y});
}

bool FieldCodec<Vec3>::read(const SceneJson& j, Vec3& v, LoadContext&, std::string& err) {
    return readFloats(j, &v.x, 3, err);
}
void FieldCodec<Vec3>::write(const Vec3& v, SceneJson& out) {
    out = SceneJson::array({v.x, v.y, v.z});
}

bool FieldCodec<Color>::read(const SceneJson& j, Color& c, LoadContext&, std::string& err) {
    return readColor(j, c, err);
}
void FieldCodec<Color>::write(const Color& c, SceneJson& out) {
    out = colorHex(c);
}

bool FieldCodec<ObjRef>::read(const SceneJson& j, ObjRef& out, LoadContext& ctx, std::string& err) {
    // Nothing is queued for null, so resolve does not look for an object and the field keeps the
    // value it had.
    if (j.is_null()) return true; // explicitly no object
    if (!j.is_string()) return err = "expected an object path, got " + jsonTypeName(j), false;
    out.path = j.get<std::string>();
    // The address of the field itself is queued, so the field must not move or die before
    // SceneLoader::resolve has run. The base and the location text are taken now because the
    // context moves on to other fields.
    ctx.refs.push_back({&out, out.path, ctx.refBase, ctx.where()});
    return true;
}
void FieldCodec<ObjRef>::write(const ObjRef& r, SceneJson& out) {
    out = r.path.empty() ? SceneJson() : SceneJson(r.path);
}

bool FieldCodec<TemplateRef>::read(const SceneJson& j, TemplateRef& out, LoadContext& ctx, std::string& err) {
    // An object with a "template" string is loaded at once through the context, which must have
    // loadTemplate set. Other values are treated as a reference to a scene object, including null.
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        out.desc = ctx.loadTemplate(j["template"].get<std::string>(), err);
        return out.desc != nullptr;
    }
    return FieldCodec<ObjRef>::read(j, out.object, ctx, err);
}
void FieldCodec<TemplateRef>::write(const TemplateRef& r, SceneJson& out) {
    FieldCodec<ObjRef>::write(r.object, out);
}

bool readWhole(const SceneJson& j, long long& out, std::string& err) {
    // A number written with a fraction part, such as 2.0, is stored as a float and refused here.
    if (!j.is_number_integer()) return err = "expected a whole number, got " + jsonTypeName(j), false;
    // Values above LLONG_MAX exist only as unsigned and would turn negative in a long long, so
    // they are stopped before the conversion.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
        return err = "number " + j.dump() + " is too large", false;
    out = j.get<long long>();
    return true;
}
void writeWhole(long long v, SceneJson& out) {
    out = v;
}

bool readNumber(const SceneJson& j, double& out, std::string& err) {
    if (!j.is_number()) return err = "expected a number, got " + jsonTypeName(j), false;
    out = j.get<double>();
    if (!std::isfinite(out)) return err = "expected a finite number", false;
    return true;
}
void writeNumber(double v, SceneJson& out) {
    out = v;
}

namespace {

// Counts the insertions, removals and replacements that turn a into b, ignoring case: "upp" and
// "up" are 1 apart. One row is enough: after pass i, row[j] is the distance from the first i
// characters of a to the first j of b.
int editDistance(const std::string& a, const std::string& b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal neighbour of the next column, so it is saved before
            // being overwritten.
            int up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// A short list stays whole; of a long one only the names nearest to what was written.
std::string nameHint(const EnumNameList& names, const std::string& given) {
    constexpr std::size_t kWhole = 10, kNearest = 3;
    std::vector<const EnumName*> shown;
    for (const EnumName& n : names)
        shown.push_back(&n);
    if (names.count > kWhole) {
        // A stable sort leaves equally near names in their declared order. If the value was not a
        // string, given is empty and the distance is the name's length, so the shortest names are
        // offered.
        std::stable_sort(shown.begin(), shown.end(), [&](const EnumName* a, const EnumName* b) {
            return editDistance(given, a->name) < editDistance(given, b->name);
        });
        shown.resize(kNearest);
    }
    std::string list;
    for (const EnumName* n : shown)
        list += std::string(list.empty() ? "" : ", ") + n->name;
    if (names.count > kWhole)
        return "expected one of " + std::to_string(names.count) + " names, such as " + list;
    return "expected one of " + list;
}

} // namespace

// Names must match exactly, case included. An unknown string falls through to the hint at the end,
// while an unlisted number gets its own message with the range.
bool readEnum(const SceneJson& j, const EnumNameList& names, int& out, std::string& err) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const EnumName& n : names)
            if (s == n.name) {
                out = n.value;
                return true;
            }
    } else if (names.numbers && j.is_number_integer()) {
        // Older files store the enumerator's number; only numbers that name one are taken.
        long long v = 0;
        if (!readWhole(j, v, err)) return false;
        for (const EnumName& n : names)
            if (v == n.value) {
                out = n.value;
                return true;
            }
        // The range is for the message alone: with values 0, 1 and 2, a 5 gives "number 5 names no
        // value (0 to 2)". Taking the first item requires a list that is not empty.
        int lo = names.items[0].value, hi = lo;
        for (const EnumName& n : names)
            lo = std::min(lo, n.value), hi = std::max(hi, n.value);
        err = "number " + std::to_string(v) + " names no value (" + std::to_string(lo) + " to " +
              std::to_string(hi) + ")";
        return false;
    }
    const std::string given = j.is_string() ? j.get<std::string>() : std::string();
    err = (j.is_string() ? "unknown name '" + given + "'" : "expected a name, got " + jsonTypeName(j)) +
          ", " + nameHint(names, given);
    return false;
}

// When two names share a value, the one listed first is written. A value without a name is written
// as its number.
void writeEnum(const EnumNameList& names, int v, SceneJson& out) {
    for (const EnumName& n : names)
        if (n.value == v) {
            out = n.name;
            return;
        }
    out = v;
}

bool readList(const SceneJson& j, std::string& err, const std::function<void(std::size_t)>& resize,
              const std::function<bool(std::size_t, const SceneJson&, std::string&)>& item) {
    if (!j.is_array()) return err = "expected a list, got " + jsonTypeName(j), false;
    // The target gets its final size before the first item is read, because items may queue
    // pointers to themselves and a later growth would move them.
    resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!item(i, j[i], err)) {
            // Each level of nesting puts its index in front, so a list within a list reports "item
            // 2: item 0: ...".
            err = "item " + std::to_string(i) + ": " + err;
            return false;
        }
    }
    return true;
}

void writeList(SceneJson& out, std::size_t n, const std::function<void(std::size_t, SceneJson&)>& item) {
    // Starting from an array makes an empty list come out as [] and not as null.
    out = SceneJson::array();
    for (std::size_t i = 0; i < n; ++i) {
        SceneJson v;
        item(i, v);
        out.push_back(std::move(v));
    }
}

} // namespace qe
