#pragma once
// Where the player enters a level the next time it loads: the entry point's index in that level and the way the
// player faces there. Written by exits that lead to an entry point, read by the level manager when it places
// the player.

#include <cstdint>
#include <string>
#include <utility>

#include "game/character/abilities/Character.h"

namespace GameEngine {

struct PointsOfEntryStorage {
    std::string LevelName;                          ///< scene name, compared exactly (case-sensitive)
    int32_t PointOfEntryIndex = 0;                  ///< index into that level's entry points
    Character::FacingDirections FacingDirection = Character::FacingDirections::Forward;  ///< facing on arrival

    PointsOfEntryStorage(std::string levelName, int32_t pointOfEntryIndex,
                         Character::FacingDirections facingDirection)
        : LevelName(std::move(levelName)), PointOfEntryIndex(pointOfEntryIndex), FacingDirection(facingDirection) {}
};

}  // namespace GameEngine
