// The input test scene driven headless by the replay content/replays/InputWalk.replay through the platform's
// replay player: the replay's own expectations hold, the primary movement follows the keys frame by frame and
// turns with a camera rotation handed over mid-run (once movement is released), each interact press is ButtonDown
// in exactly one frame, two runs read identically, and with the level started the same keys walk the player.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/input/InputManager.h"
#include "game/input/InputReplayExpectations.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/object/GameObject.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using GameEngine::InputManager;
using platform::Replay;
using platform::Vector3;
using ButtonStates = GameEngine::IMInput::ButtonStates;

constexpr int InteractIndex = 1;
// The frame at which the test reports the camera's quarter turn: W is held then (frames 20 to 29).
constexpr int TurnReportedFrame = 25;

// What the updates read in one frame.
struct FrameInput {
    float x = 0.0f;
    float z = 0.0f;
    std::vector<ButtonStates> buttons;
    std::size_t heldDirections = 0;
    bool operator==(const FrameInput&) const = default;
};

class InputWalkReplay : public tesmora::test::InputManagerTest {
protected:
    void SetUp() override {
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterInputReplayExpectations();
        auto loaded = Replay::Load(std::filesystem::path(TESMORA_CONTENT_DIR) / "replays" / "InputWalk.replay");
        ASSERT_TRUE(loaded.has_value());
        Walk = *loaded;
    }
    // The kinds are process-wide: other suites list the registered kinds and must not meet these.
    void TearDown() override {
        platform::ReplayExpectations::Unregister("movement");
        platform::ReplayExpectations::Unregister("button");
    }

    // Loads the scene; its components start in the replay's first frame.
    InputManager& LoadScene() {
        EXPECT_TRUE(platform::SceneManager::LoadScene("InputTest"));
        Step();
        InputManager* manager = InputManager::TryGetInstance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Plays the whole replay frame by frame; `beforeFrame` runs before each frame is fed, `afterFrame` after it.
    void Play(const std::function<void(int)>& beforeFrame, const std::function<void(int)>& afterFrame) {
        platform::ReplayPlayer player(Walk);
        player.Begin(world->Engine());
        for (int frame = 1; frame <= Walk.Length(); ++frame) {
            if (beforeFrame) beforeFrame(frame);
            player.FeedNextFrame(world->Engine());
            Step();
            if (afterFrame) afterFrame(frame);
        }
    }

    std::vector<FrameInput> Record(bool turnCamera) {
        std::vector<FrameInput> frames;
        InputManager& m = *InputManager::TryGetInstance();
        Play(
            [&](int frame) {
                if (turnCamera && frame == TurnReportedFrame) m.SetCameraRotation({0, 90, 0});
            },
            [&](int) {
                FrameInput f{m.PrimaryMovement().x, m.PrimaryMovement().z, {}, m.MovementButtonDownOrder().size()};
                for (int b = 0; b < 4; ++b) f.buttons.push_back(m.ButtonStateInUpdates(b));
                frames.push_back(f);
            });
        return frames;
    }

    Replay Walk;
};

TEST_F(InputWalkReplay, TheReplaysOwnExpectationsHold) {
    // As `tesmora --headless --scene InputTest --replay content/replays/InputWalk.replay` runs it: the scene load
    // is applied at the end of the replay's first frame.
    ASSERT_TRUE(platform::SceneManager::LoadScene("InputTest"));
    const std::vector<std::string> failures = platform::RunReplay(world->Engine(), Walk);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(InputWalkReplay, MovementFollowsTheKeysAndTurnsOnceTheyAreReleased) {
    LoadScene();
    const std::vector<FrameInput> frames = Record(true);
    ASSERT_EQ(static_cast<int>(frames.size()), Walk.Length());
    // Key timeline of the replay: D 5..14, W 20..29, D and RightArrow together 35..45 (frame N is frames[N - 1]).
    // The quarter turn reported at frame 25 waits until W is released in frame 30; from then on right (1, 0)
    // reads as (0, -1).
    struct Span {
        int first, last;
        float x, z;
    };
    const Span spans[] = {{1, 4, 0, 0},   {5, 14, 1, 0},  {15, 19, 0, 0}, {20, 29, 0, 1},
                          {30, 34, 0, 0}, {35, 45, 0, -1}, {46, 90, 0, 0}};
    for (const Span& s : spans)
        for (int frame = s.first; frame <= s.last; ++frame) {
            const FrameInput& f = frames[static_cast<std::size_t>(frame - 1)];
            EXPECT_FLOAT_EQ(f.x, s.x) << "frame " << frame;
            EXPECT_FLOAT_EQ(f.z, s.z) << "frame " << frame;
        }

    std::vector<int> interactDowns;
    for (int frame = 1; frame <= static_cast<int>(frames.size()); ++frame)
        if (frames[static_cast<std::size_t>(frame - 1)].buttons[InteractIndex] == ButtonStates::ButtonDown)
            interactDowns.push_back(frame);
    // Space at 50 (one frame long), Enter at 60, Space at 75: one ButtonDown frame each.
    EXPECT_EQ(interactDowns, (std::vector<int>{50, 60, 75}));
    for (int b : {0, 2, 3})
        for (const FrameInput& f : frames) EXPECT_EQ(f.buttons[static_cast<std::size_t>(b)], ButtonStates::Off);
}

TEST_F(InputWalkReplay, TwoRunsOfTheSameReplayReadTheSameFrameForFrame) {
    std::vector<std::vector<FrameInput>> runs;
    for (int run = 0; run < 2; ++run) {
        Restart();
        InputManager& m = LoadScene();
        m.SmoothMovement = true;   // smoothed axes carry state from frame to frame: the stronger test
        m.MovementControl = GameEngine::MovementControls::Arrows;
        runs.push_back(Record(true));
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << "frame " << i + 1;
    // Smoothing did happen: some frame holds a value strictly between 0 and 1.
    bool partial = false;
    for (const FrameInput& f : runs[0]) partial = partial || (std::fabs(f.x) > 0.01f && std::fabs(f.x) < 0.99f);
    EXPECT_TRUE(partial);
}

TEST_F(InputWalkReplay, WithTheLevelStartedTheSameKeysWalkThePlayer) {
    LoadScene();
    platform::GameObject* player = platform::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    std::vector<Vector3> at(static_cast<std::size_t>(Walk.Length()) + 1);
    at[0] = player->GetTransform().Position();
    InputManager& m = *InputManager::TryGetInstance();
    Play(
        [&](int frame) {
            if (frame == TurnReportedFrame) m.SetCameraRotation({0, 90, 0});
        },
        [&](int frame) {
            // The abilities start in the first frame and wait for the level's start notice.
            if (frame == 1) GameEngine::EventManager::TriggerEvent(GameEngine::EngineEvent(GameEngine::EngineEventTypes::LevelStart));
            at[static_cast<std::size_t>(frame)] = player->GetTransform().Position();
        });
    auto moved = [&](int from, int to) { return at[static_cast<std::size_t>(to)] - at[static_cast<std::size_t>(from)]; };
    // Right while D is held (frames 5..14), forward on W (20..29), then, the camera turned, right reads as back.
    const Vector3 right = moved(4, 15);
    const Vector3 forward = moved(19, 30);
    const Vector3 turned = moved(34, 46);
    EXPECT_GT(right.x, 0.2f);
    EXPECT_NEAR(right.z, 0.0f, 1e-3f);
    EXPECT_GT(forward.z, 0.2f);
    EXPECT_NEAR(forward.x, 0.0f, 0.05f) << "only what is left of the first walk's speed";
    EXPECT_LT(turned.z, -0.2f);
    EXPECT_NEAR(moved(80, 90).x, 0.0f, 1e-3f) << "at rest once every key is up";
}

TEST_F(InputWalkReplay, BeforeTheLevelStartsTheKeysMoveNobody) {
    LoadScene();
    platform::GameObject* player = platform::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    Play({}, {});
    EXPECT_NEAR(player->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(player->GetTransform().Position().z, 0.0f, 1e-4f);
}

}  // namespace
