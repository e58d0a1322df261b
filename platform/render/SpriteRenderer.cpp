/*
 * Turns a sprite into one draw item: a shared quad scaled to the sprite's size, with the
 * material's values filled in first and the sprite's own colour and image laid over them.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace platform {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultMaterial()); }

const MaterialPtr& SpriteRenderer::DefaultMaterial() {
    static const MaterialPtr material = Material::Create("Sprite-Default", "Sprite");
    return material;
}

Bounds SpriteRenderer::WorldBounds() const {
    // Half sizes around the centre: a 2 x 1 sprite reaches 1 and 0.5. Flipping mirrors about that
    // centre, so it does not matter here.
    Bounds local{Vector3::Zero(), Vector3{Size.x * 0.5f, Size.y * 0.5f, 0.0f}};
    return Bounds::Transform(GetTransform().LocalToWorldMatrix(), local);
}

void SpriteRenderer::CollectDrawItems(const Camera& camera, DrawList& list) const {
    DrawItem& item = list.Items.emplace_back();
    item.Kind = DrawItemKind::Sprite;
    item.MeshData = Mesh::Primitive(PrimitiveType::Quad);
    // A flip is a negative scale: size 2 x 1 with FlipX gives (-2, 1, 1).
    Vector3 scale{Size.x * (FlipX ? -1.0f : 1.0f), Size.y * (FlipY ? -1.0f : 1.0f), 1.0f};
    item.World = GetTransform().LocalToWorldMatrix() * Matrix4x4::Scale(scale);
    FillMaterial(item);
    item.Tint = item.Tint * SpriteColor;
    if (!Sprite.empty()) item.Texture = Sprite;
    item.ViewDepth = camera.WorldToViewportPoint(GetTransform().Position()).z;
    item.Object = Ref<GameObject>(GetGameObject());
}

}  // namespace platform
