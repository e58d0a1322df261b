/*
 * Plays parsed replays into the test engine and checks that input arrives in the frames the text
 * names, that two runs give the same input, and that failed expectations come back as exact lines.
 * Some tests drive the player by hand, feeding one frame's events and then stepping; the others
 * leave that loop to RunReplay and look at the failures it returns. The run uses the fixture's
 * engine, whose clock and input state carry on until it is restarted.
 */
#include "platform/input/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/input/ReplayExpectations.h"
#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

// A bad text fails the test and yields an empty Replay, so the caller can still go on. `name` is
// what failure lines begin with, so tests that compare those lines depend on it.
Replay Parsed(const std::string& text, const char* name = "test.replay") {
    auto parsed = Replay::Parse(text, name);
    EXPECT_TRUE(parsed.Errors.empty()) << (parsed.Errors.empty() ? "" : parsed.Errors.front());
    return parsed.Result ? *parsed.Result : Replay{};
}

// Everything a reader of input could see in one frame, as text.
std::string Snapshot(Engine& engine) {
    std::ostringstream out;
    InputSystem& input = engine.GetSystem<InputSystem>();
    const Keyboard& k = input.GetKeyboard();
    // Only keys with a flag set are written. The digits after the name are held, down and up, so
    // "D110 " is D in the frame it goes down.
    for (KeyCode key : KeyCodes::All())
        if (k.GetKey(key) || k.GetKeyDown(key) || k.GetKeyUp(key))
            out << KeyCodes::Name(key) << k.GetKey(key) << k.GetKeyDown(key) << k.GetKeyUp(key) << ' ';
    const Mouse& m = input.GetMouse();
    out << "| mouse " << m.Position().x << ',' << m.Position().y << ' ' << m.Delta().x << ',' << m.Delta().y << ' '
        << m.GetButton(MouseButton::Left) << " |";
    for (int p = 0; p < 2; ++p) {
        const Gamepad& pad = input.GetGamepads().Pad(p);
        out << " pad" << p << pad.Connected();
        for (int b = 0; b < Gamepad::ButtonCount; ++b)
            out << pad.GetButton(static_cast<GamepadButton>(b)) << pad.GetButtonDown(static_cast<GamepadButton>(b));
        for (int a = 0; a < Gamepad::AxisCount; ++a) out << ' ' << pad.GetAxis(static_cast<GamepadAxis>(a));
    }
    out << " |";
    for (const Touch& t : input.GetTouches().All())
        out << ' ' << t.Id << Touches::PhaseName(t.Phase) << t.Position.x << ',' << t.Position.y;
    out << " |";
    for (const char* name : {"Player1_Horizontal", "Player1_Vertical", "Player1_Interact"})
        out << ' ' << input.Axes().Axis(name) << input.Axes().ButtonDown(name);
    // Without an input mapping the action part is left out, so two runs can only be compared if
    // both have one or neither has.
    if (InputMapping* mapping = engine.FindSystem<InputMapping>())
        for (const auto& player : mapping->Players())
            for (const auto& action : mapping->Actions())
                out << ' ' << player->GetAxis(action.Id) << player->GetButtonDown(action.Id)
                    << player->GetPositiveButtonUp(action.Id) << player->GetNegativeButtonDown(action.Id);
    return out.str();
}

// Mixes keys, pad, mouse, touches and focus. Some frames carry several events, such as Space going
// down and up in frame 6, so the order within a frame is compared too. The length of 24 leaves
// quiet frames after the last event in frame 18.
const char* Playthrough = R"(
frame 2 key down D
frame 2 pad 0 connect
frame 5 pad 0 axis LeftX -0.9
frame 6 key down Space
frame 6 key up Space
frame 9 key up D
frame 10 pad 0 down A
frame 11 pad 0 up A
frame 11 pad 0 axis LeftX 0
frame 12 mouse move 300 40
frame 12 mouse down Left
frame 14 touch 1 begin 100 100
frame 15 touch 1 move 120 100
frame 15 touch 2 begin 10 10
frame 16 touch 1 end
frame 16 touch 2 cancel
frame 18 focus lost
frames 24
)";

class ReplayPlayerTest : public InputTest {};

TEST_F(ReplayPlayerTest, TheSameReplayGivesTheSameInputFrameForFrame) {
    const Replay replay = Parsed(Playthrough);
    auto run = [&] {
        // A fresh engine for each run: anything left over from the first, such as the mouse
        // position, would make the second differ from its first frame on.
        Restart();
        InputMapping::Current();   // the action maps take part in what is compared
        std::vector<std::string> frames;
        ReplayPlayer player(replay);
        player.Begin(world->Engine());
        for (int f = 0; f < replay.Length(); ++f) {
            // Feeding comes before the step because fed events wait for the next one; the other
            // way round, each event would arrive a frame late.
            player.FeedNextFrame(world->Engine());
            Step();
            frames.push_back(Snapshot(world->Engine()));
        }
        return frames;
    };
    const std::vector<std::string> first = run();
    const std::vector<std::string> second = run();
    // Also guards the indexing below, which reads as far as first[12].
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(first, second);
    // The run is not trivially constant: input changed over the frames.
    EXPECT_NE(first[1], first[0]);
    // Index i is frame i + 1: first[8] is frame 9, where D goes up, and first[12] is frame 13,
    // after the mouse has moved to (300, 40).
    EXPECT_NE(first[8], first[12]);
}

TEST_F(ReplayPlayerTest, EventsArriveInTheFrameTheyNameAndDownLastsOneFrame) {
    const Replay replay = Parsed("frame 3 key down Space\nframe 8 key up Space\nframes 10\n");
    ReplayPlayer player(replay);
    std::vector<int> downFrames, heldFrames;
    for (int f = 1; f <= 10; ++f) {
        player.FeedNextFrame(world->Engine());
        Step();
        EXPECT_EQ(player.Frame(), f);
        if (Keyboard::Current().GetKeyDown(KeyCode::Space)) downFrames.push_back(f);
        if (Keyboard::Current().GetKey(KeyCode::Space)) heldFrames.push_back(f);
    }
    EXPECT_EQ(downFrames, (std::vector<int>{3}));
    // The release in frame 8 already counts for that frame, so the key is held for 8 - 3 = 5
    // frames.
    EXPECT_EQ(heldFrames, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_TRUE(player.AllEventsFed());
}

TEST_F(ReplayPlayerTest, RunReplayReportsOnlyFailedExpectations) {
    InputMapping::Current();
    const Replay replay = Parsed(R"(frame 2 key down D
frame 5 key up D
expect frame 2 key down D
expect frame 3 key held D
expect frame 3 key down D
expect frame 5 key up D
expect frame 4 scene Untitled
expect end scene Level_1
expect frame 4 action Player1 Horizontal raw 1
expect frame 4 action Player1 Horizontal held
expect frame 4 action Player1 Interact held
expect frame 40 key held D
)",
                                 "walk.replay");
    const auto failures = RunReplay(world->Engine(), replay);
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "walk.replay:5: expect frame 3 key down D: the key is held",
                            "walk.replay:11: expect frame 4 action Player1 Interact held: the action is released (raw 0)",
                            "walk.replay:12: expect frame 40 key held D: the key is released",
                            "walk.replay:8: expect end scene Level_1: the active scene is \"Untitled\"",
                        }));
}

TEST_F(ReplayPlayerTest, RunsTheGivenFrameCountOverTheReplaysOwn) {
    const Replay replay = Parsed("frame 2 key down D\nexpect frame 40 key held D\n");
    // The count of 10 wins over the 40 frames the replay would ask for. The check at frame 40 is
    // then reported as never made, not silently dropped.
    EXPECT_EQ(RunReplay(world->Engine(), replay, 10),
              (std::vector<std::string>{"test.replay:2: expect frame 40 key held D: never checked: the run ended after "
                                        "frame 10"}));
    EXPECT_EQ(world->Engine().GetClock().FrameCount, 10u);
}

TEST_F(ReplayPlayerTest, UnknownKindsFailWithTheKnownOnesListed) {
    const Replay replay = Parsed("expect end event LevelStart\n");
    const auto failures = RunReplay(world->Engine(), replay);
    ASSERT_EQ(failures.size(), 1u);
    // rfind with position 0 tests for a prefix, so whatever follows "scene" in the list of kinds
    // is left open.
    EXPECT_EQ(failures[0].rfind("test.replay:1: expect end event LevelStart: unknown expectation kind \"event\" (known "
                                "kinds: action, key, log, nolog, scene",
                                0),
              0u)
        << failures[0];
}

TEST_F(ReplayPlayerTest, LogExpectationsSeeTheLinesOfTheRun) {
    struct Talker : Component {
        void Update() override {
            // Logs in one frame only, so the check at frame 2 comes before the line exists and the
            // check at frame 3 already sees it.
            if (Time::FrameCount() == 3) Log::Warning("door 7 opened");
        }
    };
    world->CreateWith<Talker>("talker");
    const Replay replay = Parsed(R"(frames 5
expect frame 2 nolog "door 7"
expect frame 3 log warning "door 7"
expect end log error "door 7"
expect end nolog error
expect end nolog "opened"
)");
    const auto failures = RunReplay(world->Engine(), replay);
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "test.replay:4: expect end log error \"door 7\": no log line contains \"door 7\"",
                            "test.replay:6: expect end nolog opened: logged \"door 7 opened\"",
                        }));
}

TEST_F(ReplayPlayerTest, TouchScreenLineSetsTheDeviceFlag) {
    // With no expectations in the replay, an empty result says nothing about the flag; it is read
    // after the run, which leaves it set.
    EXPECT_TRUE(RunReplay(world->Engine(), Parsed("touchscreen on\nframes 1\n")).empty());
    EXPECT_TRUE(Input().GetTouches().Supported());
}

}  // namespace
