#pragma once
// Draws a flat image on a quad in its object's XY plane, facing -Z, tinted by its colour times the material's.
// A new sprite renderer shares the default sprite material, so fades through GetMaterial() work at once.

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"

namespace platform {

class SpriteRenderer : public Renderer {
public:
    std::string Sprite;                   ///< image path under the content resources; empty draws a plain quad
    Color SpriteColor = Color::White();   ///< tint, multiplied with the material colour
    bool FlipX = false;                   ///< mirror horizontally
    bool FlipY = false;                   ///< mirror vertically
    Vector2 Size = Vector2::One();        ///< world units before the transform's scale

    SpriteRenderer();

    // The template every new sprite renderer starts with ("Sprite" shader, white, blended).
    static const MaterialPtr& DefaultMaterial();

    Bounds WorldBounds() const override;
    void CollectDrawItems(const Camera& camera, DrawList& list) const override;
};

}  // namespace platform
