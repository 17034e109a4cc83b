#pragma once
// Draws the 3D scene: every active object with a visible mesh renderer, lit by the first active
// light (Blinn-Phong plus a sky/ground hemisphere ambient), seen by the first active camera.
// Opaque meshes first, then see-through ones (colour alpha < 1) from back to front. Objects and the
// camera are drawn between their last two physics states (GameObject::drawnTransform with the
// runtime's step blend), so motion in fixed steps looks even at any frame rate.
//
// Every object with a rigid body (a ball in flight, a can, a duck) casts a soft round shadow: a
// quad on the first solid surface straight below it, lying in that surface, wider and fainter the
// higher the object is. Its falloff is worked out from the quad's coordinates in the fragment
// shader, one multiply-add and a square root a pixel, so a CPU rasteriser pays little for it.
#include "app/CameraView.h"
#include "app/GlShader.h"
#include "app/TextureCache.h"
#include "platform/core/Runtime.h"

#include <map>
#include <utility>
#include <vector>

namespace qe {

class GlRenderer {
public:
    explicit GlRenderer(TextureCache& textures) : textures(textures) {}
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    TextureCache& textures;

    bool init(std::string& error);
    // Clears the current viewport with the camera's background and draws the meshes.
    void draw(Runtime& rt, float aspect);

    // The camera the scene is seen through: the first active object with a camera, else the
    // default view. background receives its clear colour.
    static CameraView findCamera(Runtime& rt, Color* background);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct Item {
        const GameObject* obj;
        Mat4 model;
        float normal[9];
        float depth; // along the view direction
        bool coarse; // small on screen: the mesh with fewer triangles
    };
    GlShader shader_; // meshes with a picture
    GlShader plain_;  // meshes of a plain colour
    GlShader shadow_; // the soft blobs under bodies
    GlShader* current_ = nullptr;
    std::map<std::pair<int, int>, GpuMesh> meshes_; // by shape and its quantised parameter
    std::vector<Item> opaque_, blended_;
    struct Shadow {
        Mat4 model;
        float alpha;
    };
    std::vector<Shadow> shadows_;

    const GpuMesh& mesh(MeshShape shape, float param, bool coarse);
    void collect(const GameObject& obj, const CameraView& cam, float blend);
    void drawItem(const Item& item);
    void collectShadow(Runtime& rt, const GameObject& obj, const DrawnTransform& drawn);
    void drawShadows(const Mat4& viewProjection);

public:
    // Shadows of the last frame drawn, for tests: where each lies and how dark it is.
    struct ShadowInfo {
        Vec3 centre;
        float radius;
        float alpha;
    };
    std::vector<ShadowInfo> lastShadows;
};

} // namespace qe
