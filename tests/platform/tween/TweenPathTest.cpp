// Arc-length parameterisation: a path tween asks for positions by distance covered, so equal steps of distance
// must be equal steps along the curve.

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/TweenPath.h"

namespace {

using platform::PathType;
using platform::TweenPath;
using platform::Vector3;

const std::vector<Vector3> Zigzag = {{0, 0, 0},  {2, 0, 3},  {4, 0, 0},  {6, 0, 3},
                                     {8, 0, 0}, {10, 0, 3}, {12, 0, 0}, {14, 0, 3}};

TEST(TweenPath, EqualDistancesAreEqualStepsAlongACatmullRomCurve) {
    TweenPath path;
    path.Build(Zigzag, PathType::CatmullRom, false, 10);
    // 400 equal distance steps; each chord is compared with the mean. The table has 40 rows a segment, and the
    // position inside a row is found by interpolating the curve parameter linearly; on this zigzag the curve's
    // parameter speed changes by up to about a tenth within a tenth of a segment, so by a few per cent within a
    // row, and a chord may differ from the mean by that much: 5 % bounds it with room. (With 10 rows a segment
    // the chords here spread by 15 %.)
    const int steps = 400;
    const float step = path.Length() / steps;
    int hint = 0;
    Vector3 previous = path.PositionAtDistance(0.0f, hint);
    float shortest = 1e9f, longest = 0.0f;
    for (int i = 1; i <= steps; ++i) {
        const Vector3 next = path.PositionAtDistance(step * static_cast<float>(i), hint);
        const float chord = Vector3::Distance(previous, next);
        shortest = std::min(shortest, chord);
        longest = std::max(longest, chord);
        previous = next;
    }
    EXPECT_GT(shortest, step * 0.95f);
    EXPECT_LT(longest, step * 1.05f);

    // The same number of equal steps of the curve parameter: the curve slows in its turns, so without the table
    // the steps would differ by far more (which is why the table is there).
    float rawShortest = 1e9f, rawLongest = 0.0f;
    previous = path.Evaluate(0, 0.0f);
    const int perSegment = steps / 7;
    for (int s = 0; s < 7; ++s)
        for (int k = 1; k <= perSegment; ++k) {
            const Vector3 next = path.Evaluate(s, static_cast<float>(k) / perSegment);
            const float chord = Vector3::Distance(previous, next);
            rawShortest = std::min(rawShortest, chord);
            rawLongest = std::max(rawLongest, chord);
            previous = next;
        }
    EXPECT_GT(rawLongest / rawShortest, 1.2f);
}

TEST(TweenPath, TheCurvePassesThroughEveryWaypointAtItsDistance) {
    TweenPath path;
    path.Build(Zigzag, PathType::CatmullRom, false, 10);
    ASSERT_EQ(path.WaypointCount(), 8);
    for (int i = 0; i < path.WaypointCount(); ++i) {
        const Vector3 at = path.PositionAtDistance(path.WaypointDistance(i));
        EXPECT_NEAR(Vector3::Distance(at, Zigzag[static_cast<size_t>(i)]), 0.0f, 1e-4f) << i;
    }
    EXPECT_EQ(path.PositionAtDistance(-1.0f), Zigzag.front());
    EXPECT_EQ(path.PositionAtDistance(path.Length() + 1.0f), Zigzag.back());
}

TEST(TweenPath, LinearLengthsAreTheSegmentsOwn) {
    TweenPath path;
    const std::vector<Vector3> points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    path.Build(points, PathType::Linear, true, 10);
    // Closed: 3 + 4 + the return of 5 (a 3-4-5 triangle), summed in 40 steps a segment.
    EXPECT_NEAR(path.Length(), 12.0f, 1e-4f);
    EXPECT_EQ(path.WaypointCount(), 4);
    EXPECT_EQ(path.SegmentLength(0), 0.0f);
    EXPECT_NEAR(path.SegmentLength(1), 3.0f, 1e-4f);
    EXPECT_NEAR(path.SegmentLength(2), 4.0f, 1e-4f);
    EXPECT_NEAR(path.SegmentLength(3), 5.0f, 1e-4f);
    EXPECT_NEAR(path.PositionAtDistance(5.0f).y, 2.0f, 1e-5f);
}

TEST(TweenPath, FewerThanTwoPointsHoldTheOnePoint) {
    TweenPath path;
    const std::vector<Vector3> one = {{1, 2, 3}};
    path.Build(one, PathType::CatmullRom, false, 10);
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PositionAtDistance(1.0f), (Vector3{1, 2, 3}));
    path.Build({}, PathType::CatmullRom, false, 10);
    EXPECT_EQ(path.PositionAtDistance(1.0f), Vector3::Zero());
}

}  // namespace
