#pragma once
// Unit primitive meshes, built on the CPU once and uploaded by the renderer. Every mesh is centred
// on the origin and fits a unit box unless noted; the renderer scales it to the mesh renderer's
// size. Triangles wind counter-clockwise seen from outside (their cross product points along the
// outward normal).
//   box       1 x 1 x 1
//   sphere    diameter 1
//   cylinder  diameter 1, height 1 along y, with caps
//   capsule   diameter 1, total height `param` (>= 1) along y, hemispherical ends
//   plane     1 x 1 in xz, facing +y
//   cone      base diameter 1 at y = -0.5, apex at y = +0.5, with a base cap
//   torus     outer diameter 1 around the y axis, tube radius `param` (0.01 .. 0.25)
#include "platform/render/RenderComponents.h"

#include <cstdint>
#include <vector>

namespace qe {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles
};

// Round shapes in two tessellations: fine for what is large on screen, coarse for small props.
enum class MeshDetail { fine, coarse };

MeshData buildMesh(MeshShape shape, float param = 0, MeshDetail detail = MeshDetail::fine);

} // namespace qe
