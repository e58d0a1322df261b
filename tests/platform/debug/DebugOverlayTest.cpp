// The overlay's frame model: the debug key opens the console and switches the drawings with it, console boxes
// keep a copy of their text for the frame (their source may be gone by the time the window draws), and a frame's
// boxes are forgotten when the next frame starts.

#include "platform/debug/DebugOverlay.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/debug/DebugLines.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

using platform::DebugConsoleBox;
using platform::DebugLines;
using platform::DebugOverlay;
using platform::InputEvent;
using platform::InputSystem;

namespace {

void Press(tesmora::test::TestWorld& world, platform::KeyCode key) {
    InputSystem::Send(InputEvent::KeyPress(key));
    world.Step();
    InputSystem::Send(InputEvent::KeyRelease(key));
    world.Step();
}

}  // namespace

TEST(DebugOverlay, TheDebugKeyOpensTheConsoleWithTheDrawingsAndClosesBoth) {
    tesmora::test::TestWorld world;
    DebugOverlay& overlay = world.Engine().GetSystem<DebugOverlay>();
    world.Step();
    EXPECT_FALSE(overlay.Open());
    EXPECT_FALSE(DebugLines::DrawingEnabled());

    Press(world, DebugOverlay::ToggleKey);
    EXPECT_TRUE(overlay.Open());
    EXPECT_TRUE(DebugLines::DrawingEnabled());
    // Holding the key is one press, not a toggle per frame.
    InputSystem::Send(InputEvent::KeyPress(DebugOverlay::ToggleKey));
    world.Step(10);
    EXPECT_FALSE(overlay.Open());
    InputSystem::Send(InputEvent::KeyRelease(DebugOverlay::ToggleKey));
    world.Step(2);
    EXPECT_FALSE(overlay.Open());
    EXPECT_FALSE(DebugLines::DrawingEnabled());

    // Another key does nothing to it.
    Press(world, platform::KeyCode::F2);
    EXPECT_FALSE(overlay.Open());
}

TEST(DebugOverlay, BoxesKeepACopyOfTheirTextUntilTheNextFrameStarts) {
    tesmora::test::TestWorld world;
    DebugOverlay& overlay = world.Engine().GetSystem<DebugOverlay>();
    {
        std::string text = "<b>speed</b> : 3\n";
        DebugConsoleBox box;
        box.Box = {10, 10, 120, 36};
        box.Text = text;
        ASSERT_TRUE(overlay.AddConsoleBox(box));
        text.assign(text.size(), 'x');   // the source changes (or goes) before the window draws
    }
    ASSERT_EQ(overlay.ConsoleBoxes().size(), 1u);
    EXPECT_EQ(overlay.ConsoleBoxes()[0].Text, "<b>speed</b> : 3\n");
    EXPECT_EQ(overlay.ConsoleBoxes()[0].Box.width, 120.0f);
    world.Step();
    EXPECT_TRUE(overlay.ConsoleBoxes().empty());
}

TEST(DebugOverlay, TextPastTheFramesRoomIsCutAtALetterAndBoxesPastTheLimitAreRefused) {
    tesmora::test::TestWorld world;
    DebugOverlay& overlay = world.Engine().GetSystem<DebugOverlay>();
    // Fill all but one byte, then offer a two-byte letter: it does not fit whole, so none of it is kept.
    const std::string filler(DebugOverlay::TextCapacity - 1, 'a');
    DebugConsoleBox box;
    box.Text = filler;
    ASSERT_TRUE(overlay.AddConsoleBox(box));
    box.Text = "\xC4\x9F";   // ğ
    ASSERT_TRUE(overlay.AddConsoleBox(box));
    EXPECT_EQ(overlay.ConsoleBoxes()[1].Text, "");
    // The first box's text still reads whole: the shared buffer never moved.
    EXPECT_EQ(overlay.ConsoleBoxes()[0].Text.size(), filler.size());
    EXPECT_EQ(overlay.ConsoleBoxes()[0].Text.back(), 'a');
    for (size_t i = 2; i < DebugOverlay::MaxBoxes; ++i) EXPECT_TRUE(overlay.AddConsoleBox(box));
    EXPECT_FALSE(overlay.AddConsoleBox(box));
    EXPECT_EQ(overlay.ConsoleBoxes().size(), DebugOverlay::MaxBoxes);
}

TEST(DebugOverlay, TheFrameRateTextIsCopiedAndCut) {
    tesmora::test::TestWorld world;
    DebugOverlay& overlay = world.Engine().GetSystem<DebugOverlay>();
    {
        std::string rate = "60";
        overlay.SetFrameRateText(rate);
    }
    EXPECT_EQ(overlay.FrameRateText(), "60");
    overlay.SetFrameRateText(std::string(100, '9'));
    EXPECT_EQ(overlay.FrameRateText().size(), 16u);
}
