/*
 * Turns a mesh, a material and the object's transform into one draw item per call, and gives the
 * matching world box.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace platform {

// A null material leaves the base renderer's own choice in place.
MeshRenderer::MeshRenderer(PrimitiveType primitive, MaterialPtr material) : MeshData(Mesh::Primitive(primitive)) {
    if (material) SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    // Without a mesh the box shrinks to a point at the object's origin.
    if (!MeshData) return {m.MultiplyPoint3x4(Vector3::Zero()), Vector3::Zero()};
    return Bounds::Transform(m, MeshData->LocalBounds());
}

void MeshRenderer::CollectDrawItems(const Camera& camera, DrawList& list) const {
    if (!MeshData) return;
    DrawItem& item = list.Items.emplace_back();
    item.Kind = DrawItemKind::Mesh;
    item.MeshData = MeshData;
    item.World = GetTransform().LocalToWorldMatrix();
    FillMaterial(item);
    // Depth is measured at the object's position, not at its nearest vertex.
    item.ViewDepth = camera.WorldToViewportPoint(GetTransform().Position()).z;
    item.Object = Ref<GameObject>(GetGameObject());
}

}  // namespace platform
