/*
 * Checks the meshes qe::buildMesh produces from their vertices and indices alone, without drawing
 * anything. One table lists shapes with a parameter, a detail level and the bounds they must fill,
 * and three parameterised tests run over its rows: extents, triangle winding against the normals,
 * and normals against the inside of the shape. Each test builds its own mesh, so nothing is shared
 * but the constant table and the order of tests does not matter. A separate test compares the
 * index counts of the two detail levels.
 */
#include "app/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using qe::MeshShape;
using qe::Vec3;

namespace {

struct ShapeCase {
    const char* name;
    MeshShape shape;
    // For a capsule the total height, where less than 1 acts as 1; for a torus the tube radius,
    // held to 0.01..0.25. The other rows pass 0.
    float param;
    Vec3 min, max; // expected bounds
    // Stays last so that rows can leave it out and get the fine mesh.
    qe::MeshDetail detail = qe::MeshDetail::fine;
};

const ShapeCase kShapes[] = {
    {"box", MeshShape::Box, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"sphere", MeshShape::Sphere, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cylinder", MeshShape::Cylinder, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"capsule_tall", MeshShape::Capsule, 3, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
    {"capsule_squat_is_a_sphere", MeshShape::Capsule, 0.5f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"plane", MeshShape::Plane, 0, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    {"cone", MeshShape::Cone, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"torus_thin", MeshShape::Torus, 0.1f, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
    {"torus_clamped", MeshShape::Torus, 0.6f, {-0.5f, -0.25f, -0.5f}, {0.5f, 0.25f, 0.5f}},
    // The lighter meshes of small props keep the same bounds and facing.
    {"sphere_coarse",
     MeshShape::Sphere,
     0,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     qe::MeshDetail::coarse},
    {"cylinder_coarse",
     MeshShape::Cylinder,
     0,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     qe::MeshDetail::coarse},
    {"capsule_coarse",
     MeshShape::Capsule,
     3,
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f},
     qe::MeshDetail::coarse},
    {"cone_coarse", MeshShape::Cone, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, qe::MeshDetail::coarse},
    {"torus_coarse",
     MeshShape::Torus,
     0.1f,
     {-0.5f, -0.1f, -0.5f},
     {0.5f, 0.1f, 0.5f},
     qe::MeshDetail::coarse},
};

class MeshShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, FitsItsUnitBounds) {
    const ShapeCase& c = GetParam();
    qe::MeshData m = qe::buildMesh(c.shape, c.param, c.detail);
    ASSERT_FALSE(m.vertices.empty());
    // Starts as an inside-out box, so the first vertex replaces both corners.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    // A round shape passes only if its rings have vertices on both the x and z axes, coarse or
    // not: an 18-sided ring starting on x reaches just 0.492 in z.
    const float tol = 1e-3f;
    EXPECT_NEAR(lo.x, c.min.x, tol);
    EXPECT_NEAR(lo.y, c.min.y, tol);
    EXPECT_NEAR(lo.z, c.min.z, tol);
    EXPECT_NEAR(hi.x, c.max.x, tol);
    EXPECT_NEAR(hi.y, c.max.y, tol);
    EXPECT_NEAR(hi.z, c.max.z, tol);
}

// The renderer culls back faces, so every triangle must wind counter-clockwise seen from the side
// its normals point to; normals must be unit length.
TEST_P(MeshShapes, TrianglesFaceAlongTheirNormals) {
    const ShapeCase& c = GetParam();
    qe::MeshData m = qe::buildMesh(c.shape, c.param, c.detail);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const auto& v : m.vertices)
        ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
    int checked = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& d = m.vertices[m.indices[i + 2]];
        // Points to the side from which a, b, d run counter-clockwise, with twice the triangle's
        // area as its length: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
        Vec3 face = (b.position - a.position).cross(d.position - a.position);
        if (face.magnitude() < 1e-7f) continue; // the pole of a sphere
        Vec3 normal = a.normal + b.normal + d.normal;
        // 0.2 allows about 78 degrees between the flat face and its averaged corner normals,
        // enough for curved surfaces, while a reversed triangle gives a negative value.
        ASSERT_GT(face.normalized().dot(normal.normalized()), 0.2f) << c.name << " triangle " << i / 3;
        ++checked;
    }
    // Without this, a mesh with no triangles, or only collapsed ones, would pass.
    EXPECT_GT(checked, 0);
}

// Closed shapes: the normals point away from the inside.
TEST_P(MeshShapes, NormalsPointOutwards) {
    const ShapeCase& c = GetParam();
    if (c.shape == MeshShape::Plane) GTEST_SKIP() << "a plane has no inside";
    qe::MeshData m = qe::buildMesh(c.shape, c.param, c.detail);
    for (const auto& v : m.vertices) {
        Vec3 inside{0, 0, 0};
        if (c.shape == MeshShape::Torus) { // the tube's centre line
            Vec3 flat{v.position.x, 0, v.position.z};
            // The ring radius is what the tube leaves of 0.5, with the same clamp the bounds table
            // expects: a parameter of 0.6 becomes 0.25, so the centre line lies at 0.25.
            inside = flat.normalized() * (0.5f - std::clamp(c.param, 0.01f, 0.25f));
        } else if (c.shape == MeshShape::Capsule) { // the segment between the cap centres
            // Height 3 gives 1.0, a segment from y = -1 to 1; height 0.5 counts as 1 and gives 0,
            // so the segment shrinks to the centre of a sphere.
            float half = std::max(c.param, 1.0f) / 2 - 0.5f;
            inside = {0, std::clamp(v.position.y, -half, half), 0};
        }
        ASSERT_GE((v.position - inside).dot(v.normal), -1e-5f) << c.name;
    }
}

// The row's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapes, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(MeshDetail, CoarseRoundShapesHaveFarFewerTriangles) {
    for (MeshShape shape : {MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Cone, MeshShape::Torus}) {
        size_t fine = qe::buildMesh(shape, 0.1f, qe::MeshDetail::fine).indices.size();
        size_t coarse = qe::buildMesh(shape, 0.1f, qe::MeshDetail::coarse).indices.size();
        // Indices come in threes, so their ratio is also the ratio of triangles.
        EXPECT_LT(coarse * 2, fine) << static_cast<int>(shape);
    }
}
