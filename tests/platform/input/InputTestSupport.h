#pragma once
// A fresh engine for input tests, reading the shipped content (the default maps) and writing into a temporary
// application data folder, so no test sees the developer's own saved maps; plus short ways to press things.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test::input {

using namespace platform;

// Points the content and data folders where tests want them for as long as it lives.
class InputFolders {
public:
    InputFolders() : _oldRoot(ContentFolder::Root()) {
        ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
        AppData::SetOverride(_data.Path());
    }
    ~InputFolders() {
        AppData::SetOverride({});
        AppData::Reset();
        ContentFolder::SetRoot(_oldRoot);
    }
    InputFolders(const InputFolders&) = delete;
    InputFolders& operator=(const InputFolders&) = delete;

    const std::filesystem::path& DataFolder() const { return _data.Path(); }

private:
    std::filesystem::path _oldRoot;
    tesmora::test::TempFolder _data;
};

class InputTest : public ::testing::Test {
protected:
    InputFolders folders;
    std::unique_ptr<tesmora::test::TestWorld> world = std::make_unique<tesmora::test::TestWorld>();

    InputSystem& Input() { return world->Engine().GetSystem<InputSystem>(); }
    InputMapping& Mapping() { return *InputMapping::Current(); }
    InputPlayer& Player1() { return *Mapping().GetPlayer(InputMapping::Player1Id); }

    void Feed(const InputEvent& e) { Input().Feed(e); }
    void Step(int frames = 1) { world->Step(frames); }
    // Feeds and runs one frame.
    void StepWith(const InputEvent& e) {
        Feed(e);
        Step();
    }
    void Press(KeyCode k) { StepWith(InputEvent::KeyPress(k)); }
    void Release(KeyCode k) { StepWith(InputEvent::KeyRelease(k)); }
    // A new engine in place of the old one, as when the game starts again.
    void Restart() {
        world.reset();
        world = std::make_unique<tesmora::test::TestWorld>();
    }
};

}  // namespace tesmora::test::input
