// Mesh: the shared primitives have consistent arrays, outward winding and the documented sizes.

#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Pairs a primitive with the full edge lengths of its local box, not half extents.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
};

// The tests below loop over this table, so a primitive added here gets the size, array and winding
// checks at once. The quad is flat, hence depth 0, and the cylinder is twice as tall as it is
// wide.
const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, {1, 1, 1}},
    {PrimitiveType::Quad, {1, 1, 0}},
    {PrimitiveType::Sphere, {1, 1, 1}},
    {PrimitiveType::Cylinder, {1, 2, 1}},
};

TEST(Mesh, PrimitivesHaveTheirSizeAndCentre) {
    for (const auto& c : kPrimitives) {
        auto mesh = Mesh::Primitive(c.type);
        const char* name = Mesh::PrimitiveName(c.type);
        EXPECT_EQ(mesh->Name, name);
        // Size alone would accept a box that is off centre, so the centre is checked separately
        // below.
        Vector3 size = mesh->LocalBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-5f) << name;
        EXPECT_NEAR(size.y, c.size.y, 1e-5f) << name;
        EXPECT_NEAR(size.z, c.size.z, 1e-5f) << name;
        EXPECT_NEAR(mesh->LocalBounds().center.Magnitude(), 0.0f, 1e-5f) << name;
    }
}

TEST(Mesh, ArraysAgreeAndIndicesStayInRange) {
    for (const auto& c : kPrimitives) {
        auto mesh = Mesh::Primitive(c.type);
        EXPECT_EQ(mesh->Normals.size(), mesh->Vertices.size());
        EXPECT_EQ(mesh->Uvs.size(), mesh->Vertices.size());
        // Three indices make one triangle; a remainder would mean a cut-off triangle at the end.
        EXPECT_EQ(mesh->Indices.size() % 3, 0u);
        EXPECT_GT(mesh->TriangleCount(), 0);
        // The assertion stops at the first bad index, which would otherwise read past the vertex
        // array in the winding test.
        for (uint32_t i : mesh->Indices) ASSERT_LT(i, mesh->Vertices.size()) << mesh->Name;
    }
    // Six faces of two triangles each give 12.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->TriangleCount(), 12);
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->TriangleCount(), 2);
}

// Every triangle must face the way its vertex normals point, and no triangle may be degenerate: a backend that
// culls back faces would otherwise drop parts of the shape.
TEST(Mesh, TrianglesWindOutwardsAndAreNotDegenerate) {
    for (const auto& c : kPrimitives) {
        auto mesh = Mesh::Primitive(c.type);
        for (int t = 0; t < mesh->TriangleCount(); ++t) {
            // Triangle t owns indices 3t to 3t + 2, so triangle 2 uses entries 6, 7 and 8.
            uint32_t ia = mesh->Indices[3 * t], ib = mesh->Indices[3 * t + 1], ic = mesh->Indices[3 * t + 2];
            Vector3 a = mesh->Vertices[ia], b = mesh->Vertices[ib], cc = mesh->Vertices[ic];
            // The cross product's length is twice the triangle's area, so a length near zero
            // exposes repeated or collinear corners. Its direction follows from the winding order.
            Vector3 face = Vector3::Cross(b - a, cc - a);
            ASSERT_GT(face.Magnitude(), 1e-6f) << mesh->Name << " triangle " << t;
            // Corners of a curved surface have different normals, so their sum stands for the
            // triangle's outward side. It needs no normalising, as only the sign of the dot
            // product counts.
            Vector3 normal = mesh->Normals[ia] + mesh->Normals[ib] + mesh->Normals[ic];
            ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << mesh->Name << " triangle " << t;
        }
    }
    // The quad faces -Z, towards a camera that looks along +Z at it.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->Normals[0], Vector3::Back());
}

TEST(Mesh, PrimitivesAreBuiltOnce) {
    // Comparing addresses shows that callers share one mesh per primitive type; a change made
    // through one pointer would be seen by the others.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere).get(), Mesh::Primitive(PrimitiveType::Sphere).get());
    EXPECT_NE(Mesh::Primitive(PrimitiveType::Sphere).get(), Mesh::Primitive(PrimitiveType::Cube).get());
}

TEST(Mesh, ParsesPrimitiveNames) {
    PrimitiveType t = PrimitiveType::Cube;
    EXPECT_TRUE(Mesh::TryParsePrimitive("Cylinder", t));
    EXPECT_EQ(t, PrimitiveType::Cylinder);
    // Matching is case-sensitive, and a failed parse leaves the output as it was: t is still
    // Cylinder at the end.
    EXPECT_FALSE(Mesh::TryParsePrimitive("cylinder", t));
    EXPECT_FALSE(Mesh::TryParsePrimitive("", t));
    EXPECT_EQ(t, PrimitiveType::Cylinder);
}

TEST(Mesh, RecalculateBoundsOfAnEmptyMeshIsZero) {
    Mesh m;
    m.Vertices = {{1, 2, 3}};
    m.RecalculateBounds();
    EXPECT_EQ(m.LocalBounds().center, Vector3(1, 2, 3));
    // The box is first moved to (1, 2, 3), so a recalculation that skipped empty meshes would
    // leave that old box and fail.
    m.Vertices.clear();
    m.RecalculateBounds();
    EXPECT_EQ(m.LocalBounds(), Bounds{});
}

}  // namespace
