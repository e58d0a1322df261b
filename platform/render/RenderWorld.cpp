#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <iterator>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneEnvironment.h"
#include "platform/time/Time.h"

namespace platform {

template <class T> void RenderWorld::AddTo(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T> void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

void RenderWorld::Add(Camera& c) { AddTo(_cameras, c); }
void RenderWorld::Remove(Camera& c) { RemoveFrom(_cameras, c); }
void RenderWorld::Add(Renderer& r) {
    AddTo(_renderers, r);
    _renderersChanged = true;
}
void RenderWorld::Remove(Renderer& r) {
    RemoveFrom(_renderers, r);
    // Forgotten at once: a renderer made later at the same address must not find this one's item.
    for (Entry& e : _entries)
        if (e.Source == &r) e.Source = nullptr;
    _renderersChanged = true;
}
void RenderWorld::Add(Light& l) { AddTo(_lights, l); }
void RenderWorld::Remove(Light& l) { RemoveFrom(_lights, l); }
void RenderWorld::Add(ParticleSystem& p) { AddTo(_particles, p); }
void RenderWorld::Remove(ParticleSystem& p) { RemoveFrom(_particles, p); }
void RenderWorld::Add(PostProcessVolume& v) { AddTo(_volumes, v); }
void RenderWorld::Remove(PostProcessVolume& v) { RemoveFrom(_volumes, v); }
void RenderWorld::Add(SceneEnvironment& e) { AddTo(_environments, e); }
void RenderWorld::Remove(SceneEnvironment& e) { RemoveFrom(_environments, e); }

namespace {

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

bool IsBlendedQueue(int queue) { return queue > Shader::AlphaTestQueue; }

// Opaque queues first, in registration order; blended ones far to near so nearer surfaces blend over; ties keep
// registration order, so the order is total and every build gives the same list.
template <class A, class B> bool DrawsBefore(const A& a, const B& b) {
    if (a.RenderQueue != b.RenderQueue) return a.RenderQueue < b.RenderQueue;
    if (IsBlendedQueue(a.RenderQueue) && a.ViewDepth != b.ViewDepth) return a.ViewDepth > b.ViewDepth;
    return a.Sequence < b.Sequence;
}

struct KeyView {
    int RenderQueue;
    float ViewDepth;
    uint32_t Sequence;
};

}  // namespace

void RenderWorld::TakeFrameSettings(DrawList& out, const Camera* camera) const {
    out.DepthOfField = {};
    out.DepthOfField.Enabled = false;
    for (PostProcessVolume* v : _volumes)
        if (v->Profile && v->Weight > 0.0f) {
            out.DepthOfField = v->Profile->DepthOfField;
            break;
        }
    out.Environment = {};
    out.Environment.Enabled = false;
    for (SceneEnvironment* e : _environments)
        if (e->Settings.Enabled) {
            out.Environment = e->Settings;
            break;
        }
    out.Time = Time::GameTime();
    out.Lights.clear();
    out.HasCamera = camera != nullptr;
    if (!camera) {
        out.CameraName.clear();
        out.View = out.Projection = Matrix4x4::Identity();
        return;
    }
    out.CameraName = camera->GetGameObject().Name();
    out.View = camera->ViewMatrix();
    out.Projection = camera->ProjectionMatrix();
    out.Background = camera->BackgroundColor;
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
}

void RenderWorld::CollectParticles(const Camera& camera, const Frustum& frustum, DrawList& out,
                                   uint32_t firstSequence) const {
    // Particles face the camera: each is a quad turned to the camera's rotation.
    const Quaternion facing = camera.GetTransform().Rotation();
    const Matrix4x4 view = camera.ViewMatrix();
    const auto& quad = Mesh::Primitive(PrimitiveType::Quad);
    // One turn for all of them: each particle's matrix is this basis scaled by its size and moved to it.
    const Matrix4x4 basis = Matrix4x4::TRS(Vector3::Zero(), facing, Vector3::One());
    uint32_t sequence = firstSequence;
    for (ParticleSystem* ps : _particles) {
        if (!ps->IsActiveAndEnabled() || !InMask(camera.CullingMask, ps->GetGameObject().Layer())) continue;
        const Ref<GameObject> owner(ps->GetGameObject());
        for (const Particle& p : ps->Particles()) {
            Vector3 at = ps->WorldPosition(p);
            if (!frustum.Intersects({at, Vector3::One() * (p.Size * 0.5f)})) continue;
            DrawItem& item = out.Items.emplace_back();
            item.Kind = DrawItemKind::Particle;
            item.MeshData = quad;
            Matrix4x4& world = item.World;
            world = basis;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) world(row, col) *= p.Size;
            world(0, 3) = at.x;
            world(1, 3) = at.y;
            world(2, 3) = at.z;
            item.Tint = p.Tint;
            item.Blend = BlendMode::Fade;
            item.RenderQueue = Shader::TransparentQueue;
            item.ViewDepth = view.MultiplyPoint3x4(at).z;
            item.Object = owner;
            item.Sequence = sequence++;
        }
    }
}

void RenderWorld::BuildDrawList(DrawList& out) const {
    out.Clear();
    Camera* camera = Camera::Main();
    TakeFrameSettings(out, camera);
    if (!camera) return;
    const Frustum frustum = Frustum::FromMatrix(out.Projection * out.View);
    for (size_t i = 0; i < _renderers.size(); ++i) {
        Renderer* r = _renderers[i];
        if (!r->IsActiveAndEnabled() || !InMask(camera->CullingMask, r->GetGameObject().Layer())) continue;
        if (!frustum.Intersects(r->WorldBounds())) continue;
        const size_t first = out.Items.size();
        r->CollectDrawItems(*camera, out);
        for (size_t k = first; k < out.Items.size(); ++k) out.Items[k].Sequence = static_cast<uint32_t>(i);
    }
    CollectParticles(*camera, frustum, out, static_cast<uint32_t>(_renderers.size()));
    // std::sort needs no buffer (std::stable_sort takes one from the heap); the sequence keeps ties in order.
    std::sort(out.Items.begin(), out.Items.end(), [](const DrawItem& a, const DrawItem& b) { return DrawsBefore(a, b); });
}

void RenderWorld::MatchEntries() {
    // Entries of renderers still registered keep their items; the list only ever loses renderers in the middle
    // and gains them at the end, so one forward walk pairs them up.
    _entryScratch.clear();
    size_t from = 0;
    for (Renderer* r : _renderers) {
        size_t k = from;
        while (k < _entries.size() && _entries[k].Source != r) ++k;
        if (k < _entries.size()) {
            _entryScratch.push_back(std::move(_entries[k]));
            from = k + 1;
        } else {
            _entryScratch.emplace_back().Source = r;
        }
    }
    std::swap(_entries, _entryScratch);
    _renderersChanged = false;
    _orderChanged = true;
}

bool RenderWorld::Refresh(Entry& e, const Camera& camera) {
    const Renderer& r = *e.Source;
    const Material* material = r.SharedMaterial().get();
    const uint32_t transformVersion = r.GetTransform().Version();
    const uint32_t materialVersion = material ? material->Version() : 0;
    if (e.Valid && e.TransformVersion == transformVersion && e.SlotVersion == r.MaterialSlotVersion() &&
        e.MaterialVersion == materialVersion && e.Shape == r.DrawShape() && e.Layer == r.GetGameObject().Layer())
        return false;
    const int queueBefore = e.HasItem ? e.Item.RenderQueue : -1;
    const bool hadItem = e.HasItem;
    _collect.Items.clear();
    r.CollectDrawItems(camera, _collect);
    e.HasItem = !_collect.Items.empty();
    if (e.HasItem) e.Item = std::move(_collect.Items.front());
    e.Box = r.WorldBounds();
    e.Anchor = r.GetTransform().Position();
    e.Valid = true;
    e.RefreshedFrame = _frame;
    e.TransformVersion = transformVersion;
    e.SlotVersion = r.MaterialSlotVersion();
    e.MaterialVersion = materialVersion;
    e.Shape = r.DrawShape();
    // The layer decides culling only, but a change of it must not leave the last list standing.
    e.Layer = r.GetGameObject().Layer();
    if (hadItem != e.HasItem || (e.HasItem && e.Item.RenderQueue != queueBefore)) _orderChanged = true;
    return true;
}

void RenderWorld::UpdateDrawList(DrawList& out) {
    Camera* camera = Camera::Main();
    TakeFrameSettings(out, camera);
    if (!camera) {
        out.Items.clear();
        out.Lines.clear();
        _listCamera = nullptr;
        return;
    }
    bool changed = _listCamera != camera || _listMask != camera->CullingMask || _listView != out.View ||
                   _listProjection != out.Projection || _renderersChanged;
    const bool entriesMoved = _renderersChanged;
    if (_renderersChanged) MatchEntries();
    bool anyFresh = false;
    for (Entry& e : _entries) {
        if (!e.Source->RetainsDrawItems()) {
            anyFresh = true;
            continue;
        }
        changed = Refresh(e, *camera) || changed;
    }
    for (ParticleSystem* ps : _particles) anyFresh = anyFresh || !ps->Particles().empty();
    if (!changed && !anyFresh && !_orderChanged) return;  // the last frame's items stand as they are
    _listCamera = camera;
    _listMask = camera->CullingMask;
    _listView = out.View;
    _listProjection = out.Projection;

    if (_orderChanged) {
        _retainedOrder.clear();
        for (uint32_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].Source->RetainsDrawItems() && _entries[i].HasItem) _retainedOrder.push_back(i);
        std::sort(_retainedOrder.begin(), _retainedOrder.end(), [this](uint32_t a, uint32_t b) {
            const int qa = _entries[a].Item.RenderQueue, qb = _entries[b].Item.RenderQueue;
            return qa != qb ? qa < qb : a < b;
        });
        _orderChanged = false;
    }

    const Frustum frustum = Frustum::FromMatrix(out.Projection * out.View);
    _dynamic.Items.clear();
    _dynamic.Lines.clear();
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        Renderer* r = _entries[i].Source;
        if (r->RetainsDrawItems() || !r->IsActiveAndEnabled() ||
            !InMask(camera->CullingMask, r->GetGameObject().Layer()) || !frustum.Intersects(r->WorldBounds()))
            continue;
        const size_t first = _dynamic.Items.size();
        r->CollectDrawItems(*camera, _dynamic);
        for (size_t k = first; k < _dynamic.Items.size(); ++k) _dynamic.Items[k].Sequence = i;
    }
    CollectParticles(*camera, frustum, _dynamic, static_cast<uint32_t>(_entries.size()));

    _fixedKeys.clear();
    _looseKeys.clear();
    for (uint32_t i : _retainedOrder) {
        Entry& e = _entries[i];
        Renderer* r = e.Source;
        if (!r->IsActiveAndEnabled() || !InMask(camera->CullingMask, r->GetGameObject().Layer()) ||
            !frustum.Intersects(e.Box))
            continue;
        e.Item.ViewDepth = out.View.MultiplyPoint3x4(e.Anchor).z;
        e.Item.Sequence = i;
        const SortKey key{e.Item.RenderQueue, e.Item.ViewDepth, i, &e.Item, e.RefreshedFrame == _frame};
        (IsBlendedQueue(key.Queue) ? _looseKeys : _fixedKeys).push_back(key);
    }
    for (const DrawItem& item : _dynamic.Items)
        _looseKeys.push_back({item.RenderQueue, item.ViewDepth, item.Sequence, &item, true});
    const auto before = [](const SortKey& a, const SortKey& b) {
        return DrawsBefore(KeyView{a.Queue, a.Depth, a.Sequence}, KeyView{b.Queue, b.Depth, b.Sequence});
    };
    std::sort(_looseKeys.begin(), _looseKeys.end(), before);
    _mergedKeys.clear();
    std::merge(_fixedKeys.begin(), _fixedKeys.end(), _looseKeys.begin(), _looseKeys.end(),
               std::back_inserter(_mergedKeys), before);

    // The same items in the same order as last frame (a camera that pans over a still level): only what changed
    // is copied, the rest takes its new depth.
    bool sameItems = !entriesMoved && _mergedKeys.size() == out.Items.size() && _lastItems.size() == out.Items.size();
    for (size_t k = 0; sameItems && k < _mergedKeys.size(); ++k) sameItems = _mergedKeys[k].Item == _lastItems[k];
    if (sameItems) {
        for (size_t k = 0; k < _mergedKeys.size(); ++k) {
            if (_mergedKeys[k].Copy) out.Items[k] = *_mergedKeys[k].Item;
            else out.Items[k].ViewDepth = _mergedKeys[k].Depth;
        }
    } else {
        out.Items.clear();
        _lastItems.clear();
        for (const SortKey& key : _mergedKeys) {
            out.Items.push_back(*key.Item);
            _lastItems.push_back(key.Item);
        }
    }
    // Line items index the lines of the list they were collected into; the two lists trade storage.
    std::swap(out.Lines, _dynamic.Lines);
}

void RenderWorld::OnDraw() {
    ++_frame;
    if (!_backend->WantsDrawList()) {
        _backend->Present();
        return;
    }
    UpdateDrawList(_list);
    _backend->Draw(_list);
    _backend->Present();
}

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
