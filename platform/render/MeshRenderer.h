#pragma once
// Draws a mesh (usually one of the shared primitives) with a material at its object's placement. Its world box
// is the mesh's local box carried through the transform.

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> MeshData = Mesh::Primitive(PrimitiveType::Cube);   ///< the shape; none draws nothing

    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive, MaterialPtr material = nullptr);

    void SetPrimitive(PrimitiveType type) { MeshData = Mesh::Primitive(type); }

    Bounds WorldBounds() const override;
    void CollectDrawItems(const Camera& camera, DrawList& list) const override;
    bool RetainsDrawItems() const override { return true; }
    const void* DrawShape() const override { return MeshData.get(); }
};

}  // namespace platform
