/*
 * Decides when achievements unlock, from game events, scene loads and rule names that arrive
 * through the achievement seam. Awake loads the manager, installs the seam handler and the scene
 * listener, and ends by disabling the component; the event rules are subscribed in OnEnable and so
 * wait for SwitchOnAchievementRules. The load time and the two first-part flags describe the
 * current level: SceneLoaded resets them, the seam sets the flags, and the LevelComplete rules
 * read them.
 */
#include "game/achievements/AchievementRules.h"

#include <algorithm>
#include <cmath>

#include "game/achievements/AchievementManager.h"
#include "game/achievements/AchievementSeam.h"
#include "game/core/EventRegister.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace GameEngine {

void AchievementRules::Awake() {
    PersistentSingleton<AchievementRules>::Awake();
    // A copy that the base Awake leaves without _enabled stops here. Going on would reload the
    // list over the progress of the copy in use and replace its seam handler.
    if (!_enabled) return;
    // Unlocks before these two loads would find nothing, so the first copy loads both before anything can play.
    AchievementManager::LoadAchievementList();
    AchievementManager::LoadSavedAchievements();
    // These are rule names, not achievement identifiers: "WowWowWow" comes without the question
    // mark that the achievement has. Two of them unlock at once, the other two only set a flag for
    // the end of the level, and an unknown name does nothing.
    AchievementSeam::SetHandler([this](std::string_view rule) {
        if (rule == "NotSoEasy")
            ActivateAchievement_NotSoEasy();
        else if (rule == "EarlyStagesOfTesmora")
            ActivateAchievement_EarlyStagesOfTesmora();
        else if (rule == "EnvironmentalAwareness")
            ActivateAchievement_EnvironmentalAwareness();
        else if (rule == "WowWowWow")
            ActivateAchievement_WowWowWow();
    });
    _seamInstalled = true;
    _sceneLoadedToken =
        platform::SceneManager::AddSceneLoadedListener([this](const std::string& name) { SceneLoaded(name); });
    // The scene that created the rules counts as loaded now (its own notice may already have gone out).
    _levelLoadedAt = platform::Time::GameTimeExact();
    SetEnabled(false);
}

void AchievementRules::OnDestroy() {
    // A copy that stopped early in Awake installed nothing, and clearing the handler here would
    // take away the one in use.
    if (!_enabled) return;
    // The handler and the scene listener both capture `this`, so they must be gone before the
    // object is.
    if (_seamInstalled) AchievementSeam::SetHandler({});
    if (_sceneLoadedToken != 0) platform::SceneManager::RemoveSceneLoadedListener(_sceneLoadedToken);
}

void AchievementRules::OnEnable() {
    EventRegister::KelEventStartListening<CameraControllerEvent>(this);
    EventRegister::KelEventStartListening<GameEvent>(this);
    EventRegister::KelEventStartListening<EngineEvent>(this);
    EventRegister::KelEventStartListening<StateChangeEvent<CharacterStates::CharacterConditions>>(this);
}

void AchievementRules::OnDisable() {
    EventRegister::KelEventStopListening<CameraControllerEvent>(this);
    EventRegister::KelEventStopListening<GameEvent>(this);
    EventRegister::KelEventStopListening<EngineEvent>(this);
    EventRegister::KelEventStopListening<StateChangeEvent<CharacterStates::CharacterConditions>>(this);
}

double AchievementRules::TimeSinceLevelLoad() const { return platform::Time::GameTimeExact() - _levelLoadedAt; }

void AchievementRules::ActivateAchievement_NotSoEasy() { AchievementManager::UnlockAchievement("NotSoEasy"); }

void AchievementRules::ActivateAchievement_EarlyStagesOfTesmora() {
    AchievementManager::UnlockAchievement("EarlyStagesOfTesmora");
}

// First of two conditions; the second is tested when Level_f_014 is completed. A late call leaves
// the flag as it is, so an earlier call that was in time still counts.
void AchievementRules::ActivateAchievement_EnvironmentalAwareness() {
    if (TimeSinceLevelLoad() < EnvironmentalAwarenessFirstPartSeconds)
        _achievement_EnvironmentalAwareness_ActivatedFirstPart = true;
}

// This flag works against its achievement: once set, completing Level_f_007 no longer unlocks
// "WowWowWow?" until a scene load clears it.
void AchievementRules::ActivateAchievement_WowWowWow() { _achievement_WowWowWow_ActivatedFirstPart = true; }

void AchievementRules::SceneLoaded(std::string_view sceneName) {
    _levelLoadedAt = platform::Time::GameTimeExact();
    _achievement_EnvironmentalAwareness_ActivatedFirstPart = false;
    _achievement_WowWowWow_ActivatedFirstPart = false;
    // Stops a wait left over from the scene before, so leaving Level_f_023 early unlocks nothing
    // and loading it again starts the full time anew.
    if (_achievement_ThisLooksFamiliar_Activated) {
        StopSequence(_achievement_ThisLooksFamiliar_Activated);
        _achievement_ThisLooksFamiliar_Activated = {};
    }
    if (sceneName == "Level_f_023") {
        _achievement_ThisLooksFamiliar_Activated = Invoke(
            [this] {
                // Cleared when the wait is over, so that the next scene load does not try to stop
                // a finished sequence.
                _achievement_ThisLooksFamiliar_Activated = {};
                AchievementManager::UnlockAchievement("ThisLooksFamiliar...");
            },
            ThisLooksFamiliarSeconds);
    }
}

void AchievementRules::OnKelEvent(GameEvent event) {
    if (event.EventName == "Save") AchievementManager::SaveAchievements();
}

void AchievementRules::OnKelEvent(EngineEvent event) {
    if (event.EventType != EngineEventTypes::LevelComplete) return;
    // The rules go by the active scene, so the event has to arrive before the next level becomes
    // active.
    const std::string scene = platform::SceneManager::ActiveSceneName();
    const double elapsed = TimeSinceLevelLoad();
    if (scene == "_StartCorridor") {
        AchievementManager::UnlockAchievement("WelcomeToTesmora!");
    } else if (scene == "Level_f_002") {
        if (elapsed < GettingUsedToItSeconds) AchievementManager::UnlockAchievement("GettingUsedToIt");
    } else if (scene == "Level_f_012") {
        AchievementManager::UnlockAchievement("FloorIsLava");
    } else if (scene == "Level_f_014") {
        if (_achievement_EnvironmentalAwareness_ActivatedFirstPart && elapsed < EnvironmentalAwarenessSeconds)
            AchievementManager::UnlockAchievement("EnvironmentalAwareness");
    } else if (scene == "Level_f_007") {
        if (!_achievement_WowWowWow_ActivatedFirstPart) AchievementManager::UnlockAchievement("WowWowWow?");
    } else if (scene == "Level_f_025") {
        // The one rule here that rewards slowness: reaching the limit exactly is enough, whereas
        // the upper limits above must be undercut.
        if (elapsed >= LetMeOutSeconds) AchievementManager::UnlockAchievement("LetMeOut!");
    }
}

void AchievementRules::OnKelEvent(StateChangeEvent<CharacterStates::CharacterConditions> event) {
    if (event.NewState != CharacterStates::CharacterConditions::Dead) return;
    platform::GameObject* target = event.Target.Get();
    if (!target) return;
    const Character* character = target->GetComponent<Character>();
    if (!character) return;
    // Every character type other than Player leads to "WhatHappened?", so a newly added type falls
    // under it without a change here.
    AchievementManager::UnlockAchievement(character->CharacterType == Character::CharacterTypes::Player
                                              ? "ThatWasClose!"
                                              : "WhatHappened?");
}

void AchievementRules::OnKelEvent(CameraControllerEvent event) {
    if (event.EventType != CameraControllerEventTypes::RotationEnd) return;
    if (platform::SceneManager::ActiveSceneName() != "_LevelSelect") return;
    // The pointer form of any_cast gives null for a value of another type, where the reference
    // form would throw.
    const auto* rotation = std::any_cast<platform::Vector3>(&event.EventValue);
    if (!rotation) return;
    // Signs are dropped so that turning either way counts, and a full turn about one axis is
    // enough. Three quarter steps give 270 and fail, while 359.9995 passes the limit of about
    // 359.999.
    const float largest = std::max({std::fabs(rotation->x), std::fabs(rotation->y), std::fabs(rotation->z)});
    // Quarter steps add up in floats: allow for the rounding of four 90-degree steps.
    if (largest >= 360.0f - 1e-3f) AchievementManager::UnlockAchievement("LetMeSee...");
}

// Does nothing when no instance exists, so callers need not know whether the rules were created.
void SwitchOnAchievementRules() {
    if (AchievementRules* rules = AchievementRules::TryGetInstance()) rules->SetEnabled(true);
}

}  // namespace GameEngine
