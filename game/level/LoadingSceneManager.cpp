#include "game/level/LoadingSceneManager.h"

#include "game/core/EventManager.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/level/GameManager.h"
#include "game/ui/Fade.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

using platform::SceneManager;

// ---- going to a scene ----

std::string LoadingSceneManager::Resolve(const std::string& sceneToLoad) {
    if (!sceneToLoad.empty() && SceneManager::SceneExists(sceneToLoad)) return sceneToLoad;
    const GameManager* game = GameManager::TryGetInstance();
    const std::string start = game != nullptr ? game->StartScene : std::string();
    if (!start.empty() && SceneManager::SceneExists(start)) {
        platform::Log::Error("LoadingSceneManager: no scene named \"" + sceneToLoad +
                             "\" in the content; expected a scene file name, loading the start scene \"" + start +
                             "\" instead");
        return start;
    }
    platform::Log::Error("LoadingSceneManager: no scene named \"" + sceneToLoad +
                         "\" and no loadable start scene (\"" + start + "\"); the current scene stays");
    return {};
}

void LoadingSceneManager::LoadScene(const std::string& sceneToLoad) {
    const std::string target = Resolve(sceneToLoad);
    if (target.empty()) return;
    _sceneToLoad = target;
    // The platform reads scenes on one worker at one priority, so there is no background priority to raise.
    const GameManager* game = GameManager::TryGetInstance();
    const std::string loading = game != nullptr ? game->LoadingScene : std::string();
    if (!loading.empty() && SceneManager::SceneExists(loading)) {
        SceneManager::LoadScene(loading);
        return;
    }
    // The caller has usually disabled the player and darkened the screen already: staying would lock the game.
    platform::Log::Error("LoadingSceneManager: the game manager names no loadable loading scene (\"" + loading +
                         "\"); loading \"" + target + "\" directly");
    SceneManager::LoadScene(target);
}

void LoadingSceneManager::LoadSceneWithoutLoadingScreen(const std::string& sceneToLoad) {
    const std::string target = Resolve(sceneToLoad);
    if (target.empty()) return;
    _sceneToLoad = target;
    SceneManager::LoadScene(target);
}

// ---- the loading screen ----

void LoadingSceneManager::Start() {
    // The loading scene opened as the first scene (or by hand) has nowhere to go.
    if (_sceneToLoad.empty()) return;
    platform::Time::SetTimeScale(1.0f);
    _startTime = platform::Time::GameTime();
    _loadDuration = RandomizeLoadDuration ? platform::Random::Global().Range(MinLoadDuration, MaxLoadDuration)
                                          : LoadDuration;
    LoadingSetup();
    StartSequence(LoadAsync());
}

void LoadingSceneManager::LoadingSetup() { EventManager::TriggerEvent(FadeOutEvent(StartFadeDuration)); }

platform::Sequence LoadingSceneManager::LoadAsync() {
    _operation = SceneManager::LoadSceneAsync(_sceneToLoad);
    _operation->AllowSceneActivation = false;
    // The minimum time is game time (the scale is 1 here, set above); the load itself is polled once a frame.
    co_await platform::WaitWhile([this] {
        if (_operation->Failed()) return false;
        return _operation->Progress() < 0.9f || platform::Time::GameTime() - _startTime < _loadDuration;
    });
    if (_operation->Failed()) {
        // The read failed (its errors are logged): without a way on, the loading screen would stay for ever.
        const std::string failed = _operation->SceneName();
        const GameManager* game = GameManager::TryGetInstance();
        const std::string start = game != nullptr ? game->StartScene : std::string();
        if (!start.empty() && start != failed && SceneManager::SceneExists(start)) {
            platform::Log::Error("LoadingSceneManager: scene \"" + failed +
                                 "\" did not load; loading the start scene \"" + start + "\" instead");
            _sceneToLoad = start;
            SceneManager::LoadScene(start);
        } else {
            platform::Log::Error("LoadingSceneManager: scene \"" + failed +
                                 "\" did not load and there is no other start scene; the loading screen stays");
        }
        co_return;
    }
    co_await LoadingComplete();
    EventManager::TriggerEvent(FadeInEvent(ExitFadeDuration));
    co_await platform::WaitForSecondsRealtime(ExitFadeDuration);
    _operation->AllowSceneActivation = true;
}

platform::Sequence LoadingSceneManager::LoadingComplete() {
    if (platform::OpacityGroup* animation = LoadingAnimation.Get())
        StartSequence(Fade::FadeCanvasGroup(animation, LoadCompleteDelay, 0.0f, true));
    co_await platform::WaitForSecondsRealtime(LoadCompleteDelay);
}

}  // namespace GameEngine
