#pragma once
// Moves the game from one scene to another, directly or through the loading scene. The loading scene carries
// this component: it keeps its screen up for a minimum time while the target loads in the background, fades
// its animation away and lets the target replace it.

#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class AsyncOperation;
class OpacityGroup;
}  // namespace platform

namespace GameEngine {

class LoadingSceneManager : public platform::Component {
public:
    platform::Ref<platform::OpacityGroup> LoadingAnimation;  ///< interface group faded away once the load is done
    bool RandomizeLoadDuration = true;   ///< pick the minimum time between MinLoadDuration and MaxLoadDuration
    float LoadDuration = 1.0f;           ///< s of game time the screen stays at least, when not randomized
    float MinLoadDuration = 1.0f;        ///< s, lower bound of the random minimum time
    float MaxLoadDuration = 2.0f;        ///< s, upper bound of the random minimum time
    float StartFadeDuration = 0.2f;      ///< s, the screen clears as the loading scene starts
    float ExitFadeDuration = 0.2f;       ///< s, the screen darkens before the target activates
    float LoadCompleteDelay = 0.5f;      ///< s of real time for the animation fade once the load is done

    std::string TypeName() const override { return "LoadingSceneManager"; }

    // Goes to a scene through the loading screen. Without a loading scene named by the game manager, the scene
    // is loaded directly (with an error logged); an unknown scene leads to the start scene instead.
    static void LoadScene(const std::string& sceneToLoad);
    // Goes to a scene at once, replacing the current one; an unknown scene leads to the start scene instead.
    static void LoadSceneWithoutLoadingScreen(const std::string& sceneToLoad);

    // The target carried into the loading scene; empty when none was asked for.
    static const std::string& SceneToLoad() { return _sceneToLoad; }
    // Forgets the target, as at program start (a new run in the same process, tests). Loads never clear it.
    static void ClearSceneToLoad() { _sceneToLoad.clear(); }

    // The minimum time the current loading screen stays (s of game time), chosen when it started.
    float LoadDurationChosen() const { return _loadDuration; }
    // The background load in progress, or nullptr.
    const platform::AsyncOperation* Operation() const { return _operation.get(); }

protected:
    void Start() override;

    virtual void LoadingSetup();
    virtual platform::Sequence LoadAsync();
    virtual platform::Sequence LoadingComplete();

private:
    // The scene to go to for `sceneToLoad`: itself when it exists, otherwise the start scene (logged), or empty
    // when neither exists.
    static std::string Resolve(const std::string& sceneToLoad);

    std::shared_ptr<platform::AsyncOperation> _operation;
    float _startTime = 0.0f;
    float _loadDuration = 0.0f;

    static inline std::string _sceneToLoad;
};

}  // namespace GameEngine
