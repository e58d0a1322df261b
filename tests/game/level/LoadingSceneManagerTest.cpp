// Going from scene to scene: through the loading screen (its minimum time in game time, the animation fade and
// the exit fade, the target held at 0.9 until then), directly, and the ways a request can go wrong: no loading
// scene named, an unknown target, an unknown start scene, a target that fails to read, nothing to load.

#include "game/level/LoadingSceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/level/GameFlowTypes.h"
#include "game/level/GameManager.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace {

using namespace GameEngine;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using platform::SceneManager;
using platform::Time;
// One frame's length. The tests turn seconds into step counts with it and allow two of them as
// slack on measured times.
constexpr float Dt = tesmora::test::TestWorld::Dt;

// Every fader record and scene load, stamped with the real clock (the loading screen runs at time scale 1, so
// game and real time move together after it starts).
class Recorder : public EventListener<FadeInEvent>, public EventListener<FadeOutEvent> {
public:
    // Entries stay in the order they arrived. What is "in", "out" or "loaded " plus the scene
    // name. For a scene load, Duration is 0 and AnimationAlpha is -1 whether or not an animation
    // exists.
    struct Entry {
        std::string What;
        float Duration;
        float RealTime;
        float AnimationAlpha;   // of the loading animation at that moment; -1 without one
    };
    // Only what happens after construction is recorded, so a test creates the recorder before it
    // makes its request.
    Recorder() {
        EventManager::AddListener<FadeInEvent>(*this);
        EventManager::AddListener<FadeOutEvent>(*this);
        _token = SceneManager::AddSceneLoadedListener(
            [this](const std::string& name) { Entries.push_back({"loaded " + name, 0.0f, Time::RealTime(), -1}); });
    }
    // The bus and the scene manager both hold a way back to this object, so every registration
    // made in the constructor is undone here.
    ~Recorder() override {
        EventManager::RemoveListener<FadeInEvent>(*this);
        EventManager::RemoveListener<FadeOutEvent>(*this);
        SceneManager::RemoveSceneLoadedListener(_token);
    }
    void OnKelEvent(FadeInEvent e) override { Entries.push_back({"in", e.Duration, Time::RealTime(), Alpha()}); }
    void OnKelEvent(FadeOutEvent e) override { Entries.push_back({"out", e.Duration, Time::RealTime(), Alpha()}); }

    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Entry& e : Entries) out.push_back(e.What);
        return out;
    }
    const Entry* Find(const std::string& what) const {
        for (const Entry& e : Entries)
            if (e.What == what) return &e;
        return nullptr;
    }
    std::vector<Entry> Entries;

private:
    // Looks the animation up anew for each record, because the object belongs to the loading scene
    // and is there only while that scene is.
    static float Alpha() {
        GameObject* animation = GameObject::Find("animation");
        auto* group = animation != nullptr ? animation->GetComponent<platform::OpacityGroup>() : nullptr;
        return group != nullptr ? group->Alpha : -1.0f;
    }
    int _token = 0;
};

// Each test starts with four scenes on disk: Loading, Target, Start and Broken. Tests create the
// game manager themselves, since some need it set up differently or absent.
class LoadingSceneManagerTest : public tesmora::test::scene::SceneTest {
protected:
    // The scene to load is static state that would carry over from an earlier test, so it is
    // cleared before and after each one. Loading gets a fixed 1 s minimum so times can be checked
    // exactly. Broken exists as a scene but names a component type that cannot be made, so it
    // fails only when read.
    LoadingSceneManagerTest() {
        RegisterGameFlowTypes(platform::TypeRegistry::Global());
        LoadingSceneManager::ClearSceneToLoad();
        WriteLoadingScene(R"("RandomizeLoadDuration": false, "LoadDuration": 1.0)");
        WriteScene("Target", R"({"objects": [{"id": "target"}]})");
        WriteScene("Start", R"({"objects": [{"id": "start"}]})");
        WriteScene("Broken", R"({"objects": [{"id": "x", "components": [{"type": "NoSuchType"}]}]})");
    }
    ~LoadingSceneManagerTest() override { LoadingSceneManager::ClearSceneToLoad(); }

    // The text in fields is pasted after the LoadingAnimation entry and a comma, so it must hold
    // at least one JSON member and no trailing comma. Call it before the loading scene is loaded,
    // or the change comes too late for the loader.
    void WriteLoadingScene(const std::string& fields) {
        WriteScene("Loading", R"({"objects": [
            {"id": "animation", "components": [{"type": "OpacityGroup"}]},
            {"id": "loader", "components": [{"type": "LoadingSceneManager",
                "fields": {"LoadingAnimation": "animation", )" + fields + R"(}}]}]})");
    }
    GameManager& CreateGame(const std::string& loadingScene = "Loading", const std::string& startScene = "Start") {
        // The batch stays open until the function returns, so both scene names are set within it.
        platform::Engine::CreationBatch batch(World.Engine());
        GameManager& game = World.CreateWith<GameManager>("Game");
        game.LoadingScene = loadingScene;
        game.StartScene = startScene;
        return game;
    }
    // Null unless a scene with a "loader" object is loaded, so tests assert on it before use.
    LoadingSceneManager* Loader() {
        GameObject* loader = GameObject::Find("loader");
        return loader != nullptr ? loader->GetComponent<LoadingSceneManager>() : nullptr;
    }
    // Steps until `scene` is active, at most `seconds`; false when it never became active.
    bool StepUntilActive(const std::string& scene, float seconds = 5.0f) {
        // Checks before each step, so a scene already active costs no frame, and once more after
        // the last step. The limit counts frames, not game time, so the loop also ends when the
        // time scale is 0.
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            if (SceneManager::ActiveSceneName() == scene) return true;
            World.Step();
        }
        return SceneManager::ActiveSceneName() == scene;
    }
};

TEST_F(LoadingSceneManagerTest, AReadyTargetStillWaitsTheMinimumTimeThenTheAnimationFadeThenTheExitFade) {
    CreateGame();
    Recorder recorder;
    LoadingSceneManager::LoadScene("Target");
    ASSERT_TRUE(StepUntilActive("Target"));

    const std::vector<std::string> order = {"loaded Loading", "out", "in", "loaded Target"};
    // Must be an ASSERT: the Find results below are dereferenced without a check, and this order
    // proves all three entries exist.
    ASSERT_EQ(recorder.Whats(), order);
    const Recorder::Entry& out = *recorder.Find("out");
    const Recorder::Entry& in = *recorder.Find("in");
    const Recorder::Entry& loaded = *recorder.Find("loaded Target");
    // A loose instance, never run, that only supplies the default durations. The written loading
    // scene leaves those fields out, so its loader uses the same values.
    LoadingSceneManager defaults;
    EXPECT_EQ(out.Duration, defaults.StartFadeDuration);
    EXPECT_EQ(in.Duration, defaults.ExitFadeDuration);
    // The target was ready at once; the screen stays the authored 1 s, then the animation fade's delay. Each
    // step ends at the first frame past its time, so allow two frames.
    const float minimum = 1.0f + defaults.LoadCompleteDelay;
    EXPECT_GE(in.RealTime - out.RealTime, minimum - 1e-4f);
    EXPECT_LE(in.RealTime - out.RealTime, minimum + 2 * Dt);
    // The fade and the wait last the same time, so the fade's last step may fall in the frame after the wait.
    EXPECT_LT(in.AnimationAlpha, 0.05f) << "the animation has (all but) faded away before the screen darkens";
    // The target may appear only after the whole exit fade has passed, measured from the fade-in
    // record.
    EXPECT_GE(loaded.RealTime - in.RealTime, defaults.ExitFadeDuration - 1e-4f);
    EXPECT_LE(loaded.RealTime - in.RealTime, defaults.ExitFadeDuration + 2 * Dt);
}

TEST_F(LoadingSceneManagerTest, TheTargetWaitsAtNinetyPercentWithActivationHeldUntilTheScreenIsDone) {
    CreateGame();
    LoadingSceneManager::LoadScene("Target");
    ASSERT_TRUE(StepUntilActive("Loading"));
    // 0.8 s is less than the 1 s minimum, so the screen is still waiting, while the small target
    // has had ample time to be read.
    World.StepSeconds(0.8f);
    ASSERT_NE(Loader(), nullptr);
    const platform::AsyncOperation* operation = Loader()->Operation();
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->SceneName(), "Target");
    EXPECT_GE(operation->Progress(), 0.9f) << "read long ago";
    EXPECT_FALSE(operation->AllowSceneActivation);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
}

TEST_F(LoadingSceneManagerTest, ARandomMinimumTimeLiesBetweenItsBoundsAndIsKept) {
    // Replaces the fixed 1 s loading scene that the fixture wrote.
    WriteLoadingScene(R"("RandomizeLoadDuration": true, "MinLoadDuration": 0.3, "MaxLoadDuration": 0.6)");
    CreateGame();
    Recorder recorder;
    LoadingSceneManager::LoadScene("Target");
    ASSERT_TRUE(StepUntilActive("Loading"));
    // The duration is chosen when the loader starts, which is a frame after its scene becomes
    // active; reading it earlier would miss the choice.
    World.Step();   // started
    ASSERT_NE(Loader(), nullptr);
    const float chosen = Loader()->LoadDurationChosen();
    EXPECT_GE(chosen, 0.3f);
    EXPECT_LE(chosen, 0.6f);
    ASSERT_TRUE(StepUntilActive("Target"));
    const float shown = recorder.Find("in")->RealTime - recorder.Find("out")->RealTime;
    // The 0.5 is the animation fade's delay, added to the minimum time. If 0.4 s was chosen, the
    // fade-in must come between 0.9 s and 0.9 s plus two frames after the fade-out.
    EXPECT_GE(shown, chosen + 0.5f - 1e-4f);
    EXPECT_LE(shown, chosen + 0.5f + 2 * Dt);
}

TEST_F(LoadingSceneManagerTest, TheLoadingScreenRunsTimeAgainAfterAPause) {
    CreateGame();
    Time::SetTimeScale(0.0f);   // the level left while time stood still
    LoadingSceneManager::LoadScene("Target");
    ASSERT_TRUE(StepUntilActive("Loading"));
    // Gives the loader the frame in which it starts and sets the time scale back to 1.
    World.Step();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(StepUntilActive("Target")) << "the minimum time is game time: at scale 0 it would never pass";
}

TEST_F(LoadingSceneManagerTest, TheLoadingSceneWithNothingToLoadDoesNothing) {
    CreateGame();
    Recorder recorder;
    // Goes straight to the scene manager, so no scene to load is ever set and the loader finds
    // none.
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    // Well past the 1 s minimum, so a load begun by mistake would have left fade records by now.
    World.StepSeconds(4.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(Loader()->Operation(), nullptr);
    EXPECT_EQ(recorder.Whats(), std::vector<std::string>{"loaded Loading"});
}

TEST_F(LoadingSceneManagerTest, WithoutALoadingSceneTheTargetLoadsDirectlyWithAnError) {
    struct Case {
        const char* Name;
        bool WithGame;
        const char* LoadingScene;
    };
    // The last case creates no game manager at all, so its LoadingScene text is not used.
    for (const Case& c : {Case{"none named", true, ""}, Case{"unknown loading scene", true, "Nowhere"},
                          Case{"no game manager", false, ""}}) {
        SCOPED_TRACE(c.Name);
        tesmora::test::TestWorld world;   // a fresh engine each time (the game manager outlives scene loads)
        if (c.WithGame) {
            platform::Engine::CreationBatch batch(world.Engine());
            GameManager& game = world.CreateWith<GameManager>("Game");
            game.LoadingScene = c.LoadingScene;
        }
        LogCapture log;
        LoadingSceneManager::LoadScene("Target");
        // One step is enough, as no loading screen stands between the request and the target.
        world.Step();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Target");
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "loading scene"));
    }
}

TEST_F(LoadingSceneManagerTest, AnUnknownTargetLeadsToTheStartSceneWithAnError) {
    CreateGame();
    LogCapture log;
    LoadingSceneManager::LoadScene("Nowhere");
    // Nothing has been stepped yet: the error and the switch to the start scene both happen inside
    // the LoadScene call. The start scene then goes through the loading screen like any other
    // target.
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "\"Nowhere\""));
    EXPECT_EQ(LoadingSceneManager::SceneToLoad(), "Start");
    EXPECT_TRUE(StepUntilActive("Start"));

    LoadingSceneManager::LoadSceneWithoutLoadingScreen("Nowhere");
    World.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
}

TEST_F(LoadingSceneManagerTest, AnUnknownTargetAndStartSceneLeaveTheCurrentSceneWithAnError) {
    CreateGame("Loading", "AlsoNowhere");
    // Puts a known scene in place first, so that staying in it can be told from going anywhere
    // else.
    ASSERT_TRUE(SceneManager::LoadScene("Target"));
    World.Step();
    LogCapture log;
    LoadingSceneManager::LoadScene("Nowhere");
    // Shorter than the loading screen's minimum time plus its fades, so a loading scene entered by
    // mistake would still be active at the check below.
    World.StepSeconds(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Target");
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "\"AlsoNowhere\""));
}

TEST_F(LoadingSceneManagerTest, ATargetThatFailsToReadLeadsToTheStartScene) {
    CreateGame();
    LogCapture log;
    // Unlike an unknown name, this scene is found, so the failure comes up only while the loading
    // screen is reading it, and the loader must fall back from there.
    LoadingSceneManager::LoadScene("Broken");
    EXPECT_TRUE(StepUntilActive("Start"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "\"Broken\" did not load"));
}

TEST_F(LoadingSceneManagerTest, WithoutTheLoadingScreenTheTargetReplacesTheSceneAtTheEndOfTheFrame) {
    CreateGame();
    Recorder recorder;
    LoadingSceneManager::LoadSceneWithoutLoadingScreen("Target");
    // The direct way records its target too, just as the loading screen way does.
    EXPECT_EQ(LoadingSceneManager::SceneToLoad(), "Target");
    World.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Target");
    // A single entry shows that the loading scene was never passed through and that no fade was
    // asked for.
    EXPECT_EQ(recorder.Whats(), std::vector<std::string>{"loaded Target"});
}

}  // namespace
