#pragma once
// A level exit that also chooses where the player appears in the target level: it stores a point of entry
// with the game manager for the scene it loads, then completes the level like any exit.

#include <cstdint>

#include "game/character/abilities/Character.h"
#include "game/level/triggers/FinishLevel.h"

namespace GameEngine {

class GoToLevelEntryPoint : public FinishLevel {
public:
    /// Index into the target level's points of entry.
    int32_t PointOfEntryIndex = 0;
    /// Facing of the player when it appears there.
    Character::FacingDirections FacingDirection = Character::FacingDirections::Forward;

    void GoToNextLevel() override;
};

}  // namespace GameEngine
