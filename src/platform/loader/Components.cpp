/*
 * Builds the registry of built-in scene components: for each name, how to attach it to a
 * GameObject and how its fields are read from and written to JSON. makeBuiltins pairs an attach
 * lambda with a describe function, which runs once at registration and leaves its readers and
 * writers in the ClassInfo; these later work on the pointer that attach returned. Plain members
 * are described by member pointer, while positive sizes, angles and button actions have checks or
 * conversions of their own. Button actions also queue work in the LoadContext: a reference to
 * resolve, then a check that needs it resolved.
 */
#include "platform/loader/Components.h"

#include "platform/loader/Describe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace qe {

namespace {

// Scene files name these shapes and alignments in lower case; their numbers are not stable.
constexpr EnumName kShapeNames[] = {{"box", static_cast<int>(ShapeType::Box)},
                                    {"sphere", static_cast<int>(ShapeType::Sphere)},
                                    {"capsule", static_cast<int>(ShapeType::Capsule)},
                                    {"cylinder", static_cast<int>(ShapeType::Cylinder)}};
constexpr EnumName kMeshNames[] = {
    {"box", static_cast<int>(MeshShape::Box)},           {"sphere", static_cast<int>(MeshShape::Sphere)},
    {"cylinder", static_cast<int>(MeshShape::Cylinder)}, {"capsule", static_cast<int>(MeshShape::Capsule)},
    {"plane", static_cast<int>(MeshShape::Plane)},       {"cone", static_cast<int>(MeshShape::Cone)},
    {"torus", static_cast<int>(MeshShape::Torus)}};
constexpr EnumName kHAlignNames[] = {{"left", static_cast<int>(HAlign::Left)},
                                     {"center", static_cast<int>(HAlign::Center)},
                                     {"right", static_cast<int>(HAlign::Right)}};
constexpr EnumName kVAlignNames[] = {{"top", static_cast<int>(VAlign::Top)},
                                     {"middle", static_cast<int>(VAlign::Middle)},
                                     {"bottom", static_cast<int>(VAlign::Bottom)}};
constexpr EnumName kFillNames[] = {{"horizontal", static_cast<int>(FillMethod::Horizontal)},
                                   {"vertical", static_cast<int>(FillMethod::Vertical)},
                                   {"radial", static_cast<int>(FillMethod::Radial)}};

// Sizes, radii and masses above zero: a zero or negative one makes a degenerate shape or body.
bool positive(float v, std::string& err) {
    // The comparison is false for NaN too, so NaN is refused along with zero and negatives.
    if (v > 0) return true;
    return err = "expected a number above 0", false;
}
// One component at or below zero refuses the whole vector: (1, 0, 1) fails.
bool positive(const Vec3& v, std::string& err) {
    if (v.x > 0 && v.y > 0 && v.z > 0) return true;
    return err = "expected numbers above 0", false;
}

// A field of type T that must be above zero, at `at(owner)`.
template <class C, class T, class Locate> void positiveField(Describer& d, const char* name, Locate at) {
    // The value is decoded into a temporary and stored only after positive() accepts it, so a
    // refused value leaves the component as it was. The const_cast lets one locator serve both
    // directions; the getter only copies what it finds.
    d.computed<C, T>(
        name, [at](const C& c) { return at(const_cast<C&>(c)); },
        [at](C& c, const T& v, std::string& err) { return positive(v, err) && (at(c) = v, true); });
}

// The lists passed here are constants at namespace scope, so they outlive the field readers and
// writers that use them.
template <std::size_t N> EnumNameList namesOnly(const EnumName (&items)[N]) {
    return {items, N, false};
}

// Euler degrees (about z, then x, then y) of a rotation, the inverse of Quat::euler.
Vec3 eulerDegrees(Quat q) {
    // A quarter turn about y, q = (0, 0.7071, 0, 0.7071), gives m12 = 0 and so pitch 0, yaw =
    // atan2(1, 0) = 90 degrees and roll = atan2(0, 1) = 0.
    constexpr float deg = 180.0f / 3.14159265358979f;
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    // For a unit quaternion rounding can push -m12 slightly past 1, where asin would return NaN;
    // the clamp prevents that.
    float pitch = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float yaw = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    float roll = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    return {pitch * deg, yaw * deg, roll * deg};
}

// The keys sit side by side in the scene file although most of the values live one level down, in
// Collider::shape; friction and restitution belong to the collider itself.
void describeCollider(Describer& d) {
    d.field("shape", &Collider::shape, &ShapeDesc::type, namesOnly(kShapeNames));
    d.field("center", &Collider::shape, &ShapeDesc::center);
    // Stored as a quaternion, so the angles written may differ from those read while meaning the
    // same turn: a yaw of 270 comes back as -90, because atan2 answers within -180 to 180.
    d.computed<Collider, Vec3>(
        "rotation", [](const Collider& c) { return eulerDegrees(c.shape.rotation); },
        [](Collider& c, const Vec3& euler, std::string&) {
            c.shape.rotation = Quat::euler(euler);
            return true;
        });
    // The explicit reference return type matters in these locators. Without it the lambda would
    // return a copy, and for a Vec3 the assignment in positiveField could change that copy instead
    // of the component.
    positiveField<Collider, Vec3>(d, "size", [](Collider& c) -> Vec3& { return c.shape.size; });
    positiveField<Collider, float>(d, "radius", [](Collider& c) -> float& { return c.shape.radius; });
    positiveField<Collider, float>(d, "height", [](Collider& c) -> float& { return c.shape.height; });
    d.computed<Collider, int>(
        "axis", [](const Collider& c) { return c.shape.axis; },
        [](Collider& c, const int& axis, std::string& err) {
            // The check comes before the store, so a refused axis such as 3 leaves the previous
            // one in place.
            if (axis < 0 || axis > 2) return err = "expected 0, 1 or 2", false;
            c.shape.axis = axis;
            return true;
        });
    d.field("margin", &Collider::shape, &ShapeDesc::margin);
    d.field("trigger", &Collider::shape, &ShapeDesc::trigger);
    d.field("friction", &Collider::friction);
    d.field("restitution", &Collider::restitution);
}

void describeBody(Describer& d) {
    positiveField<BodyDesc, float>(d, "mass", [](BodyDesc& b) -> float& { return b.mass; });
    // The file holds a flag where the struct holds a kind: true stores Kinematic and false stores
    // Dynamic. On writing, a kind other than Kinematic comes out as false.
    d.computed<BodyDesc, bool>(
        "kinematic", [](const BodyDesc& b) { return b.kind == BodyKind::Kinematic; },
        [](BodyDesc& b, const bool& on, std::string&) {
            b.kind = on ? BodyKind::Kinematic : BodyKind::Dynamic;
            return true;
        });
    d.field("friction", &BodyDesc::friction);
    d.field("restitution", &BodyDesc::restitution);
    d.field("rollingFriction", &BodyDesc::rollingFriction);
    d.field("linearDamping", &BodyDesc::linearDamping);
    d.field("angularDamping", &BodyDesc::angularDamping);
    d.field("canSleep", &BodyDesc::canSleep);
    d.field("asleep", &BodyDesc::startAsleep);
}

void describeMesh(Describer& d) {
    d.field("shape", &MeshRenderer::shape, namesOnly(kMeshNames));
    positiveField<MeshRenderer, Vec3>(d, "size", [](MeshRenderer& m) -> Vec3& { return m.size; });
    d.field("center", &MeshRenderer::center);
    d.field("color", &MeshRenderer::color);
    d.field("shininess", &MeshRenderer::shininess);
    d.field("innerRadius", &MeshRenderer::innerRadius);
    d.field("texture", &MeshRenderer::texture);
    d.field("visible", &MeshRenderer::visible);
}

void describeCamera(Describer& d) {
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("near", &Camera::nearPlane);
    d.field("far", &Camera::farPlane);
    d.field("background", &Camera::background);
}

void describeLight(Describer& d) {
    d.field("direction", &Light::direction);
    d.field("color", &Light::color);
    d.field("ambient", &Light::ambient);
}

// The quoted names are the scene file's vocabulary and need not match the members ("pos" is
// anchoredPosition). A member can be renamed freely, but changing a string changes which files
// load.
void describeRect(Describer& d) {
    d.field("anchorMin", &RectTransform::anchorMin);
    d.field("anchorMax", &RectTransform::anchorMax);
    d.field("pivot", &RectTransform::pivot);
    d.field("pos", &RectTransform::anchoredPosition);
    d.field("size", &RectTransform::sizeDelta);
}

void describeText(Describer& d) {
    d.field("value", &Text::value);
    d.field("fontSize", &Text::fontSize);
    d.field("color", &Text::color);
    // The two directions have separate lists: "center" belongs to align and "middle" to valign.
    d.field("align", &Text::align, namesOnly(kHAlignNames));
    d.field("valign", &Text::valign, namesOnly(kVAlignNames));
    d.field("bold", &Text::bold);
    d.field("wrap", &Text::wrap);
}

void describeImage(Describer& d) {
    d.field("picture", &Image::picture);
    d.field("color", &Image::color);
    d.field("fill", &Image::fill);
    d.field("fillMethod", &Image::fillMethod, namesOnly(kFillNames));
    d.field("preserveAspect", &Image::preserveAspect);
    d.field("cornerRadius", &Image::cornerRadius);
    d.field("raycastTarget", &Image::raycastTarget);
}

// A bound action: {"target": PATH, "class": NAME, "action": NAME, "arg": VALUE}. The target must
// have a behaviour with that action taking that argument, checked once references are resolved.
// Messages are relative to the field, as for any field.
bool readAction(const SceneJson& a, ButtonAction& act, size_t i, LoadContext& ctx, std::string& err) {
    const std::string item = "item " + std::to_string(i);
    if (!a.is_object()) return err = item + ": expected an object of fields, got " + jsonTypeName(a), false;
    static const std::set<std::string> keys = {"target", "class", "action", "arg"};
    // Unknown keys are refused, so a misspelt "tagret" is reported instead of leaving the target
    // silently unset.
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!keys.count(it.key())) return err = item + ": field '" + it.key() + "': unknown field", false;
    const std::pair<const char*, std::string*> texts[] = {
        {"target", &act.target}, {"class", &act.className}, {"action", &act.action}};
    for (auto [key, out] : texts) {
        // The codec writes its message into a separate string, so that the item and key can be put
        // in front of it.
        std::string e;
        if (a.contains(key) && !FieldCodec<std::string>::read(a[key], *out, ctx, e))
            return err = item + ": '" + key + "': " + e, false;
    }
    // Catches a missing "action" as well as an empty one. Target and class may stay empty here; an
    // empty class matches behaviours of any class in the check below.
    if (act.action.empty()) return err = item + " names no action", false;
    if (a.contains("arg")) {
        const SceneJson& v = a["arg"];
        if (v.is_boolean()) {
            act.argType = ButtonAction::Arg::Bool;
            act.boolArg = v.get<bool>();
        } else if (v.is_number_integer()) {
            // JSON integers may be wider than int: 3000000000 fits n but not intArg, so it is
            // refused rather than wrapped. A value written as 1.0 is not an integer to the parser
            // and falls through to the last branch.
            long long n = 0;
            std::string e;
            if (!readWhole(v, n, e) || !std::in_range<int>(n))
                return err = item + ": 'arg': number " + v.dump() + " is out of range", false;
            act.argType = ButtonAction::Arg::Int;
            act.intArg = static_cast<int>(n);
        } else if (v.is_string()) {
            act.argType = ButtonAction::Arg::String;
            act.stringArg = v.get<std::string>();
        } else {
            return err = item + ": 'arg' must be a whole number, true/false or a string", false;
        }
    }
    // Copied now because the check runs later, when the context may stand at another object.
    const std::string where = ctx.where();
    // The reference is queued with the address of resolvedTarget, to be filled in later, so the
    // ButtonAction must stay at this address until loading has finished with it.
    ctx.refs.push_back({&act.resolvedTarget, act.target, ctx.refBase, where + ": " + item + ": 'target'"});
    // Must run after the references are resolved, since it follows resolvedTarget directly. It
    // holds act by reference but where by value.
    ctx.checks.push_back([&act, where](std::string& error) {
        GameObject* t = act.resolvedTarget.get();
        const ActionInfo* info = nullptr;
        // The first behaviour, in the object's order, that passes the class filter and has the
        // action decides. One of the right class without the action is passed over and the search
        // goes on.
        for (auto& b : t->behaviours)
            if (b->classInfo && (act.className.empty() || b->classInfo->name == act.className))
                if ((info = b->classInfo->action(act.action))) break;
        if (!info) {
            error = where + ": no action '" + act.action + "' on object '" + act.target + "'";
            return false;
        }
        // The cast goes by number, so ActionArg and ButtonAction::Arg must list their values in
        // the same order; reordering one alone would compare the wrong types.
        auto want = static_cast<ButtonAction::Arg>(static_cast<int>(info->arg));
        if (want != act.argType) {
            // Indexed by the same numbers: None is 0, Int 1, Bool 2 and String 3.
            static const char* names[] = {"no argument", "a whole number", "true/false", "a string"};
            error = where + ": action '" + act.action + "' takes " + names[static_cast<int>(want)];
            return false;
        }
        return true;
    });
    return true;
}

bool readActions(Button& b, const SceneJson& j, LoadContext& ctx, std::string& err) {
    if (!j.is_array()) return err = "expected a list, got " + jsonTypeName(j), false;
    b.actions.resize(j.size()); // sized first: references and checks keep pointing at their action
    // Stops at the first bad item, whose number in the message counts from 0. Items before it have
    // already queued their references and checks.
    for (size_t i = 0; i < j.size(); ++i)
        if (!readAction(j[i], b.actions[i], i, ctx, err)) return false;
    return true;
}

// The inverse of readActions: an empty target or class is left out, which reads back as empty. A
// button with only code-added actions gives an empty list.
void writeActions(const Button& b, SceneJson& out) {
    out = SceneJson::array();
    for (const ButtonAction& a : b.actions) {
        if (a.function) continue; // added in code, not in the scene
        SceneJson o = SceneJson::object();
        if (!a.target.empty()) o["target"] = a.target;
        if (!a.className.empty()) o["class"] = a.className;
        o["action"] = a.action;
        // The type decides, not the value, so an Int argument of 0 or an empty string is still
        // written. An action without an argument gets no "arg" key.
        if (a.argType == ButtonAction::Arg::Int) o["arg"] = a.intArg;
        if (a.argType == ButtonAction::Arg::Bool) o["arg"] = a.boolArg;
        if (a.argType == ButtonAction::Arg::String) o["arg"] = a.stringArg;
        out.push_back(std::move(o));
    }
}

void describeButton(Describer& d) {
    d.field("interactable", &Button::interactable);
    d.field("normalColor", &Button::normalColor);
    d.field("highlightedColor", &Button::highlightedColor);
    d.field("pressedColor", &Button::pressedColor);
    d.field("selectedColor", &Button::selectedColor);
    d.field("disabledColor", &Button::disabledColor);
    // A list of objects fits no single member codec, so the pair of functions above handles the
    // whole value.
    d.custom<Button>("actions", readActions, writeActions);
}

void describeInput(Describer& d) {
    d.field("text", &TextInput::text);
    d.field("placeholder", &TextInput::placeholder);
    d.field("characterLimit", &TextInput::characterLimit);
    d.field("fontSize", &TextInput::fontSize);
    d.field("color", &TextInput::color);
    d.field("placeholderColor", &TextInput::placeholderColor);
}

void describeAudio(Describer& d) {
    d.field("clip", &AudioSource::clip);
    d.field("volume", &AudioSource::volume);
    d.field("loop", &AudioSource::loop);
    d.field("playOnAwake", &AudioSource::playOnAwake);
    d.field("music", &AudioSource::music);
}

// Makes the component (replacing one the object has) and returns it.
template <class T> T* make(std::unique_ptr<T>& slot) {
    // Assigning to the slot destroys the earlier component, so pointers to that one become
    // invalid. The new one starts from its default values.
    slot = std::make_unique<T>();
    return slot.get();
}

// Each attach lambda must return a pointer to exactly the struct its describe function names. It
// travels as void* and fieldOwner casts it back, so the compiler cannot catch a mismatch.
ClassRegistry makeBuiltins() {
    ClassRegistry r;
    // The final true marks a component written as a list. Each attach appends one more collider,
    // where the others replace what the object had.
    r.addBuiltin(
        "colliders", [](GameObject& o) -> void* { return &o.colliders.emplace_back(); }, describeCollider,
        true);
    // Returns the description inside the body, not the body, because describeBody's fields are
    // members of BodyDesc.
    r.addBuiltin(
        "body", [](GameObject& o) -> void* { return &make(o.body)->desc; }, describeBody);
    r.addBuiltin(
        "mesh", [](GameObject& o) -> void* { return make(o.mesh); }, describeMesh);
    r.addBuiltin(
        "camera", [](GameObject& o) -> void* { return make(o.camera); }, describeCamera);
    r.addBuiltin(
        "light", [](GameObject& o) -> void* { return make(o.light); }, describeLight);
    r.addBuiltin(
        "canvas", [](GameObject& o) -> void* { return make(o.canvas); },
        [](Describer& d) { d.field("sortOrder", &Canvas::sortOrder); });
    r.addBuiltin(
        "rect", [](GameObject& o) -> void* { return make(o.rect); }, describeRect);
    r.addBuiltin(
        "text", [](GameObject& o) -> void* { return make(o.text); }, describeText);
    r.addBuiltin(
        "image", [](GameObject& o) -> void* { return make(o.image); }, describeImage);
    r.addBuiltin(
        "button", [](GameObject& o) -> void* { return make(o.button); }, describeButton);
    r.addBuiltin(
        "input", [](GameObject& o) -> void* { return make(o.input); }, describeInput);
    r.addBuiltin(
        "audio", [](GameObject& o) -> void* { return make(o.audio); }, describeAudio);
    return r;
}

} // namespace

// Built on the first call, which C++ makes thread-safe for a local static, and kept until the
// program ends, so callers may hold on to the reference.
const ClassRegistry& builtinComponents() {
    static const ClassRegistry r = makeBuiltins();
    return r;
}

} // namespace qe
