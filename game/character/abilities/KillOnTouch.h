#pragma once
// A deadly volume: a character of the kinds it is set to kill that walks into it is handed to the level
// manager's kill road (health, death notice, reload or respawn).

#include "game/character/abilities/Character.h"
#include "platform/object/Component.h"

namespace GameEngine {

class KillOnTouch : public platform::Component {
public:
    /// Kinds of character killed here, as flags (Player = 1, AI = 2, both = 3).
    Character::CharacterTypes KillableCharacterType = Character::CharacterTypes::Player;

    void OnTriggerEnter(platform::BoxCollider& other) override;
};

}  // namespace GameEngine
