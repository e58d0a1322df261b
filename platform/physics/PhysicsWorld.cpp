#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"

namespace platform {

namespace {

constexpr float Parallel = 1e-20f;

struct ShapeHit {
    float t;
    int axis;
};

// A box flattened on an axis (a zero size or scale) has no inverse. Its missing axes get a sliver of thickness,
// a millionth of its largest axis, at right angles to the others, so rays still land on it as on a plate.
// Returns false when no usable frame is left (a point, or axes sheared flat), and the caller falls back to the
// world box.
bool GiveThickness(Vector3 (&axes)[3]) {
    float len[3] = {axes[0].Magnitude(), axes[1].Magnitude(), axes[2].Magnitude()};
    float longest = std::max(len[0], std::max(len[1], len[2]));
    if (!(longest > 0.0f)) return false;
    const float sliver = longest * 1e-6f;
    int bad[3], badCount = 0, good = -1;
    for (int k = 0; k < 3; ++k) {
        if (len[k] <= sliver)
            bad[badCount++] = k;
        else
            good = k;
    }
    if (badCount == 1) {
        int k = bad[0];
        Vector3 n = Vector3::Cross(axes[(k + 1) % 3], axes[(k + 2) % 3]);
        float nl = n.Magnitude();
        if (!(nl > 0.0f)) return false;
        axes[k] = n * (sliver / nl);
    } else if (badCount == 2) {
        Vector3 u = axes[good] / len[good];
        Vector3 p = Vector3::Cross(u, std::fabs(u.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
        Vector3 q = Vector3::Cross(u, p);
        axes[bad[0]] = p * sliver;
        axes[bad[1]] = q * sliver;
    }
    // Keep the frame only if it still spans space (shear can fold three long axes into a plane).
    float det = Vector3::Dot(axes[0], Vector3::Cross(axes[1], axes[2]));
    float scale = axes[0].Magnitude() * axes[1].Magnitude() * axes[2].Magnitude();
    return std::fabs(det) > 1e-6f * scale && scale > 0.0f;
}

}  // namespace

Transform* RaycastHit::GetTransform() const { return Collider ? &Collider->GetTransform() : nullptr; }

PhysicsWorld::PhysicsWorld() { _tree.SetMargin(_settings.TreeMargin); }

PhysicsWorld::~PhysicsWorld() {
    for (Shape& s : _shapes)
        if (s.collider) {
            s.collider->_world = nullptr;
            s.collider->_shape = -1;
        }
    if (s_cachedWorld == this) {
        s_cachedWorld = nullptr;
        s_cachedEngine = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::CurrentForQuery() {
    PhysicsWorld* w = Current();
    if (!w) {
        static bool warned = false;
        if (!warned) Log::Error("Physics: query made with no engine running; it finds nothing");
        warned = true;
    }
    return w;
}

PhysicsWorld* PhysicsWorld::Lookup(Engine* e) {
    // Finding the system by type compares type names; done once per engine, not once per ray.
    if (!e) return nullptr;
    s_cachedWorld = &e->GetSystem<PhysicsWorld>();
    s_cachedEngine = e;
    return s_cachedWorld;
}

void PhysicsWorld::SetSettings(const Settings& settings) {
    _settings = settings;
    if (!(_settings.TreeMargin >= 0.0f)) {
        Log::Warning("PhysicsWorld: TreeMargin " + std::to_string(settings.TreeMargin) +
                     " refused; expected a distance >= 0; using 0.1");
        _settings.TreeMargin = 0.1f;
    }
    _tree.SetMargin(_settings.TreeMargin);
}

// ---- membership ----------------------------------------------------------------------------------------------

void PhysicsWorld::Add(BoxCollider& c) {
    if (c._world == this) return;
    int32_t index;
    if (!_freeShapes.empty()) {
        index = _freeShapes.back();
        _freeShapes.pop_back();
    } else {
        index = static_cast<int32_t>(_shapes.size());
        _shapes.emplace_back();
        _info.emplace_back();
        // Every later move and removal then works within reserved storage: a steady frame allocates nothing.
        _freeShapes.reserve(_shapes.capacity());
        _moved.reserve(_shapes.capacity());
        _triggers.reserve(_shapes.capacity());
    }
    Shape& s = _shapes[static_cast<size_t>(index)];
    s = Shape{};
    s.collider = &c;
    s.layer = static_cast<uint8_t>(c.GetGameObject().Layer());
    _info[static_cast<size_t>(index)] = ShapeInfo{};
    _info[static_cast<size_t>(index)].creationId = c.CreationId();
    c._world = this;
    c._shape = index;
    ++_liveCount;
    // Placed at the next flush, so fields set right after it joins (a resize, a trigger flag) count as its
    // starting shape rather than as a move.
    s.queued = true;
    _moved.push_back(index);
}

void PhysicsWorld::Remove(BoxCollider& c, bool deliverExits) {
    if (c._world != this || c._shape < 0) return;
    int32_t index = c._shape;
    Shape& s = _shapes[static_cast<size_t>(index)];
    ShapeInfo& info = _info[static_cast<size_t>(index)];
    if (s.queued) {
        auto it = std::find(_moved.begin(), _moved.end(), index);
        if (it != _moved.end()) _moved.erase(it);
    }
    SetTriggerFlag(index, false);
    switch (s.home) {
        case Home::Pending:
            break;
        case Home::Dynamic:
            _tree.DestroyProxy(s.proxy);
            if (!info.everMoved) --_freshCount;
            break;
        case Home::Static:
            // Its leaf stays in the static tree, skipped until the next rebuild drops it.
            --_staticLive;
            ++_staticDead;
            break;
    }
    s = Shape{};
    _freeShapes.push_back(index);
    c._world = nullptr;
    c._shape = -1;
    --_liveCount;
    // The collider is out of every query before any callback runs, so an exit handler never finds it again.
    if (!_pairs.empty()) EndPairsOf(c, deliverExits);
}

void PhysicsWorld::MarkChanged(BoxCollider& c) {
    if (c._world != this) return;
    Shape& s = _shapes[static_cast<size_t>(c._shape)];
    if (s.queued) return;
    s.queued = true;
    _moved.push_back(c._shape);
}

uint32_t PhysicsWorld::LayerBits(const BoxCollider& c) {
    return static_cast<uint32_t>(LayerMask::Bit(c.GetGameObject().Layer()));
}

void PhysicsWorld::LayerChanged(BoxCollider& c) {
    if (c._world != this) return;
    // Static leaves are not filtered by layer in the tree: their shapes' layer is tested at each leaf.
    Shape& s = _shapes[static_cast<size_t>(c._shape)];
    s.layer = static_cast<uint8_t>(c.GetGameObject().Layer());
    if (s.home == Home::Dynamic) _tree.SetProxyLayers(s.proxy, LayerBits(c));
}

void PhysicsWorld::Flush() {
    // Index loop: nothing here calls out, but Refresh may touch the trigger list.
    for (size_t i = 0; i < _moved.size(); ++i) {
        int32_t index = _moved[i];
        Shape& s = _shapes[static_cast<size_t>(index)];
        ShapeInfo& info = _info[static_cast<size_t>(index)];
        if (!s.collider || !s.queued) continue;
        s.queued = false;
        const DynamicTree::Box before = info.aabb;
        Refresh(index);
        switch (s.home) {
            case Home::Pending:
                s.proxy = _tree.CreateProxy(info.aabb, index, LayerBits(*s.collider));
                s.home = Home::Dynamic;
                ++_freshCount;
                break;
            case Home::Dynamic:
                _tree.MoveProxy(s.proxy, info.aabb, (info.aabb.Min + info.aabb.Max - before.Min - before.Max) * 0.5f);
                if (!info.everMoved) --_freshCount;
                info.everMoved = true;
                info.movedAt = _pass;
                break;
            case Home::Static:
                // A static collider that moves goes back to the dynamic tree; its old leaf is skipped.
                --_staticLive;
                ++_staticDead;
                s.proxy = _tree.CreateProxy(info.aabb, index, LayerBits(*s.collider));
                s.home = Home::Dynamic;
                info.everMoved = true;
                info.movedAt = _pass;
                break;
        }
    }
    _moved.clear();
}

bool PhysicsWorld::IsStillCandidate(const Shape& s, const ShapeInfo& info) const {
    return s.collider && s.home == Home::Dynamic && s.valid &&
           (!info.everMoved || _pass - info.movedAt >= static_cast<uint32_t>(_settings.StillFrames));
}

void PhysicsWorld::Consolidate(bool force) {
    const int batch = std::max(_settings.StaticBatch, _staticLive / 8);
    bool scan = force || _freshCount >= batch || _staticDead > std::max(_settings.StaticBatch, _staticLive / 4);
    // Colliders that moved once and then stopped are looked for now and then; the count of never-moved ones is
    // kept as they come and go, so a level load is seen at once.
    if (!scan && (_pass % 64) == 0 && _tree.ProxyCount() >= batch) scan = true;
    if (!scan) return;
    int candidates = 0;
    for (size_t i = 0; i < _shapes.size(); ++i)
        if (IsStillCandidate(_shapes[i], _info[i])) ++candidates;
    const bool tooManyDead = _staticDead > std::max(_settings.StaticBatch, _staticLive / 4);
    if (!(force ? candidates > 0 || _staticDead > 0 : candidates >= batch || tooManyDead)) return;

    _staticItems.clear();
    for (size_t i = 0; i < _shapes.size(); ++i) {
        Shape& s = _shapes[i];
        ShapeInfo& info = _info[i];
        if (IsStillCandidate(s, info)) {
            _tree.DestroyProxy(s.proxy);
            s.proxy = DynamicTree::NullNode;
            s.home = Home::Static;
            if (!info.everMoved) --_freshCount;
        }
        if (s.collider && s.home == Home::Static) _staticItems.push_back({info.aabb, static_cast<int32_t>(i)});
    }
    _static.Build(_staticItems);
    _staticLive = static_cast<int>(_staticItems.size());
    _staticDead = 0;
    _staticFoundValid = false;
}

void PhysicsWorld::BakeStaticColliders() {
    Flush();
    Consolidate(true);
}

void PhysicsWorld::RebuildTree() {
    Flush();
    _tree.Rebuild();
}

void PhysicsWorld::SetTriggerFlag(int32_t index, bool trigger) {
    ShapeInfo& info = _info[static_cast<size_t>(index)];
    if (info.trigger != trigger && _shapes[static_cast<size_t>(index)].home == Home::Static) _staticFoundValid = false;
    info.trigger = trigger;
    if (trigger && info.triggerSlot < 0) {
        info.triggerSlot = static_cast<int32_t>(_triggers.size());
        _triggers.push_back(index);
    } else if (!trigger && info.triggerSlot >= 0) {
        int32_t slot = info.triggerSlot;
        int32_t last = _triggers.back();
        _triggers[static_cast<size_t>(slot)] = last;
        _info[static_cast<size_t>(last)].triggerSlot = slot;
        _triggers.pop_back();
        info.triggerSlot = -1;
    }
}

void PhysicsWorld::Refresh(int32_t index) {
    Shape& s = _shapes[static_cast<size_t>(index)];
    ShapeInfo& info = _info[static_cast<size_t>(index)];
    BoxCollider& c = *s.collider;
    OrientedBox box = OrientedBox::FromLocal(c.GetTransform().LocalToWorldMatrix(), c.Center, c.Size);
    info.box = box;
    Bounds wb = box.WorldBounds();
    Vector3 lo = wb.Min(), hi = wb.Max();
    s.valid = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
              std::isfinite(hi.y) && std::isfinite(hi.z);
    if (!s.valid) {
        // Keep the tree finite; the shape is skipped by every query until it moves somewhere sensible.
        Log::Warning("BoxCollider on '" + c.GetGameObject().Name() +
                     "': world box is not finite (check position, scale and size); ignored by physics queries");
        lo = hi = Vector3::Zero();
        box = OrientedBox{};
        info.box = box;
    }
    info.aabb = {lo, hi};

    bool aligned = true;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            if (i != k && box.HalfAxes[i][k] != 0.0f) aligned = false;
    Vector3 axes[3] = {box.HalfAxes[0], box.HalfAxes[1], box.HalfAxes[2]};
    if (!aligned) aligned = !GiveThickness(axes);
    s.axisAligned = aligned;
    if (aligned) {
        s.m[0] = lo.x;
        s.m[1] = lo.y;
        s.m[2] = lo.z;
        s.m[3] = hi.x;
        s.m[4] = hi.y;
        s.m[5] = hi.z;
        for (int i = 6; i < 12; ++i) s.m[i] = 0.0f;
    } else {
        // The inverse of the matrix with columns a0, a1, a2 has rows (a1 x a2, a2 x a0, a0 x a1) / det; each row
        // is also the outward normal direction of that axis's +1 face.
        Vector3 c12 = Vector3::Cross(axes[1], axes[2]), c20 = Vector3::Cross(axes[2], axes[0]),
                c01 = Vector3::Cross(axes[0], axes[1]);
        float det = Vector3::Dot(axes[0], c12);
        Vector3 rows[3] = {c12 / det, c20 / det, c01 / det};
        for (int k = 0; k < 3; ++k) {
            s.m[4 * k + 0] = rows[k].x;
            s.m[4 * k + 1] = rows[k].y;
            s.m[4 * k + 2] = rows[k].z;
            s.m[4 * k + 3] = -Vector3::Dot(rows[k], box.Center);
        }
    }
    if (c.IsTrigger != info.trigger) SetTriggerFlag(index, c.IsTrigger);
}

bool PhysicsWorld::IsLive(const BoxCollider* c) const {
    return c && c->_world == this && c->IsActiveAndEnabled() && c->GetGameObject().ActiveInHierarchy();
}

bool PhysicsWorld::Accept(const Shape& s, int32_t layerMask, QueryTriggerInteraction triggers) const {
    // Read now, not cached: a trigger flag or a deactivation earlier in the frame counts at once (the layer is
    // kept in step by LayerChanged).
    const BoxCollider& c = *s.collider;
    const GameObject& o = c.GetGameObject();
    return s.valid && OnLayers(s, layerMask) &&
           (triggers == QueryTriggerInteraction::Collide || !c.IsTrigger) && o.ActiveInHierarchy() &&
           c.IsActiveAndEnabled();
}

// ---- ray casts -----------------------------------------------------------------------------------------------

namespace {

// Entry distance of the ray into the shape, when it enters within maxT from outside. The box is closed: an
// origin on a face counts as inside (never reported), and a ray grazing a face plane touches the box.
template <class ShapeT>
inline bool HitShape(const ShapeT& s, const DynamicTree::Ray& ray, float maxT, ShapeHit& out) {
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    if (s.axisAligned) {
        for (int k = 0; k < 3; ++k) {
            float o = ray.Origin[k], d = ray.Direction[k];
            float lo = s.m[k], hi = s.m[k + 3];
            if (std::fabs(d) <= Parallel) {
                if (o < lo || o > hi) return false;
                continue;
            }
            float inv = ray.InvDirection[k];
            float a = (lo - o) * inv, b = (hi - o) * inv;
            // Written to compile without branches: which plane is nearer is a coin toss per ray.
            float t0 = std::min(a, b), t1 = std::max(a, b);
            bool later = t0 > tEnter;
            tEnter = later ? t0 : tEnter;
            axis = later ? k : axis;
            tExit = std::min(tExit, t1);
        }
    } else {
        const Vector3 O = ray.Origin, D = ray.Direction;
        for (int k = 0; k < 3; ++k) {
            const float* r = s.m + 4 * k;
            float o = r[0] * O.x + r[1] * O.y + r[2] * O.z + r[3];
            float d = r[0] * D.x + r[1] * D.y + r[2] * D.z;
            if (std::fabs(d) <= Parallel) {
                if (o < -1.0f || o > 1.0f) return false;
                continue;
            }
            // Affine maps keep the ray's parameter, so t here is the world distance along the unit direction.
            float a = (-1.0f - o) / d, b = (1.0f - o) / d;
            float t0 = std::min(a, b), t1 = std::max(a, b);
            bool later = t0 > tEnter;
            tEnter = later ? t0 : tEnter;
            axis = later ? k : axis;
            tExit = std::min(tExit, t1);
        }
    }
    if (!(tEnter > 0.0f && tEnter <= tExit && tEnter <= maxT)) return false;
    out = {tEnter, axis};
    return true;
}

// Unit world normal of the face the ray entered: the +-1 face of `axis` in the box's frame, facing the ray.
template <class ShapeT>
inline Vector3 HitNormal(const ShapeT& s, const DynamicTree::Ray& ray, int axis) {
    Vector3 n;
    if (s.axisAligned) {
        n[axis] = ray.Direction[axis] > 0.0f ? -1.0f : 1.0f;
        return n;
    }
    // The +1 face's outward normal is row `axis` of the world-to-box map.
    const float* r = s.m + 4 * axis;
    float dk = r[0] * ray.Direction.x + r[1] * ray.Direction.y + r[2] * ray.Direction.z;
    return Vector3{r[0], r[1], r[2]}.Normalized() * (dk > 0.0f ? -1.0f : 1.0f);
}

// The reported hit, built the same way for every kind of ray query.
template <class ShapeT>
inline RaycastHit MakeHit(const ShapeT& s, const DynamicTree::Ray& ray, const ShapeHit& h) {
    RaycastHit r;
    r.Point = ray.Origin + ray.Direction * h.t;
    r.Normal = HitNormal(s, ray, h.axis);
    r.Distance = h.t;
    r.Collider = s.collider;
    return r;
}

bool HitBefore(const RaycastHit& a, const RaycastHit& b) {
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    return a.Collider->CreationId() < b.Collider->CreationId();
}

}  // namespace

template <class Leaf, class Reach>
void PhysicsWorld::CastBoth(const DynamicTree::Ray& ray, int32_t layerMask, Leaf&& leaf, Reach&& reach) const {
    // The level's still colliders first: their hits clip the walk of the (usually small) dynamic tree.
    if (_staticLive > 0)
        _static.RayCast(ray, [&](int32_t index, float maxT) {
            const Shape& s = _shapes[static_cast<size_t>(index)];
            return s.home == Home::Static && OnLayers(s, layerMask) ? leaf(index, maxT) : maxT;
        });
    if (_tree.ProxyCount() > 0) {
        DynamicTree::Ray clipped = ray;
        clipped.MaxDistance = reach();
        _tree.RayCast(
            clipped, [&](int32_t, int32_t index, float maxT) { return leaf(index, maxT); },
            static_cast<uint32_t>(layerMask));
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                           QueryTriggerInteraction triggers) {
    float len2 = direction.SqrMagnitude();
    if (!(len2 > 1e-30f) || !(maxDistance >= 0.0f)) return false;
    return CastNearest(DynamicTree::Ray::FromDirection(origin, direction, len2, maxDistance), hit, layerMask, triggers);
}

bool PhysicsWorld::RaycastCurrent(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                                  int32_t layerMask, QueryTriggerInteraction triggers) {
    const float len2 = direction.SqrMagnitude();
    const bool usable = len2 > 1e-30f && maxDistance >= 0.0f;
    const DynamicTree::Ray ray = DynamicTree::Ray::FromDirection(origin, direction, usable ? len2 : 1.0f, maxDistance);
    PhysicsWorld* w = CurrentForQuery();
    return w && usable && w->CastNearest(ray, hit, layerMask, triggers);
}

bool PhysicsWorld::CastNearest(const DynamicTree::Ray& ray, RaycastHit& hit, int32_t layerMask,
                               QueryTriggerInteraction triggers) {
    if (!_moved.empty()) Flush();
    int32_t best = -1;
    ShapeHit bestHit{0.0f, 0};
    auto leaf = [&](int32_t index, float maxT) {
        const Shape& s = _shapes[static_cast<size_t>(index)];
        ShapeHit h;
        if (!HitShape(s, ray, maxT, h)) return maxT;
        // Exact ties go to the collider created first, so the answer never depends on the trees' shapes.
        if (best >= 0 && h.t == bestHit.t &&
            _info[static_cast<size_t>(index)].creationId > _info[static_cast<size_t>(best)].creationId)
            return maxT;
        if (!Accept(s, layerMask, triggers)) return maxT;
        best = index;
        bestHit = h;
        return h.t;
    };
    CastBoth(ray, layerMask, leaf, [&] { return best >= 0 ? bestHit.t : ray.MaxDistance; });
    if (best < 0) return false;
    hit = MakeHit(_shapes[static_cast<size_t>(best)], ray, bestHit);
    return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> out, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction triggers) {
    float len2 = direction.SqrMagnitude();
    if (out.empty() || !(len2 > 1e-30f) || !(maxDistance >= 0.0f)) return 0;
    if (!_moved.empty()) Flush();
    const DynamicTree::Ray ray = DynamicTree::Ray::FromDirection(origin, direction, len2, maxDistance);
    const size_t capacity = out.size();
    size_t count = 0;
    auto leaf = [&](int32_t index, float maxT) {
        const Shape& s = _shapes[static_cast<size_t>(index)];
        ShapeHit h;
        if (!HitShape(s, ray, maxT, h) || !Accept(s, layerMask, triggers)) return maxT;
        const RaycastHit r = MakeHit(s, ray, h);
        // Insertion into the sorted prefix; when full, the farthest falls off and the ray is clipped to it.
        if (count == capacity && !HitBefore(r, out[capacity - 1])) return maxT;
        size_t i = count < capacity ? count++ : capacity - 1;
        while (i > 0 && HitBefore(r, out[i - 1])) {
            out[i] = out[i - 1];
            --i;
        }
        out[i] = r;
        return count == capacity ? out[capacity - 1].Distance : maxT;
    };
    CastBoth(ray, layerMask, leaf, [&] { return count == capacity ? out[capacity - 1].Distance : ray.MaxDistance; });
    return static_cast<int>(count);
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    float len2 = direction.SqrMagnitude();
    if (!(len2 > 1e-30f) || !(maxDistance >= 0.0f)) return 0;
    if (!_moved.empty()) Flush();
    const DynamicTree::Ray ray = DynamicTree::Ray::FromDirection(origin, direction, len2, maxDistance);
    auto leaf = [&](int32_t index, float maxT) {
        const Shape& s = _shapes[static_cast<size_t>(index)];
        ShapeHit h;
        if (HitShape(s, ray, maxT, h) && Accept(s, layerMask, triggers)) out.push_back(MakeHit(s, ray, h));
        return maxT;
    };
    CastBoth(ray, layerMask, leaf, [&] { return ray.MaxDistance; });
    std::sort(out.begin(), out.end(), HitBefore);
    return static_cast<int>(out.size());
}

// ---- overlap -------------------------------------------------------------------------------------------------

template <class F>
void PhysicsWorld::QueryBoth(const DynamicTree::Box& box, F&& fn, uint32_t layerMask) const {
    bool go = true;
    if (_staticLive > 0)
        _static.Query(box, [&](int32_t index) {
            if (_shapes[static_cast<size_t>(index)].home != Home::Static) return true;
            return go = fn(index);
        });
    if (go && _tree.ProxyCount() > 0)
        _tree.Query(box, [&](int32_t, int32_t index) { return fn(index); }, layerMask);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<BoxCollider*> out,
                             int32_t layerMask, QueryTriggerInteraction triggers) {
    if (out.empty()) return 0;
    if (!_moved.empty()) Flush();
    OrientedBox q = OrientedBox::FromCenterRotation(center, halfExtents, orientation.Normalized());
    // An unturned query against an axis-aligned box needs no more than the world boxes' test.
    const bool alignedQuery = orientation == Quaternion::Identity();
    Bounds qb = q.WorldBounds();
    DynamicTree::Box box{qb.Min(), qb.Max()};
    size_t count = 0;
    QueryBoth(box, [&](int32_t index) {
        const Shape& s = _shapes[static_cast<size_t>(index)];
        const ShapeInfo& info = _info[static_cast<size_t>(index)];
        if (!info.aabb.Overlaps(box) || !Accept(s, layerMask, triggers)) return true;
        if (!(alignedQuery && s.axisAligned) && !OrientedBox::Overlaps(q, info.box)) return true;
        out[count++] = s.collider;
        return count < out.size();
    }, static_cast<uint32_t>(layerMask));
    std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count),
              [](const BoxCollider* a, const BoxCollider* b) { return a->CreationId() < b->CreationId(); });
    return static_cast<int>(count);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                             std::vector<BoxCollider*>& out, int32_t layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    if (!_moved.empty()) Flush();
    OrientedBox q = OrientedBox::FromCenterRotation(center, halfExtents, orientation.Normalized());
    // An unturned query against an axis-aligned box needs no more than the world boxes' test.
    const bool alignedQuery = orientation == Quaternion::Identity();
    Bounds qb = q.WorldBounds();
    DynamicTree::Box box{qb.Min(), qb.Max()};
    QueryBoth(box, [&](int32_t index) {
        const Shape& s = _shapes[static_cast<size_t>(index)];
        const ShapeInfo& info = _info[static_cast<size_t>(index)];
        if (info.aabb.Overlaps(box) && Accept(s, layerMask, triggers) &&
            ((alignedQuery && s.axisAligned) || OrientedBox::Overlaps(q, info.box)))
            out.push_back(s.collider);
        return true;
    }, static_cast<uint32_t>(layerMask));
    std::sort(out.begin(), out.end(),
              [](const BoxCollider* a, const BoxCollider* b) { return a->CreationId() < b->CreationId(); });
    return static_cast<int>(out.size());
}

// ---- triggers ------------------------------------------------------------------------------------------------

bool PhysicsWorld::TouchingForTrigger(int32_t index, int32_t other) const {
    if (other == index) return false;
    const Shape& s = _shapes[static_cast<size_t>(index)];
    const Shape& os = _shapes[static_cast<size_t>(other)];
    const ShapeInfo& info = _info[static_cast<size_t>(index)];
    const ShapeInfo& oinfo = _info[static_cast<size_t>(other)];
    if (!os.valid || !oinfo.aabb.Overlaps(info.aabb) || !IsLive(os.collider)) return false;
    // Two axis-aligned boxes overlap exactly when their world boxes do.
    return (s.axisAligned && os.axisAligned) || OrientedBox::Overlaps(info.box, oinfo.box);
}

PhysicsWorld::FoundPair PhysicsWorld::MakeFound(int32_t x, int32_t y) const {
    // The collider created first is side a, so two triggers that find each other give the same key.
    if (_info[static_cast<size_t>(y)].creationId < _info[static_cast<size_t>(x)].creationId) std::swap(x, y);
    return {{_info[static_cast<size_t>(x)].creationId, _info[static_cast<size_t>(y)].creationId}, x, y};
}

void PhysicsWorld::BuildStaticOverlaps() {
    // Overlaps between two static colliders hold until one of them leaves the static tree, so they are found
    // once per static rebuild, sorted, and only filtered afterwards.
    _staticFound.clear();
    for (int32_t index : _triggers) {
        const Shape& s = _shapes[static_cast<size_t>(index)];
        if (s.home != Home::Static || !s.valid || !IsLive(s.collider)) continue;
        _static.Query(_info[static_cast<size_t>(index)].aabb, [&](int32_t other) {
            if (_shapes[static_cast<size_t>(other)].home == Home::Static && TouchingForTrigger(index, other))
                _staticFound.push_back(MakeFound(index, other));
            return true;
        });
    }
    std::sort(_staticFound.begin(), _staticFound.end());
    _staticFound.erase(std::unique(_staticFound.begin(), _staticFound.end(),
                                   [](const FoundPair& x, const FoundPair& y) { return x.key == y.key; }),
                       _staticFound.end());
    _staticFoundValid = true;
}

void PhysicsWorld::OnFixedUpdate() {
    Flush();
    ++_pass;
    Consolidate(false);
    if (!_staticFoundValid) BuildStaticOverlaps();

    // Overlaps with a moving collider on at least one side are looked for every pass.
    _found.clear();
    for (int32_t index : _triggers) {
        const Shape& s = _shapes[static_cast<size_t>(index)];
        if (!s.valid || !IsLive(s.collider)) continue;
        const DynamicTree::Box box = _info[static_cast<size_t>(index)].aabb;
        auto consider = [&](int32_t other) {
            if (TouchingForTrigger(index, other)) _found.push_back(MakeFound(index, other));
            return true;
        };
        if (s.home == Home::Static) {
            if (_tree.ProxyCount() > 0) _tree.Query(box, [&](int32_t, int32_t other) { return consider(other); });
        } else {
            QueryBoth(box, consider);
        }
    }
    std::sort(_found.begin(), _found.end());
    _found.erase(std::unique(_found.begin(), _found.end(),
                             [](const FoundPair& x, const FoundPair& y) { return x.key == y.key; }),
                 _found.end());
    // Then the standing static overlaps whose sides are both still static join them, in key order.
    _allFound.clear();
    size_t fi = 0;
    for (const FoundPair& f : _staticFound) {
        if (_shapes[static_cast<size_t>(f.a)].home != Home::Static ||
            _shapes[static_cast<size_t>(f.b)].home != Home::Static)
            continue;
        while (fi < _found.size() && _found[fi].key < f.key) _allFound.push_back(_found[fi++]);
        if (fi < _found.size() && _found[fi].key == f.key) continue;
        _allFound.push_back(f);
    }
    while (fi < _found.size()) _allFound.push_back(_found[fi++]);

    // Merge last frame's pairs with this frame's overlaps, both sorted by key. Records are moved, not copied:
    // their handles keep their counts.
    _nextPairs.clear();
    _exits.clear();
    size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _allFound.size()) {
        if (j == _allFound.size() || (i < _pairs.size() && _pairs[i].key < _allFound[j].key)) {
            _exits.push_back(std::move(_pairs[i]));
            ++i;
        } else if (i == _pairs.size() || _allFound[j].key < _pairs[i].key) {
            TriggerPair p;
            p.key = _allFound[j].key;
            p.a = Ref<BoxCollider>(_shapes[static_cast<size_t>(_allFound[j].a)].collider);
            p.b = Ref<BoxCollider>(_shapes[static_cast<size_t>(_allFound[j].b)].collider);
            _nextPairs.push_back(std::move(p));
            ++j;
        } else {
            _nextPairs.push_back(std::move(_pairs[i]));
            ++i;
            ++j;
        }
    }
    _pairs.swap(_nextPairs);
    _nextPairs.clear();
    _ongoing.clear();
    for (const TriggerPair& p : _pairs) _ongoing.push_back(p.key);

    // Callbacks may destroy, disable or move anything. Each call first checks that its pair still stands (a
    // nested disable ends it at once, with its exit) and that both sides are still there. Exits go first, so a
    // character crossing from one zone into the next leaves the first before entering the second.
    for (size_t k = 0; k < _exits.size(); ++k) DeliverExit(_exits[k]);
    _exits.clear();
    const uint32_t edits = _pairsEdits;
    for (size_t k = 0; k < _ongoing.size(); ++k) {
        // Until a callback takes a pair out, the k-th key is still the k-th pair.
        if (_pairsEdits == edits) {
            DeliverOngoing(k, _ongoing[k]);
        } else if (TriggerPair* p = FindPair(_ongoing[k])) {
            DeliverOngoing(static_cast<size_t>(p - _pairs.data()), _ongoing[k]);
        }
    }
}

PhysicsWorld::TriggerPair* PhysicsWorld::FindPair(const PairKey& key) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                               [](const TriggerPair& p, const PairKey& k) { return p.key < k; });
    return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::DeliverExit(const TriggerPair& pair) {
    // The pair is already out of _pairs, so nothing else will end it again. Its colliders are at worst
    // destroyed during this frame's callbacks, and their memory lasts until the end of the frame.
    BoxCollider* a = pair.a.RawUnchecked();
    BoxCollider* b = pair.b.RawUnchecked();
    if (pair.heardA) DeliverToObject(TriggerEvent::Exit, *a, *b);
    if (pair.heardB) DeliverToObject(TriggerEvent::Exit, *b, *a);
}

void PhysicsWorld::DeliverOngoing(size_t index, const PairKey& key) {
    const uint32_t edits = _pairsEdits;
    for (int side = 0; side < 2; ++side) {
        if (side == 1 && _pairsEdits != edits) {
            // The first side's callbacks may have ended pairs: find this one again.
            TriggerPair* again = FindPair(key);
            if (!again) return;
            index = static_cast<size_t>(again - _pairs.data());
        }
        TriggerPair& p = _pairs[index];
        BoxCollider* self = side == 0 ? p.a.Get() : p.b.Get();
        BoxCollider* other = side == 0 ? p.b.Get() : p.a.Get();
        if (!IsLive(self) || !IsLive(other)) return;
        bool& heard = side == 0 ? p.heardA : p.heardB;
        // A side that has not heard the enter yet (the pair began this frame) hears it now; the flag is set
        // first so that a disable from inside the callback owes it its exit.
        TriggerEvent kind = heard ? TriggerEvent::Stay : TriggerEvent::Enter;
        heard = true;
        DeliverToObject(kind, *self, *other);
    }
}

void PhysicsWorld::DeliverToObject(TriggerEvent kind, BoxCollider& self, BoxCollider& other) {
    GameObject& obj = self.GetGameObject();
    // Index loop re-reading the list: a callback may add components to this object.
    for (size_t i = 0; i < obj.Components().size(); ++i) {
        if (obj.IsDestroyed() || !obj.ActiveInHierarchy()) return;
        if (kind != TriggerEvent::Exit && (!IsLive(&self) || !IsLive(&other))) return;
        Component* c = obj.Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        switch (kind) {
            case TriggerEvent::Enter:
                c->OnTriggerEnter(other);
                break;
            case TriggerEvent::Stay:
                c->OnTriggerStay(other);
                break;
            case TriggerEvent::Exit:
                c->OnTriggerExit(other);
                break;
        }
    }
}

void PhysicsWorld::EndPairsOf(BoxCollider& collider, bool deliver) {
    const uint64_t id = collider.CreationId();
    if (static_cast<size_t>(_endDepth) == _endScratch.size())
        _endScratch.push_back(std::make_unique<std::vector<TriggerPair>>());
    std::vector<TriggerPair>& ended = *_endScratch[static_cast<size_t>(_endDepth)];
    ended.clear();
    // Taken out of the pair list before any callback, so a nested end of the same pair finds nothing.
    auto keep = std::remove_if(_pairs.begin(), _pairs.end(), [&](TriggerPair& p) {
        if (p.key.lo != id && p.key.hi != id) return false;
        ended.push_back(p);
        return true;
    });
    if (keep != _pairs.end()) ++_pairsEdits;
    _pairs.erase(keep, _pairs.end());
    if (ended.empty() || !deliver) {
        ended.clear();
        return;
    }
    ++_endDepth;
    // The collider is mid-OnDisable (alive) and the other side is alive, or this pair would have ended already.
    for (const TriggerPair& p : ended) {
        BoxCollider* a = p.a.RawUnchecked();
        BoxCollider* b = p.b.RawUnchecked();
        if (p.heardA) DeliverToObject(TriggerEvent::Exit, *a, *b);
        if (p.heardB) DeliverToObject(TriggerEvent::Exit, *b, *a);
    }
    --_endDepth;
    ended.clear();
}

}  // namespace platform
