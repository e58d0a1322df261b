/*
 * Binds string names to members of the flow classes, so that content can set their fields and call
 * their operations. One call fills the registry it is given: first the enum and the record that
 * the game manager uses, then the three components. The strings are what content refers to,
 * separate from the C++ names, so a renamed member must keep its string or existing content no
 * longer matches.
 */
#include "game/level/GameFlowTypes.h"

#include "game/level/GameManager.h"
#include "game/level/GameSetting.h"
#include "game/level/LoadingSceneManager.h"
#include "game/level/PauseMethods.h"
#include "game/level/TimeManager.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterGameFlowTypes(platform::TypeRegistry& registry) {
    // The game manager's Pause and UnPause take this enum as their first argument; a new
    // enumerator needs its own name here before content can use it.
    registry.Enum<PauseMethods>("PauseMethods",
                                {{"PauseMenu", PauseMethods::PauseMenu}, {"NoPauseMenu", PauseMethods::NoPauseMenu}});
    // Registered as a struct, not as a component, because the game manager holds it by value in
    // its Settings field.
    registry.Struct<GameSetting>("GameSetting").Field("TargetMobileFrameRate", &GameSetting::TargetMobileFrameRate);

    // Run-time state such as Points and Paused is not a field here; content changes it through
    // operations such as AddPoints, SetPoints, Pause and UnPause.
    registry.Register<GameManager>("GameManager")
        .Field("Settings", &GameManager::Settings)
        .Field("MaximumLives", &GameManager::MaximumLives)
        .Field("CurrentLives", &GameManager::CurrentLives)
        .Field("StartScene", &GameManager::StartScene)
        .Field("LevelSelectionScene", &GameManager::LevelSelectionScene)
        .Field("CreditsScene", &GameManager::CreditsScene)
        .Field("LoadingScene", &GameManager::LoadingScene)
        .Operation("LoseLife", &GameManager::LoseLife)
        .Operation("GainLives", &GameManager::GainLives)
        .Operation("AddLives", &GameManager::AddLives)
        .Operation("ResetLives", &GameManager::ResetLives)
        .Operation("AddPoints", &GameManager::AddPoints)
        .Operation("SetPoints", &GameManager::SetPoints)
        .Operation("Pause", &GameManager::Pause)
        .Operation("UnPause", &GameManager::UnPause)
        .Operation("StorePointsOfEntry", &GameManager::StorePointsOfEntry)
        .Operation("ClearPointOfEntry", &GameManager::ClearPointOfEntry)
        .Operation("ClearAllPointsOfEntry", &GameManager::ClearAllPointsOfEntry)
        .Operation("ClearSelectedCharacter", &GameManager::ClearSelectedCharacter);

    // Fields only: no operation of the loading screen is offered to content.
    registry.Register<LoadingSceneManager>("LoadingSceneManager")
        .Field("LoadingAnimation", &LoadingSceneManager::LoadingAnimation)
        .Field("RandomizeLoadDuration", &LoadingSceneManager::RandomizeLoadDuration)
        .Field("LoadDuration", &LoadingSceneManager::LoadDuration)
        .Field("MinLoadDuration", &LoadingSceneManager::MinLoadDuration)
        .Field("MaxLoadDuration", &LoadingSceneManager::MaxLoadDuration)
        .Field("StartFadeDuration", &LoadingSceneManager::StartFadeDuration)
        .Field("ExitFadeDuration", &LoadingSceneManager::ExitFadeDuration)
        .Field("LoadCompleteDelay", &LoadingSceneManager::LoadCompleteDelay);

    // Overloaded operations are named by the one content can call.
    void (TimeManager::*setScale)(float) = &TimeManager::SetTimeScale;
    // SetTimeScale goes in through the typed pointer above, since the bare name of an overloaded
    // member does not say which overload is meant.
    registry.Register<TimeManager>("TimeManager")
        .Field("NormalTimescale", &TimeManager::NormalTimescale)
        .Field("CurrentTimeScale", &TimeManager::CurrentTimeScale)
        .Field("TargetTimeScale", &TimeManager::TargetTimeScale)
        .Field("LerpTimescale", &TimeManager::LerpTimescale)
        .Field("LerpSpeed", &TimeManager::LerpSpeed)
        .Field("TestButton", &TimeManager::TestButton)
        .Operation("TestButtonToSlowDownTime", &TimeManager::TestButtonToSlowDownTime)
        .Operation("SetTimeScale", setScale)
        .Operation("ResetTimeScale", &TimeManager::ResetTimeScale)
        .Operation("Unfreeze", &TimeManager::Unfreeze)
        .Operation("SetNormalTimeScale", &TimeManager::SetNormalTimeScale);
}

}  // namespace GameEngine
