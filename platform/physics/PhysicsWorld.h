#pragma once
// The engine's physics system: every enabled box collider on an active object, and the queries on them (rays,
// boxes). Colliders that move live in a dynamic AABB tree; colliders that stay still are gathered into a static
// tree built for fast rays. Moves are queued and applied before the next query, so a query sees every change
// made earlier in the frame. Each frame it also finds trigger overlaps and delivers enter, stay and exit.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Engine.h"
#include "platform/object/Ref.h"
#include "platform/physics/DynamicTree.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/OrientedBox.h"
#include "platform/physics/StaticTree.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class BoxCollider;

class PhysicsWorld : public EngineSystem {
public:
    struct Settings {
        /// Slack added on every side of a collider's box in the tree, in world units. A collider moving less
        /// than this keeps its leaf; larger values mean fewer tree updates for moving platforms but looser
        /// leaves, so more boxes tested per ray. 0 reinserts on every move.
        float TreeMargin = 0.1f;
        /// Colliders that have not moved are rebuilt into the static tree once at least this many have gathered
        /// (or an eighth of the static tree's size, if larger). Small values rebuild often; large ones leave
        /// still colliders in the slower dynamic tree for longer.
        int StaticBatch = 32;
        /// Frames a collider that has moved must then stay still before it may join the static tree (one that
        /// never moved joins at once). Short values make a platform or character that pauses and moves again
        /// bounce between the trees, each time paying for a rebuild.
        int StillFrames = 300;
    };

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, created on first use; nullptr when no engine is running. Inline, because every
    // ray cast asks: the answer is cached for the current engine (the world's destructor clears the cache, so a
    // new engine at the same address never sees a stale world).
    static PhysicsWorld* Current() {
        Engine* e = Engine::Current();
        return e && e == s_cachedEngine ? s_cachedWorld : Lookup(e);
    }

    // Current(), with one error logged the first time a query finds no engine running.
    static PhysicsWorld* CurrentForQuery();
    // Raycast on the current engine's world (false with none). The ray is prepared before the world is looked
    // up, so its square root and divisions overlap the lookup: the short rays a controller casts are mostly
    // set-up.
    static bool RaycastCurrent(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                               int32_t layerMask, QueryTriggerInteraction triggers);

    void SetSettings(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    // Nearest hit along the ray within maxDistance, skipping boxes that contain the origin (see Physics.h).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                 QueryTriggerInteraction triggers);
    // Hits along the ray sorted by distance; keeps the nearest out.size() when there are more. Returns the count
    // written.
    int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> out, float maxDistance, int32_t layerMask,
                   QueryTriggerInteraction triggers);
    // Same into a vector (cleared first; its capacity is reused).
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                   int32_t layerMask, QueryTriggerInteraction triggers);
    // Colliders whose box overlaps the oriented box, in creation order. With a span, at most out.size() of them.
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<BoxCollider*> out,
                   int32_t layerMask, QueryTriggerInteraction triggers);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::vector<BoxCollider*>& out,
                   int32_t layerMask, QueryTriggerInteraction triggers);

    // Frame step 4: gathers still colliders into the static tree when enough have piled up, then trigger overlaps.
    void OnFixedUpdate() override;

    // Applies queued moves now; queries call it themselves.
    void Flush();
    int ColliderCount() const { return _liveCount; }
    // Moves every collider that is not moving into the static tree now. The trigger pass does this by itself once
    // enough have gathered; calling it after loading a large level saves the first frames' slower queries.
    void BakeStaticColliders();
    // Rebuilds the dynamic tree from scratch (a balanced tree).
    void RebuildTree();
    const DynamicTree& Tree() const { return _tree; }
    const StaticTree& Static() const { return _static; }
    // Colliders currently answered from the static tree.
    int StaticColliderCount() const { return _staticLive; }
    // Trigger pairs currently overlapping (after the last trigger pass).
    int TriggerPairCount() const { return static_cast<int>(_pairs.size()); }

    // Membership, driven by BoxCollider's OnEnable/OnDisable and transform notices.
    void Add(BoxCollider& collider);
    // The collider's trigger pairs end now. With `deliverExits` the other side's components (and this side's,
    // when its object stays active) hear OnTriggerExit before this returns; without, they hear nothing.
    void Remove(BoxCollider& collider, bool deliverExits);
    void MarkChanged(BoxCollider& collider);
    // The collider's object moved to another layer: its leaf's layer bit follows now, so a query later in the
    // frame that masks either layer sees the change.
    void LayerChanged(BoxCollider& collider);

private:
    static PhysicsWorld* Lookup(Engine* engine);
    static inline Engine* s_cachedEngine = nullptr;
    static inline PhysicsWorld* s_cachedWorld = nullptr;

    enum class Home : uint8_t { Pending, Dynamic, Static };
    // Hot data for the ray walk: one cache line per collider.
    struct alignas(64) Shape {
        // Axis-aligned boxes: exact world min (0..2) and max (3..5). Others: the rows of the affine map from
        // world space to the unit box [-1,1]^3 (row k: m[4k..4k+2] linear, m[4k+3] translation).
        float m[12] = {};
        BoxCollider* collider = nullptr;
        int32_t proxy = DynamicTree::NullNode;  // leaf in the dynamic tree while home is Dynamic
        Home home = Home::Pending;              // Pending until the first flush places it
        // The object's layer, kept in step by Add and LayerChanged, so a ray tests its mask on this line before
        // the exact shape test instead of reaching into the object.
        uint8_t layer = 0;
        bool axisAligned : 1 = false;
        bool queued : 1 = false;  // waiting in _moved
        bool valid : 1 = false;   // finite world box
    };
    static_assert(sizeof(Shape) == 64, "one cache line per collider");
    // Colder data: overlap tests and bookkeeping.
    struct ShapeInfo {
        OrientedBox box;
        DynamicTree::Box aabb;
        uint64_t creationId = 0;
        int32_t triggerSlot = -1;  // index in _triggers, -1 when not a trigger
        bool trigger = false;      // the collider's IsTrigger when last refreshed
        bool everMoved = false;    // moved since it was placed
        uint32_t movedAt = 0;      // trigger pass count at its last move
    };
    struct PairKey {
        uint64_t lo = 0;
        uint64_t hi = 0;
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    // A trigger overlap that has begun. `a` is the collider created first.
    struct TriggerPair {
        PairKey key;
        Ref<BoxCollider> a;
        Ref<BoxCollider> b;
        bool heardA = false;  // a's object heard the enter, so it is owed an exit
        bool heardB = false;
    };
    // An overlap found in a pass, by shape index; a is the collider created first.
    struct FoundPair {
        PairKey key;
        int32_t a;
        int32_t b;
        bool operator<(const FoundPair& o) const { return key < o.key; }
    };
    enum class TriggerEvent { Enter, Stay, Exit };

    void Refresh(int32_t index);
    void Consolidate(bool force);
    bool IsStillCandidate(const Shape& s, const ShapeInfo& info) const;
    template <class F>
    void QueryBoth(const DynamicTree::Box& box, F&& fn, uint32_t layerMask = DynamicTree::AllLayers) const;
    // The layer bit the dynamic tree files this collider's leaf under.
    static uint32_t LayerBits(const BoxCollider& c);
    static bool OnLayers(const Shape& s, int32_t layerMask) { return LayerMask::Contains(layerMask, s.layer); }
    bool Accept(const Shape& s, int32_t layerMask, QueryTriggerInteraction triggers) const;
    // Walks the static tree, then the dynamic one (its leaves filtered by `layerMask`) up to reach(), the distance
    // still worth searching once the static colliders have been seen. leaf(index, maxT) as for the trees' walks.
    template <class Leaf, class Reach>
    void CastBoth(const DynamicTree::Ray& ray, int32_t layerMask, Leaf&& leaf, Reach&& reach) const;
    bool CastNearest(const DynamicTree::Ray& ray, RaycastHit& hit, int32_t layerMask, QueryTriggerInteraction triggers);
    void SetTriggerFlag(int32_t index, bool trigger);
    bool IsLive(const BoxCollider* c) const;
    TriggerPair* FindPair(const PairKey& key);
    bool TouchingForTrigger(int32_t index, int32_t other) const;
    FoundPair MakeFound(int32_t x, int32_t y) const;
    void BuildStaticOverlaps();
    void DeliverExit(const TriggerPair& pair);
    void DeliverOngoing(size_t index, const PairKey& key);
    void DeliverToObject(TriggerEvent kind, BoxCollider& self, BoxCollider& other);
    void EndPairsOf(BoxCollider& collider, bool deliver);

    Settings _settings;
    DynamicTree _tree;
    StaticTree _static;
    std::vector<StaticTree::Item> _staticItems;
    int _liveCount = 0;
    int _staticLive = 0;  // shapes whose home is Static
    int _staticDead = 0;  // static tree leaves whose shape has since moved or left
    int _freshCount = 0;  // dynamic shapes that never moved since they were placed
    uint32_t _pass = 0;   // trigger passes run
    std::vector<Shape> _shapes;
    std::vector<ShapeInfo> _info;
    std::vector<int32_t> _freeShapes;
    std::vector<int32_t> _moved;
    std::vector<int32_t> _triggers;

    std::vector<TriggerPair> _pairs;  // sorted by key
    std::vector<TriggerPair> _nextPairs;
    std::vector<TriggerPair> _exits;      // pairs that ended in this pass, waiting for their exit calls
    std::vector<PairKey> _ongoing;        // keys of this pass's pairs, in order, for enter and stay calls
    std::vector<FoundPair> _found;        // overlaps with a moving side, this pass
    std::vector<FoundPair> _staticFound;  // overlaps between static colliders, sorted; rebuilt with the tree
    std::vector<FoundPair> _allFound;
    bool _staticFoundValid = false;
    uint32_t _pairsEdits = 0;  // bumped whenever a pair is taken out of _pairs between passes
    // One list per nesting level of Remove (an exit callback may disable another collider).
    std::vector<std::unique_ptr<std::vector<TriggerPair>>> _endScratch;
    int _endDepth = 0;
};

}  // namespace platform
