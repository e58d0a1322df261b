#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <numeric>
#include <vector>

using platform::Random;
using platform::Vector2;
using platform::Vector3;

TEST(Random, SameSeedSameSequence) {
    Random a(12345), b(12345), c(12346);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt()) << "draw " << i;
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs) << "neighbouring seeds must give different streams";

    // Seed restarts the stream; seed 0 is as good as any other.
    Random fresh(0);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(fresh.NextUInt());
    EXPECT_NE(std::count(first.begin(), first.end(), 0u), 8);
    fresh.Seed(0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fresh.NextUInt(), first[i]);
}

TEST(Random, IntRangesStayInBoundsAndHitEveryValue) {
    Random r(7);
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {0, 6}, {-3, 4}, {10, 13}, {INT_MIN, INT_MIN + 5}, {INT_MAX - 3, INT_MAX}};
    for (const Case& c : cases) {
        std::vector<int> hits(static_cast<size_t>(static_cast<long long>(c.max) - c.min), 0);
        for (int i = 0; i < 20000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++hits[static_cast<size_t>(static_cast<long long>(v) - c.min)];
        }
        // 20000 draws over at most 7 values: each expects ~2857, so 2000 is far out of chance's reach.
        for (int h : hits) EXPECT_GT(h, 2000) << "[" << c.min << ", " << c.max << ")";
    }
    // The whole int range works too (span 2^32 - 1).
    for (int i = 0; i < 1000; ++i) EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Int(0), 0);
    EXPECT_EQ(r.Int(1), 0);
}

TEST(Random, FloatRangesIncludeTheirEndsButNeverPassThem) {
    Random r(99);
    struct Case {
        float min, max;
    };
    // The widest range has max - min = infinity, which must not leak out as inf or NaN.
    const Case cases[] = {{0, 1}, {0.1f, 0.3f}, {-5, 5}, {3, -2}, {1e6f, 1e6f + 1}, {2, 2}, {-FLT_MAX, FLT_MAX}};
    for (const Case& c : cases) {
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            float v = r.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Uniform draws spread over the range: the extremes seen come within 1% of the ends.
        // Halved so that hi - lo stays finite for the widest range.
        EXPECT_LE(seenLo / 2 - lo / 2, (hi / 2 - lo / 2) * 0.01f);
        EXPECT_LE(hi / 2 - seenHi / 2, (hi / 2 - lo / 2) * 0.01f);
    }
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // Mean of 1e5 uniform draws: standard error ~0.0009, so 0.01 is over ten of them.
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(Random, PointsLieInsideOrOnTheUnitShapes) {
    Random r(3);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
    }
}

TEST(Random, ShuffleIsADeterministicPermutation) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Random r1(5), r2(5);
    r1.Shuffle(std::span<int>(a));
    r2.Shuffle(std::span<int>(b));
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(a, expected);  // 1 in 20! chance of being unchanged
}

TEST(Random, GlobalIsOneSeedableInstance) {
    Random::Global().Seed(42);
    std::uint32_t first = Random::Global().NextUInt();
    EXPECT_EQ(&Random::Global(), &Random::Global());
    Random::Global().Seed(42);
    EXPECT_EQ(Random::Global().NextUInt(), first);
    EXPECT_EQ(Random(42).NextUInt(), first);
}
