#include "platform/physics/StaticTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/Random.h"

using platform::StaticTree;
using platform::Vector3;
using Box = StaticTree::Box;

namespace {

// Centres spread over a slab a fifth as high as it is wide, with half-extents from 0.1 to 2. Ids
// start at 1000, so an item's index is its id minus 1000; the ray callback relies on that. Braced
// lists evaluate left to right, which keeps the draw order fixed for a seed.
std::vector<StaticTree::Item> RandomItems(platform::Random& rng, int n, float spread) {
    std::vector<StaticTree::Item> items;
    for (int i = 0; i < n; ++i) {
        Vector3 c{rng.Range(0.0f, spread), rng.Range(0.0f, spread * 0.2f), rng.Range(0.0f, spread)};
        Vector3 h{rng.Range(0.1f, 2.0f), rng.Range(0.1f, 2.0f), rng.Range(0.1f, 2.0f)};
        items.push_back({{c - h, c + h}, 1000 + i});
    }
    return items;
}

// Entry distance of the ray into an item's box within maxT, by plain divisions; -1 when it misses.
float Enter(const Box& b, const StaticTree::Ray& r, float maxT) {
    // The interval [t0, t1] is what remains of the ray after clipping to each axis in turn.
    // Starting t0 at 0 makes a ray that begins inside the box enter at 0.
    float t0 = 0.0f, t1 = maxT;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of faces is inside them for its whole length or not at all.
        // Dividing here could give 0/0 for an origin lying on a face.
        if (r.Direction[k] == 0.0f) {
            if (r.Origin[k] < b.Min[k] || r.Origin[k] > b.Max[k]) return -1.0f;
            continue;
        }
        float a = (b.Min[k] - r.Origin[k]) / r.Direction[k], c = (b.Max[k] - r.Origin[k]) / r.Direction[k];
        // A negative direction reaches Max before Min.
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
    }
    return t0 <= t1 ? t0 : -1.0f;
}

// Restores the machine's best ray walk after a test forced another.
class StaticTreeWalks : public ::testing::Test {
protected:
    // TearDown also runs when an ASSERT_ has left the test body early, so a forced width does not
    // reach later tests.
    void TearDown() override { StaticTree::UseRayLanes(0); }
};

}  // namespace

TEST_F(StaticTreeWalks, NearestLeafMatchesBruteForceOnEveryVectorWidth) {
    // The walk is the same algorithm in 8-wide, 4-wide and scalar code; each must find, for a nearest-hit
    // callback that clips at the box's entry, exactly the brute-force nearest box.
    platform::Random rng(11);
    auto items = RandomItems(rng, 3000, 150.0f);
    StaticTree tree;
    tree.Build(items);
    ASSERT_EQ(tree.Count(), 3000);
    std::vector<StaticTree::Ray> rays;
    for (int i = 0; i < 1500; ++i) {
        Vector3 o{rng.Range(-10.0f, 160.0f), rng.Range(-5.0f, 35.0f), rng.Range(-10.0f, 160.0f)};
        // Every seventh ray points straight down, which exercises two zero direction components.
        // Odd rays reach 3 units and even ones 80, so both short and long walks occur.
        Vector3 d = i % 7 == 0 ? Vector3{0, -1, 0} : rng.OnUnitSphere();
        rays.push_back(StaticTree::Ray::Make(o, d, i % 2 ? 3.0f : 80.0f));
    }
    int widths = 0;
    for (int lanes : {8, 4, 1}) {
        if (!StaticTree::UseRayLanes(lanes)) continue;
        ++widths;
        int hits = 0;
        for (const auto& r : rays) {
            float expected = -1.0f;
            int expectedId = -1;
            for (const auto& it : items) {
                float t = Enter(it.box, r, r.MaxDistance);
                // Boxes containing the origin tie at 0, and the scan keeps the first of them while
                // the tree may report another. That is why distances are compared below, but not
                // ids.
                if (t >= 0.0f && (expected < 0.0f || t < expected)) {
                    expected = t;
                    expectedId = it.id;
                }
            }
            float best = -1.0f;
            int bestId = -1;
            // The returned value is the ray's new reach: maxT unchanged for a miss, the entry
            // distance for a hit. Enter measures against the reduced reach, so a later box is
            // accepted only if it is no farther.
            tree.RayCast(r, [&](int32_t id, float maxT) {
                float t = Enter(items[static_cast<size_t>(id - 1000)].box, r, maxT);
                if (t < 0.0f) return maxT;
                best = t;
                bestId = id;
                return t;
            });
            ASSERT_EQ(bestId >= 0, expectedId >= 0) << "lanes " << lanes;
            if (expectedId < 0) continue;
            ++hits;
            EXPECT_FLOAT_EQ(best, expected) << "lanes " << lanes;
        }
        // Rays that miss prove little; this keeps the test from passing on misses alone.
        EXPECT_GT(hits, 300);
    }
    EXPECT_GE(widths, 2) << "the scalar walk and at least one vector walk ran";
}

TEST(StaticTree, QueryMatchesBruteForceAndDepthStaysLow) {
    platform::Random rng(5);
    auto items = RandomItems(rng, 5000, 200.0f);
    StaticTree tree;
    tree.Build(items);
    // 5,000 leaves eight to a node need at least ceil(log8 5000) = 5 levels; surface-area splits cost a few more.
    EXPECT_GE(tree.Depth(), 5);
    EXPECT_LE(tree.Depth(), 9);
    for (int q = 0; q < 100; ++q) {
        Vector3 c{rng.Range(0.0f, 200.0f), rng.Range(0.0f, 40.0f), rng.Range(0.0f, 200.0f)};
        Box box{c - Vector3::One() * 4.0f, c + Vector3::One() * rng.Range(0.0f, 8.0f)};
        std::vector<int32_t> expected, got;
        for (const auto& it : items)
            if (it.box.Overlaps(box)) expected.push_back(it.id);
        tree.Query(box, [&](int32_t id) {
            got.push_back(id);
            return true;
        });
        // The visiting order is the tree's own, while expected is already ascending. Sorting keeps
        // duplicates, so an item reported twice fails the comparison.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
}

TEST(StaticTree, DegenerateInputsStayBalanced) {
    // Every box at the same place: no split plane separates them, so the build falls back to median splits.
    std::vector<StaticTree::Item> same;
    for (int i = 0; i < 4096; ++i) same.push_back({{{0, 0, 0}, {1, 1, 1}}, i});
    StaticTree tree;
    tree.Build(same);
    EXPECT_LE(tree.Depth(), 6) << "4096 = 8^4 leaves";
    int visited = 0;
    // The ray enters all the boxes at distance 1. Returning m leaves the reach as it was, so no
    // leaf may be skipped.
    tree.RayCast(StaticTree::Ray::Make({-1, 0.5f, 0.5f}, {1, 0, 0}, 10.0f), [&](int32_t, float m) {
        ++visited;
        return m;
    });
    EXPECT_EQ(visited, 4096);

    // Boxes growing geometrically along a line pull a surface-area split to one end every time.
    std::vector<StaticTree::Item> skewed;
    float x = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        // Widths double from 0.001 to about 524 and then start over, 100 times in all. Once x is
        // near 100,000, float steps are about 0.008, so the narrowest boxes collapse to zero width
        // and must still be found.
        float w = 0.001f * static_cast<float>(1 << (i % 20));
        skewed.push_back({{{x, 0, 0}, {x + w, 1, 1}}, i});
        x += w;
    }
    tree.Build(skewed);
    EXPECT_LE(tree.Depth(), 30);
    int found = 0;
    // Finding 2000 also shows that the second Build dropped the 4096 earlier items.
    tree.Query({{-1, -1, -1}, {1e9f, 2, 2}}, [&](int32_t) { return ++found > 0; });
    EXPECT_EQ(found, 2000);
}

TEST(StaticTree, EmptyAndSingleItem) {
    StaticTree tree;
    int calls = 0;
    tree.RayCast(StaticTree::Ray::Make({0, 0, 0}, {1, 0, 0}, 10.0f), [&](int32_t, float m) {
        ++calls;
        return m;
    });
    tree.Query({{-10, -10, -10}, {10, 10, 10}}, [&](int32_t) { return ++calls > 0; });
    EXPECT_EQ(calls, 0);
    StaticTree::Item one{{{2, -1, -1}, {3, 1, 1}}, 42};
    tree.Build(std::span<const StaticTree::Item>(&one, 1));
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(tree.Depth(), 1);
    int id = -1;
    tree.RayCast(StaticTree::Ray::Make({0, 0, 0}, {1, 0, 0}, 10.0f), [&](int32_t i, float m) {
        id = i;
        return m;
    });
    EXPECT_EQ(id, 42);
    id = -1;
    tree.RayCast(StaticTree::Ray::Make({0, 0, 0}, {1, 0, 0}, 1.5f), [&](int32_t i, float m) {
        id = i;
        return m;
    });
    EXPECT_EQ(id, -1) << "the box starts at 2, beyond the ray's reach";
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
}

namespace {

// Entry distance by the same slab arithmetic as the walk (times the inverse direction), so a box the tree's
// nodes reach at t is entered at t here too and ties between equal boxes are decided by the caller alone.
float EnterInv(const Box& b, const StaticTree::Ray& r, float maxT) {
    float t0 = 0.0f, t1 = maxT;
    for (int k = 0; k < 3; ++k) {
        float a = (b.Min[k] - r.Origin[k]) * r.InvDirection[k], c = (b.Max[k] - r.Origin[k]) * r.InvDirection[k];
        t0 = std::max(t0, std::min(a, c));
        t1 = std::min(t1, std::max(a, c));
    }
    return t0 <= t1 ? t0 : -1.0f;
}

}  // namespace

TEST_F(StaticTreeWalks, EveryQueryKindMatchesBruteForceAtEverySize) {
    // Sizes from a lone leaf through a root holding leaves beside nodes to trees several levels deep. Some boxes are exact copies
    // of earlier ones, so the nearest hit must be decided by id among equal distances, whatever the walk order.
    for (int n : {1, 9, 70, 600, 5000}) {
        platform::Random rng(static_cast<uint32_t>(n) * 7u + 3u);
        const float spread = 4.0f * std::cbrt(static_cast<float>(n)) + 4.0f;
        auto items = RandomItems(rng, n, spread);
        for (int i = n / 2; i < n; i += 7) items[static_cast<size_t>(i)].box = items[static_cast<size_t>(i - n / 2)].box;
        StaticTree tree;
        tree.Build(items);
        std::vector<StaticTree::Ray> rays;
        for (int i = 0; i < 600; ++i) {
            Vector3 o{rng.Range(-3.0f, spread + 3.0f), rng.Range(-3.0f, spread * 0.2f + 3.0f),
                      rng.Range(-3.0f, spread + 3.0f)};
            Vector3 d = i % 9 == 0 ? Vector3{0, -1, 0} : rng.OnUnitSphere();
            rays.push_back(StaticTree::Ray::Make(o, d, i % 2 ? rng.Range(0.1f, 3.0f) : spread));
        }
        for (int lanes : {8, 4, 1}) {
            if (!StaticTree::UseRayLanes(lanes)) continue;
            int hits = 0;
            for (size_t ri = 0; ri < rays.size(); ++ri) {
                const auto& r = rays[ri];
                const bool masked = ri % 3 == 1;  // only every other id counts
                auto counts = [&](int32_t id) { return !masked || id % 2 == 0; };
                float expected = -1.0f;
                int expectedId = -1;
                std::vector<int32_t> expectedAll, gotAll;
                for (const auto& it : items) {
                    float t = EnterInv(it.box, r, r.MaxDistance);
                    if (t < 0.0f) continue;
                    expectedAll.push_back(it.id);
                    if (!counts(it.id)) continue;
                    if (expected < 0.0f || t < expected || (t == expected && it.id < expectedId)) {
                        expected = t;
                        expectedId = it.id;
                    }
                }
                float best = -1.0f;
                int bestId = -1;
                tree.RayCast(r, [&](int32_t id, float maxT) {
                    if (!counts(id)) return maxT;
                    float t = EnterInv(items[static_cast<size_t>(id - 1000)].box, r, maxT);
                    if (t < 0.0f) return maxT;
                    if (bestId < 0 || t < best || (t == best && id < bestId)) {
                        best = t;
                        bestId = id;
                    }
                    return t;
                });
                ASSERT_EQ(bestId, expectedId) << n << " boxes, lanes " << lanes << ", ray " << ri;
                if (expectedId >= 0) {
                    ++hits;
                    EXPECT_EQ(best, expected) << n << " boxes, lanes " << lanes << ", ray " << ri;
                }
                // Every box along the whole ray, each reported once.
                tree.RayCast(r, [&](int32_t id, float maxT) {
                    if (EnterInv(items[static_cast<size_t>(id - 1000)].box, r, maxT) >= 0.0f) gotAll.push_back(id);
                    return maxT;
                });
                std::sort(gotAll.begin(), gotAll.end());
                ASSERT_EQ(gotAll, expectedAll) << n << " boxes, lanes " << lanes << ", ray " << ri;
            }
            if (n >= 70) {
                EXPECT_GT(hits, 30) << n << " boxes, lanes " << lanes;
            }
        }
    }
}
