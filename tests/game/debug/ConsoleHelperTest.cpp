// The on-screen console's text model: font sizes and character cells, lines that accumulate within a frame and
// start afresh after a draw, a bounded text that drops its oldest lines, tags kept for the overlay and stripped
// for plain output, the box handed to the overlay, and the helper's time-stamped log lines.

#include "game/debug/ConsoleHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "game/debug/DebugHelper.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "tests/support/TestWorld.h"

using GameEngine::ConsoleHelper;
using GameEngine::DebugHelper;

namespace {

ConsoleHelper& MakeConsole(tesmora::test::TestWorld& world) {
    return world.Create("Console").AddComponent<ConsoleHelper>();
}

}  // namespace

TEST(ConsoleHelper, FontSizesAreHeldWithinTenToAHundredAndSizeTheCharacterCell) {
    struct Case {
        int Asked, Size, Height, Width;
    };
    // Height = round(size × 1.6 + 0.49), width = round(size × 0.6 + 0.49): the 0.49 lifts 6.0 to 6.49, never to
    // 7, so a whole result stays whole; 15 × 0.6 = 9 gives 9.49 → 9.
    const Case cases[] = {
        {5, 10, 16, 6}, {10, 10, 16, 6}, {15, 15, 24, 9}, {20, 20, 32, 12}, {100, 100, 160, 60}, {250, 100, 160, 60},
    };
    for (const Case& c : cases) {
        tesmora::test::TestWorld world;
        ConsoleHelper& console = MakeConsole(world);
        console.SetFontSize(c.Asked);
        EXPECT_EQ(console.FontSize(), c.Size) << c.Asked;
        EXPECT_EQ(console.CharacterHeight(), c.Height) << c.Asked;
        EXPECT_EQ(console.CharacterWidth(), c.Width) << c.Asked;
    }
}

TEST(ConsoleHelper, LinesOfOneFrameAccumulateAndTheFirstAfterADrawStartsAFreshList) {
    tesmora::test::TestWorld world;
    ConsoleHelper& console = MakeConsole(world);
    world.Step();
    console.AddMessage("one");
    console.AddMessage("three");
    EXPECT_EQ(console.Messages(), "one\nthree\n");
    EXPECT_EQ(console.NumberOfMessages(), 2);
    EXPECT_EQ(console.LargestMessageLength(), 5);
    world.Step();   // the GUI pass draws them
    EXPECT_TRUE(console.MessageStackHasBeenDisplayed());
    console.AddMessage("two");
    EXPECT_EQ(console.Messages(), "two\n");
    EXPECT_EQ(console.NumberOfMessages(), 1);
    EXPECT_EQ(console.LargestMessageLength(), 3);
    console.SetMessage("only this");
    EXPECT_EQ(console.Messages(), "only this");
    EXPECT_EQ(console.NumberOfMessages(), 1);
}

TEST(ConsoleHelper, TagsStayForTheOverlayAreStrippedForPlainTextAndTakeNoWidth) {
    tesmora::test::TestWorld world;
    ConsoleHelper& console = MakeConsole(world);
    console.AddMessage("<b>speed</b> : <color=#ff0000>3</color>");
    console.AddMessage("a <wave> tag not understood stays");
    EXPECT_EQ(console.Messages(), "<b>speed</b> : <color=#ff0000>3</color>\na <wave> tag not understood stays\n");
    EXPECT_EQ(console.PlainText(), "speed : 3\na <wave> tag not understood stays\n");
    // "speed : 3" is 9 letters; the unknown tag is text the player sees, so it counts: 33 letters.
    EXPECT_EQ(console.LargestMessageLength(), 33);
    console.SetMessage("<b>çığ</b>");
    // Letters, not bytes: ç, ı and ğ are two bytes each.
    EXPECT_EQ(console.LargestMessageLength(), 3);
}

TEST(ConsoleHelper, ABoundedTextDropsItsOldestLinesAndCountsWhatItKeeps) {
    tesmora::test::TestWorld world;
    ConsoleHelper& console = MakeConsole(world);
    const std::string line(99, 'x');   // 100 bytes with its line feed
    const int lines = static_cast<int>(ConsoleHelper::MaxCharacters / 100) + 20;
    for (int i = 0; i < lines; ++i) console.AddMessage(std::to_string(i % 10) + line.substr(1));
    EXPECT_LE(console.Messages().size(), ConsoleHelper::MaxCharacters);
    const int kept = static_cast<int>(ConsoleHelper::MaxCharacters / 100);
    EXPECT_EQ(console.NumberOfMessages(), kept);
    EXPECT_EQ(console.Messages().size(), static_cast<size_t>(kept) * 100);
    // The newest line is the last one added.
    EXPECT_EQ(console.Messages()[console.Messages().size() - 100], static_cast<char>('0' + (lines - 1) % 10));
    // One line longer than the whole text is cut to fit, and is then the only line.
    console.AddMessage(std::string(ConsoleHelper::MaxCharacters * 2, 'y'));
    EXPECT_EQ(console.NumberOfMessages(), 1);
    EXPECT_EQ(console.Messages().size(), ConsoleHelper::MaxCharacters);
}

TEST(ConsoleHelper, TheGuiPassHandsTheOverlayItsBoxSizedByTheLinesAndTheCell) {
    tesmora::test::TestWorld world;
    ConsoleHelper& console = MakeConsole(world);
    console.SetFontSize(20);
    world.Step();
    console.AddMessage("<b>x</b> : 12");
    console.AddMessage("yz");
    world.Step();
    const platform::DebugOverlay* overlay = platform::DebugOverlay::Existing();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->ConsoleBoxes().size(), 1u);
    const platform::DebugConsoleBox& box = overlay->ConsoleBoxes()[0];
    // Margins of 10; "x : 12" is 6 letters of 12 pixels plus 10 of padding each side; two lines of 32 plus 20.
    EXPECT_EQ(box.Box.x, 10.0f);
    EXPECT_EQ(box.Box.y, 10.0f);
    EXPECT_EQ(box.Box.width, 6.0f * 12 + 20);
    EXPECT_EQ(box.Box.height, 2.0f * 32 + 20);
    EXPECT_EQ(box.CharacterHeight, 32);
    EXPECT_EQ(box.Text, "<b>x</b> : 12\nyz\n");
}

TEST(DebugHelper, TheOnScreenConsoleIsMadeOnceAndKeepsItsFirstFontSize) {
    tesmora::test::TestWorld world;
    EXPECT_EQ(DebugHelper::Console(), nullptr);
    DebugHelper::DebugOnScreen("speed", 2.5f, 20);
    DebugHelper::DebugOnScreen("grounded", true, 40);
    DebugHelper::DebugOnScreen("plain line");
    ConsoleHelper* console = DebugHelper::Console();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetGameObject().Name(), DebugHelper::ConsoleObjectName);
    EXPECT_EQ(console->FontSize(), 20);
    EXPECT_EQ(console->Messages(), "<b>speed</b> : 2.5\n<b>grounded</b> : true\nplain line\n");
    EXPECT_EQ(platform::GameObject::Find(DebugHelper::ConsoleObjectName), &console->GetGameObject());
    // Its object goes with the scene: the next use makes a new one.
    platform::GameObject::Destroy(console->GetGameObject());
    EXPECT_EQ(DebugHelper::Console(), nullptr);
    DebugHelper::DebugOnScreen("again");
    ASSERT_NE(DebugHelper::Console(), nullptr);
    EXPECT_EQ(DebugHelper::Console()->FontSize(), 10);
}

TEST(DebugHelper, LogLinesAreStampedWithTheGameClockAndColouredWhenAsked) {
    tesmora::test::TestWorld world;
    platform::Time::SetTimeScale(0.5f);
    world.Step(60);   // one second of real time at half speed: 0.5 s of game time
    platform::LogCapture log;
    DebugHelper::DebugLogTime("door opened");
    DebugHelper::DebugLogTime("key taken", "yellow");
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "0.500 door opened"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "<color=yellow>0.500 key taken</color>"));
}
