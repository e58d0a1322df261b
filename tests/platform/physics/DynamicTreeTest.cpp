#include "platform/physics/DynamicTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Random.h"

using platform::DynamicTree;
using platform::Vector3;
using Box = DynamicTree::Box;

namespace {

Box RandomBox(platform::Random& rng, float spread) {
    Vector3 c{rng.Range(-spread, spread), rng.Range(-spread * 0.2f, spread * 0.2f), rng.Range(-spread, spread)};
    Vector3 h{rng.Range(0.1f, 2.0f), rng.Range(0.1f, 2.0f), rng.Range(0.1f, 2.0f)};
    return {c - h, c + h};
}

// Slab test on a fat box, written plainly with divisions: the reference for which leaves a ray must visit.
bool SegmentEnters(const Box& b, Vector3 o, Vector3 d, float maxT, float& tEnter) {
    float t0 = 0.0f, t1 = maxT;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0f) {
            if (o[k] < b.Min[k] || o[k] > b.Max[k]) return false;
            continue;
        }
        float a = (b.Min[k] - o[k]) / d[k], c = (b.Max[k] - o[k]) / d[k];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
    }
    tEnter = t0;
    return t0 <= t1;
}

}  // namespace

TEST(DynamicTree, QueriesMatchBruteForceThroughInsertMoveAndRemove) {
    platform::Random rng(42);
    DynamicTree tree;
    std::vector<int32_t> live;
    for (int i = 0; i < 2000; ++i) live.push_back(tree.CreateProxy(RandomBox(rng, 100.0f), i));
    ASSERT_TRUE(tree.Validate());
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 300; ++i) {
            int32_t id = live[static_cast<size_t>(rng.Int(static_cast<int>(live.size())))];
            Box fat = tree.FatBox(id);
            Vector3 shift{rng.Range(-3.0f, 3.0f), rng.Range(-1.0f, 1.0f), rng.Range(-3.0f, 3.0f)};
            tree.MoveProxy(id, {fat.Min + shift + Vector3::One() * 0.1f, fat.Max + shift - Vector3::One() * 0.1f});
        }
        for (int i = 0; i < 100; ++i) {
            size_t k = static_cast<size_t>(rng.Int(static_cast<int>(live.size())));
            tree.DestroyProxy(live[k]);
            live[k] = live.back();
            live.pop_back();
        }
        for (int i = 0; i < 100; ++i) live.push_back(tree.CreateProxy(RandomBox(rng, 100.0f), 5000 + i));
        ASSERT_TRUE(tree.Validate()) << "round " << round;
        ASSERT_EQ(tree.ProxyCount(), static_cast<int>(live.size()));

        for (int q = 0; q < 50; ++q) {
            Box query = RandomBox(rng, 100.0f);
            query.Max += Vector3::One() * 5.0f;
            std::vector<int32_t> expected, got;
            for (int32_t id : live)
                if (tree.FatBox(id).Overlaps(query)) expected.push_back(id);
            tree.Query(query, [&](int32_t id, int32_t) {
                got.push_back(id);
                return true;
            });
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << "round " << round << " query " << q;
        }
        for (int r = 0; r < 50; ++r) {
            Vector3 o{rng.Range(-110.0f, 110.0f), rng.Range(-25.0f, 25.0f), rng.Range(-110.0f, 110.0f)};
            Vector3 d = rng.OnUnitSphere();
            if (r % 5 == 0) d = Vector3{1, 0, 0};  // axis-aligned rays take the huge-inverse path
            float len = r % 2 == 0 ? 3.0f : 200.0f;
            std::vector<int32_t> visited;
            tree.RayCast(DynamicTree::Ray::Make(o, d, len), [&](int32_t id, int32_t, float maxT) {
                visited.push_back(id);
                return maxT;
            });
            for (int32_t id : live) {
                float t;
                bool enters = SegmentEnters(tree.FatBox(id), o, d, len, t);
                bool was = std::find(visited.begin(), visited.end(), id) != visited.end();
                // Rounding may differ exactly on a box's boundary; allow that and nothing more.
                if (enters && t < len - 1e-3f) {
                    Box shrunk{tree.FatBox(id).Min + Vector3::One() * 1e-3f,
                               tree.FatBox(id).Max - Vector3::One() * 1e-3f};
                    float t2;
                    if (SegmentEnters(shrunk, o, d, len, t2)) {
                        EXPECT_TRUE(was) << "ray " << r << " missed leaf " << id;
                    }
                }
                if (was) {
                    Box grown = tree.FatBox(id).Enlarged(1e-3f);
                    EXPECT_TRUE(SegmentEnters(grown, o, d, len, t)) << "ray " << r << " visited leaf " << id;
                }
            }
        }
    }
}

TEST(DynamicTree, RayWalkVisitsNearerSubtreesFirstAndHonoursClipping) {
    // A row of unit boxes along X; the callback clips the ray at each leaf it sees, as a nearest-hit search does.
    // Walking nearest first, the first leaf seen is the nearest box and nothing beyond it is visited.
    DynamicTree tree;
    tree.SetMargin(0.0f);
    for (int i = 0; i < 64; ++i) {
        float x = static_cast<float>(i) * 2.0f;
        tree.CreateProxy({{x, -0.5f, -0.5f}, {x + 1.0f, 0.5f, 0.5f}}, i);
    }
    int visits = 0, first = -1;
    tree.RayCast(DynamicTree::Ray::Make({-1, 0, 0}, {1, 0, 0}, 1000.0f), [&](int32_t, int32_t user, float) {
        ++visits;
        if (first < 0) first = user;
        return 1.0f;  // clip at the first box's face (distance 1 from x = -1)
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(visits, 1);
    // A negative return stops the walk at once.
    visits = 0;
    tree.RayCast(DynamicTree::Ray::Make({200, 0, 0}, {-1, 0, 0}, 1000.0f), [&](int32_t, int32_t user, float) {
        ++visits;
        EXPECT_EQ(user, 63) << "from the other end the last box is nearest";
        return -1.0f;
    });
    EXPECT_EQ(visits, 1);
}

TEST(DynamicTree, SmallMovesKeepTheLeafLargeOnesReinsert) {
    DynamicTree tree;
    tree.SetMargin(0.1f);
    int32_t id = tree.CreateProxy({{0, 0, 0}, {1, 1, 1}}, 7);
    EXPECT_EQ(tree.UserData(id), 7);
    Box fat = tree.FatBox(id);
    EXPECT_FLOAT_EQ(fat.Min.x, -0.1f);
    EXPECT_FLOAT_EQ(fat.Max.y, 1.1f);
    EXPECT_FALSE(tree.MoveProxy(id, {{0.05f, 0, 0}, {1.05f, 1, 1}})) << "inside the margin";
    EXPECT_TRUE(tree.MoveProxy(id, {{0.5f, 0, 0}, {1.5f, 1, 1}}));
    EXPECT_FLOAT_EQ(tree.FatBox(id).Min.x, 0.4f);
    // Shrinking to a point leaves the old fat box far too loose: it is refitted.
    EXPECT_TRUE(tree.MoveProxy(id, {{1, 0.5f, 0.5f}, {1, 0.5f, 0.5f}}));
    EXPECT_TRUE(tree.Validate());
}

TEST(DynamicTree, StaysShallowForSortedInsertionAndRebuildsBalanced) {
    // Boxes inserted in order along a line are the classic worst case for incremental trees.
    DynamicTree tree;
    for (int i = 0; i < 4096; ++i) {
        float x = static_cast<float>(i);
        tree.CreateProxy({{x, 0, 0}, {x + 0.5f, 0.5f, 0.5f}}, i);
    }
    EXPECT_TRUE(tree.Validate());
    EXPECT_LE(tree.Height(), DynamicTree::MaxHeight);
    EXPECT_LE(tree.Height(), 40) << "rotations keep a sorted insertion far from a list";
    tree.Rebuild();
    EXPECT_TRUE(tree.Validate());
    // The median split builds a complete tree: 4096 leaves, height log2(4096) = 12.
    EXPECT_EQ(tree.Height(), 12);
    EXPECT_EQ(tree.ProxyCount(), 4096);
}

TEST(DynamicTree, InsertionQualityIsCloseToATopDownBuild) {
    platform::Random rng(3);
    DynamicTree tree;
    for (int i = 0; i < 2000; ++i) tree.CreateProxy(RandomBox(rng, 60.0f), i);
    float incremental = tree.AreaRatio();
    tree.Rebuild();
    float rebuilt = tree.AreaRatio();
    // Both are sums of inner-node areas over the root's; the incremental tree may be somewhat worse, not wildly.
    EXPECT_GT(incremental, 0.0f);
    EXPECT_LT(incremental, rebuilt * 2.0f) << "incremental " << incremental << " rebuilt " << rebuilt;
}

TEST(DynamicTree, EmptyTreeAndBadIds) {
    DynamicTree tree;
    int calls = 0;
    tree.Query({{-1e9f, -1e9f, -1e9f}, {1e9f, 1e9f, 1e9f}}, [&](int32_t, int32_t) { return ++calls > 0; });
    tree.RayCast(DynamicTree::Ray::Make({0, 0, 0}, {1, 0, 0}, 1e9f), [&](int32_t, int32_t, float m) {
        ++calls;
        return m;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tree.Height(), 0);
    EXPECT_TRUE(tree.Validate());
    tree.DestroyProxy(12);  // logs, changes nothing
    int32_t id = tree.CreateProxy({{0, 0, 0}, {1, 1, 1}}, 1);
    tree.DestroyProxy(id);
    tree.DestroyProxy(id);  // a second time is refused too
    EXPECT_EQ(tree.ProxyCount(), 0);
    EXPECT_TRUE(tree.Validate());
}

TEST(DynamicTree, LayerMaskedWalksMatchBruteForceThroughLayerChanges) {
    // Leaves on four layers; some change layer, move or leave between rounds. A masked box query must return
    // exactly the overlapping leaves on the mask's layers, and a masked ray walk must offer every leaf it would
    // offer unmasked that is on those layers, and none other: the per-node unions only prune, never hide.
    platform::Random rng(7);
    DynamicTree tree;
    struct Leaf {
        int32_t id;
        uint32_t layers;
    };
    std::vector<Leaf> live;
    auto randomLayers = [&] { return 1u << rng.Int(4); };
    for (int i = 0; i < 600; ++i) {
        uint32_t l = randomLayers();
        live.push_back({tree.CreateProxy(RandomBox(rng, 60.0f), i, l), l});
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 80; ++i) {
            Leaf& leaf = live[static_cast<size_t>(rng.Int(static_cast<int>(live.size())))];
            leaf.layers = randomLayers();
            tree.SetProxyLayers(leaf.id, leaf.layers);
        }
        for (int i = 0; i < 80; ++i) {
            const Leaf& leaf = live[static_cast<size_t>(rng.Int(static_cast<int>(live.size())))];
            Box fat = tree.FatBox(leaf.id);
            Vector3 shift{rng.Range(-4.0f, 4.0f), 0.0f, rng.Range(-4.0f, 4.0f)};
            tree.MoveProxy(leaf.id, {fat.Min + shift, fat.Max + shift});
        }
        for (int i = 0; i < 40; ++i) {
            size_t k = static_cast<size_t>(rng.Int(static_cast<int>(live.size())));
            tree.DestroyProxy(live[k].id);
            live[k] = live.back();
            live.pop_back();
            uint32_t l = randomLayers();
            live.push_back({tree.CreateProxy(RandomBox(rng, 60.0f), 9000 + i, l), l});
        }
        if (round == 2) tree.Rebuild();
        ASSERT_TRUE(tree.Validate()) << "round " << round;
        for (const Leaf& leaf : live) ASSERT_EQ(tree.ProxyLayers(leaf.id), leaf.layers);

        for (int q = 0; q < 60; ++q) {
            // Masks of one or two layers, one with none of them, and one with every layer.
            const uint32_t mask = q % 10 == 0 ? DynamicTree::AllLayers
                                              : (q % 10 == 1 ? 0x10u : (randomLayers() | randomLayers()));
            Box query = RandomBox(rng, 60.0f);
            query.Max += Vector3::One() * 6.0f;
            std::vector<int32_t> expected, got;
            for (const Leaf& leaf : live)
                if ((leaf.layers & mask) != 0 && tree.FatBox(leaf.id).Overlaps(query)) expected.push_back(leaf.id);
            tree.Query(
                query,
                [&](int32_t id, int32_t) {
                    got.push_back(id);
                    return true;
                },
                mask);
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << "round " << round << " query " << q;

            Vector3 o{rng.Range(-65.0f, 65.0f), rng.Range(-12.0f, 12.0f), rng.Range(-65.0f, 65.0f)};
            const auto ray = DynamicTree::Ray::Make(o, rng.OnUnitSphere(), q % 2 == 0 ? 3.0f : 120.0f);
            std::vector<int32_t> all, masked;
            tree.RayCast(ray, [&](int32_t id, int32_t, float maxT) {
                all.push_back(id);
                return maxT;
            });
            tree.RayCast(
                ray,
                [&](int32_t id, int32_t, float maxT) {
                    masked.push_back(id);
                    return maxT;
                },
                mask);
            std::vector<int32_t> want;
            for (int32_t id : all)
                if ((tree.ProxyLayers(id) & mask) != 0) want.push_back(id);
            std::sort(want.begin(), want.end());
            std::sort(masked.begin(), masked.end());
            EXPECT_EQ(masked, want) << "round " << round << " ray " << q;
        }
    }
}
