#pragma once
// Bounding volume tree over colliders that do not move, built once from their exact boxes and then only read.
// Each node holds the boxes of up to eight children side by side, so a ray tests all eight in one go (8-wide
// vector code where the processor has it, 4-wide otherwise); a level's walls and floors live here, which keeps
// the controller's many short rays to a handful of node visits. Moving colliders stay in the DynamicTree.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/DynamicTree.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

class StaticTree {
public:
    static constexpr int Width = 8;
    using Box = DynamicTree::Box;
    using Ray = DynamicTree::Ray;

    struct Item {
        Box box;
        int32_t id;
    };

    // Called for each leaf the ray reaches, nearest first; returns the new maximum distance (the same to go on,
    // smaller to clip the ray, negative to stop).
    using LeafFn = float (*)(void* context, int32_t id, float maxDistance);

    // Replaces the contents with `items` (binned surface-area splits). Allocates only while its buffers grow.
    void Build(std::span<const Item> items);
    void Clear();
    int Count() const { return _count; }

    // Inline, straight into the walk for this machine's vector width: a ray query pays one call, not two.
    void RayCast(const Ray& ray, LeafFn fn, void* context) const {
        if (_root != Empty) s_walk(*this, ray, fn, context);
    }
    template <class F>
    void RayCast(const Ray& ray, F&& fn) const {
        RayCast(
            ray, [](void* c, int32_t id, float m) { return (*static_cast<F*>(c))(id, m); },
            const_cast<void*>(static_cast<const void*>(&fn)));
    }
    // Calls fn(id) for every item whose box overlaps `box`; fn returns false to stop.
    template <class F>
    void Query(const Box& box, F&& fn) const;

    // Depth in nodes from the root to the deepest leaf (tests).
    int Depth() const;
    // Which vector width the ray walk uses on this machine: 8, 4 or 1.
    static int RayLanes();
    // Forces a width (8, 4 or 1; 0 restores the best one), so tests can check every variant against the others.
    // False when this machine cannot run it.
    static bool UseRayLanes(int lanes);

    // Child codes: >= 0 a node index, < 0 the item ~code, Empty an unused slot (whose box never overlaps). The
    // root is always a node (or Empty when the tree is empty).
    static constexpr int32_t Empty = INT32_MAX;
    // 256 bytes, four cache lines: per axis the eight children's minima, then maxima, then the child codes and
    // the mask of slots in use.
    struct alignas(64) Node {
        float box[6][Width];  // minX, minY, minZ, maxX, maxY, maxZ for each child
        int32_t child[Width];
        uint32_t used;  // bit i: slot i holds a child
        uint32_t unused[7];
    };
    const Node* Nodes() const { return _nodes.data(); }
    int32_t Root() const { return _root; }

private:
    using WalkFn = void (*)(const StaticTree&, const Ray&, LeafFn, void*);
    static WalkFn s_walk;  // chosen at start-up, or by UseRayLanes

    // Bit i set when slot i holds a child whose box overlaps q.
    static unsigned OverlapMask(const Node& n, const Box& q);

    struct Entry {
        Box box;
        Vector3 centre;
        int32_t id;
    };
    struct Split {
        int mid;
        Box left;
        Box right;
    };
    int32_t BuildNode(int lo, int hi, const Box& box, int depth);
    Split SplitRange(int lo, int hi, int depth);
    Box RangeBox(int lo, int hi) const;
    int DepthOf(int32_t code) const;

    std::vector<Node> _nodes;
    std::vector<Entry> _entries;
    int32_t _root = Empty;
    int _count = 0;
};

inline unsigned StaticTree::OverlapMask(const Node& n, const Box& q) {
#if defined(__SSE2__)
    unsigned mask = 0;
    for (int h = 0; h < Width; h += 4) {
        __m128 in = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(_mm_load_ps(&n.box[0][h]), _mm_set1_ps(q.Max.x)),
                                          _mm_cmple_ps(_mm_load_ps(&n.box[1][h]), _mm_set1_ps(q.Max.y))),
                               _mm_cmple_ps(_mm_load_ps(&n.box[2][h]), _mm_set1_ps(q.Max.z)));
        in = _mm_and_ps(in, _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(_mm_load_ps(&n.box[3][h]), _mm_set1_ps(q.Min.x)),
                                                  _mm_cmpge_ps(_mm_load_ps(&n.box[4][h]), _mm_set1_ps(q.Min.y))),
                                       _mm_cmpge_ps(_mm_load_ps(&n.box[5][h]), _mm_set1_ps(q.Min.z))));
        mask |= static_cast<unsigned>(_mm_movemask_ps(in)) << h;
    }
    return mask & n.used;
#else
    unsigned mask = 0;
    for (int i = 0; i < Width; ++i) {
        bool in = n.box[0][i] <= q.Max.x && n.box[1][i] <= q.Max.y && n.box[2][i] <= q.Max.z &&
                  n.box[3][i] >= q.Min.x && n.box[4][i] >= q.Min.y && n.box[5][i] >= q.Min.z;
        mask |= (in ? 1u : 0u) << i;
    }
    return mask & n.used;
#endif
}

template <class F>
void StaticTree::Query(const Box& q, F&& fn) const {
    if (_root == Empty) return;
    int32_t stack[DynamicTree::StackSize * 2];
    int sp = 0;
    stack[sp++] = _root;
    while (sp > 0) {
        const Node& n = _nodes[static_cast<size_t>(stack[--sp])];
        unsigned mask = OverlapMask(n, q);
        while (mask) {
            const int i = __builtin_ctz(mask);
            mask &= mask - 1;
            const int32_t c = n.child[i];
            if (c < 0) {
                if (!fn(~c)) return;
            } else {
                stack[sp++] = c;
            }
        }
    }
}

}  // namespace platform
