// The swipe tutorial's own faults: the blur runs on real time (same length at any frame rate, and it ends while
// the game clock stands still); the tap handler leaves the process-wide tap list as soon as the view is switched
// off or destroyed; and without a touch screen nothing blocks: a strip shows the camera keys, the stored flag is
// set, its key-binding displays show the keys and follow a remap, and interact closes it.

#include "game/tutorials/SwipeTutorialView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/input/InputManager.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/settings/InputActionIds.h"
#include "game/settings/KeybindingDefs.h"
#include "game/settings/KeybindingDisplayUnassignable.h"
#include "game/settings/SettingsManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/time/Time.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using GameEngine::InputManager;
using GameEngine::SwipeTutorialView;

class SwipeTutorialViewTest : public tesmora::test::InputManagerTest {
protected:
    SwipeTutorialView& MakeView() {
        volume = &world->CreateWith<platform::PostProcessVolume>("Blur");
        platform::GameObject& pc = world->Create("Desktop Hint");
        pcGroup = &pc.AddComponent<platform::OpacityGroup>();
        label = &world->CreateWith<platform::RichLabel>("Desktop Text");
        // The strip's keys, as the corridor lays them out: key-binding displays under the strip.
        for (auto [action, controller] : {std::pair{GameEngine::InputActionIds::RotateCameraLeft, platform::ControllerType::Keyboard},
                                          std::pair{GameEngine::InputActionIds::RotateCameraLeft, platform::ControllerType::Joystick},
                                          std::pair{GameEngine::InputActionIds::Interact, platform::ControllerType::Keyboard}}) {
            platform::Engine::CreationBatch keyBatch(world->Engine());
            platform::RichLabel& text = world->CreateWith<platform::RichLabel>("Key");
            text.GetGameObject().GetTransform().SetParent(&pc.GetTransform());
            auto& key = text.GetGameObject().AddComponent<GameEngine::KeybindingDisplayUnassignable>();
            key.ActionId = action;
            key.Controller = controller;
            key.KeybindingText = &text;
            keys.push_back(&text);
        }
        SwipeTutorialView* view = nullptr;
        {
            platform::Engine::CreationBatch batch(world->Engine());
            view = &world->CreateWith<SwipeTutorialView>("Swipe Tutorial");
            view->BlurEffect = volume;
            view->PCView = pcGroup;
            view->PCHintText = label;
            view->PCHintTerm = "Tutorial_SwipeKeys";
            view->BlurTime = 0.3f;
            view->FocalLength = 30;
        }
        Step();
        return *view;
    }
    platform::DepthOfFieldSettings& Blur() { return volume->GetProfile().DepthOfField; }
    // The blur as a shown tutorial leaves it.
    void BlurFully() {
        Blur().Enabled = true;
        Blur().FocalLength = 30.0f;
    }

    std::vector<platform::RichLabel*> keys;   // turn left on the keyboard and the pad, interact on the keyboard
    platform::PostProcessVolume* volume = nullptr;
    platform::OpacityGroup* pcGroup = nullptr;
    platform::RichLabel* label = nullptr;
};

TEST_F(SwipeTutorialViewTest, TheBlurStepIsTheRealFrameTimeOverTheDuration) {
    struct Case {
        float Dt, Duration, Step;
    };
    const Case cases[] = {{1.0f / 60, 0.3f, 1.0f / 18}, {1.0f / 240, 0.3f, 1.0f / 72}, {0.1f, 0.0f, 1.0f}, {0.1f, -1.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SwipeTutorialView::BlurStep(c.Dt, c.Duration), c.Step, 1e-6f) << c.Dt;
}

TEST_F(SwipeTutorialViewTest, TheBlurOutTakesItsDurationAtAnyFrameRateAndEndsWithTheClockStopped) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 240}) {
        Restart();
        SwipeTutorialView& view = MakeView();
        platform::Time::SetTimeScale(0.0f);   // paused: the game clock stands, the blur still has to clear
        BlurFully();
        view.SkipTutorial();
        world->StepSeconds(0.15f, dt);
        EXPECT_TRUE(Blur().Enabled) << dt;
        EXPECT_NEAR(Blur().FocalLength, 15.0f, 2.0f) << "half way at half the time, dt " << dt;
        world->StepSeconds(0.2f, dt);
        EXPECT_FALSE(Blur().Enabled) << dt;
        EXPECT_EQ(Blur().FocalLength, 1.0f) << dt;
        platform::Time::SetTimeScale(1.0f);
    }
}

TEST_F(SwipeTutorialViewTest, TheTapHandlerGoesWhenTheViewIsSwitchedOffOrDestroyed) {
    const int before = InputManager::OnTap.ListenerCount();
    SwipeTutorialView& view = MakeView();
    EXPECT_EQ(InputManager::OnTap.ListenerCount(), before + 1);
    view.GetGameObject().SetActive(false);
    EXPECT_EQ(InputManager::OnTap.ListenerCount(), before);
    view.GetGameObject().SetActive(true);
    EXPECT_EQ(InputManager::OnTap.ListenerCount(), before + 1) << "back on, it listens again";
    platform::GameObject::Destroy(view.GetGameObject());
    EXPECT_EQ(InputManager::OnTap.ListenerCount(), before);
    Step();
    InputManager::OnTap.Raise({});   // nothing of the view is left to be called
}

TEST_F(SwipeTutorialViewTest, WithoutATouchScreenAStripNamesTheKeysAndInteractClosesItWithoutBlocking) {
    MakeManager();
    SwipeTutorialView& view = MakeView();
    int disabled = 0;
    struct Counter : GameEngine::EventListener<GameEngine::EngineEvent> {
        int* Count;
        explicit Counter(int* c) : Count(c) {}
        void OnKelEvent(GameEngine::EngineEvent e) override {
            if (e.EventType == GameEngine::EngineEventTypes::InputDisabled) ++*Count;
        }
    } counter(&disabled);
    GameEngine::EventManager::AddListener<GameEngine::EngineEvent>(counter);
    GameEngine::EventManager::TriggerEvent(GameEngine::EngineEvent(GameEngine::EngineEventTypes::LevelStart));
    world->StepSeconds(3.2f);
    EXPECT_TRUE(view.ShowsDesktopHint());
    EXPECT_TRUE(pcGroup->GetGameObject().ActiveSelf());
    int stored = 0;
    EXPECT_TRUE(GameEngine::SettingsManager::GetCachedInt(GameEngine::SettingsManager::PP_SWIPETUTORIALSHOWN, stored));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(disabled, 0) << "the desktop strip does not take the input away";
    EXPECT_FALSE(Blur().Enabled);
    // The text is the term; the keys beside it are the strip's displays, showing the first player's bindings.
    EXPECT_EQ(label->Text, view.PCHintTerm.GetValue().value_or("?"));
    EXPECT_EQ(label->Text.find('{'), std::string::npos) << label->Text;
    EXPECT_EQ(keys[0]->Text, "Q");
    EXPECT_EQ(keys[1]->Text, "LB");
    EXPECT_EQ(keys[2]->Text, "SPC");
    // A remap announced while the strip shows is on it at once.
    platform::ControllerMap& map = *GameEngine::KeybindingDefs::GetDefaultKeyboardControllerMap();
    platform::ActionElementMap turn =
        *map.FirstElementMapShownFor(GameEngine::InputActionIds::RotateCameraLeft, platform::AxisRange::Positive);
    turn.Key = platform::KeyCode::Z;
    ASSERT_TRUE(map.ReplaceElementMap(turn.Id, turn));
    GameEngine::EventManager::TriggerEvent(GameEngine::KeybindingEvent(GameEngine::KeybindingEventTypes::Reassign));
    EXPECT_EQ(keys[0]->Text, "Z");
    EXPECT_EQ(keys[1]->Text, "LB");

    Press(platform::KeyCode::Space);
    EXPECT_FALSE(view.ShowsDesktopHint());
    EXPECT_FALSE(pcGroup->GetGameObject().ActiveSelf());
    GameEngine::EventManager::RemoveListener<GameEngine::EngineEvent>(counter);
}

TEST_F(SwipeTutorialViewTest, WithTheFlagStoredLevelStartShowsNothing) {
    GameEngine::SettingsManager::SetCachedInt(GameEngine::SettingsManager::PP_SWIPETUTORIALSHOWN, 1);
    MakeManager();
    SwipeTutorialView& view = MakeView();
    GameEngine::EventManager::TriggerEvent(GameEngine::EngineEvent(GameEngine::EngineEventTypes::LevelStart));
    world->StepSeconds(4.0f);
    EXPECT_FALSE(view.ShowsDesktopHint());
    EXPECT_FALSE(pcGroup->GetGameObject().ActiveSelf());
}

}  // namespace
