#pragma once
// Bounding volume tree over fat axis-aligned boxes, the broadphase of the physics world. Leaves are proxies with
// a box enlarged by a margin, so a collider that moves a little keeps its leaf; insertion descends by surface
// area cost and tree rotations keep it shallow. Ray and box queries walk it with a fixed stack and never allocate.

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

class DynamicTree {
public:
    static constexpr int32_t NullNode = -1;
    // Queries keep their walk on a fixed stack of this many entries; the tree is rebuilt before its height could
    // outgrow it (a walk that pushes both children and pops one never holds more than height + 1 entries).
    static constexpr int StackSize = 128;
    static constexpr int MaxHeight = 96;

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
        Vector3 Direction;      // unit length
        Vector3 InvDirection;
        float MaxDistance = 0.0f;

        static Ray Make(Vector3 origin, Vector3 unitDirection, float maxDistance);
        // From a direction of any length whose squared length `sqrLength` (> 0) the caller already has.
        static Ray FromDirection(Vector3 origin, Vector3 direction, float sqrLength, float maxDistance);
    };

    DynamicTree();

    // Creates a leaf for `box` (enlarged by `margin`) carrying `userData`; returns the proxy id.
    int32_t CreateProxy(const Box& box, int32_t userData);
    void DestroyProxy(int32_t proxyId);
    // Gives the proxy its new exact box. When the fat box still holds it (and is not much larger), nothing
    // changes and false is returned; otherwise the leaf is reinserted with a new fat box and true is returned.
    bool MoveProxy(int32_t proxyId, const Box& box);
    int32_t UserData(int32_t proxyId) const { return _nodes[static_cast<size_t>(proxyId)].userData; }
    void SetUserData(int32_t proxyId, int32_t userData) { _nodes[static_cast<size_t>(proxyId)].userData = userData; }
    Box FatBox(int32_t proxyId) const { return _nodes[static_cast<size_t>(proxyId)].GetBox(); }

    // Margin added on every side of a leaf's box, in world units. Larger margins mean fewer reinsertions of
    // moving colliders but looser leaves for queries. Applies to leaves created or reinserted afterwards.
    void SetMargin(float margin) { _margin = margin > 0.0f ? margin : 0.0f; }
    float Margin() const { return _margin; }

    // Calls fn(proxyId, userData) for every leaf whose fat box overlaps `box`; fn returns false to stop.
    template <class F>
    void Query(const Box& box, F&& fn) const;

    // Walks the leaves whose fat box the ray crosses within its current maximum distance, nearer subtrees first.
    // fn(proxyId, userData, maxDistance) returns the new maximum distance: the same value to go on, a smaller one
    // to clip the ray (a hit was found), a negative one to stop.
    template <class F>
    void RayCast(const Ray& ray, F&& fn) const;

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
    // 64 bytes: one cache line per node. Box first so the walk reads it with the child links.
    struct alignas(64) Node {
        float box[6];              // minX, minY, minZ, maxX, maxY, maxZ (fat for leaves)
        int32_t parent = NullNode;  // next free node while on the free list
        int32_t child1 = NullNode;
        int32_t child2 = NullNode;
        int32_t userData = -1;
        int32_t height = -1;        // 0 for a leaf, -1 while free

        bool IsLeaf() const { return child1 == NullNode; }
        Box GetBox() const { return {{box[0], box[1], box[2]}, {box[3], box[4], box[5]}}; }
        void SetBox(const Box& b) {
            box[0] = b.Min.x; box[1] = b.Min.y; box[2] = b.Min.z;
            box[3] = b.Max.x; box[4] = b.Max.y; box[5] = b.Max.z;
        }
    };

    int32_t AllocateNode();
    void FreeNode(int32_t id);
    void InsertLeaf(int32_t leaf);
    void RemoveLeaf(int32_t leaf);
    int32_t FindBestSibling(const Box& box) const;
    // Refits boxes and heights from `start` to the root, rotating where it lowers the area.
    void RefitUpwards(int32_t start);
    void Rotate(int32_t a);
    void UpdateNode(int32_t id);
    int32_t BuildRange(int32_t* leaves, int count);
    bool ValidateNode(int32_t id, int32_t parent, int& leaves) const;

    std::vector<Node> _nodes;
    int32_t _root = NullNode;
    int32_t _freeList = NullNode;
    int _leafCount = 0;
    float _margin = 0.1f;
    std::vector<int32_t> _rebuildScratch;
};

template <class F>
void DynamicTree::Query(const Box& box, F&& fn) const {
    if (_root == NullNode) return;
    int32_t stack[StackSize];
    int sp = 0;
    stack[sp++] = _root;
    const Node* nodes = _nodes.data();
    while (sp > 0) {
        const Node& n = nodes[stack[--sp]];
        if (n.box[0] > box.Max.x || n.box[1] > box.Max.y || n.box[2] > box.Max.z || n.box[3] < box.Min.x ||
            n.box[4] < box.Min.y || n.box[5] < box.Min.z)
            continue;
        if (n.IsLeaf()) {
            if (!fn(static_cast<int32_t>(&n - nodes), n.userData)) return;
        } else {
            stack[sp++] = n.child1;
            stack[sp++] = n.child2;
        }
    }
}

template <class F>
void DynamicTree::RayCast(const Ray& ray, F&& fn) const {
    if (_root == NullNode) return;
    const Node* nodes = _nodes.data();
    const float ox = ray.Origin.x, oy = ray.Origin.y, oz = ray.Origin.z;
    const float ix = ray.InvDirection.x, iy = ray.InvDirection.y, iz = ray.InvDirection.z;
    // The near plane of each slab is fixed by the direction's sign for the whole walk.
    const int nx = ix >= 0.0f ? 0 : 3, ny = iy >= 0.0f ? 1 : 4, nz = iz >= 0.0f ? 2 : 5;
    const int fx = 3 - nx, fy = 5 - ny, fz = 7 - nz;
    float maxT = ray.MaxDistance;

    // Entry distance of the ray into a node's box, or a value above maxT when it misses.
    auto entry = [&](const Node& n) {
        float t0 = (n.box[nx] - ox) * ix, t1 = (n.box[fx] - ox) * ix;
        float t2 = (n.box[ny] - oy) * iy, t3 = (n.box[fy] - oy) * iy;
        float t4 = (n.box[nz] - oz) * iz, t5 = (n.box[fz] - oz) * iz;
        float tNear = t0 > t2 ? t0 : t2;
        tNear = tNear > t4 ? tNear : t4;
        tNear = tNear > 0.0f ? tNear : 0.0f;
        float tFar = t1 < t3 ? t1 : t3;
        tFar = tFar < t5 ? tFar : t5;
        return tNear <= tFar ? tNear : 3.0e38f;
    };

    struct Entry {
        int32_t node;
        float t;
    };
    Entry stack[StackSize];
    int sp = 0;
    {
        float t = entry(nodes[_root]);
        if (t > maxT) return;
        stack[sp++] = {_root, t};
    }
    while (sp > 0) {
        Entry e = stack[--sp];
        if (e.t > maxT) continue;
        const Node& n = nodes[e.node];
        if (n.IsLeaf()) {
            float m = fn(e.node, n.userData, maxT);
            if (m < 0.0f) return;
            maxT = m < maxT ? m : maxT;
            continue;
        }
        float t1 = entry(nodes[n.child1]);
        float t2 = entry(nodes[n.child2]);
        bool hit1 = t1 <= maxT, hit2 = t2 <= maxT;
        if (hit1 && hit2) {
            // Far child below, near child on top: the near one is walked first and may clip the far one away.
            if (t1 <= t2) {
                stack[sp++] = {n.child2, t2};
                stack[sp++] = {n.child1, t1};
            } else {
                stack[sp++] = {n.child1, t1};
                stack[sp++] = {n.child2, t2};
            }
        } else if (hit1) {
            stack[sp++] = {n.child1, t1};
        } else if (hit2) {
            stack[sp++] = {n.child2, t2};
        }
    }
}

}  // namespace platform
