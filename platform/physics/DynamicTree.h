#pragma once
// Bounding volume tree over fat axis-aligned boxes, the broadphase for moving colliders. Leaves are proxies with
// a box enlarged by a margin, so a collider that moves a little keeps its leaf; insertion descends by surface
// area cost and tree rotations keep it shallow. Each node stores its two children's boxes, so a walk reads one
// cache line per level. Ray and box queries walk it with a fixed stack and never allocate, and skip every
// subtree whose leaves all lie on layers the query leaves out.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/math/Vector3.h"

namespace platform {

class DynamicTree {
public:
    static constexpr int32_t NullNode = -1;
    // Queries keep their walk on a fixed stack of this many entries; the tree is rebuilt before its height could
    // outgrow it (a walk that pushes both children and pops one never holds more than height + 1 entries).
    static constexpr int StackSize = 128;
    static constexpr int MaxHeight = 96;
    // Layer bits of a leaf that matches every query mask.
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // Axis-aligned box by corners; Min <= Max on every axis for a valid box.
    struct Box {
        Vector3 Min;
        Vector3 Max;

        bool Contains(const Box& o) const {
            return Min.x <= o.Min.x && Min.y <= o.Min.y && Min.z <= o.Min.z && o.Max.x <= Max.x && o.Max.y <= Max.y &&
                   o.Max.z <= Max.z;
        }
        bool Overlaps(const Box& o) const {
            return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y && Min.z <= o.Max.z &&
                   o.Min.z <= Max.z;
        }
        // Half the surface area: the insertion cost only compares areas, so the factor 2 is dropped.
        float HalfArea() const {
            Vector3 d = Max - Min;
            return d.x * d.y + d.y * d.z + d.z * d.x;
        }
        static Box Union(const Box& a, const Box& b) {
            return {{a.Min.x < b.Min.x ? a.Min.x : b.Min.x, a.Min.y < b.Min.y ? a.Min.y : b.Min.y,
                     a.Min.z < b.Min.z ? a.Min.z : b.Min.z},
                    {a.Max.x > b.Max.x ? a.Max.x : b.Max.x, a.Max.y > b.Max.y ? a.Max.y : b.Max.y,
                     a.Max.z > b.Max.z ? a.Max.z : b.Max.z}};
        }
        Box Enlarged(float margin) const {
            Vector3 m{margin, margin, margin};
            return {Min - m, Max + m};
        }
    };

    // A ray prepared for the walk: the inverse direction is finite on every axis (a zero component becomes a
    // huge value of the same sign), so the slab test needs no special case and never produces NaN.
    struct Ray {
        Vector3 Origin;
        Vector3 Direction;  // unit length
        Vector3 InvDirection;
        float MaxDistance = 0.0f;

        static Ray Make(Vector3 origin, Vector3 unitDirection, float maxDistance);
        // From a direction of any length whose squared length `sqrLength` (> 0) the caller already has. Inline:
        // every ray query starts here, and the walk can begin as soon as the inverse direction is known.
        static Ray FromDirection(Vector3 origin, Vector3 direction, float sqrLength, float maxDistance);
    };

    DynamicTree();

    // Creates a leaf for `box` (enlarged by `margin`) carrying `userData`; returns the proxy id. `layers` are
    // the leaf's layer bits: a query whose mask shares none of them never reaches it.
    int32_t CreateProxy(const Box& box, int32_t userData, uint32_t layers = AllLayers);
    // Gives a leaf new layer bits; its ancestors' unions follow at once.
    void SetProxyLayers(int32_t proxyId, uint32_t layers);
    uint32_t ProxyLayers(int32_t proxyId) const { return _layers[static_cast<size_t>(proxyId)]; }
    void DestroyProxy(int32_t proxyId);
    // Gives the proxy its new exact box, having moved by `displacement` since the last call. When the fat box
    // still holds it (and is not much larger), nothing changes and false is returned; otherwise the leaf is
    // reinserted with a new fat box, stretched ahead along the displacement so that a collider moving steadily
    // keeps its leaf for several frames, and true is returned.
    bool MoveProxy(int32_t proxyId, const Box& box, Vector3 displacement = {});
    int32_t UserData(int32_t proxyId) const { return _nodes[static_cast<size_t>(proxyId)].child2; }
    void SetUserData(int32_t proxyId, int32_t userData) { _nodes[static_cast<size_t>(proxyId)].child2 = userData; }
    Box FatBox(int32_t proxyId) const { return BoxOf(proxyId); }

    // Margin added on every side of a leaf's box, in world units. Larger margins mean fewer reinsertions of
    // moving colliders but looser leaves for queries. Applies to leaves created or reinserted afterwards.
    void SetMargin(float margin) { _margin = margin > 0.0f ? margin : 0.0f; }
    float Margin() const { return _margin; }

    // Calls fn(proxyId, userData) for every leaf whose fat box overlaps `box` and whose layer bits meet
    // `layerMask`; fn returns false to stop.
    template <class F>
    void Query(const Box& box, F&& fn, uint32_t layerMask = AllLayers) const;

    // Walks the leaves whose fat box the ray crosses within its current maximum distance, nearer subtrees first.
    // fn(proxyId, userData, maxDistance) returns the new maximum distance: the same value to go on, a smaller one
    // to clip the ray (a hit was found), a negative one to stop. Leaves whose layer bits miss `layerMask` are
    // never offered.
    template <class F>
    void RayCast(const Ray& ray, F&& fn, uint32_t layerMask = AllLayers) const;

    // Rebuilds the inner nodes top-down from the leaves (proxy ids stay). Used when the height grows too far;
    // also a way to give a freshly loaded static level a better tree.
    void Rebuild();

    int ProxyCount() const { return _leafCount; }
    int Height() const { return _root == NullNode ? 0 : _nodes[static_cast<size_t>(_root)].height; }
    // Sum of the inner nodes' areas over the root's area: a quality measure (lower is better), for tests.
    float AreaRatio() const;
    // Checks every link, height and enclosing box; true when the tree is consistent (tests).
    bool Validate() const;

private:
    // 64 bytes, one cache line: the boxes of both children side by side (lane 0 = child1, lane 1 = child2), so a
    // walk tests both from the line it already has. A node's own box lives in its parent (the root's in _rootBox).
    // A leaf keeps its user data in child2.
    struct alignas(64) Node {
        float lane[3][4];           // per axis: min of child1, min of child2, max of child1, max of child2
        int32_t parent = NullNode;  // next free node while on the free list
        int32_t child1 = NullNode;  // NullNode for a leaf
        int32_t child2 = NullNode;  // the user data for a leaf
        int16_t height = -1;        // 0 for a leaf, -1 while free
        uint8_t leafLanes = 0;      // bit i: child i + 1 is a leaf
        uint8_t unused = 0;

        bool IsLeaf() const { return child1 == NullNode; }
        Box LaneBox(int i) const {
            return {{lane[0][i], lane[1][i], lane[2][i]}, {lane[0][i + 2], lane[1][i + 2], lane[2][i + 2]}};
        }
        void SetLane(int i, const Box& b) {
            for (int k = 0; k < 3; ++k) {
                lane[k][i] = b.Min[k];
                lane[k][i + 2] = b.Max[k];
            }
        }
    };

    // The ray in the form the two-lane test wants (origin and inverse direction, each axis twice).
    struct alignas(16) RayLanes {
        float o[3][4];
        float inv[3][4];
    };
    static RayLanes PrepareRay(const Ray& ray);
    // Bit i set when the ray enters child i + 1's box within maxT; t[i] gets the entry distance.
    static unsigned RayLanesHit(const Node& n, const RayLanes& ray, float maxT, float* t);
    // Bit i set when child i + 1's box overlaps `box`.
    static unsigned OverlapLanes(const Node& n, const Box& box);
    // Bit i set when child i + 1 holds a leaf on a layer in `mask`.
    unsigned LayerLanes(const Node& n, uint32_t mask) const {
        const uint32_t* l = _layers.data();
        return ((l[n.child1] & mask) != 0 ? 1u : 0u) | ((l[n.child2] & mask) != 0 ? 2u : 0u);
    }

    int32_t AllocateNode();
    void FreeNode(int32_t id);
    Box BoxOf(int32_t id) const;
    void SetBoxOf(int32_t id, const Box& box);
    // Makes `child` (with box `box`) the child in `lane` of `parent`.
    void Attach(int32_t parent, int lane, int32_t child, const Box& box);
    void InsertLeaf(int32_t leaf, const Box& box);
    void RemoveLeaf(int32_t leaf);
    int32_t FindBestSibling(const Box& box) const;
    // Refits boxes and heights from `start` to the root, rotating where it lowers the area.
    void RefitUpwards(int32_t start);
    void Rotate(int32_t a);
    void UpdateNode(int32_t id);
    struct Built {
        int32_t id;
        Box box;
    };
    Built BuildRange(Built* leaves, int count);
    bool ValidateNode(int32_t id, int32_t parent, const Box& box, int& leaves) const;

    std::vector<Node> _nodes;
    // Per node: the leaf's layer bits, or for an inner node the union of its leaves' (kept beside the nodes, as
    // the 64-byte node has no room; a walk reads the two children's words from a small, hot array).
    std::vector<uint32_t> _layers;
    int32_t _root = NullNode;
    Box _rootBox{};
    int32_t _freeList = NullNode;
    int _leafCount = 0;
    float _margin = 0.1f;
    std::vector<Built> _rebuildScratch;
};

inline DynamicTree::Ray DynamicTree::Ray::FromDirection(Vector3 origin, Vector3 direction, float sqrLength,
                                                        float maxDistance) {
    // len / d_k rather than 1 / (d_k / len): the three divisions do not wait for the normalised direction. A
    // component too small against the length counts as zero (a huge inverse of its sign), as in Make.
    const float len = std::sqrt(sqrLength);
    const float tiny = len * 1e-20f;
    // One test on |d|: a sign test would branch one way or the other at random for random directions.
    auto inv = [len, tiny](float d) { return std::fabs(d) > tiny ? len / d : std::copysign(1e20f, d); };
    Ray r;
    r.Origin = origin;
    r.InvDirection = {inv(direction.x), inv(direction.y), inv(direction.z)};
    r.Direction = direction * (1.0f / len);
    r.MaxDistance = maxDistance;
    return r;
}

inline DynamicTree::RayLanes DynamicTree::PrepareRay(const Ray& ray) {
    RayLanes r;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) {
            r.o[k][i] = ray.Origin[k];
            r.inv[k][i] = ray.InvDirection[k];
        }
    return r;
}

#if defined(__SSE2__)
// One load per axis gives (min1, min2, max1, max2); their distances swapped pairwise and taken min/max give each
// child's entry and exit along that axis, whatever the ray's direction.
inline unsigned DynamicTree::RayLanesHit(const Node& n, const RayLanes& ray, float maxT, float* t) {
    __m128 lo = _mm_setzero_ps();
    __m128 hi = _mm_set1_ps(maxT);
    for (int k = 0; k < 3; ++k) {
        __m128 d = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.lane[k]), _mm_load_ps(ray.o[k])), _mm_load_ps(ray.inv[k]));
        __m128 swapped = _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 0, 3, 2));
        lo = _mm_max_ps(lo, _mm_min_ps(d, swapped));
        hi = _mm_min_ps(hi, _mm_max_ps(d, swapped));
    }
    alignas(16) float near[4];
    _mm_store_ps(near, lo);
    t[0] = near[0];
    t[1] = near[1];
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(lo, hi))) & 3u;
}

inline unsigned DynamicTree::OverlapLanes(const Node& n, const Box& box) {
    // Minima (lanes 0, 1) must not exceed the query's maximum; maxima (lanes 2, 3) must reach its minimum.
    unsigned all = 0xFu;
    for (int k = 0; k < 3; ++k) {
        __m128 v = _mm_load_ps(n.lane[k]);
        __m128 upper = _mm_set_ps(-box.Min[k], -box.Min[k], box.Max[k], box.Max[k]);
        __m128 sign = _mm_set_ps(-1.0f, -1.0f, 1.0f, 1.0f);
        all &= static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(_mm_mul_ps(v, sign), upper)));
    }
    return (all & (all >> 2)) & 3u;
}
#else
inline unsigned DynamicTree::RayLanesHit(const Node& n, const RayLanes& ray, float maxT, float* t) {
    unsigned hit = 0;
    for (int i = 0; i < 2; ++i) {
        float tn = 0.0f, tf = maxT;
        for (int k = 0; k < 3; ++k) {
            float a = (n.lane[k][i] - ray.o[k][0]) * ray.inv[k][0];
            float b = (n.lane[k][i + 2] - ray.o[k][0]) * ray.inv[k][0];
            tn = std::max(tn, std::min(a, b));
            tf = std::min(tf, std::max(a, b));
        }
        t[i] = tn;
        hit |= (tn <= tf ? 1u : 0u) << i;
    }
    return hit;
}

inline unsigned DynamicTree::OverlapLanes(const Node& n, const Box& box) {
    unsigned hit = 0;
    for (int i = 0; i < 2; ++i) {
        bool overlap = true;
        for (int k = 0; k < 3; ++k) overlap = overlap && n.lane[k][i] <= box.Max[k] && n.lane[k][i + 2] >= box.Min[k];
        hit |= (overlap ? 1u : 0u) << i;
    }
    return hit;
}
#endif

template <class F>
void DynamicTree::Query(const Box& box, F&& fn, uint32_t layerMask) const {
    if (_root == NullNode || !_rootBox.Overlaps(box) || (_layers[static_cast<size_t>(_root)] & layerMask) == 0) return;
    const Node* nodes = _nodes.data();
    if (nodes[_root].IsLeaf()) {
        fn(_root, nodes[_root].child2);
        return;
    }
    int32_t stack[StackSize];
    int sp = 0;
    stack[sp++] = _root;
    while (sp > 0) {
        const Node& n = nodes[stack[--sp]];
        unsigned mask = OverlapLanes(n, box) & LayerLanes(n, layerMask);
        if (mask & 1u) {
            if (n.leafLanes & 1u) {
                if (!fn(n.child1, nodes[n.child1].child2)) return;
            } else {
                stack[sp++] = n.child1;
            }
        }
        if (mask & 2u) {
            if (n.leafLanes & 2u) {
                if (!fn(n.child2, nodes[n.child2].child2)) return;
            } else {
                stack[sp++] = n.child2;
            }
        }
    }
}

template <class F>
void DynamicTree::RayCast(const Ray& ray, F&& fn, uint32_t layerMask) const {
    if (_root == NullNode || (_layers[static_cast<size_t>(_root)] & layerMask) == 0) return;
    const Node* nodes = _nodes.data();
    float maxT = ray.MaxDistance;
    {
        // The root's own box first.
        float tn = 0.0f, tf = maxT;
        for (int k = 0; k < 3; ++k) {
            float a = (_rootBox.Min[k] - ray.Origin[k]) * ray.InvDirection[k];
            float b = (_rootBox.Max[k] - ray.Origin[k]) * ray.InvDirection[k];
            tn = std::max(tn, std::min(a, b));
            tf = std::min(tf, std::max(a, b));
        }
        if (!(tn <= tf)) return;
        if (nodes[_root].IsLeaf()) {
            fn(_root, nodes[_root].child2, maxT);
            return;
        }
    }
    const RayLanes lanes = PrepareRay(ray);
    struct Entry {
        int32_t node;
        float t;
        bool leaf;
    };
    Entry stack[StackSize];
    int sp = 0;
    Entry e{_root, 0.0f, false};
    for (;;) {
        if (e.leaf) {
            float m = fn(e.node, nodes[e.node].child2, maxT);
            if (m < 0.0f) return;
            maxT = m < maxT ? m : maxT;
        } else {
            const Node& n = nodes[e.node];
            float t[2];
            const unsigned hit = RayLanesHit(n, lanes, maxT, t) & LayerLanes(n, layerMask);
            if (hit) {
                const Entry c1{n.child1, t[0], (n.leafLanes & 1u) != 0};
                const Entry c2{n.child2, t[1], (n.leafLanes & 2u) != 0};
                if (hit == 3u) {
                    // The near child is walked first and may clip the far one away.
                    const bool firstNear = t[0] <= t[1];
                    stack[sp++] = firstNear ? c2 : c1;
                    e = firstNear ? c1 : c2;
                } else {
                    // One child entered: straight down, the stack untouched.
                    e = hit == 1u ? c1 : c2;
                }
                continue;
            }
        }
        // The next entry still within reach.
        for (;;) {
            if (sp == 0) return;
            e = stack[--sp];
            if (e.t <= maxT) break;
        }
    }
}

}  // namespace platform
