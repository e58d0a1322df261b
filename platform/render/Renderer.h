#pragma once
// Common base of everything that draws a shape: it holds the material slot and the world bounding box, and
// registers with the render model while enabled. The slot holds the shared template until GetMaterial() is
// first called; from then on it holds this renderer's own copy, so edits through it stay on this renderer.

#include <cstdint>
#include <memory>

#include "platform/math/Bounds.h"
#include "platform/object/Component.h"
#include "platform/render/Material.h"

namespace platform {

class Camera;
struct DrawItem;
struct DrawList;

class Renderer : public Component {
public:
    // The material in the slot: the shared template, or this renderer's instance once it has one. Changes
    // through it reach every renderer that still shares the same template.
    const MaterialPtr& SharedMaterial() const { return _material; }
    // Puts a shared template in the slot (dropping any instance); the next GetMaterial() copies it again.
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material: copied from the template on first call, the same copy afterwards. None
    // when the slot is empty.
    MaterialPtr GetMaterial();
    // Puts the given material in the slot as this renderer's own (no copy is made of it later).
    void SetMaterial(MaterialPtr material);
    bool HasMaterial() const { return _material != nullptr; }
    bool HasOwnMaterial() const { return _ownsInstance; }

    // The box around what is drawn, in world space.
    virtual Bounds WorldBounds() const = 0;
    // The world box intersects the camera's view volume (whether the renderer is enabled is not asked: the draw
    // list checks that on its own).
    bool IsVisibleFrom(const Camera& camera) const;

    // Adds this renderer's items to the frame's list (the camera's culling already passed).
    virtual void CollectDrawItems(const Camera& camera, DrawList& list) const = 0;
    // True when the items depend only on the transform, the material slot and the material's version (and
    // whatever DrawInputsMatch compares), so the render model may keep them from one frame to the next.
    virtual bool RetainsDrawItems() const { return false; }
    // What a retaining renderer's items depend on beyond its transform and material, compared by identity.
    virtual const void* DrawShape() const { return nullptr; }
    // Bumped whenever the slot takes another material (set, shared, or its own copy made).
    uint32_t MaterialSlotVersion() const { return _slotVersion; }

    // Derived renderers that override these call them too: they keep the render model's list current.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Material colour (white without a material), its blend mode and queue, taken into a draw item.
    void FillMaterial(DrawItem& item) const;

private:
    MaterialPtr _material;
    bool _ownsInstance = false;
    uint32_t _slotVersion = 0;
};

}  // namespace platform
