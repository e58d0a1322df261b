/*
 * Keeps lists of live components and turns them into a draw list that goes to the backend.
 * Components enter and leave through Add and Remove; OnDraw then rebuilds the stored list from
 * them, draws it and presents it. Summary and DrawnRendererCount read that stored list, so they
 * describe the last frame drawn, not the components registered now. The component lists hold plain
 * pointers and own nothing, so a component must be removed before it is destroyed.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"

namespace platform {

// Adding a component that is already listed changes nothing, so it can't be drawn twice in a
// frame. New ones go to the end, which keeps registration order.
template <class T> void RenderWorld::AddTo(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Keeps the order of the remaining entries; an item that isn't listed leaves the list as it was.
template <class T> void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

void RenderWorld::Add(Camera& c) { AddTo(_cameras, c); }
void RenderWorld::Remove(Camera& c) { RemoveFrom(_cameras, c); }
void RenderWorld::Add(Renderer& r) { AddTo(_renderers, r); }
void RenderWorld::Remove(Renderer& r) { RemoveFrom(_renderers, r); }
void RenderWorld::Add(Light& l) { AddTo(_lights, l); }
void RenderWorld::Remove(Light& l) { RemoveFrom(_lights, l); }
void RenderWorld::Add(ParticleSystem& p) { AddTo(_particles, p); }
void RenderWorld::Remove(ParticleSystem& p) { RemoveFrom(_particles, p); }
void RenderWorld::Add(PostProcessVolume& v) { AddTo(_volumes, v); }
void RenderWorld::Remove(PostProcessVolume& v) { RemoveFrom(_volumes, v); }

namespace {
// The range is tested before the shift, because shifting a 32-bit value by a negative count or by
// 32 or more is undefined. Mask 5 (binary 101) shows layers 0 and 2 and hides layer 1.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }
}  // namespace

void RenderWorld::BuildDrawList(DrawList& out) const {
    out.Clear();
    // The first registered volume with a profile and a positive weight supplies the settings
    // whole; later volumes are not mixed in. This runs before the camera test, so the settings are
    // filled even when nothing is drawn.
    for (PostProcessVolume* v : _volumes)
        if (v->Profile && v->Weight > 0.0f) {
            out.DepthOfField = v->Profile->DepthOfField;
            break;
        }
    Camera* camera = Camera::Main();
    if (!camera) return;
    out.HasCamera = true;
    out.CameraName = camera->GetGameObject().Name();
    out.View = camera->ViewMatrix();
    out.Projection = camera->ProjectionMatrix();
    out.Background = camera->BackgroundColor;
    // Projection times view goes from world space to clip space, so the frustum can be tested
    // against world boxes directly.
    const Frustum frustum = Frustum::FromMatrix(out.Projection * out.View);

    for (Renderer* r : _renderers) {
        if (!r->IsActiveAndEnabled() || !InMask(camera->CullingMask, r->GetGameObject().Layer())) continue;
        if (!frustum.Intersects(r->WorldBounds())) continue;
        r->CollectDrawItems(*camera, out);
    }

    // Particles face the camera: each is a quad turned to the camera's rotation.
    const Quaternion facing = camera->GetTransform().Rotation();
    // Fetched once and shared by the items of all particles.
    const auto quad = Mesh::Primitive(PrimitiveType::Quad);
    for (ParticleSystem* ps : _particles) {
        if (!ps->IsActiveAndEnabled() || !InMask(camera->CullingMask, ps->GetGameObject().Layer())) continue;
        for (const Particle& p : ps->Particles()) {
            Vector3 at = ps->WorldPosition(p);
            // The second value is a half extent: a particle of size 2 gets 1 on each axis.
            if (!frustum.Intersects({at, Vector3::One() * (p.Size * 0.5f)})) continue;
            DrawItem& item = out.Items.emplace_back();
            item.Kind = DrawItemKind::Particle;
            item.MeshData = quad;
            item.World = Matrix4x4::TRS(at, facing, Vector3{p.Size, p.Size, p.Size});
            item.Tint = p.Tint;
            item.Blend = BlendMode::Fade;
            item.RenderQueue = Shader::TransparentQueue;
            item.ViewDepth = out.View.MultiplyPoint3x4(at).z;
            item.ObjectName = ps->GetGameObject().Name();
        }
    }

    // Lights are not tested against the frustum or the culling mask, since one outside the view
    // can still light surfaces inside it.
    for (Light* l : _lights) {
        if (!l->IsActiveAndEnabled()) continue;
        LightDraw& d = out.Lights.emplace_back();
        d.Type = l->Type;
        d.LightColor = l->LightColor;
        d.Intensity = l->Intensity;
        d.Range = l->Range;
        d.SpotAngle = l->SpotAngle;
        d.Position = l->GetTransform().Position();
        d.Direction = l->GetTransform().Forward();
    }

    // Opaque queues first, in registration order; blended ones far to near so nearer surfaces blend over.
    std::stable_sort(out.Items.begin(), out.Items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.RenderQueue != b.RenderQueue) return a.RenderQueue < b.RenderQueue;
        // At queue 3000, depths 4 and 9 come out as 9, 4. At 2000 or 2450 two items of the same
        // queue compare equal, and the stable sort leaves them in the order they were added.
        if (a.RenderQueue > Shader::AlphaTestQueue) return a.ViewDepth > b.ViewDepth;
        return false;
    });
}

// The backend is called and the frame counted even without a main camera, so it still presents a
// frame then.
void RenderWorld::OnDraw() {
    ++_frame;
    BuildDrawList(_list);
    _backend->Draw(_list);
    _backend->Present();
}

// Counts items, not components: a renderer that adds two items counts twice.
int RenderWorld::DrawnRendererCount() const { return static_cast<int>(_list.Items.size()) - _list.CountOf(DrawItemKind::Particle); }

std::string RenderWorld::Summary() const {
    std::string s = "frame " + std::to_string(_frame) + ", ";
    if (!_list.HasCamera) {
        s += "no main camera: nothing drawn";
        return s;
    }
    s += "camera \"" + _list.CameraName + "\": " + std::to_string(_list.Items.size()) + " items (" +
         std::to_string(_list.CountOf(DrawItemKind::Mesh)) + " mesh, " +
         std::to_string(_list.CountOf(DrawItemKind::Sprite)) + " sprite, " +
         std::to_string(_list.CountOf(DrawItemKind::Line)) + " line, " +
         std::to_string(_list.CountOf(DrawItemKind::Particle)) + " particle), " + std::to_string(_list.Lights.size()) +
         (_list.Lights.size() == 1 ? " light" : " lights") + ", depth of field " +
         (_list.DepthOfField.Enabled ? "on" : "off");
    return s;
}

}  // namespace platform
