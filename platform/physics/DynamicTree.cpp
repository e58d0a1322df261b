#include "platform/physics/DynamicTree.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

DynamicTree::Ray DynamicTree::Ray::Make(Vector3 origin, Vector3 unitDirection, float maxDistance) {
    auto inv = [](float d) { return std::fabs(d) > 1e-20f ? 1.0f / d : std::copysign(1e20f, d); };
    Ray r;
    r.Origin = origin;
    r.Direction = unitDirection;
    r.InvDirection = {inv(unitDirection.x), inv(unitDirection.y), inv(unitDirection.z)};
    r.MaxDistance = maxDistance;
    return r;
}

DynamicTree::Ray DynamicTree::Ray::FromDirection(Vector3 origin, Vector3 direction, float sqrLength,
                                                 float maxDistance) {
    // len / d_k rather than 1 / (d_k / len): the three divisions do not wait for the normalised direction.
    const float len = std::sqrt(sqrLength);
    const float invLen = 1.0f / len;
    auto inv = [len, invLen](float d) {
        return std::fabs(d * invLen) > 1e-20f ? len / d : std::copysign(1e20f, d);
    };
    Ray r;
    r.Origin = origin;
    r.Direction = direction * invLen;
    r.InvDirection = {inv(direction.x), inv(direction.y), inv(direction.z)};
    r.MaxDistance = maxDistance;
    return r;
}

DynamicTree::DynamicTree() = default;

int32_t DynamicTree::AllocateNode() {
    if (_freeList == NullNode) {
        size_t old = _nodes.size();
        size_t grown = old == 0 ? 16 : old * 2;
        _nodes.resize(grown);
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
    n.userData = -1;
    n.height = 0;
    return id;
}

void DynamicTree::FreeNode(int32_t id) {
    Node& n = _nodes[static_cast<size_t>(id)];
    n.parent = _freeList;
    n.child1 = NullNode;
    n.child2 = NullNode;
    n.height = -1;
    _freeList = id;
}

int32_t DynamicTree::CreateProxy(const Box& box, int32_t userData) {
    int32_t id = AllocateNode();
    Node& n = _nodes[static_cast<size_t>(id)];
    n.SetBox(box.Enlarged(_margin));
    n.userData = userData;
    n.height = 0;
    InsertLeaf(id);
    ++_leafCount;
    return id;
}

void DynamicTree::DestroyProxy(int32_t proxyId) {
    if (proxyId < 0 || static_cast<size_t>(proxyId) >= _nodes.size() || !_nodes[static_cast<size_t>(proxyId)].IsLeaf() ||
        _nodes[static_cast<size_t>(proxyId)].height != 0) {
        Log::Error("DynamicTree: proxy " + std::to_string(proxyId) + " is not a live leaf; nothing destroyed");
        return;
    }
    RemoveLeaf(proxyId);
    FreeNode(proxyId);
    --_leafCount;
}

bool DynamicTree::MoveProxy(int32_t proxyId, const Box& box) {
    Node& n = _nodes[static_cast<size_t>(proxyId)];
    Box fat = n.GetBox();
    // A fat box that still holds the new box, and is not much larger than it, needs no tree change: the margin
    // absorbs small moves; the second test drops boxes left loose after a collider shrank or moved far and back.
    if (fat.Contains(box) && box.Enlarged(4.0f * _margin).Contains(fat)) return false;
    RemoveLeaf(proxyId);
    _nodes[static_cast<size_t>(proxyId)].SetBox(box.Enlarged(_margin));
    InsertLeaf(proxyId);
    return true;
}

int32_t DynamicTree::FindBestSibling(const Box& box) const {
    // Greedy descent by surface area: stop at the node where pairing costs least, counting the growth every
    // ancestor would inherit.
    int32_t index = _root;
    while (!_nodes[static_cast<size_t>(index)].IsLeaf()) {
        const Node& n = _nodes[static_cast<size_t>(index)];
        Box nodeBox = n.GetBox();
        float area = nodeBox.HalfArea();
        float combined = Box::Union(nodeBox, box).HalfArea();
        float cost = 2.0f * combined;
        float inherited = 2.0f * (combined - area);

        auto childCost = [&](int32_t c) {
            const Node& cn = _nodes[static_cast<size_t>(c)];
            Box cb = cn.GetBox();
            float u = Box::Union(cb, box).HalfArea();
            return (cn.IsLeaf() ? u : u - cb.HalfArea()) + inherited;
        };
        float cost1 = childCost(n.child1);
        float cost2 = childCost(n.child2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 <= cost2 ? n.child1 : n.child2;
    }
    return index;
}

void DynamicTree::InsertLeaf(int32_t leaf) {
    if (_root == NullNode) {
        _root = leaf;
        _nodes[static_cast<size_t>(leaf)].parent = NullNode;
        return;
    }
    Box leafBox = _nodes[static_cast<size_t>(leaf)].GetBox();
    int32_t sibling = FindBestSibling(leafBox);
    int32_t oldParent = _nodes[static_cast<size_t>(sibling)].parent;
    int32_t newParent = AllocateNode();
    {
        Node& np = _nodes[static_cast<size_t>(newParent)];
        np.parent = oldParent;
        np.child1 = sibling;
        np.child2 = leaf;
        np.SetBox(Box::Union(leafBox, _nodes[static_cast<size_t>(sibling)].GetBox()));
        np.height = _nodes[static_cast<size_t>(sibling)].height + 1;
    }
    if (oldParent != NullNode) {
        Node& op = _nodes[static_cast<size_t>(oldParent)];
        if (op.child1 == sibling)
            op.child1 = newParent;
        else
            op.child2 = newParent;
    } else {
        _root = newParent;
    }
    _nodes[static_cast<size_t>(sibling)].parent = newParent;
    _nodes[static_cast<size_t>(leaf)].parent = newParent;
    RefitUpwards(newParent);
    if (Height() > MaxHeight) {
        // Rotations only lower area, so a pathological insertion order could still stack the tree up; the walk's
        // fixed stack must never overflow, so start over from a balanced build.
        Rebuild();
    }
}

void DynamicTree::RemoveLeaf(int32_t leaf) {
    if (leaf == _root) {
        _root = NullNode;
        return;
    }
    int32_t parent = _nodes[static_cast<size_t>(leaf)].parent;
    const Node& p = _nodes[static_cast<size_t>(parent)];
    int32_t grand = p.parent;
    int32_t sibling = p.child1 == leaf ? p.child2 : p.child1;
    if (grand != NullNode) {
        Node& g = _nodes[static_cast<size_t>(grand)];
        if (g.child1 == parent)
            g.child1 = sibling;
        else
            g.child2 = sibling;
        _nodes[static_cast<size_t>(sibling)].parent = grand;
        FreeNode(parent);
        RefitUpwards(grand);
    } else {
        _root = sibling;
        _nodes[static_cast<size_t>(sibling)].parent = NullNode;
        FreeNode(parent);
    }
    _nodes[static_cast<size_t>(leaf)].parent = NullNode;
}

void DynamicTree::UpdateNode(int32_t id) {
    Node& n = _nodes[static_cast<size_t>(id)];
    const Node& a = _nodes[static_cast<size_t>(n.child1)];
    const Node& b = _nodes[static_cast<size_t>(n.child2)];
    n.SetBox(Box::Union(a.GetBox(), b.GetBox()));
    n.height = 1 + std::max(a.height, b.height);
}

void DynamicTree::RefitUpwards(int32_t start) {
    for (int32_t id = start; id != NullNode; id = _nodes[static_cast<size_t>(id)].parent) {
        UpdateNode(id);
        Rotate(id);
    }
}

void DynamicTree::Rotate(int32_t a) {
    // Swapping one child of `a` with a grandchild under the other child keeps `a`'s box but can shrink the inner
    // child's box; of the (up to) four swaps, take the one that removes the most area.
    Node& A = _nodes[static_cast<size_t>(a)];
    int32_t b = A.child1, c = A.child2;
    const Node& B = _nodes[static_cast<size_t>(b)];
    const Node& C = _nodes[static_cast<size_t>(c)];
    if (B.IsLeaf() && C.IsLeaf()) return;

    float bestGain = 0.0f;
    int32_t moveUp = NullNode;    // grandchild that becomes a child of a
    int32_t moveDown = NullNode;  // child of a that takes the grandchild's place
    int32_t inner = NullNode;     // the child of a whose children change
    auto consider = [&](int32_t down, int32_t innerNode, int32_t up, int32_t stays) {
        const Node& in = _nodes[static_cast<size_t>(innerNode)];
        float before = in.GetBox().HalfArea();
        float after = Box::Union(_nodes[static_cast<size_t>(down)].GetBox(), _nodes[static_cast<size_t>(stays)].GetBox())
                          .HalfArea();
        float gain = before - after;
        if (gain > bestGain) {
            bestGain = gain;
            moveUp = up;
            moveDown = down;
            inner = innerNode;
        }
    };
    if (!C.IsLeaf()) {
        consider(b, c, C.child1, C.child2);
        consider(b, c, C.child2, C.child1);
    }
    if (!B.IsLeaf()) {
        consider(c, b, B.child1, B.child2);
        consider(c, b, B.child2, B.child1);
    }
    if (moveUp == NullNode) return;

    Node& I = _nodes[static_cast<size_t>(inner)];
    if (A.child1 == moveDown)
        A.child1 = moveUp;
    else
        A.child2 = moveUp;
    if (I.child1 == moveUp)
        I.child1 = moveDown;
    else
        I.child2 = moveDown;
    _nodes[static_cast<size_t>(moveUp)].parent = a;
    _nodes[static_cast<size_t>(moveDown)].parent = inner;
    UpdateNode(inner);
    UpdateNode(a);
}

void DynamicTree::Rebuild() {
    if (_root == NullNode) return;
    _rebuildScratch.clear();
    for (size_t i = 0; i < _nodes.size(); ++i) {
        Node& n = _nodes[i];
        if (n.height < 0) continue;
        if (n.IsLeaf()) {
            n.parent = NullNode;
            _rebuildScratch.push_back(static_cast<int32_t>(i));
        } else {
            FreeNode(static_cast<int32_t>(i));
        }
    }
    _root = BuildRange(_rebuildScratch.data(), static_cast<int>(_rebuildScratch.size()));
    _nodes[static_cast<size_t>(_root)].parent = NullNode;
}

int32_t DynamicTree::BuildRange(int32_t* leaves, int count) {
    if (count == 1) return leaves[0];
    // Split at the median of the leaf centres along the axis where they spread most: a balanced tree of height
    // ceil(log2 n), with boxes that stay compact for clustered levels.
    Vector3 lo{3e38f, 3e38f, 3e38f}, hi{-3e38f, -3e38f, -3e38f};
    auto centre = [&](int32_t id) {
        const Node& n = _nodes[static_cast<size_t>(id)];
        return Vector3{n.box[0] + n.box[3], n.box[1] + n.box[4], n.box[2] + n.box[5]};
    };
    for (int i = 0; i < count; ++i) {
        Vector3 c = centre(leaves[i]);
        lo = Vector3::Min(lo, c);
        hi = Vector3::Max(hi, c);
    }
    Vector3 spread = hi - lo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    int mid = count / 2;
    std::nth_element(leaves, leaves + mid, leaves + count,
                     [&](int32_t a, int32_t b) { return centre(a)[axis] < centre(b)[axis]; });
    int32_t left = BuildRange(leaves, mid);
    int32_t right = BuildRange(leaves + mid, count - mid);
    int32_t id = AllocateNode();
    Node& n = _nodes[static_cast<size_t>(id)];
    n.child1 = left;
    n.child2 = right;
    _nodes[static_cast<size_t>(left)].parent = id;
    _nodes[static_cast<size_t>(right)].parent = id;
    UpdateNode(id);
    return id;
}

float DynamicTree::AreaRatio() const {
    if (_root == NullNode) return 0.0f;
    float rootArea = _nodes[static_cast<size_t>(_root)].GetBox().HalfArea();
    if (rootArea <= 0.0f) return 0.0f;
    float total = 0.0f;
    for (const Node& n : _nodes)
        if (n.height > 0) total += n.GetBox().HalfArea();
    return total / rootArea;
}

bool DynamicTree::ValidateNode(int32_t id, int32_t parent, int& leaves) const {
    if (id < 0 || static_cast<size_t>(id) >= _nodes.size()) return false;
    const Node& n = _nodes[static_cast<size_t>(id)];
    if (n.parent != parent || n.height < 0) return false;
    if (n.IsLeaf()) {
        ++leaves;
        return n.height == 0 && n.child2 == NullNode;
    }
    if (!ValidateNode(n.child1, id, leaves) || !ValidateNode(n.child2, id, leaves)) return false;
    const Node& a = _nodes[static_cast<size_t>(n.child1)];
    const Node& b = _nodes[static_cast<size_t>(n.child2)];
    if (n.height != 1 + std::max(a.height, b.height)) return false;
    Box box = n.GetBox();
    return box.Contains(a.GetBox()) && box.Contains(b.GetBox());
}

bool DynamicTree::Validate() const {
    int leaves = 0;
    if (_root != NullNode && !ValidateNode(_root, NullNode, leaves)) return false;
    if (leaves != _leafCount) return false;
    int freeCount = 0;
    for (int32_t f = _freeList; f != NullNode; f = _nodes[static_cast<size_t>(f)].parent) {
        if (_nodes[static_cast<size_t>(f)].height != -1 || ++freeCount > static_cast<int>(_nodes.size())) return false;
    }
    int used = 0;
    for (const Node& n : _nodes) used += n.height >= 0 ? 1 : 0;
    // A full binary tree of L leaves has L - 1 inner nodes.
    int expected = _leafCount == 0 ? 0 : 2 * _leafCount - 1;
    return used == expected && used + freeCount == static_cast<int>(_nodes.size());
}

}  // namespace platform
