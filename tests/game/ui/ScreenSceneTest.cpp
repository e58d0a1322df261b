// The shipped screen test scene, loaded as the game loads scenes: its GUI manager and screen fader answer the
// fader records and run the pause screen while the game is paused.

#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/core/EventManager.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/ui/GEFader.h"
#include "game/ui/GUIManager.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;
using platform::GameObject;

// Several checks compare with this value exactly, so a new alpha in the scene file has to be
// entered here as well.
constexpr float AuthoredFaderAlpha = 0.9f;   // the fader's OpacityGroup alpha in the scene file

// Every test calls Load first, because the pointers below are null until then. Events or SetPause
// then start a fade, World steps frames, and the result is read both from the OpacityGroup and
// from the draw list, so a correct alpha that never reaches the screen still fails.
class ScreenScene : public ::testing::Test {
protected:
    // The old root is saved in the initializer list, before SetRoot replaces it. The types are
    // registered before any test calls LoadScene, so the loader can turn the component names in
    // the scene file into objects.
    ScreenScene() : _previousRoot(platform::ContentFolder::Root()) {
        platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        RegisterGameTypes(platform::TypeRegistry::Global());
    }
    ~ScreenScene() override { platform::ContentFolder::SetRoot(_previousRoot); }

    // Results go into members rather than a return value because the ASSERT macros can only be
    // used in a function that returns void.
    void Load() {
        ASSERT_TRUE(platform::SceneManager::LoadScene("ScreenTest"));
        // The scene name and its objects are looked up only after one frame, so the load does not
        // have to be complete when LoadScene returns.
        World.Step();
        ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "ScreenTest");
        Fader = World.Engine().FindObjectOfType<GEFader>();
        ASSERT_NE(Fader, nullptr);
        FaderGroup = Fader->GetComponent<platform::OpacityGroup>();
        FaderImage = Fader->GetComponent<platform::Image>();
        ASSERT_NE(FaderGroup, nullptr);
        ASSERT_NE(FaderImage, nullptr);
        Gui = GUIManager::TryGetInstance();
        ASSERT_NE(Gui, nullptr);
        ASSERT_TRUE(Gui->PauseScreen);
    }
    // How dark the fader is drawn right now (0 when it is not drawn at all).
    float DrawnFaderAlpha() const {
        // Zero stands when the image has no item in the draw list, which is how a disabled fader
        // reads as clear.
        float alpha = 0.0f;
        for (const auto& item : World.Engine().GetSystem<platform::UIWorld>().DrawList())
            if (item.Target.Get() == FaderImage) alpha = item.Color.a;
        return alpha;
    }

    // Mutable so that the const DrawnFaderAlpha can still reach the engine through it.
    mutable tesmora::test::TestWorld World;
    // These four point at objects of the loaded scene and own nothing.
    GEFader* Fader = nullptr;
    platform::OpacityGroup* FaderGroup = nullptr;
    platform::Image* FaderImage = nullptr;
    GUIManager* Gui = nullptr;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(ScreenScene, LoadsWithoutAContentComplaintAndStartsClear) {
    // The capture opens before Load so that messages logged during loading are counted too; the
    // ten frames after it add those from the first updates.
    platform::LogCapture log;
    Load();
    World.Step(10);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
    // The authored 0.9 is kept as the fader's default while the group itself has already been
    // cleared to 0.
    EXPECT_EQ(Fader->DefaultAlpha(), AuthoredFaderAlpha);
    EXPECT_EQ(FaderGroup->Alpha, 0.0f);
    EXPECT_EQ(DrawnFaderAlpha(), 0.0f);
    EXPECT_FALSE(Gui->PauseScreen->ActiveSelf());
}

TEST_F(ScreenScene, FadeInDarkensToTheAuthoredOpacityInOneSecondOfRealTime) {
    Load();
    platform::Time::SetTimeScale(0.0f);   // real time, the fader's default: it runs while paused
    EventManager::TriggerEvent(FadeInEvent(1.0f));
    // A smooth step is at 0.5 halfway, giving 0.45. Its slope there is 1.5, so alpha moves 1.35
    // per second and the 0.05 tolerance covers about 37 ms of lag.
    World.StepSeconds(0.5f);
    // Half way through a smooth step (one frame behind).
    EXPECT_NEAR(FaderGroup->Alpha, AuthoredFaderAlpha / 2, 0.05f);
    World.StepSeconds(0.5f);
    EXPECT_NEAR(FaderGroup->Alpha, AuthoredFaderAlpha, 1e-3f);
    // Two more frames carry the fade past its end, where the target is written exactly; until then
    // only a near match can be asked for.
    World.Step(2);
    EXPECT_EQ(FaderGroup->Alpha, AuthoredFaderAlpha);
    // Black at the authored opacity is what reaches the screen.
    EXPECT_FLOAT_EQ(DrawnFaderAlpha(), AuthoredFaderAlpha);
}

TEST_F(ScreenScene, FadeOutSetsTheAuthoredOpacityAndClears) {
    Load();
    EventManager::TriggerEvent(FadeOutEvent(1.0f));
    // No frame has run yet, so the event itself must set the starting opacity.
    EXPECT_EQ(FaderGroup->Alpha, AuthoredFaderAlpha);
    World.Step();
    EXPECT_GT(DrawnFaderAlpha(), AuthoredFaderAlpha - 0.01f) << "the fade-out starts dark";
    World.StepSeconds(1.0f);
    World.Step(2);
    EXPECT_EQ(FaderGroup->Alpha, 0.0f);
    // A finished fade-out switches the image off as well as making it transparent, so it drops out
    // of drawing.
    EXPECT_FALSE(FaderImage->IsEnabled());
    EXPECT_EQ(DrawnFaderAlpha(), 0.0f);
}

TEST_F(ScreenScene, ThePauseScreenShowsAndHidesWithItsFadesWhileTheGameIsPaused) {
    Load();
    GameObject& screen = *Gui->PauseScreen;
    platform::Time::SetTimeScale(0.0f);
    // Read after the scale is set to 0, so the exact comparison at the end covers all the stepping
    // in between.
    const float gameTime = platform::Time::GameTime();

    Gui->SetPause(true);
    // The swap comes at 0.6 s. This stops just short of it, and the 0.1 s below crosses it to 0.65
    // s.
    World.StepSeconds(0.55f);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_GT(FaderGroup->Alpha, 0.8f * AuthoredFaderAlpha) << "darkening over the scene";
    World.StepSeconds(0.1f);
    EXPECT_TRUE(screen.ActiveSelf()) << "switched on once dark (0.6 s)";
    EXPECT_EQ(Fader->CurrentTargetAlpha(), 0.0f) << "and the screen clears over it";
    World.StepSeconds(2.0f);
    World.Step(2);
    EXPECT_EQ(FaderGroup->Alpha, 0.0f);
    EXPECT_TRUE(screen.ActiveSelf());

    // Hiding takes the same path: darken, switch the screen off at 0.6 s, clear. The time scale
    // stays 0 afterwards too, since GameTime has not moved after 2.7 more seconds.
    Gui->SetPause(false);
    World.StepSeconds(0.7f);
    EXPECT_FALSE(screen.ActiveSelf());
    World.StepSeconds(2.0f);
    World.Step(2);
    EXPECT_EQ(FaderGroup->Alpha, 0.0f);
    EXPECT_FALSE(Gui->PauseScreen->ActiveSelf());
    EXPECT_EQ(platform::Time::GameTime(), gameTime) << "all of it while the game stood still";
}

}  // namespace
