#include "game/character/controller/PathPointSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameEngine::CycleOptions;
using GameEngine::PathMovementElement;
using GameEngine::PathPointSequence;
using platform::Vector3;

// Points A, B, C at x = 0, 1, 2, so a yielded point reads back as its letter.
std::vector<PathMovementElement> Abc() {
    return {{{0, 0, 0}, 0.0f}, {{1, 0, 0}, 0.0f}, {{2, 0, 0}, 0.0f}};
}

std::string Walk(CycleOptions cycle, int direction, int steps, const std::vector<PathMovementElement>& points,
                 bool* endReachedOut = nullptr, int* directionOut = nullptr) {
    PathPointSequence sequence;
    bool endReached = false;
    std::string visited;
    for (int i = 0; i < steps; ++i) {
        if (!sequence.MoveNext(points, cycle, direction, endReached)) break;
        visited += static_cast<char>('A' + static_cast<int>(sequence.Current().x));
        EXPECT_EQ(sequence.Index(), static_cast<int>(sequence.Current().x));
    }
    if (endReachedOut) *endReachedOut = endReached;
    if (directionOut) *directionOut = direction;
    return visited;
}

struct WalkCase {
    const char* Name;
    CycleOptions Cycle;
    int Direction;
    const char* Expected;
};

TEST(PathPointSequence, VisitsThePointsAsTheCycleSays) {
    const WalkCase cases[] = {
        {"back and forth", CycleOptions::BackAndForth, 1, "ABCBABCB"},
        {"loop", CycleOptions::Loop, 1, "ABCABCAB"},
        // Descending starts at index 0 too, then wraps below it to the last point.
        {"loop descending", CycleOptions::Loop, -1, "ACBACBAC"},
        // At index 0 the direction is forced up, so descending back-and-forth walks like ascending.
        {"back and forth descending", CycleOptions::BackAndForth, -1, "ABCBABCB"},
        {"only once", CycleOptions::OnlyOnce, 1, "ABCCCCCC"},
    };
    for (const WalkCase& c : cases) EXPECT_EQ(Walk(c.Cycle, c.Direction, 8, Abc()), c.Expected) << c.Name;
}

TEST(PathPointSequence, OnlyOnceStopsAtTheLastPointWithTheEndReached) {
    bool endReached = false;
    int direction = 1;
    // The third step reaches C; the fourth finds the index at the end and stops there for good.
    EXPECT_EQ(Walk(CycleOptions::OnlyOnce, 1, 3, Abc(), &endReached, &direction), "ABC");
    EXPECT_FALSE(endReached);
    EXPECT_EQ(Walk(CycleOptions::OnlyOnce, 1, 4, Abc(), &endReached, &direction), "ABCC");
    EXPECT_TRUE(endReached);
    EXPECT_EQ(direction, 0);
}

TEST(PathPointSequence, ASinglePointIsYieldedForeverAndAnEmptyListYieldsNothing) {
    std::vector<PathMovementElement> one{{{5, 0, 0}, 0.0f}};
    for (CycleOptions cycle : {CycleOptions::BackAndForth, CycleOptions::Loop, CycleOptions::OnlyOnce}) {
        PathPointSequence sequence;
        int direction = 1;
        bool endReached = false;
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(sequence.MoveNext(one, cycle, direction, endReached));
            EXPECT_EQ(sequence.Current(), Vector3(5, 0, 0));
        }
        EXPECT_FALSE(endReached);
    }
    PathPointSequence empty;
    int direction = 1;
    bool endReached = false;
    EXPECT_FALSE(empty.MoveNext({}, CycleOptions::Loop, direction, endReached));
    EXPECT_EQ(empty.Index(), -1);
}

TEST(PathPointSequence, AListShortenedDuringTheWalkIsNeverIndexedPast) {
    // Content may drop points at run time; the walk then keeps to the list it is handed.
    for (CycleOptions cycle : {CycleOptions::BackAndForth, CycleOptions::Loop, CycleOptions::OnlyOnce}) {
        PathPointSequence sequence;
        int direction = 1;
        bool endReached = false;
        auto points = Abc();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(sequence.MoveNext(points, cycle, direction, endReached));
        ASSERT_EQ(sequence.Index(), 2);
        points.pop_back();
        ASSERT_TRUE(sequence.MoveNext(points, cycle, direction, endReached));
        EXPECT_GE(sequence.Index(), 0);
        EXPECT_LE(sequence.Index(), 1);
    }
}

}  // namespace
