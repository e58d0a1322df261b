#include "platform/physics/StaticTree.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TESMORA_PHYSICS_X86 1
#endif

namespace platform {

namespace {

constexpr float Far = 1e30f;
// Past this depth of binary splits the build falls back to median splits, which bounds the depth of the tree
// (and so the walk's fixed stack) whatever the input.
constexpr int MaxSplitDepth = 40;
constexpr int Bins = 16;

struct Pending {
    int32_t code;
    float t;
};

// Pushes the children that the ray enters (bit i of `mask`, entry distance t[i]), the nearest last so that it is
// popped first: a nearest-hit search finds its hit early and clips the rest. Fully sorting them costs more than
// it saves for short rays.
__attribute__((always_inline)) inline void PushNearestLast(const StaticTree::Node& n, int mask, const float* t,
                                                           Pending* stack, int& sp) {
    const int first = sp;
    int nearest = sp;
    while (mask) {
        int i = __builtin_ctz(static_cast<unsigned>(mask));
        mask &= mask - 1;
        if (sp == first || t[i] < stack[nearest].t) nearest = sp;
        stack[sp++] = {n.child[i], t[i]};
    }
    Pending last = stack[sp - 1];
    stack[sp - 1] = stack[nearest];
    stack[nearest] = last;
}

// The walk itself, with the eight-box test supplied per instruction set. Pops nearest first; a leaf entry calls
// back and may shrink maxT, which prunes every entry behind it. Always inlined, so each caller's instruction set
// is compiled into one loop.
template <class Test>
__attribute__((always_inline)) inline void Walk(const StaticTree& tree, const StaticTree::Ray& ray,
                                                StaticTree::LeafFn fn, void* context, Test&& test) {
    const StaticTree::Node* nodes = tree.Nodes();
    float maxT = ray.MaxDistance;
    Pending stack[DynamicTree::StackSize * 2];
    int sp = 0;
    alignas(32) float t[StaticTree::Width];
    int32_t code = tree.Root();
    for (;;) {
        if (code >= 0) {
            const StaticTree::Node& n = nodes[code];
            // Empty slots are masked off rather than trusted to fail the box test: the vector tests sort each
            // slab's two planes, which would turn an inside-out box into a valid one.
            int mask = test(n, maxT, t) & static_cast<int>(n.used);
            if (mask && (mask & (mask - 1)) == 0) {
                // One child entered (the usual case for a short ray): straight down, the stack untouched.
                code = n.child[__builtin_ctz(static_cast<unsigned>(mask))];
                continue;
            }
            if (mask) PushNearestLast(n, mask, t, stack, sp);
        } else {
            float m = fn(context, ~code, maxT);
            if (m < 0.0f) return;
            if (m < maxT) maxT = m;
        }
        // The next entry still within reach.
        for (;;) {
            if (sp == 0) return;
            Pending e = stack[--sp];
            if (e.t <= maxT) {
                code = e.code;
                break;
            }
        }
    }
}

// Scalar walk, for processors without the vector code below.
void WalkScalar(const StaticTree& tree, const StaticTree::Ray& ray, StaticTree::LeafFn fn, void* context) {
    const float o[3] = {ray.Origin.x, ray.Origin.y, ray.Origin.z};
    const float inv[3] = {ray.InvDirection.x, ray.InvDirection.y, ray.InvDirection.z};
    auto test = [&](const StaticTree::Node& n, float maxT, float* t) {
        int mask = 0;
        for (int i = 0; i < StaticTree::Width; ++i) {
            float tn = 0.0f, tf = maxT;
            for (int k = 0; k < 3; ++k) {
                float a = (n.box[k][i] - o[k]) * inv[k];
                float b = (n.box[k + 3][i] - o[k]) * inv[k];
                tn = std::max(tn, std::min(a, b));
                tf = std::min(tf, std::max(a, b));
            }
            t[i] = tn;
            mask |= (tn <= tf ? 1 : 0) << i;
        }
        return mask;
    };
    Walk(tree, ray, fn, context, test);
}

#if TESMORA_PHYSICS_X86
// The vector walks take both planes of each slab and sort them with min/max, so one loop serves every ray
// direction: choosing a loop per direction octant instead costs a mispredicted indirect jump whenever
// successive rays point different ways, more than the six extra min/max operations.

// Baseline x86-64: two 4-wide halves per node.
void WalkSse(const StaticTree& tree, const StaticTree::Ray& ray, StaticTree::LeafFn fn, void* context) {
    const __m128 ox = _mm_set1_ps(ray.Origin.x), oy = _mm_set1_ps(ray.Origin.y), oz = _mm_set1_ps(ray.Origin.z);
    const __m128 ix = _mm_set1_ps(ray.InvDirection.x), iy = _mm_set1_ps(ray.InvDirection.y),
                 iz = _mm_set1_ps(ray.InvDirection.z);
    auto test = [&](const StaticTree::Node& n, float maxT, float* t) {
        const __m128 vmax = _mm_set1_ps(maxT);
        const __m128 zero = _mm_setzero_ps();
        int mask = 0;
        for (int h = 0; h < StaticTree::Width; h += 4) {
            __m128 x0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(&n.box[0][h]), ox), ix);
            __m128 x1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(&n.box[3][h]), ox), ix);
            __m128 y0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(&n.box[1][h]), oy), iy);
            __m128 y1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(&n.box[4][h]), oy), iy);
            __m128 z0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(&n.box[2][h]), oz), iz);
            __m128 z1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(&n.box[5][h]), oz), iz);
            __m128 tn =
                _mm_max_ps(_mm_max_ps(_mm_min_ps(x0, x1), _mm_min_ps(y0, y1)), _mm_max_ps(_mm_min_ps(z0, z1), zero));
            __m128 tf =
                _mm_min_ps(_mm_min_ps(_mm_max_ps(x0, x1), _mm_max_ps(y0, y1)), _mm_min_ps(_mm_max_ps(z0, z1), vmax));
            _mm_store_ps(t + h, tn);
            mask |= _mm_movemask_ps(_mm_cmple_ps(tn, tf)) << h;
        }
        return mask;
    };
    Walk(tree, ray, fn, context, test);
}

__attribute__((target("avx2"))) void WalkAvx2(const StaticTree& tree, const StaticTree::Ray& ray, StaticTree::LeafFn fn,
                                              void* context) {
    const __m256 ox = _mm256_set1_ps(ray.Origin.x), oy = _mm256_set1_ps(ray.Origin.y),
                 oz = _mm256_set1_ps(ray.Origin.z);
    const __m256 ix = _mm256_set1_ps(ray.InvDirection.x), iy = _mm256_set1_ps(ray.InvDirection.y),
                 iz = _mm256_set1_ps(ray.InvDirection.z);
    auto test = [&](const StaticTree::Node& n, float maxT, float* t) __attribute__((target("avx2"))) {
        __m256 x0 = _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[0]), ox), ix);
        __m256 x1 = _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[3]), ox), ix);
        __m256 y0 = _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[1]), oy), iy);
        __m256 y1 = _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[4]), oy), iy);
        __m256 z0 = _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[2]), oz), iz);
        __m256 z1 = _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[5]), oz), iz);
        __m256 tn = _mm256_max_ps(_mm256_max_ps(_mm256_min_ps(x0, x1), _mm256_min_ps(y0, y1)),
                                  _mm256_max_ps(_mm256_min_ps(z0, z1), _mm256_setzero_ps()));
        __m256 tf = _mm256_min_ps(_mm256_min_ps(_mm256_max_ps(x0, x1), _mm256_max_ps(y0, y1)),
                                  _mm256_min_ps(_mm256_max_ps(z0, z1), _mm256_set1_ps(maxT)));
        _mm256_store_ps(t, tn);
        return _mm256_movemask_ps(_mm256_cmp_ps(tn, tf, _CMP_LE_OQ));
    };
    Walk(tree, ray, fn, context, test);
}
#endif

struct Dispatch {
    void (*walk)(const StaticTree&, const StaticTree::Ray&, StaticTree::LeafFn, void*);
    int lanes;
};

Dispatch Choose() {
#if TESMORA_PHYSICS_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return {WalkAvx2, 8};
    return {WalkSse, 4};
#else
    return {WalkScalar, 1};
#endif
}

int g_lanes = Choose().lanes;

}  // namespace

// Chosen once at start-up: a plain load per ray, with no guard for a function-local static.
StaticTree::WalkFn StaticTree::s_walk = Choose().walk;

int StaticTree::RayLanes() { return g_lanes; }

bool StaticTree::UseRayLanes(int lanes) {
    Dispatch d{nullptr, 0};
    if (lanes == 0) d = Choose();
    if (lanes == 1) d = {WalkScalar, 1};
#if TESMORA_PHYSICS_X86
    if (lanes == 4) d = {WalkSse, 4};
    if (lanes == 8 && __builtin_cpu_supports("avx2")) d = {WalkAvx2, 8};
#endif
    if (!d.walk) return false;
    s_walk = d.walk;
    g_lanes = d.lanes;
    return true;
}

void StaticTree::Clear() {
    _nodes.clear();
    _entries.clear();
    _root = Empty;
    _count = 0;
}

void StaticTree::Build(std::span<const Item> items) {
    _nodes.clear();
    _entries.clear();
    _count = static_cast<int>(items.size());
    _root = Empty;
    if (items.empty()) return;
    _entries.reserve(items.size());
    for (const Item& it : items) _entries.push_back({it.box, (it.box.Min + it.box.Max) * 0.5f, it.id});
    _nodes.reserve(items.size() / 3 + 4);
    if (items.size() == 1) {
        // The root is always a node, so the walk never starts on a leaf.
        _nodes.emplace_back();
        Node& n = _nodes.back();
        for (int i = 0; i < Width; ++i) {
            for (int k = 0; k < 3; ++k) {
                n.box[k][i] = Far;
                n.box[k + 3][i] = -Far;
            }
            n.child[i] = Empty;
        }
        const Box& b = _entries[0].box;
        for (int k = 0; k < 3; ++k) {
            n.box[k][0] = b.Min[k];
            n.box[k + 3][0] = b.Max[k];
        }
        n.child[0] = ~_entries[0].id;
        n.used = 1u;
        _root = 0;
        return;
    }
    _root = BuildNode(0, static_cast<int>(_entries.size()), RangeBox(0, static_cast<int>(_entries.size())), 0);
}

StaticTree::Box StaticTree::RangeBox(int lo, int hi) const {
    Box b = _entries[static_cast<size_t>(lo)].box;
    for (int i = lo + 1; i < hi; ++i) b = Box::Union(b, _entries[static_cast<size_t>(i)].box);
    return b;
}

StaticTree::Split StaticTree::SplitRange(int lo, int hi, int depth) {
    const int count = hi - lo;
    const int mid = lo + count / 2;
    Vector3 cmin = _entries[static_cast<size_t>(lo)].centre, cmax = cmin;
    for (int i = lo + 1; i < hi; ++i) {
        // Plain comparisons: std::fmin and std::fmax are library calls unless NaN handling is given up.
        const Vector3& c = _entries[static_cast<size_t>(i)].centre;
        for (int k = 0; k < 3; ++k) {
            cmin[k] = c[k] < cmin[k] ? c[k] : cmin[k];
            cmax[k] = c[k] > cmax[k] ? c[k] : cmax[k];
        }
    }
    Vector3 spread = cmax - cmin;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    auto median = [&] {
        std::nth_element(_entries.begin() + lo, _entries.begin() + mid, _entries.begin() + hi,
                         [axis](const Entry& a, const Entry& b) { return a.centre[axis] < b.centre[axis]; });
        return Split{mid, RangeBox(lo, mid), RangeBox(mid, hi)};
    };
    if (!(spread[axis] > 0.0f) || depth > MaxSplitDepth || count <= 4) return median();

    // Binned surface-area heuristic: the split of the centres into 16 slabs that minimises
    // area(left) * count(left) + area(right) * count(right).
    Box binBox[Bins];
    int binCount[Bins] = {};
    const float scale = static_cast<float>(Bins) / spread[axis];
    auto binOf = [&](const Entry& e) {
        int b = static_cast<int>((e.centre[axis] - cmin[axis]) * scale);
        return b < 0 ? 0 : (b >= Bins ? Bins - 1 : b);
    };
    for (int i = lo; i < hi; ++i) {
        const Entry& e = _entries[static_cast<size_t>(i)];
        int b = binOf(e);
        binBox[b] = binCount[b]++ == 0 ? e.box : Box::Union(binBox[b], e.box);
    }
    // Boxes of everything right of each bin boundary, and left of it, from the bins alone.
    Box rightBox[Bins];
    int rightCount[Bins];
    Box acc{};
    int n = 0;
    for (int b = Bins - 1; b > 0; --b) {
        if (binCount[b]) acc = n == 0 ? binBox[b] : Box::Union(acc, binBox[b]);
        n += binCount[b];
        rightBox[b] = acc;
        rightCount[b] = n;
    }
    float best = 3e38f;
    int bestBin = -1;
    Box bestLeft{};
    n = 0;
    for (int b = 0; b < Bins - 1; ++b) {
        if (binCount[b]) acc = n == 0 ? binBox[b] : Box::Union(acc, binBox[b]);
        n += binCount[b];
        if (n == 0 || rightCount[b + 1] == 0) continue;
        float cost =
            acc.HalfArea() * static_cast<float>(n) + rightBox[b + 1].HalfArea() * static_cast<float>(rightCount[b + 1]);
        if (cost < best) {
            best = cost;
            bestBin = b + 1;
            bestLeft = acc;
        }
    }
    if (bestBin < 0) return median();
    auto it = std::partition(_entries.begin() + lo, _entries.begin() + hi,
                             [&](const Entry& e) { return binOf(e) < bestBin; });
    int split = static_cast<int>(it - _entries.begin());
    if (split == lo || split == hi) return median();
    return {split, bestLeft, rightBox[bestBin]};
}

int32_t StaticTree::BuildNode(int lo, int hi, const Box& box, int depth) {
    if (hi - lo == 1) return ~_entries[static_cast<size_t>(lo)].id;
    // Open binary splits until eight children: always split the child with the largest area times count (its
    // share of the expected cost of a ray: how likely a ray enters it, times what it holds).
    struct Range {
        int lo, hi;
        Box box;
    };
    Range ranges[Width];
    int n = 1;
    ranges[0] = {lo, hi, box};
    int splits = 0;
    while (n < Width) {
        int pick = -1;
        float area = -1.0f;
        for (int i = 0; i < n; ++i) {
            int count = ranges[i].hi - ranges[i].lo;
            if (count < 2) continue;
            float a = ranges[i].box.HalfArea() * static_cast<float>(count);
            if (a > area) {
                area = a;
                pick = i;
            }
        }
        if (pick < 0) break;
        Range r = ranges[pick];
        Split split = SplitRange(r.lo, r.hi, depth + splits);
        ++splits;
        ranges[pick] = {r.lo, split.mid, split.left};
        ranges[n++] = {split.mid, r.hi, split.right};
    }
    int32_t id = static_cast<int32_t>(_nodes.size());
    _nodes.emplace_back();
    int32_t codes[Width];
    for (int i = 0; i < n; ++i) codes[i] = BuildNode(ranges[i].lo, ranges[i].hi, ranges[i].box, depth + 3);
    Node& node = _nodes[static_cast<size_t>(id)];
    node.used = (1u << n) - 1u;
    for (int i = 0; i < Width; ++i) {
        if (i < n) {
            for (int k = 0; k < 3; ++k) {
                node.box[k][i] = ranges[i].box.Min[k];
                node.box[k + 3][i] = ranges[i].box.Max[k];
            }
            node.child[i] = codes[i];
        } else {
            // An empty slot's box is inside out, so no ray or box overlaps it.
            for (int k = 0; k < 3; ++k) {
                node.box[k][i] = Far;
                node.box[k + 3][i] = -Far;
            }
            node.child[i] = Empty;
        }
    }
    return id;
}

int StaticTree::DepthOf(int32_t code) const {
    if (code < 0 || code == Empty) return 0;
    const Node& n = _nodes[static_cast<size_t>(code)];
    int d = 0;
    for (int i = 0; i < Width; ++i) d = std::max(d, DepthOf(n.child[i]));
    return d + 1;
}

int StaticTree::Depth() const { return _root == Empty ? 0 : DepthOf(_root); }

}  // namespace platform
