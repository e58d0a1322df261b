// Debug lines live for their span of game time (at least the frame they were drawn in), a full buffer drops new
// lines instead of growing, switching off forgets everything, and a new engine never sees an old one's lines.

#include "platform/debug/DebugLines.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

using platform::Color;
using platform::DebugLines;
using platform::Vector3;

namespace {

DebugLines& Enabled(tesmora::test::TestWorld& world) {
    DebugLines& lines = world.Engine().GetSystem<DebugLines>();
    lines.SetEnabled(true);
    return lines;
}

}  // namespace

TEST(DebugLines, ALineLivesItsDurationInGameTimeAndAtLeastItsOwnFrame) {
    struct Case {
        float Duration;   // s
        float TimeScale;
        int FramesShown;  // frames (of 1/60 s real time) in which the line is in the list, its own included
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1},      // a per-frame line is gone when the next frame starts
        {0.5f, 1.0f, 30},     // 0.5 s of game time is 30 frames of 1/60 s
        {0.5f, 0.5f, 60},     // at half speed game time runs half as fast: twice the frames
        {1.0f, 2.0f, 30},     // at double speed, half the frames
        {0.0f, 0.0f, 1},      // paused: a per-frame line still goes with its frame
    };
    for (const Case& c : cases) {
        tesmora::test::TestWorld world;
        DebugLines& lines = Enabled(world);
        platform::Time::SetTimeScale(c.TimeScale);
        world.Step(3);
        ASSERT_TRUE(lines.Add({0, 0, 0}, {1, 0, 0}, Color::Red(), c.Duration));
        int shown = 1;
        for (int frame = 0; frame < 200 && !lines.Lines().empty(); ++frame) {
            world.Step();
            shown += lines.Lines().empty() ? 0 : 1;
        }
        // Game time sums 1/60 s steps, so the frame that lands on the end exactly may fall either side of it.
        EXPECT_NEAR(shown, c.FramesShown, 1) << "duration " << c.Duration << " at time scale " << c.TimeScale;
    }
}

TEST(DebugLines, APausedGameKeepsTimedLinesAndStillDropsTheFramesOwn) {
    tesmora::test::TestWorld world;
    DebugLines& lines = Enabled(world);
    world.Step();
    platform::Time::SetTimeScale(0.0f);
    lines.Add({0, 0, 0}, {0, 1, 0}, Color::Green(), 0.2f);
    world.Step(100);
    // Per-frame lines drawn every paused frame would pile up without end if they waited for game time.
    for (int i = 0; i < 100; ++i) {
        lines.Add({0, 0, 0}, {1, 0, 0}, Color::Red());
        world.Step();
    }
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].LineColor, Color::Green());
    platform::Time::SetTimeScale(1.0f);
    world.Step(13);   // 0.2 s of game time is 12 frames
    EXPECT_TRUE(lines.Lines().empty());
}

TEST(DebugLines, AFullBufferDropsNewLinesWithOneWarningAndNeverGrows) {
    tesmora::test::TestWorld world;
    DebugLines& lines = Enabled(world);
    lines.SetCapacity(4);
    const platform::DebugLine* storage = nullptr;
    platform::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 6; ++i) lines.Add({0, 0, 0}, {static_cast<float>(i), 0, 0}, Color::White());
        ASSERT_EQ(lines.Lines().size(), 4u);
        // The first four of the frame stay; the two after them are the ones refused.
        EXPECT_EQ(lines.Lines()[3].To.x, 3.0f);
        if (!storage) storage = lines.Lines().data();
        // The same storage every frame: the buffer was reserved once and is only refilled.
        EXPECT_EQ(lines.Lines().data(), storage);
        world.Step();
    }
    EXPECT_EQ(lines.Dropped(), 6u);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "more than 4 lines"));
}

TEST(DebugLines, NothingIsKeptWhileOffAndSwitchingOffForgetsEveryLine) {
    tesmora::test::TestWorld world;
    DebugLines& lines = world.Engine().GetSystem<DebugLines>();
    EXPECT_FALSE(DebugLines::DrawingEnabled());
    EXPECT_FALSE(lines.Add({0, 0, 0}, {1, 1, 1}, Color::White(), 10.0f));
    EXPECT_TRUE(lines.Lines().empty());
    lines.SetEnabled(true);
    EXPECT_TRUE(DebugLines::DrawingEnabled());
    lines.Add({0, 0, 0}, {1, 1, 1}, Color::White(), 10.0f);
    lines.SetEnabled(false);
    EXPECT_TRUE(lines.Lines().empty());
}

TEST(DebugLines, ANewEngineNeverSeesTheLinesOfAnEarlierOne) {
    {
        tesmora::test::TestWorld first;
        Enabled(first).Add({0, 0, 0}, {1, 0, 0}, Color::Red(), 5.0f);
        ASSERT_EQ(DebugLines::Current(), first.Engine().FindSystem<DebugLines>());
    }
    // The next engine may well sit at the same address: the cache must not hand out the freed system.
    auto second = std::make_unique<tesmora::test::TestWorld>();
    EXPECT_EQ(DebugLines::Current(), nullptr);
    EXPECT_FALSE(DebugLines::DrawingEnabled());
    // Made after a lookup that found none, it is found at once.
    DebugLines& made = second->Engine().GetSystem<DebugLines>();
    EXPECT_EQ(DebugLines::Current(), &made);
}
