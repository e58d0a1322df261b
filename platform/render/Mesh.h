#pragma once
// Triangle geometry: positions, normals, texture coordinates and indices with its local bounding box. The four
// primitive shapes are built once and shared by every renderer that shows them.
// Front faces wind clockwise seen from outside, as suits the left-handed frame: Cross(b - a, c - a) points out.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

enum class PrimitiveType {
    Cube,      ///< 1 x 1 x 1, centred on the origin
    Quad,      ///< 1 x 1 in the XY plane, facing -Z (towards a camera looking along +Z)
    Sphere,    ///< diameter 1, centred on the origin
    Cylinder,  ///< diameter 1, height 2 along Y, centred on the origin
};

class Mesh {
public:
    std::string Name;
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;      // one per vertex
    std::vector<Vector2> Uvs;          // one per vertex
    std::vector<uint32_t> Indices;     // three per triangle

    // The shared primitive; built on first use and never freed before exit.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // Parses "Cube", "Quad", "Sphere" or "Cylinder" (as content names them); false and untouched otherwise.
    static bool TryParsePrimitive(std::string_view name, PrimitiveType& out);
    static const char* PrimitiveName(PrimitiveType type);

    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    const Bounds& LocalBounds() const { return _bounds; }
    // Recomputes the local box from the vertices (zero box for an empty mesh).
    void RecalculateBounds();

private:
    Bounds _bounds{};
};

}  // namespace platform
