#pragma once
// When which achievement unlocks: level completions, character deaths and camera turns heard on the bus, plus the
// activations that level content makes through the level manager. A persistent manager: the first copy loads the
// authored list and the saved file, installs itself behind the achievement seam, follows every scene load (the
// per-scene reset) and switches itself off; the game manager switches it on once the persistent managers exist,
// so it hears "Save" (which writes the file) and the rules below.

#include <string_view>

#include "game/character/abilities/Character.h"
#include "game/core/CharacterStates.h"
#include "game/core/EventListener.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/StateChangeEvent.h"
#include "game/core/events/CameraControllerEvent.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/GameEvent.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

class AchievementRules : public PersistentSingleton<AchievementRules>,
                         public EventListener<CameraControllerEvent>,
                         public EventListener<GameEvent>,
                         public EventListener<EngineEvent>,
                         public EventListener<StateChangeEvent<CharacterStates::CharacterConditions>> {
public:
    // Seconds after a level's load within (or from) which the timed rules count.
    static constexpr double GettingUsedToItSeconds = 20.0;
    static constexpr double EnvironmentalAwarenessFirstPartSeconds = 15.0;
    static constexpr double EnvironmentalAwarenessSeconds = 60.0;
    static constexpr double LetMeOutSeconds = 300.0;
    static constexpr float ThisLooksFamiliarSeconds = 60.0f;

    // Called by the level manager's hooks (directly: they work whether the rules are on or off).
    virtual void ActivateAchievement_NotSoEasy();
    virtual void ActivateAchievement_EarlyStagesOfTesmora();
    virtual void ActivateAchievement_EnvironmentalAwareness();
    virtual void ActivateAchievement_WowWowWow();

    // The per-scene reset: clears both first parts, stops the "ThisLooksFamiliar..." timer and starts it again in
    // Level_f_023.
    virtual void SceneLoaded(std::string_view sceneName);

    void OnKelEvent(CameraControllerEvent event) override;
    void OnKelEvent(GameEvent event) override;
    void OnKelEvent(EngineEvent event) override;
    void OnKelEvent(StateChangeEvent<CharacterStates::CharacterConditions> event) override;

    // Seconds of game time since the active level was loaded.
    double TimeSinceLevelLoad() const;
    bool EnvironmentalAwarenessFirstPart() const { return _achievement_EnvironmentalAwareness_ActivatedFirstPart; }
    bool WowWowWowFirstPart() const { return _achievement_WowWowWow_ActivatedFirstPart; }
    bool ThisLooksFamiliarRunning() const { return static_cast<bool>(_achievement_ThisLooksFamiliar_Activated); }

    std::string TypeName() const override { return "AchievementRules"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _achievement_EnvironmentalAwareness_ActivatedFirstPart = false;
    bool _achievement_WowWowWow_ActivatedFirstPart = false;
    platform::SequenceHandle _achievement_ThisLooksFamiliar_Activated;
    double _levelLoadedAt = 0.0;
    int _sceneLoadedToken = 0;
    bool _seamInstalled = false;
};

// Switches the rules on once the persistent managers exist (the game manager calls it when it starts).
void SwitchOnAchievementRules();

}  // namespace GameEngine
