#pragma once
// Fixture for the input manager: a fresh engine reading the shipped input content (the default action maps) and
// writing into a temporary application data folder, an input manager built in code, and short ways to press keys,
// touch the screen and read what the frame's updates saw of a button.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/input/InputManager.h"
#include "game/input/MovementControls.h"
#include "game/ui/GUIManager.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/scene/ContentFolder.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

// A GUI manager that writes down how the input manager switched the touch controls.
class RecordingGUIManager : public GameEngine::GUIManager {
public:
    using Call = std::tuple<bool, GameEngine::MovementControls, GameEngine::MovementControlsPosition>;
    void SetMobileControlsActive(bool state, GameEngine::MovementControls control,
                                 GameEngine::MovementControlsPosition position) override {
        Calls.emplace_back(state, control, position);
    }
    std::vector<Call> Calls;
};

// Points the content and data folders where the tests want them for as long as it lives.
class InputFolders {
public:
    explicit InputFolders(std::filesystem::path contentRoot = TESMORA_CONTENT_DIR)
        : _oldRoot(platform::ContentFolder::Root()) {
        platform::ContentFolder::SetRoot(std::move(contentRoot));
        platform::AppData::SetOverride(_data.Path());
    }
    ~InputFolders() {
        platform::AppData::SetOverride({});
        platform::AppData::Reset();
        platform::ContentFolder::SetRoot(_oldRoot);
    }
    InputFolders(const InputFolders&) = delete;
    InputFolders& operator=(const InputFolders&) = delete;

    const std::filesystem::path& DataFolder() const { return _data.Path(); }

private:
    std::filesystem::path _oldRoot;
    tesmora::test::TempFolder _data;
};

class InputManagerTest : public ::testing::Test {
protected:
    using ButtonStates = GameEngine::IMInput::ButtonStates;
    using Direction = GameEngine::MovementAxisButton;

    // ButtonList indices.
    static constexpr int Pause = 0;
    static constexpr int Interact = 1;
    static constexpr int RotateLeft = 2;
    static constexpr int RotateRight = 3;

    InputFolders folders;
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();

    platform::InputSystem& Input() { return world->Engine().GetSystem<platform::InputSystem>(); }
    platform::InputMapping& Mapping() { return *platform::InputMapping::Current(); }

    // An input manager with its fields set by `configure` before it wakes, started by one frame without input.
    GameEngine::InputManager& MakeManager(const std::function<void(GameEngine::InputManager&)>& configure = {}) {
        GameEngine::InputManager* manager = nullptr;
        {
            platform::Engine::CreationBatch batch(world->Engine());
            manager = &world->CreateWith<GameEngine::InputManager>("Input Manager");
            if (configure) configure(*manager);
        }
        world->Step();
        return *manager;
    }
    // A recording GUI manager, so the input manager decides the touch mode; made before the input manager.
    RecordingGUIManager& MakeGUI() { return world->CreateWith<RecordingGUIManager>("GUI"); }
    // A touch device with the manager in touch mode, reading gestures.
    GameEngine::InputManager& MakeTouchManager(const std::function<void(GameEngine::InputManager&)>& configure = {}) {
        Input().GetTouches().SetSupported(true);
        MakeGUI();
        return MakeManager([&](GameEngine::InputManager& m) {
            m.ListenSwipeInputs = true;
            if (configure) configure(m);
        });
    }

    // A new engine in place of the old one, as when the game starts again (the old one goes first: one engine is
    // current at a time).
    void Restart() {
        world.reset();
        world = std::make_unique<TestWorld>();
    }

    void Step(int frames = 1) { world->Step(frames); }
    void Feed(const platform::InputEvent& e) { Input().Feed(e); }
    // Feeds and runs one frame.
    void StepWith(const platform::InputEvent& e) {
        Feed(e);
        Step();
    }
    void Press(platform::KeyCode k) { StepWith(platform::InputEvent::KeyPress(k)); }
    void Release(platform::KeyCode k) { StepWith(platform::InputEvent::KeyRelease(k)); }

    // What the updates of the last frame saw of a button.
    ButtonStates Seen(const GameEngine::InputManager& m, int button) const { return m.ButtonStateInUpdates(button); }
};

}  // namespace tesmora::test
