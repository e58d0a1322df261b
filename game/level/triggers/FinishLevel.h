#pragma once
// A level's exit: a trigger zone that completes the level (the progress list hears it and saves) and leads to
// the named level, or to the next one in progress order when no name is given.

#include <string>

#include "game/level/triggers/TriggerActivated.h"
#include "platform/scene/AssetPath.h"

namespace GameEngine {

class FinishLevel : public TriggerActivated {
public:
    /// Scene to go to; empty or blank means the next scene in progress order.
    std::string LevelName;
    /// Played at the exit when it is used; empty for none.
    platform::AssetPath LevelEndSfx;
    /// 0..1, volume of LevelEndSfx.
    float LevelEndSfxVolume = 1.0f;

    void TriggerEnterAction() override;
    // Raises LevelComplete and "Save", then asks the level manager for the target level.
    virtual void GoToNextLevel();
    // LevelName when it has any non-blank character, otherwise the level manager's next level ("" without one).
    std::string TargetLevelName() const;
};

}  // namespace GameEngine
