#include "app/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    MeshData mesh;
    int segments; // around the y axis
    int rings;    // pole to pole on a sphere, round the tube of a torus
    explicit Builder(MeshDetail d)
        : segments(d == MeshDetail::coarse ? 16 : 40), rings(d == MeshDetail::coarse ? 8 : 20) {}
    std::uint32_t add(Vec3 p, Vec3 n, float u, float v) {
        mesh.vertices.push_back({p, n.normalized(), u, v});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // A quad a-b-c-d given counter-clockwise from outside.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A grid of (cols + 1) x (rows + 1) vertices from a surface function of (u, v) in [0, 1]^2.
    // The surface must be such that d/du x d/dv points outwards; then its quads face outwards.
    template <class F> void grid(int cols, int rows, F surface) {
        std::uint32_t base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                float u = static_cast<float>(c) / static_cast<float>(cols);
                float v = static_cast<float>(r) / static_cast<float>(rows);
                auto [p, n] = surface(u, v);
                add(p, n, u, v);
            }
        auto at = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * (cols + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    }

    // A flat disc at height y facing up (+1) or down (-1).
    void disc(float y, float radius, float facing) {
        std::uint32_t centre = add({0, y, 0}, {0, facing, 0}, 0.5f, 0.5f);
        std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int c = 0; c <= segments; ++c) {
            float a = 2 * kPi * static_cast<float>(c) / segments;
            add({radius * std::cos(a), y, -radius * std::sin(a)}, {0, facing, 0}, 0.5f + 0.5f * std::cos(a),
                0.5f + 0.5f * std::sin(a));
        }
        for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(segments); ++c) {
            if (facing > 0)
                triangle(centre, first + c, first + c + 1);
            else
                triangle(centre, first + c + 1, first + c);
        }
    }
};

// A point on a circle around the y axis; going up in angle runs counter-clockwise seen from above
// (+x towards -z), which with v going up makes grid quads face outwards.
Vec3 ring(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

struct Surface {
    Vec3 p, n;
};

MeshData box() {
    Builder b(MeshDetail::fine);
    struct Face {
        Vec3 n, u, v;
    };
    // u x v = n, so corners in the order (-u-v, +u-v, +u+v, -u+v) wind counter-clockwise.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        Vec3 c = f.n * 0.5f;
        std::uint32_t i0 = b.add(c - f.u * 0.5f - f.v * 0.5f, f.n, 0, 0);
        std::uint32_t i1 = b.add(c + f.u * 0.5f - f.v * 0.5f, f.n, 1, 0);
        std::uint32_t i2 = b.add(c + f.u * 0.5f + f.v * 0.5f, f.n, 1, 1);
        std::uint32_t i3 = b.add(c - f.u * 0.5f + f.v * 0.5f, f.n, 0, 1);
        b.quad(i0, i1, i2, i3);
    }
    return b.mesh;
}

MeshData sphere(MeshDetail d) {
    Builder b(d);
    b.grid(b.segments, b.rings, [](float u, float v) {
        float a = 2 * kPi * u, polar = kPi * v; // v = 0 at the south pole
        Vec3 n = ring(a, std::sin(polar), -std::cos(polar));
        return Surface{n * 0.5f, n};
    });
    return b.mesh;
}

MeshData cylinder(MeshDetail d) {
    Builder b(d);
    b.grid(b.segments, 1, [](float u, float v) {
        float a = 2 * kPi * u;
        return Surface{ring(a, 0.5f, v - 0.5f), ring(a, 1, 0)};
    });
    b.disc(0.5f, 0.5f, 1);
    b.disc(-0.5f, 0.5f, -1);
    return b.mesh;
}

MeshData capsule(float height, MeshDetail d) {
    Builder b(d);
    float half = std::max(height, 1.0f) / 2 - 0.5f; // half the straight part
    // Rows: southern hemisphere, the straight part, northern hemisphere, as one grid.
    const int hemi = b.rings / 2;
    const int rows = 2 * hemi + 1;
    b.grid(b.segments, rows, [&](float u, float v) {
        float a = 2 * kPi * u;
        int r = static_cast<int>(std::lround(v * rows));
        float polar; // 0 at the south pole .. pi at the north pole
        float shift;
        if (r <= hemi) {
            polar = (kPi / 2) * static_cast<float>(r) / hemi;
            shift = -half;
        } else {
            polar = kPi / 2 + (kPi / 2) * static_cast<float>(r - hemi - 1) / hemi;
            shift = half;
        }
        Vec3 n = ring(a, std::sin(polar), -std::cos(polar));
        Vec3 p = n * 0.5f;
        p.y += shift;
        return Surface{p, n};
    });
    return b.mesh;
}

MeshData plane() {
    Builder b(MeshDetail::fine);
    std::uint32_t i0 = b.add({-0.5f, 0, 0.5f}, {0, 1, 0}, 0, 0);
    std::uint32_t i1 = b.add({0.5f, 0, 0.5f}, {0, 1, 0}, 1, 0);
    std::uint32_t i2 = b.add({0.5f, 0, -0.5f}, {0, 1, 0}, 1, 1);
    std::uint32_t i3 = b.add({-0.5f, 0, -0.5f}, {0, 1, 0}, 0, 1);
    b.quad(i0, i1, i2, i3);
    return b.mesh;
}

MeshData cone(MeshDetail d) {
    Builder b(d);
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float r = 0.5f, h = 1.0f;
    for (int c = 0; c < b.segments; ++c) {
        float a0 = 2 * kPi * static_cast<float>(c) / b.segments;
        float a1 = 2 * kPi * static_cast<float>(c + 1) / b.segments;
        float am = (a0 + a1) / 2;
        auto normal = [&](float a) { return ring(a, h, 0) + Vec3{0, r, 0}; };
        std::uint32_t p0 = b.add(ring(a0, r, -0.5f), normal(a0), a0 / (2 * kPi), 0);
        std::uint32_t p1 = b.add(ring(a1, r, -0.5f), normal(a1), a1 / (2 * kPi), 0);
        std::uint32_t apex = b.add({0, 0.5f, 0}, normal(am), am / (2 * kPi), 1);
        b.triangle(p0, p1, apex);
    }
    b.disc(-0.5f, r, -1);
    return b.mesh;
}

MeshData torus(float tube, MeshDetail d) {
    Builder b(d);
    tube = std::clamp(tube, 0.01f, 0.25f);
    const float centre = 0.5f - tube;
    b.grid(b.segments, b.rings, [&](float u, float v) {
        float a = 2 * kPi * u;
        float t = 2 * kPi * v; // round the tube: outer equator, top, inner equator, bottom
        Vec3 out = ring(a, 1, 0);
        Vec3 n = out * std::cos(t) + Vec3{0, std::sin(t), 0};
        Vec3 p = out * centre + n * tube;
        return Surface{p, n};
    });
    return b.mesh;
}

} // namespace

MeshData buildMesh(MeshShape shape, float param, MeshDetail detail) {
    switch (shape) {
    case MeshShape::Box:
        return box();
    case MeshShape::Sphere:
        return sphere(detail);
    case MeshShape::Cylinder:
        return cylinder(detail);
    case MeshShape::Capsule:
        return capsule(param, detail);
    case MeshShape::Plane:
        return plane();
    case MeshShape::Cone:
        return cone(detail);
    case MeshShape::Torus:
        return torus(param, detail);
    }
    return box();
}

} // namespace qe
