/*
 * Keeps a renderer's material slot, copies the material's values into draw items and joins the
 * render world while enabled. Each slot change raises _slotVersion, which RenderWorld compares to
 * decide whether a kept item must be collected again.
 */
#include "platform/render/Renderer.h"

#include "platform/object/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void Renderer::SetSharedMaterial(MaterialPtr material) {
    _material = std::move(material);
    _ownsInstance = false;
    ++_slotVersion;
}

MaterialPtr Renderer::GetMaterial() {
    // An empty slot stays unowned, so a template set later is still copied on the next call.
    if (_material && !_ownsInstance) {
        _material = _material->Clone();
        _ownsInstance = true;
        ++_slotVersion;
    }
    return _material;
}

void Renderer::SetMaterial(MaterialPtr material) {
    _material = std::move(material);
    // Null leaves the slot empty and unowned.
    _ownsInstance = _material != nullptr;
    ++_slotVersion;
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    return camera.IsVisible(WorldBounds());
}

void Renderer::FillMaterial(DrawItem& item) const {
    item.MaterialData = _material;
    if (_material) {
        item.Tint = _material->MainColor();
        item.Blend = _material->GetBlendMode();
        item.RenderQueue = _material->RenderQueue();
        item.Texture = _material->MainTexture();
    } else {
        item.Tint = Color::White();
        item.Blend = BlendMode::Opaque;
        item.RenderQueue = Shader::GeometryQueue;
        item.Texture.clear();
    }
}

void Renderer::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetSystem<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    // With no engine or no render world there is no list to leave.
    if (Engine* e = Engine::Current())
        if (auto* w = e->FindSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace platform
