#include "app/GlRenderer.h"

#include "app/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qe {

namespace {

// Lighting is worked out per vertex: on a CPU rasteriser (llvmpipe under Xvfb, machines without a
// GPU) the fragment shader runs for every pixel of the screen several times over, and a per-pixel
// model cost several frames' budget. The meshes are tessellated finely enough for it.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
uniform float uShininess;
out vec3 vLight;
out vec3 vSpecular;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 l = normalize(-uLightDirection);
    vec3 v = normalize(uEye - world.xyz);
    // Sky from above and a warm bounce from the ground, plus a soft fill from the viewer, so faces
    // turned from the sun keep their colour and shape instead of going flat grey.
    vec3 hemisphere = mix(vec3(0.62, 0.56, 0.50), vec3(1.0, 1.02, 1.08), n.y * 0.5 + 0.5);
    float diffuse = max(dot(n, l), 0.0);
    float fill = 0.22 * max(dot(n, v), 0.0);
    vLight = hemisphere * uAmbient + (diffuse * 0.85 + fill) * uLightColor;
    float specular = 0.0;
    if (uShininess > 0.0) {
        vec3 h = normalize(l + v);
        specular = pow(max(dot(n, h), 0.0), uShininess * 2.0) * min(uShininess / 48.0, 1.0) * 0.5;
        specular *= step(0.0, dot(n, l));
    }
    vSpecular = specular * uLightColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vLight;
in vec3 vSpecular;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb * texture(uTexture, vUv).rgb;
    fragColor = vec4(base * vLight + vSpecular, uColor.a);
}
)";

// Meshes without a picture, nearly all of them.
const char* kPlainFragment = R"(#version 330 core
in vec3 vLight;
in vec3 vSpecular;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb * vLight + vSpecular, uColor.a);
}
)";

// A quad whose coordinates run 0..1 across: dark in the middle, fading to nothing at the rim.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vAcross;
void main() {
    vAcross = aUv * 2.0 - 1.0;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* kShadowFragment = R"(#version 330 core
in vec2 vAcross;
uniform float uAlpha;
out vec4 fragColor;
void main() {
    float d = dot(vAcross, vAcross);
    if (d >= 1.0) discard;
    float fade = 1.0 - sqrt(d);
    fragColor = vec4(0.06, 0.07, 0.12, uAlpha * fade * (2.0 - fade));
}
)";

// How far below a body a surface still takes its shadow, and how the shadow grows and fades with
// the height above it.
constexpr float kShadowReach = 8.0f;
constexpr float kShadowDarkness = 0.5f;
constexpr float kShadowSpread = 0.18f; // wider by this much of its size per metre of height
constexpr float kShadowFade = 0.7f;    // darkness / (1 + fade * height)
// Above the solid surface: over the thin boards and mats that scenes lay on their colliders without
// colliders of their own (the booth's plank floor is 4 cm), and clear of depth fighting.
constexpr float kShadowLift = 0.05f;
constexpr float kShadowSize = 1.3f;    // against the body's half width, so a resting one shows a rim

// Projected size (extent over depth) under which a mesh draws with fewer triangles.
constexpr float kCoarseBelow = 0.1f;

Vec3 absolute(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// The unit mesh's scale, and the parameter its shape is built with.
std::pair<Vec3, float> meshScale(const MeshRenderer& m) {
    Vec3 s = absolute(m.size);
    switch (m.shape) {
    case MeshShape::Box:
        return {s, 0};
    case MeshShape::Plane:
        return {{s.x, 1, s.z}, 0};
    case MeshShape::Capsule:
        return {{s.x, s.x, s.x}, s.x > 0 ? s.y / s.x : 1};
    case MeshShape::Torus:
        return {{s.x, s.x, s.x}, m.innerRadius};
    default: // sphere, cylinder, cone: x by z across (z 0: round), y the height
        return {{s.x, s.y, s.z > 0 ? s.z : s.x}, 0};
    }
}

} // namespace

GlRenderer::~GlRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
}

bool GlRenderer::init(std::string& error) {
    return shader_.build(kVertex, kFragment, error) && plain_.build(kVertex, kPlainFragment, error) &&
           shadow_.build(kShadowVertex, kShadowFragment, error);
}

const GlRenderer::GpuMesh& GlRenderer::mesh(MeshShape shape, float param, bool coarse) {
    bool usesParam = shape == MeshShape::Capsule || shape == MeshShape::Torus;
    std::pair<int, int> key{static_cast<int>(shape) * 2 + (coarse ? 1 : 0),
                            usesParam ? static_cast<int>(std::lround(param * 200)) : 0};
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    MeshData data = buildMesh(shape, static_cast<float>(key.second) / 200,
                              coarse ? MeshDetail::coarse : MeshDetail::fine);
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(data.indices.size());
    return meshes_.emplace(key, g).first->second;
}

CameraView GlRenderer::findCamera(Runtime& rt, Color* background) {
    std::function<const GameObject*(const GameObject&)> search =
        [&](const GameObject& o) -> const GameObject* {
        if (!o.activeSelf() || o.removed()) return nullptr;
        if (o.camera) return &o;
        for (auto& c : o.children)
            if (auto* found = search(*c)) return found;
        return nullptr;
    };
    CameraView view;
    Camera defaults;
    const Camera* cam = &defaults;
    for (auto& root : rt.roots())
        if (const GameObject* found = search(*root)) {
            view.pose = found->drawnTransform(rt.stepClock.blend()).pose;
            cam = found->camera.get();
            break;
        }
    view.fieldOfView = cam->fieldOfView;
    view.nearPlane = cam->nearPlane;
    view.farPlane = cam->farPlane;
    if (background) *background = cam->background;
    return view;
}

void GlRenderer::collect(const GameObject& obj, const CameraView& cam, float blend) {
    if (!obj.activeSelf() || obj.removed()) return;
    if (obj.body && obj.runtime) collectShadow(*obj.runtime, obj, obj.drawnTransform(blend));
    if (obj.mesh && obj.mesh->visible) {
        const MeshRenderer& m = *obj.mesh;
        // Between the last two physics states, so what moves in fixed steps glides every frame.
        const DrawnTransform drawn = obj.drawnTransform(blend);
        const Vec3 lossy = drawn.scale;
        auto [unit, param] = meshScale(m);
        Vec3 scale = unit.scaled(lossy);
        if (scale.x != 0 && scale.y != 0 && scale.z != 0) {
            const Pose& pose = drawn.pose;
            Item item{&obj, {}, {}, 0, false};
            item.model = Mat4::translation(pose.position) * Mat4::rotation(pose.rotation) *
                         Mat4::translation(m.center.scaled(lossy)) * Mat4::scaling(scale);
            // Normals go through the inverse transpose, which for rotation * scale is rotation / scale.
            Vec3 axes[3] = {pose.rotation.rotate({1 / scale.x, 0, 0}),
                            pose.rotation.rotate({0, 1 / scale.y, 0}),
                            pose.rotation.rotate({0, 0, 1 / scale.z})};
            for (int c = 0; c < 3; ++c) {
                item.normal[c * 3 + 0] = axes[c].x;
                item.normal[c * 3 + 1] = axes[c].y;
                item.normal[c * 3 + 2] = axes[c].z;
            }
            item.depth = (item.model.transformPoint({}) - cam.pose.position).dot(cam.viewDirection());
            // A CPU rasteriser pays for every triangle: what spans under about a tenth of the view's
            // height (some 100 pixels on a phone-sized window) gets the lighter mesh.
            float extent = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            item.coarse = item.depth > 0 && extent < kCoarseBelow * item.depth;
            (m.color.a < 1 ? blended_ : opaque_).push_back(item);
        }
    }
    for (auto& c : obj.children)
        collect(*c, cam, blend);
}

void GlRenderer::draw(Runtime& rt, float aspect) {
    Color bg;
    CameraView cam = findCamera(rt, &bg);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    opaque_.clear();
    blended_.clear();
    shadows_.clear();
    lastShadows.clear();
    const float blend = rt.stepClock.blend();
    for (auto& root : rt.roots())
        collect(*root, cam, blend);
    if (opaque_.empty() && blended_.empty() && shadows_.empty()) return;

    // The first active light, or the default one.
    std::function<const Light*(const GameObject&)> findLight = [&](const GameObject& o) -> const Light* {
        if (!o.activeSelf() || o.removed()) return nullptr;
        if (o.light) return o.light.get();
        for (auto& c : o.children)
            if (auto* l = findLight(*c)) return l;
        return nullptr;
    };
    Light defaults;
    const Light* light = &defaults;
    for (auto& root : rt.roots())
        if (const Light* l = findLight(*root)) {
            light = l;
            break;
        }

    Mat4 vp = cam.viewProjection(aspect);
    Vec3 dir = light->direction.normalized();
    if (dir.sqrMagnitude() == 0) dir = {0, -1, 0};
    for (GlShader* sh : {&plain_, &shader_}) {
        sh->use();
        glUniformMatrix4fv(sh->uniform("uViewProjection"), 1, GL_FALSE, vp.m);
        glUniform3f(sh->uniform("uLightDirection"), dir.x, dir.y, dir.z);
        glUniform3f(sh->uniform("uLightColor"), light->color.r, light->color.g, light->color.b);
        glUniform1f(sh->uniform("uAmbient"), light->ambient);
        glUniform3f(sh->uniform("uEye"), cam.pose.position.x, cam.pose.position.y, cam.pose.position.z);
    }
    glUniform1i(shader_.uniform("uTexture"), 0);
    current_ = &shader_;
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the view mirrors x (see CameraView.h)
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Nearest first, so the depth test spares the pixels hidden behind them their shading.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (const Item& item : opaque_)
        drawItem(item);

    drawShadows(vp);

    std::sort(blended_.begin(), blended_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : blended_)
        drawItem(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

void GlRenderer::collectShadow(Runtime& rt, const GameObject& obj, const DrawnTransform& drawn) {
    // The body's size across: its own mesh, or the first of its children's.
    const MeshRenderer* m = obj.mesh.get();
    Vec3 scale = drawn.scale;
    if (!m)
        for (auto& c : obj.children)
            if (c->activeSelf() && c->mesh) {
                m = c->mesh.get();
                scale = scale.scaled(c->localScale());
                break;
            }
    if (!m || !m->visible) return;
    Vec3 unit = meshScale(*m).first.scaled(absolute(scale));
    float radius = 0.5f * kShadowSize * std::max(unit.x, unit.z);
    if (!(radius > 0)) return;

    Vec3 from = drawn.pose.position;
    RayHit below = rt.physics.rayCast(from, from - Vec3{0, kShadowReach, 0}, obj.id);
    if (!below.hit || below.normal.y < 0.3f) return; // nothing under it, or only a wall
    float height = std::max(0.0f, from.y - below.point.y - unit.y * 0.5f);
    float r = radius * (1 + kShadowSpread * height);
    float alpha = kShadowDarkness / (1 + kShadowFade * height);

    // The quad lies in the surface: its y axis along the surface's normal.
    Vec3 n = below.normal.normalized();
    Vec3 t =
        Vec3{1, 0, 0}.cross(n).sqrMagnitude() > 1e-6f ? n.cross(Vec3{1, 0, 0}).normalized() : Vec3{0, 0, 1};
    Vec3 b = t.cross(n).normalized();
    Mat4 basis;
    Vec3 axes[3] = {b, n, t};
    for (int c = 0; c < 3; ++c) {
        basis.at(0, c) = axes[c].x;
        basis.at(1, c) = axes[c].y;
        basis.at(2, c) = axes[c].z;
    }
    Shadow s;
    s.model = Mat4::translation(below.point + n * kShadowLift) * basis * Mat4::scaling({2 * r, 1, 2 * r});
    s.alpha = alpha;
    shadows_.push_back(s);
    lastShadows.push_back({below.point, r, alpha});
}

void GlRenderer::drawShadows(const Mat4& viewProjection) {
    if (shadows_.empty()) return;
    shadow_.use();
    current_ = &shadow_;
    glUniformMatrix4fv(shadow_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const GpuMesh& quad = mesh(MeshShape::Plane, 0, false);
    glBindVertexArray(quad.vao);
    for (const Shadow& s : shadows_) {
        glUniformMatrix4fv(shadow_.uniform("uModel"), 1, GL_FALSE, s.model.m);
        glUniform1f(shadow_.uniform("uAlpha"), s.alpha);
        glDrawElements(GL_TRIANGLES, quad.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawItem(const Item& item) {
    const MeshRenderer& m = *item.obj->mesh;
    auto [unit, param] = meshScale(m);
    const GpuMesh& g = mesh(m.shape, param, item.coarse);
    const Texture* tex = m.texture.empty() ? nullptr : textures.picture(m.texture);
    GlShader* sh = tex ? &shader_ : &plain_;
    if (sh != current_) {
        sh->use();
        current_ = sh;
    }
    glUniformMatrix4fv(sh->uniform("uModel"), 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(sh->uniform("uNormalMatrix"), 1, GL_FALSE, item.normal);
    glUniform4f(sh->uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1f(sh->uniform("uShininess"), m.shininess);
    if (tex) glBindTexture(GL_TEXTURE_2D, tex->id);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace qe
