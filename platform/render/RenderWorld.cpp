/*
 * Turns the registered scene components into the draw list of what the main camera sees.
 * BuildDrawList collects everything from scratch, while UpdateDrawList, run by OnDraw, keeps one
 * entry per renderer and redoes only what changed. Both take the frame settings first, because the
 * frustum is built from the view and projection written there, and both order items by
 * DrawsBefore. Registration order is shared state that matters throughout: it gives items their
 * sequence numbers and lets MatchEntries pair old entries with renderers in one walk.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneEnvironment.h"
#include "platform/time/Time.h"

namespace platform {

// Adding a member twice leaves it once, at its first position. New members go to the end, which
// MatchEntries relies on.
template <class T> void RenderWorld::AddTo(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// The members left keep their relative order, and removing one that is not in the list does
// nothing.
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
    // The entry with the null source stays in _entries until MatchEntries drops it. This flag
    // makes UpdateDrawList call MatchEntries before it follows any Source pointer.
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

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. With mask 5 (binary 101), layers 0 and 2 pass and layer 1 does not.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

// The alpha test queue itself still counts as opaque; blending starts one above it.
bool IsBlendedQueue(int queue) { return queue > Shader::AlphaTestQueue; }

// Opaque queues first, in registration order; blended ones far to near so nearer surfaces blend over; ties keep
// registration order, so the order is total and every build gives the same list.
template <class A, class B> bool DrawsBefore(const A& a, const B& b) {
    // Depth is ignored for opaque queues, so moving the camera never reorders them. In one blended
    // queue an item at depth 8 comes before one at depth 3.
    if (a.RenderQueue != b.RenderQueue) return a.RenderQueue < b.RenderQueue;
    if (IsBlendedQueue(a.RenderQueue) && a.ViewDepth != b.ViewDepth) return a.ViewDepth > b.ViewDepth;
    return a.Sequence < b.Sequence;
}

// Gives a SortKey the field names DrawsBefore reads, so the kept list and the one built from
// scratch share a single ordering rule.
struct KeyView {
    int RenderQueue;
    float ViewDepth;
    uint32_t Sequence;
};

}  // namespace

// Writes the settings and lights only. Items, lines and particles are left alone, so
// UpdateDrawList can call this on a list whose items may still stand.
void RenderWorld::TakeFrameSettings(DrawList& out, const Camera* camera) const {
    out.DepthOfField = {};
    out.DepthOfField.Enabled = false;
    // The first volume in registration order with a profile and a positive weight supplies the
    // whole setting. The weight only admits a volume; it does not scale or mix anything.
    for (PostProcessVolume* v : _volumes)
        if (v->Profile && v->Weight > 0.0f) {
            out.DepthOfField = v->Profile->DepthOfField;
            break;
        }
    out.Environment = {};
    out.Environment.Enabled = false;
    // Environments work the same way: the first enabled one wins, and without one the default
    // settings stay, switched off.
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
    // Lights are taken whether or not they are in view or in the camera's culling mask; only
    // inactive ones are skipped.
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
    // Each system is one item: its visible particles go into the list's particle batches, far to near, and the
    // item sorts among the other blended ones by the middle of their box. The quads face the camera: the item's
    // matrix is the camera's turn, which a backend scales by each particle's size.
    const Matrix4x4 view = camera.ViewMatrix();
    // The third row of the view matrix gives the depth of a world point, the same measure retained
    // items get from their anchor.
    const auto depthOf = [&view](Vector3 p) { return view(2, 0) * p.x + view(2, 1) * p.y + view(2, 2) * p.z + view(2, 3); };
    const Matrix4x4 basis = Matrix4x4::TRS(Vector3::Zero(), camera.GetTransform().Rotation(), Vector3::One());
    const auto& quad = Mesh::Primitive(PrimitiveType::Quad);
    uint32_t sequence = firstSequence;
    for (ParticleSystem* ps : _particles) {
        // The number is used up even when the system is skipped below, so it depends only on the
        // system's place in _particles. With 3 renderers the systems get 3, 4 and so on.
        const uint32_t itemSequence = sequence++;
        const std::vector<Particle>& particles = ps->Particles();
        if (particles.empty() || !ps->IsActiveAndEnabled() || !InMask(camera.CullingMask, ps->GetGameObject().Layer()))
            continue;
        // Particles of all systems share one array; this marks where the current system's run
        // begins.
        const size_t first = out.Particles.size();
        const bool inWorld = ps->Settings.SimulateInWorldSpace;
        const Matrix4x4 m = inWorld ? Matrix4x4::Identity() : ps->GetTransform().LocalToWorldMatrix();
        // The box starts inside out, so the first particle sets both ends on every axis.
        float lo[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
        float hi[3] = {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
        for (const Particle& p : particles) {
            ParticleDraw& d = out.Particles.emplace_back();
            const Vector3 q = p.Position;
            d.Position = inWorld ? q
                                 : Vector3{m(0, 0) * q.x + m(0, 1) * q.y + m(0, 2) * q.z + m(0, 3),
                                           m(1, 0) * q.x + m(1, 1) * q.y + m(1, 2) * q.z + m(1, 3),
                                           m(2, 0) * q.x + m(2, 1) * q.y + m(2, 2) * q.z + m(2, 3)};
            d.Size = p.Size;
            d.Tint = p.Tint;
            d.ViewDepth = depthOf(d.Position);
            // The absolute value keeps the box the right way round for a negative size. A particle
            // at x = 5 with size 2 or -2 covers 4 to 6.
            const float half = std::fabs(p.Size) * 0.5f;
            const float at[3] = {d.Position.x, d.Position.y, d.Position.z};
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis] = at[axis] - half < lo[axis] ? at[axis] - half : lo[axis];
                hi[axis] = at[axis] + half > hi[axis] ? at[axis] + half : hi[axis];
            }
        }
        const Bounds box = Bounds::FromMinMax({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
        // A system out of view costs one box test; one wholly in view needs none per particle.
        if (!frustum.Intersects(box)) {
            // Takes back this system's particles, so the next system's run starts where this one
            // did.
            out.Particles.resize(first);
            continue;
        }
        // A box partly in view is filtered in place: kept never passes i, so no particle is
        // overwritten before it is read. The box is not shrunk afterwards, so the item's centre
        // and depth still come from all the system's particles.
        if (!frustum.Encloses(box)) {
            size_t kept = first;
            for (size_t i = first; i < out.Particles.size(); ++i)
                if (frustum.Intersects({out.Particles[i].Position, Vector3::One() * (std::fabs(out.Particles[i].Size) * 0.5f)}))
                    out.Particles[kept++] = out.Particles[i];
            out.Particles.resize(kept);
            if (kept == first) continue;
        }
        // Far to near, so nearer particles blend over farther ones (std::sort: a stable sort takes a heap buffer).
        std::sort(out.Particles.begin() + static_cast<std::ptrdiff_t>(first), out.Particles.end(),
                  [](const ParticleDraw& a, const ParticleDraw& b) { return a.ViewDepth > b.ViewDepth; });
        const size_t kept = out.Particles.size();
        DrawItem& item = out.Items.emplace_back();
        item.Kind = DrawItemKind::Particle;
        item.MeshData = quad;
        item.World = basis;
        item.World(0, 3) = box.center.x;
        item.World(1, 3) = box.center.y;
        item.World(2, 3) = box.center.z;
        item.Blend = BlendMode::Fade;
        item.RenderQueue = Shader::TransparentQueue;
        item.ViewDepth = depthOf(box.center);
        item.Object = Ref<GameObject>(ps->GetGameObject());
        item.Sequence = itemSequence;
        // The item finds its particles by index and count: a run from 40 up to 55 gives first 40
        // and count 15.
        item.FirstParticle = static_cast<uint32_t>(first);
        item.ParticleCount = static_cast<uint32_t>(kept - first);
    }
}

// Touches none of the state kept between frames, so it can be called at any time to compare
// against the frame's list.
void RenderWorld::BuildDrawList(DrawList& out) const {
    out.Clear();
    Camera* camera = Camera::Main();
    TakeFrameSettings(out, camera);
    if (!camera) return;
    // The product takes world points through view and then projection, so world boxes can be
    // tested against the frustum directly.
    const Frustum frustum = Frustum::FromMatrix(out.Projection * out.View);
    for (size_t i = 0; i < _renderers.size(); ++i) {
        Renderer* r = _renderers[i];
        if (!r->IsActiveAndEnabled() || !InMask(camera->CullingMask, r->GetGameObject().Layer())) continue;
        if (!frustum.Intersects(r->WorldBounds())) continue;
        const size_t first = out.Items.size();
        r->CollectDrawItems(*camera, out);
        // Stamps the registration index on whatever the renderer just appended; the sort needs it
        // to settle ties.
        for (size_t k = first; k < out.Items.size(); ++k) out.Items[k].Sequence = static_cast<uint32_t>(i);
    }
    CollectParticles(*camera, frustum, out, static_cast<uint32_t>(_renderers.size()));
    // std::sort needs no buffer (std::stable_sort takes one from the heap); the sequence keeps ties in order.
    std::sort(out.Items.begin(), out.Items.end(), [](const DrawItem& a, const DrawItem& b) { return DrawsBefore(a, b); });
}

// Example: entries A, B, C become renderers A, C, D once B is removed and D added. A matches at 0,
// C is found at 2 past the emptied entry, and D finds nothing and gets a new entry.
void RenderWorld::MatchEntries() {
    // Entries of renderers still registered keep their items; the list only ever loses renderers in the middle
    // and gains them at the end, so one forward walk pairs them up.
    _entryScratch.clear();
    size_t from = 0;
    for (Renderer* r : _renderers) {
        // The search starts at from, which moves only on a match, so a new renderer does not use
        // up entries that later ones need.
        size_t k = from;
        while (k < _entries.size() && _entries[k].Source != r) ++k;
        if (k < _entries.size()) {
            _entryScratch.push_back(std::move(_entries[k]));
            from = k + 1;
        } else {
            _entryScratch.emplace_back().Source = r;
        }
    }
    // Swapping keeps the storage of both vectors for the next change. The entries now sit at other
    // addresses, so item pointers held in _lastItems no longer identify them.
    std::swap(_entries, _entryScratch);
    _renderersChanged = false;
    // _retainedOrder holds indices into _entries, which have just shifted.
    _orderChanged = true;
}

// Brings one retained entry up to date and returns true if its item was collected again. It does
// not ask whether the renderer is in view; culling is decided later from the stored box.
bool RenderWorld::Refresh(Entry& e, const Camera& camera) {
    const Renderer& r = *e.Source;
    const Material* material = r.SharedMaterial().get();
    const uint32_t transformVersion = r.GetTransform().Version();
    const uint32_t materialVersion = material ? material->Version() : 0;
    // The slot version is needed beside the material version: another material put in the slot may
    // happen to carry the same version number.
    if (e.Valid && e.TransformVersion == transformVersion && e.SlotVersion == r.MaterialSlotVersion() &&
        e.MaterialVersion == materialVersion && e.Shape == r.DrawShape() && e.Layer == r.GetGameObject().Layer())
        return false;
    // Read before the item is overwritten below, to tell whether its place in the order moved.
    const int queueBefore = e.HasItem ? e.Item.RenderQueue : -1;
    const bool hadItem = e.HasItem;
    _collect.Items.clear();
    r.CollectDrawItems(camera, _collect);
    e.HasItem = !_collect.Items.empty();
    // Only the first item is kept, so a renderer that returns true from RetainsDrawItems must add
    // no more than one.
    if (e.HasItem) e.Item = std::move(_collect.Items.front());
    e.Box = r.WorldBounds();
    e.Anchor = r.GetTransform().Position();
    e.Valid = true;
    // Equality with _frame later tells the cull step to test this entry again and the copy step to
    // copy the whole item.
    e.RefreshedFrame = _frame;
    e.TransformVersion = transformVersion;
    e.SlotVersion = r.MaterialSlotVersion();
    e.MaterialVersion = materialVersion;
    e.Shape = r.DrawShape();
    // The layer decides culling only, but a change of it must not leave the last list standing.
    e.Layer = r.GetGameObject().Layer();
    // A plain move keeps the order valid; only an item appearing, vanishing or changing queue
    // forces a new sort of the retained ones.
    if (hadItem != e.HasItem || (e.HasItem && e.Item.RenderQueue != queueBefore)) _orderChanged = true;
    return true;
}

void RenderWorld::UpdateDrawList(DrawList& out) {
    Camera* camera = Camera::Main();
    TakeFrameSettings(out, camera);
    if (!camera) {
        out.Items.clear();
        out.Lines.clear();
        out.Particles.clear();
        // Makes the next frame with a camera count as a camera move, so the list is rebuilt and
        // active retained items are culled again.
        _listCamera = nullptr;
        return;
    }
    // out already holds this frame's matrices, so the comparison needs the copies saved when the
    // list was last made.
    const bool cameraMoved = _listCamera != camera || _listMask != camera->CullingMask || _listView != out.View ||
                             _listProjection != out.Projection;
    bool changed = cameraMoved || _renderersChanged;
    // Saved here because MatchEntries clears the flag, and the item comparison near the end still
    // needs it.
    const bool entriesMoved = _renderersChanged;
    if (_renderersChanged) MatchEntries();
    bool anyFresh = false;
    for (Entry& e : _entries) {
        if (!e.Source->RetainsDrawItems()) {
            anyFresh = true;
            continue;
        }
        // Refresh stands on the left so that it runs for every retaining entry; the other way
        // round, || would skip it once changed is true.
        changed = Refresh(e, *camera) || changed;
    }
    for (ParticleSystem* ps : _particles) anyFresh = anyFresh || !ps->Particles().empty();
    // Items collected afresh last frame (the last particles of an effect, a system gone) must leave the list.
    anyFresh = anyFresh || _dynamicDrawn;
    // Settings and lights were already refreshed above, so only the items, lines and particles are
    // reused.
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
            // Equal queues fall back to the entry index, which is registration order. For opaque
            // items this is exactly what DrawsBefore asks.
            return qa != qb ? qa < qb : a < b;
        });
        _orderChanged = false;
    }

    const Frustum frustum = Frustum::FromMatrix(out.Projection * out.View);
    _dynamic.Items.clear();
    _dynamic.Lines.clear();
    _dynamic.Particles.clear();
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        Renderer* r = _entries[i].Source;
        if (r->RetainsDrawItems() || !r->IsActiveAndEnabled() ||
            !InMask(camera->CullingMask, r->GetGameObject().Layer()) || !frustum.Intersects(r->WorldBounds()))
            continue;
        const size_t first = _dynamic.Items.size();
        r->CollectDrawItems(*camera, _dynamic);
        // Entries run parallel to _renderers after matching, so i is the same sequence number
        // BuildDrawList would give.
        for (size_t k = first; k < _dynamic.Items.size(); ++k) _dynamic.Items[k].Sequence = i;
    }
    CollectParticles(*camera, frustum, _dynamic, static_cast<uint32_t>(_entries.size()));

    // A retained item's culling and depth hold while neither it nor the camera changed: a frame in which only
    // particles, sprites, lines or a few objects move tests and measures just those again.
    _fixedKeys.clear();
    _retainedLooseKeys.clear();
    for (uint32_t i : _retainedOrder) {
        Entry& e = _entries[i];
        Renderer* r = e.Source;
        if (!r->IsActiveAndEnabled()) continue;
        // A cull frame of 0 means never measured; OnDraw raises _frame before building, so no real
        // frame is 0.
        if (cameraMoved || e.RefreshedFrame == _frame || e.CulledFrame == 0) {
            e.InView = InMask(camera->CullingMask, r->GetGameObject().Layer()) && frustum.Intersects(e.Box);
            e.Item.ViewDepth = out.View.MultiplyPoint3x4(e.Anchor).z;
            e.CulledFrame = _frame;
        }
        if (!e.InView) continue;
        e.Item.Sequence = i;
        // The key points into _entries, which must not be resized or reordered until the items
        // have been copied out.
        const SortKey key{e.Item.RenderQueue, e.Item.ViewDepth, i, &e.Item, e.RefreshedFrame == _frame};
        (IsBlendedQueue(key.Queue) ? _retainedLooseKeys : _fixedKeys).push_back(key);
    }
    _looseKeys.assign(_retainedLooseKeys.begin(), _retainedLooseKeys.end());
    // Pointers are taken only now, when collecting has finished and _dynamic.Items can no longer
    // grow. These items are marked for copying each time, since the same address may hold new
    // content.
    for (const DrawItem& item : _dynamic.Items)
        _looseKeys.push_back({item.RenderQueue, item.ViewDepth, item.Sequence, &item, true});
    const auto before = [](const SortKey& a, const SortKey& b) {
        return DrawsBefore(KeyView{a.Queue, a.Depth, a.Sequence}, KeyView{b.Queue, b.Depth, b.Sequence});
    };
    std::sort(_looseKeys.begin(), _looseKeys.end(), before);
    _mergedKeys.clear();
    // A merge rather than an append, because the loose keys can include opaque items collected
    // this frame that belong between the retained ones.
    std::merge(_fixedKeys.begin(), _fixedKeys.end(), _looseKeys.begin(), _looseKeys.end(),
               std::back_inserter(_mergedKeys), before);

    // The same items in the same order as last frame (a camera that pans over a still level): only what changed
    // is copied, the rest takes its new depth.
    bool sameItems = !entriesMoved && _mergedKeys.size() == out.Items.size() && _lastItems.size() == out.Items.size();
    // Pointers from the last frame are compared, not followed, so ones left over from old storage
    // do no harm.
    for (size_t k = 0; sameItems && k < _mergedKeys.size(); ++k) sameItems = _mergedKeys[k].Item == _lastItems[k];
    if (sameItems) {
        for (size_t k = 0; k < _mergedKeys.size(); ++k) {
            // An item not collected again can differ only in depth, which changes when the camera
            // moves.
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
    // Makes the next frame rebuild even if nothing dynamic is left by then, so that these items
    // disappear.
    _dynamicDrawn = !_dynamic.Items.empty();
    // Line and particle items index the lines and particles of the list they were collected into; the two lists
    // trade storage.
    std::swap(out.Lines, _dynamic.Lines);
    std::swap(out.Particles, _dynamic.Particles);
}

void RenderWorld::OnDraw() {
    // Counts every draw phase, including those in which the backend takes no list.
    ++_frame;
    if (!_backend->WantsDrawList()) {
        _backend->Present();
        return;
    }
    UpdateDrawList(_list);
    _backend->Draw(_list);
    _backend->Present();
}

// Counts items, not renderers: 12 items of which 3 are particle systems give 9.
int RenderWorld::DrawnRendererCount() const { return static_cast<int>(_list.Items.size()) - _list.CountOf(DrawItemKind::Particle); }

// Reads only the kept list and the frame counter, so it describes the last list made and collects
// nothing.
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
         std::to_string(_list.CountOf(DrawItemKind::Particle)) + " particle), " +
         std::to_string(_list.ParticlesDrawn()) + " particles, " + std::to_string(_list.Lights.size()) +
         (_list.Lights.size() == 1 ? " light" : " lights") + ", depth of field " +
         (_list.DepthOfField.Enabled ? "on" : "off");
    return s;
}

}  // namespace platform
