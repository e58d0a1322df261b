/*
 * Keeps a binary tree of boxes over proxies, each with a layer mask, so that spatial queries can
 * skip whole subtrees. An inner node stores the boxes of its two children in its own lanes, so a
 * node's box is read and written through its parent, and the root's box is held in _rootBox.
 * Inserting, moving and removing a leaf end in an upward refit wherever ancestors remain, which
 * restores boxes, layer unions and heights and tries a rotation at each level. Nodes live in one
 * growing pool addressed by index; height tells their state: -1 free, 0 leaf, above 0 inner.
 */
#include "platform/physics/DynamicTree.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

// Components too close to zero get a huge finite inverse with the sign of d instead of a division,
// which keeps infinities, and the NaN from zero times infinity, out of later products. Direction
// (0, 0, 1) gives inverses (1e20, 1e20, 1).
DynamicTree::Ray DynamicTree::Ray::Make(Vector3 origin, Vector3 unitDirection, float maxDistance) {
    auto inv = [](float d) { return std::fabs(d) > 1e-20f ? 1.0f / d : std::copysign(1e20f, d); };
    Ray r;
    r.Origin = origin;
    r.Direction = unitDirection;
    r.InvDirection = {inv(unitDirection.x), inv(unitDirection.y), inv(unitDirection.z)};
    r.MaxDistance = maxDistance;
    return r;
}

DynamicTree::DynamicTree() = default;

// Pops the head of the free list, which is threaded through the parent fields. An empty list
// doubles the pool (16 nodes at first), and that resize invalidates every Node reference, so
// callers hold indices across this call. The new node counts as a leaf until its child1 is set,
// and its layer mask is left for the caller to fill.
int32_t DynamicTree::AllocateNode() {
    if (_freeList == NullNode) {
        size_t old = _nodes.size();
        size_t grown = old == 0 ? 16 : old * 2;
        _nodes.resize(grown);
        _layers.resize(grown, 0u);
        for (size_t i = old; i < grown; ++i) {
            _nodes[i].parent = i + 1 < grown ? static_cast<int32_t>(i + 1) : NullNode;
            _nodes[i].height = -1;
        }
        _freeList = static_cast<int32_t>(old);
    }
    int32_t id = _freeList;
    Node& n = _nodes[static_cast<size_t>(id)];
    _freeList = n.parent;
    n.parent = NullNode;
    n.child1 = NullNode;
    n.child2 = NullNode;
    n.height = 0;
    n.leafLanes = 0;
    return id;
}

// Pushes the node on the free list, overwriting its parent link, so anything needed from the node
// must be read first and it must already be unlinked. The last node freed is the first one reused.
void DynamicTree::FreeNode(int32_t id) {
    Node& n = _nodes[static_cast<size_t>(id)];
    n.parent = _freeList;
    n.child1 = NullNode;
    n.child2 = NullNode;
    n.height = -1;
    n.leafLanes = 0;
    _freeList = id;
}

// Needs a node that is the root or is linked to its parent in both directions; the parent's child1
// tells which lane holds the box.
DynamicTree::Box DynamicTree::BoxOf(int32_t id) const {
    if (id == _root) return _rootBox;
    const Node& p = _nodes[static_cast<size_t>(_nodes[static_cast<size_t>(id)].parent)];
    return p.LaneBox(p.child1 == id ? 0 : 1);
}

void DynamicTree::SetBoxOf(int32_t id, const Box& box) {
    if (id == _root) {
        _rootBox = box;
        return;
    }
    Node& p = _nodes[static_cast<size_t>(_nodes[static_cast<size_t>(id)].parent)];
    p.SetLane(p.child1 == id ? 0 : 1, box);
}

// Links the child both ways and records its box and whether it is a leaf. The parent's own box,
// height and layers stay as they were until UpdateNode, and a child replaced in this lane keeps
// its old parent link for the caller to redirect.
void DynamicTree::Attach(int32_t parent, int lane, int32_t child, const Box& box) {
    Node& p = _nodes[static_cast<size_t>(parent)];
    (lane == 0 ? p.child1 : p.child2) = child;
    p.SetLane(lane, box);
    const uint8_t bit = static_cast<uint8_t>(1u << lane);
    p.leafLanes =
        static_cast<uint8_t>(_nodes[static_cast<size_t>(child)].IsLeaf() ? (p.leafLanes | bit) : (p.leafLanes & ~bit));
    _nodes[static_cast<size_t>(child)].parent = parent;
}

// Returns the leaf's index as the proxy id; it stays the same through moves and rebuilds, which
// replace only inner nodes. The caller's value sits in child2, which a leaf does not need for a
// child.
int32_t DynamicTree::CreateProxy(const Box& box, int32_t userData, uint32_t layers) {
    int32_t id = AllocateNode();
    _nodes[static_cast<size_t>(id)].child2 = userData;
    // Set before the insertion, because the refit there merges this mask into the ancestors.
    _layers[static_cast<size_t>(id)] = layers;
    InsertLeaf(id, box.Enlarged(_margin));
    ++_leafCount;
    return id;
}

void DynamicTree::DestroyProxy(int32_t proxyId) {
    // The height test is what rejects a proxy destroyed earlier: a freed node also has no child1
    // and would pass as a leaf.
    if (proxyId < 0 || static_cast<size_t>(proxyId) >= _nodes.size() ||
        !_nodes[static_cast<size_t>(proxyId)].IsLeaf() || _nodes[static_cast<size_t>(proxyId)].height != 0) {
        Log::Error("DynamicTree: proxy " + std::to_string(proxyId) + " is not a live leaf; nothing destroyed");
        return;
    }
    RemoveLeaf(proxyId);
    FreeNode(proxyId);
    --_leafCount;
}

void DynamicTree::SetProxyLayers(int32_t proxyId, uint32_t layers) {
    if (proxyId < 0 || static_cast<size_t>(proxyId) >= _nodes.size() ||
        !_nodes[static_cast<size_t>(proxyId)].IsLeaf() || _nodes[static_cast<size_t>(proxyId)].height != 0) {
        Log::Error("DynamicTree: proxy " + std::to_string(proxyId) + " is not a live leaf; layers unchanged");
        return;
    }
    _layers[static_cast<size_t>(proxyId)] = layers;
    // Up to the first ancestor whose union does not change: everything above it is unchanged too.
    for (int32_t id = _nodes[static_cast<size_t>(proxyId)].parent; id != NullNode;
         id = _nodes[static_cast<size_t>(id)].parent) {
        const Node& n = _nodes[static_cast<size_t>(id)];
        const uint32_t u = _layers[static_cast<size_t>(n.child1)] | _layers[static_cast<size_t>(n.child2)];
        if (u == _layers[static_cast<size_t>(id)]) break;
        _layers[static_cast<size_t>(id)] = u;
    }
}

// Returns true when the leaf was taken out and reinserted, false when the stored box still serves.
// The proxy must be a live leaf, since its current box is read from the tree.
bool DynamicTree::MoveProxy(int32_t proxyId, const Box& box, Vector3 displacement) {
    Box fat = BoxOf(proxyId);
    // Predict this many frames of the same motion.
    constexpr float Ahead = 4.0f;
    Vector3 ahead = displacement * Ahead;
    // A fat box that still holds the new box, and is not much larger than it, needs no tree change: the margin
    // absorbs small moves; the second test drops boxes left loose after a collider shrank, stopped or turned.
    if (fat.Contains(box)) {
        float reach = std::max(std::fabs(ahead.x), std::max(std::fabs(ahead.y), std::fabs(ahead.z)));
        if (box.Enlarged(4.0f * _margin + reach).Contains(fat)) return false;
    }
    // The leaf node itself survives removal with its id, user value and layers. The inner node
    // freed here is the one the insertion takes back, so a move does not grow the pool.
    RemoveLeaf(proxyId);
    Box grown = box.Enlarged(_margin);
    // Stretches the box only on the side it is heading for: a displacement of 0.5 on x and -0.25
    // on y adds 2 to Max x and subtracts 1 from Min y.
    for (int k = 0; k < 3; ++k) {
        if (ahead[k] > 0.0f)
            grown.Max[k] += ahead[k];
        else
            grown.Min[k] += ahead[k];
    }
    InsertLeaf(proxyId, grown);
    return true;
}

// The tree must not be empty. The box of the current node is carried along during the descent,
// which saves looking it up through the parent.
int32_t DynamicTree::FindBestSibling(const Box& box) const {
    // Greedy descent by surface area: stop at the node where pairing costs least, counting the growth every
    // ancestor would inherit.
    int32_t index = _root;
    Box nodeBox = _rootBox;
    while (!_nodes[static_cast<size_t>(index)].IsLeaf()) {
        const Node& n = _nodes[static_cast<size_t>(index)];
        float area = nodeBox.HalfArea();
        float combined = Box::Union(nodeBox, box).HalfArea();
        float cost = 2.0f * combined;
        float inherited = 2.0f * (combined - area);

        // A leaf child would need a new parent as large as the union, while an inner child only
        // grows by the difference. With area 10 and combined 12, stopping costs 24 and 4 is
        // inherited; a leaf child with union 8 costs 12, an inner child growing from 6 to 8 costs
        // 6, so the descent takes the inner one.
        auto childCost = [&](int lane) {
            Box cb = n.LaneBox(lane);
            float u = Box::Union(cb, box).HalfArea();
            return ((n.leafLanes & (1u << lane)) ? u : u - cb.HalfArea()) + inherited;
        };
        float cost1 = childCost(0);
        float cost2 = childCost(1);
        if (cost < cost1 && cost < cost2) break;
        int lane = cost1 <= cost2 ? 0 : 1;
        index = lane == 0 ? n.child1 : n.child2;
        nodeBox = n.LaneBox(lane);
    }
    return index;
}

// Pairs the leaf with the chosen sibling under a new inner node that takes the sibling's former
// place. The leaf must be unlinked, with its layers already set.
void DynamicTree::InsertLeaf(int32_t leaf, const Box& leafBox) {
    if (_root == NullNode) {
        _root = leaf;
        _rootBox = leafBox;
        _nodes[static_cast<size_t>(leaf)].parent = NullNode;
        return;
    }
    int32_t sibling = FindBestSibling(leafBox);
    // Copied now, because the lane or root box that holds it is overwritten with the joined box
    // below.
    Box siblingBox = BoxOf(sibling);
    int32_t oldParent = _nodes[static_cast<size_t>(sibling)].parent;
    int32_t newParent = AllocateNode();
    Box joined = Box::Union(leafBox, siblingBox);
    if (oldParent != NullNode) {
        int lane = _nodes[static_cast<size_t>(oldParent)].child1 == sibling ? 0 : 1;
        // Give the new node an inner child first, so the parent's lane records it as inner, not a leaf.
        _nodes[static_cast<size_t>(newParent)].child1 = sibling;
        Attach(oldParent, lane, newParent, joined);
    } else {
        _root = newParent;
        _rootBox = joined;
        _nodes[static_cast<size_t>(newParent)].parent = NullNode;
    }
    Attach(newParent, 0, sibling, siblingBox);
    Attach(newParent, 1, leaf, leafBox);
    // The leaf's height is 0, so the sibling's alone decides: a sibling of height 2 gives 3.
    _nodes[static_cast<size_t>(newParent)].height =
        static_cast<int16_t>(_nodes[static_cast<size_t>(sibling)].height + 1);
    RefitUpwards(newParent);
    if (Height() > MaxHeight) {
        // Rotations only lower area, so a pathological insertion order could still stack the tree up; the walk's
        // fixed stack must never overflow, so start over from a balanced build.
        Rebuild();
    }
}

// Unlinks the leaf without freeing it; its parent, left with one child, is dropped and the sibling
// moves up into its place.
void DynamicTree::RemoveLeaf(int32_t leaf) {
    if (leaf == _root) {
        _root = NullNode;
        return;
    }
    int32_t parent = _nodes[static_cast<size_t>(leaf)].parent;
    const Node& p = _nodes[static_cast<size_t>(parent)];
    int32_t grand = p.parent;
    int siblingLane = p.child1 == leaf ? 1 : 0;
    int32_t sibling = siblingLane == 0 ? p.child1 : p.child2;
    Box siblingBox = p.LaneBox(siblingLane);
    if (grand != NullNode) {
        int lane = _nodes[static_cast<size_t>(grand)].child1 == parent ? 0 : 1;
        Attach(grand, lane, sibling, siblingBox);
        FreeNode(parent);
        // Starts at the grandparent because the sibling's subtree is unchanged. When the sibling
        // becomes the root, nothing lies above it and no refit is needed.
        RefitUpwards(grand);
    } else {
        _root = sibling;
        _rootBox = siblingBox;
        _nodes[static_cast<size_t>(sibling)].parent = NullNode;
        FreeNode(parent);
    }
    _nodes[static_cast<size_t>(leaf)].parent = NullNode;
}

// Recomputes an inner node from its direct children, so they must be up to date first. The new box
// lands in the parent's lane, where the parent's own update will read it.
void DynamicTree::UpdateNode(int32_t id) {
    Node& n = _nodes[static_cast<size_t>(id)];
    SetBoxOf(id, Box::Union(n.LaneBox(0), n.LaneBox(1)));
    _layers[static_cast<size_t>(id)] = _layers[static_cast<size_t>(n.child1)] | _layers[static_cast<size_t>(n.child2)];
    n.height = static_cast<int16_t>(
        1 + std::max(_nodes[static_cast<size_t>(n.child1)].height, _nodes[static_cast<size_t>(n.child2)].height));
}

// Goes all the way to the root, as heights and layers may change even where a box does not. Rotate
// leaves the node's own parent link alone, so the walk can continue from it.
void DynamicTree::RefitUpwards(int32_t start) {
    for (int32_t id = start; id != NullNode; id = _nodes[static_cast<size_t>(id)].parent) {
        UpdateNode(id);
        Rotate(id);
    }
}

void DynamicTree::Rotate(int32_t a) {
    // Swapping one child of `a` with a grandchild under the other child keeps `a`'s box but can shrink the inner
    // child's box; of the (up to) four swaps, take the one that removes the most area.
    const Node& A = _nodes[static_cast<size_t>(a)];
    // With two leaves below there is no grandchild to swap.
    if ((A.leafLanes & 3u) == 3u) return;
    float bestGain = 0.0f;
    int bestDownLane = -1;  // lane of `a` whose child moves down
    int bestUpLane = -1;    // lane, in the other child, of the grandchild that moves up
    for (int down = 0; down < 2; ++down) {
        const int innerLane = 1 - down;
        if (A.leafLanes & (1u << innerLane)) continue;
        const Node& inner = _nodes[static_cast<size_t>(innerLane == 0 ? A.child1 : A.child2)];
        const float before = A.LaneBox(innerLane).HalfArea();
        const Box downBox = A.LaneBox(down);
        for (int up = 0; up < 2; ++up) {
            // The inner child would then hold `down` and the grandchild that stays.
            float gain = before - Box::Union(downBox, inner.LaneBox(1 - up)).HalfArea();
            // Strictly greater than zero, so a swap that gains nothing is not made. An inner box
            // of area 10 that would become 7 gains 3.
            if (gain > bestGain) {
                bestGain = gain;
                bestDownLane = down;
                bestUpLane = up;
            }
        }
    }
    if (bestDownLane < 0) return;
    const int innerLane = 1 - bestDownLane;
    const int32_t down = bestDownLane == 0 ? A.child1 : A.child2;
    const int32_t inner = innerLane == 0 ? A.child1 : A.child2;
    const Node& I = _nodes[static_cast<size_t>(inner)];
    const int32_t up = bestUpLane == 0 ? I.child1 : I.child2;
    const Box downBox = A.LaneBox(bestDownLane);
    const Box upBox = I.LaneBox(bestUpLane);
    Attach(a, bestDownLane, up, upBox);
    Attach(inner, bestUpLane, down, downBox);
    // The inner node goes first: its new box and height feed the update of its parent.
    UpdateNode(inner);
    UpdateNode(a);
}

// Frees all inner nodes and builds new ones over the same leaves, so proxy ids stay valid. The
// build needs one inner node fewer than there are leaves, just what was freed, so the pool does
// not grow.
void DynamicTree::Rebuild() {
    if (_root == NullNode) return;
    _rebuildScratch.clear();
    // Read every leaf's box before the inner nodes that hold them are freed.
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        if (n.height == 0) _rebuildScratch.push_back({static_cast<int32_t>(i), BoxOf(static_cast<int32_t>(i))});
    }
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (_nodes[i].height > 0) FreeNode(static_cast<int32_t>(i));
    // These links still name freed nodes.
    for (const Built& b : _rebuildScratch) _nodes[static_cast<size_t>(b.id)].parent = NullNode;
    Built root = BuildRange(_rebuildScratch.data(), static_cast<int>(_rebuildScratch.size()));
    _root = root.id;
    _rootBox = root.box;
    _nodes[static_cast<size_t>(_root)].parent = NullNode;
}

// Reorders the leaves in place and returns the subtree's root with its box. Needs at least one
// leaf.
DynamicTree::Built DynamicTree::BuildRange(Built* leaves, int count) {
    if (count == 1) return leaves[0];
    // Split at the median of the leaf centres along the axis where they spread most: a balanced tree of height
    // ceil(log2 n), with boxes that stay compact for clustered levels.
    Vector3 lo{3e38f, 3e38f, 3e38f}, hi{-3e38f, -3e38f, -3e38f};
    // Twice the true centre, which orders the leaves just the same.
    auto centre = [](const Built& b) { return b.box.Min + b.box.Max; };
    for (int i = 0; i < count; ++i) {
        Vector3 c = centre(leaves[i]);
        for (int k = 0; k < 3; ++k) {
            lo[k] = c[k] < lo[k] ? c[k] : lo[k];
            hi[k] = c[k] > hi[k] ? c[k] : hi[k];
        }
    }
    Vector3 spread = hi - lo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Both halves hold at least one leaf, so the recursion ends. Five leaves split into 2 and 3,
    // with heights 1 and 2, giving a height of 3.
    int mid = count / 2;
    std::nth_element(leaves, leaves + mid, leaves + count,
                     [&](const Built& a, const Built& b) { return centre(a)[axis] < centre(b)[axis]; });
    Built left = BuildRange(leaves, mid);
    Built right = BuildRange(leaves + mid, count - mid);
    int32_t id = AllocateNode();
    _nodes[static_cast<size_t>(id)].child1 = left.id;  // inner until attached
    Attach(id, 0, left.id, left.box);
    Attach(id, 1, right.id, right.box);
    _nodes[static_cast<size_t>(id)].height = static_cast<int16_t>(
        1 + std::max(_nodes[static_cast<size_t>(left.id)].height, _nodes[static_cast<size_t>(right.id)].height));
    _layers[static_cast<size_t>(id)] = _layers[static_cast<size_t>(left.id)] | _layers[static_cast<size_t>(right.id)];
    // The new node has no parent lane to keep its box yet, so the box travels with the id until
    // the caller stores it.
    return {id, Box::Union(left.box, right.box)};
}

// Sum of the inner nodes' areas relative to the root's; lower means tighter boxes. A root of area
// 10 over inner nodes of 4 and 3 gives 1.7. A single leaf gives 0, as there are no inner nodes.
float DynamicTree::AreaRatio() const {
    if (_root == NullNode) return 0.0f;
    float rootArea = _rootBox.HalfArea();
    if (rootArea <= 0.0f) return 0.0f;
    float total = 0.0f;
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (_nodes[i].height > 0) total += BoxOf(static_cast<int32_t>(i)).HalfArea();
    return total / rootArea;
}

// Checks the subtree against what its parent records about it and adds its leaves to the count.
bool DynamicTree::ValidateNode(int32_t id, int32_t parent, const Box& box, int& leaves) const {
    if (id < 0 || static_cast<size_t>(id) >= _nodes.size()) return false;
    const Node& n = _nodes[static_cast<size_t>(id)];
    if (n.parent != parent || n.height < 0) return false;
    if (n.IsLeaf()) {
        ++leaves;
        return n.height == 0;
    }
    if (n.child2 == NullNode) return false;
    const Node& a = _nodes[static_cast<size_t>(n.child1)];
    const Node& b = _nodes[static_cast<size_t>(n.child2)];
    // A leaf in lane 0 beside an inner node in lane 1 must read as bits 01.
    if ((n.leafLanes & 1u) != (a.IsLeaf() ? 1u : 0u) || ((n.leafLanes >> 1) & 1u) != (b.IsLeaf() ? 1u : 0u))
        return false;
    if (n.height != 1 + std::max(a.height, b.height)) return false;
    const uint32_t below = _layers[static_cast<size_t>(n.child1)] | _layers[static_cast<size_t>(n.child2)];
    if (_layers[static_cast<size_t>(id)] != below) return false;
    // Containment is enough here; a box looser than the union of its children still gives correct
    // queries.
    if (!box.Contains(n.LaneBox(0)) || !box.Contains(n.LaneBox(1))) return false;
    return ValidateNode(n.child1, id, n.LaneBox(0), leaves) && ValidateNode(n.child2, id, n.LaneBox(1), leaves);
}

// Checks the tree, then the free list, then that the two together account for the whole pool, so a
// node lost from both is noticed.
bool DynamicTree::Validate() const {
    int leaves = 0;
    if (_root != NullNode && !ValidateNode(_root, NullNode, _rootBox, leaves)) return false;
    if (leaves != _leafCount) return false;
    int freeCount = 0;
    for (int32_t f = _freeList; f != NullNode; f = _nodes[static_cast<size_t>(f)].parent) {
        // The count limit also ends the walk if the free list loops back on itself.
        if (_nodes[static_cast<size_t>(f)].height != -1 || ++freeCount > static_cast<int>(_nodes.size())) return false;
    }
    int used = 0;
    for (const Node& n : _nodes) used += n.height >= 0 ? 1 : 0;
    // A full binary tree of L leaves has L - 1 inner nodes.
    int expected = _leafCount == 0 ? 0 : 2 * _leafCount - 1;
    // Three leaves need 5 used nodes, which in a pool of 16 leaves 11 free.
    return used == expected && used + freeCount == static_cast<int>(_nodes.size());
}

}  // namespace platform
