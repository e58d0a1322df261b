/*
 * Generates the vertices and triangles of the four primitive shapes and keeps one shared,
 * read-only copy of each. Mesh::Primitive goes through Build, which runs the builder for the
 * shape, computes its bounds and then freezes the result as const. The builders only append,
 * through AddVertex and AddTriangle, so an index handed out earlier stays valid while the mesh
 * grows. Winding is settled in AddTriangle alone, which lets the builders list corners in whatever
 * order is handy.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

// Appends the triangle so that it faces along `outward`, whatever order the corners came in.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    // The corners must already be in the mesh. With a = (0,0,0), b = (1,0,0), c = (0,1,0) the
    // cross product is (0,0,1); for an outward of (0,0,-1) the dot is -1, so b and c swap.
    Vector3 n = Vector3::Cross(m.Vertices[b] - m.Vertices[a], m.Vertices[c] - m.Vertices[a]);
    if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
    m.Indices.insert(m.Indices.end(), {a, b, c});
}

// Grows the three arrays together, so that one index addresses position, normal and texture
// coordinate alike.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.Vertices.push_back(p);
    m.Normals.push_back(n);
    m.Uvs.push_back(uv);
    return static_cast<uint32_t>(m.Vertices.size() - 1);
}

// A square face of half-size 0.5 around centre `n * 0.5`, spanned by u and v.
void AddFace(Mesh& m, Vector3 n, Vector3 u, Vector3 v, Vector3 centre) {
    // The corners run round the edge of the square, so both triangles below share the diagonal i0
    // to i2. Each face gets four vertices of its own, which keeps its normal flat instead of
    // shared across an edge.
    uint32_t i0 = AddVertex(m, centre - u * 0.5f - v * 0.5f, n, {0, 0});
    uint32_t i1 = AddVertex(m, centre + u * 0.5f - v * 0.5f, n, {1, 0});
    uint32_t i2 = AddVertex(m, centre + u * 0.5f + v * 0.5f, n, {1, 1});
    uint32_t i3 = AddVertex(m, centre - u * 0.5f + v * 0.5f, n, {0, 1});
    AddTriangle(m, i0, i1, i2, n);
    AddTriangle(m, i0, i2, i3, n);
}

Mesh BuildCube() {
    Mesh m;
    m.Name = "Cube";
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int a = 0; a < 3; ++a)
        for (float s : {1.0f, -1.0f}) {
            Vector3 n = axes[a] * s;
            // The other two axes span the face: for a = 2 (forward) they are right and up. Both
            // signs of s use the same pair, and AddTriangle flips the winding for one of them.
            Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            AddFace(m, n, u, v, n * 0.5f);
        }
    return m;
}

Mesh BuildQuad() {
    Mesh m;
    m.Name = "Quad";
    AddFace(m, Vector3::Back(), Vector3::Right(), Vector3::Up(), Vector3::Zero());
    return m;
}

Mesh BuildSphere() {
    constexpr int Rings = 16, Segments = 24;
    Mesh m;
    m.Name = "Sphere";
    // Both loops include their end value, giving 17 x 25 = 425 vertices. The last column repeats
    // the positions of the first so that the texture can end at u = 1 where it began at 0.
    for (int r = 0; r <= Rings; ++r) {
        float polar = Mathf::PI * static_cast<float>(r) / Rings;  // 0 at the top
        for (int s = 0; s <= Segments; ++s) {
            float azimuth = 2.0f * Mathf::PI * static_cast<float>(s) / Segments;
            Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            AddVertex(m, n * 0.5f, n, {static_cast<float>(s) / Segments, 1.0f - static_cast<float>(r) / Rings});
        }
    }
    // Index of a vertex stored row by row: at(1, 0) is 25, just after the 25 vertices of ring 0.
    auto at = [](int r, int s) { return static_cast<uint32_t>(r * (Segments + 1) + s); };
    for (int r = 0; r < Rings; ++r)
        for (int s = 0; s < Segments; ++s) {
            uint32_t a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // Rings at the poles collapse to a point: skip the triangle with two equal corners there.
            Vector3 mid = (m.Vertices[a] + m.Vertices[b] + m.Vertices[c] + m.Vertices[d]) * 0.25f;
            // In the last ring b and c meet at the bottom pole; in the first, a and d meet at the
            // top. The midpoint serves as outward direction because the sphere is centred on the
            // origin.
            if (r != Rings - 1) AddTriangle(m, a, b, c, mid);
            if (r != 0) AddTriangle(m, a, c, d, mid);
        }
    return m;
}

Mesh BuildCylinder() {
    constexpr int Segments = 24;
    Mesh m;
    m.Name = "Cylinder";
    // Side: its own vertices so the normals point outwards, not up or down as on the caps.
    for (int s = 0; s <= Segments; ++s) {
        float azimuth = 2.0f * Mathf::PI * static_cast<float>(s) / Segments;
        Vector3 n{std::cos(azimuth), 0.0f, std::sin(azimuth)};
        float u = static_cast<float>(s) / Segments;
        AddVertex(m, n * 0.5f + Vector3{0, -1, 0}, n, {u, 0});
        AddVertex(m, n * 0.5f + Vector3{0, 1, 0}, n, {u, 1});
    }
    for (int s = 0; s < Segments; ++s) {
        // Side vertices alternate bottom and top, so s = 1 gives b0 = 2, t0 = 3, b1 = 4, t1 = 5.
        uint32_t b0 = static_cast<uint32_t>(2 * s), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        // The sum points out through the middle of the segment. It needs no normalizing, since
        // only the sign of the dot product counts.
        Vector3 out = m.Normals[b0] + m.Normals[b1];
        AddTriangle(m, b0, t0, t1, out);
        AddTriangle(m, b0, t1, b1, out);
    }
    for (float y : {1.0f, -1.0f}) {
        Vector3 n{0, y, 0};
        // The half height is 1, so the cap's normal is also its centre point.
        uint32_t centre = AddVertex(m, n, n, {0.5f, 0.5f});
        // Taken after the centre was added, so it is the index of the first rim vertex. The rim
        // repeats its first point at the end, which lets first + s + 1 run without wrapping.
        uint32_t first = static_cast<uint32_t>(m.Vertices.size());
        for (int s = 0; s <= Segments; ++s) {
            float azimuth = 2.0f * Mathf::PI * static_cast<float>(s) / Segments;
            float cx = std::cos(azimuth), cz = std::sin(azimuth);
            AddVertex(m, {cx * 0.5f, y, cz * 0.5f}, n, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
        }
        for (int s = 0; s < Segments; ++s) AddTriangle(m, centre, first + s, first + s + 1, n);
    }
    return m;
}

std::shared_ptr<const Mesh> Build(PrimitiveType type) {
    Mesh m;
    switch (type) {
        case PrimitiveType::Cube: m = BuildCube(); break;
        case PrimitiveType::Quad: m = BuildQuad(); break;
        case PrimitiveType::Sphere: m = BuildSphere(); break;
        case PrimitiveType::Cylinder: m = BuildCylinder(); break;
    }
    // Must come before the move into a const mesh, whose bounds can no longer be recomputed.
    m.RecalculateBounds();
    return std::make_shared<const Mesh>(std::move(m));
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built once each; function-local statics are thread-safe to initialise.
    static const std::shared_ptr<const Mesh> cube = Build(PrimitiveType::Cube);
    // The first call builds all four shapes, whichever type it asks for.
    static const std::shared_ptr<const Mesh> quad = Build(PrimitiveType::Quad);
    static const std::shared_ptr<const Mesh> sphere = Build(PrimitiveType::Sphere);
    static const std::shared_ptr<const Mesh> cylinder = Build(PrimitiveType::Cylinder);
    switch (type) {
        case PrimitiveType::Cube: return cube;
        case PrimitiveType::Quad: return quad;
        case PrimitiveType::Sphere: return sphere;
        case PrimitiveType::Cylinder: return cylinder;
    }
    return cube;
}

// Compares with PrimitiveName, so parsing and printing share one spelling, and case matters. A new
// shape has to be added to this list too.
bool Mesh::TryParsePrimitive(std::string_view name, PrimitiveType& out) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Quad, PrimitiveType::Sphere, PrimitiveType::Cylinder})
        if (name == PrimitiveName(t)) {
            out = t;
            return true;
        }
    return false;
}

const char* Mesh::PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Quad: return "Quad";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Cylinder: return "Cylinder";
    }
    return "?";
}

void Mesh::RecalculateBounds() {
    if (Vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starts from a real vertex, not from zero: x values from 2 to 3 would otherwise give a box
    // from 0 to 3.
    Vector3 lo = Vertices[0], hi = Vertices[0];
    for (Vector3 v : Vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace platform
