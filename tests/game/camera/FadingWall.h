#pragma once
// Walls for the fading tests: a box collider, a cube renderer on a shared stone-grey material, and (unless
// asked otherwise) an AutoTransparent, at a given place and size.

#include <string>

#include "game/camera/AutoTransparent.h"
#include "platform/math/Color.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace tesmora::test {

struct WallParts {
    bool Collider = true;
    bool Renderer = true;
    bool Fading = true;
};

inline platform::GameObject& MakeWall(std::string name, platform::Vector3 position, platform::Vector3 size,
                                      const platform::MaterialPtr& material, WallParts parts = {}) {
    platform::GameObject& wall = platform::GameObject::Create(std::move(name));
    wall.GetTransform().SetPosition(position);
    if (parts.Collider) wall.AddComponent<platform::BoxCollider>().SetSize(size);
    if (parts.Renderer) wall.AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cube, material);
    if (parts.Fading) wall.AddComponent<GameEngine::AutoTransparent>();
    return wall;
}

inline platform::MaterialPtr StoneMaterial() {
    platform::MaterialPtr m = platform::Material::Create("Stone");
    m->SetMainColor({0.5f, 0.5f, 0.5f, 1.0f});
    return m;
}

// The alpha of the wall's first faded material; -1 when it has none.
inline float WallAlpha(const platform::GameObject& wall) {
    const auto* fading = wall.GetComponent<GameEngine::AutoTransparent>();
    if (!fading || fading->Materials().empty()) return -1.0f;
    return fading->Materials().front()->MainColor().a;
}

}  // namespace tesmora::test
