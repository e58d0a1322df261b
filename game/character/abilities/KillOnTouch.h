#pragma once
// A deadly volume: a character of the kinds it is set to kill that walks into it is handed to the level
// manager's kill road (health, death notice, reload or respawn).

#include "game/character/abilities/Character.h"
#include "platform/scene/AssetPath.h"
#include "platform/object/Component.h"

namespace GameEngine {

class KillOnTouch : public platform::Component {
public:
    /// Kinds of character killed here, as flags (Player = 1, AI = 2, both = 3).
    Character::CharacterTypes KillableCharacterType = Character::CharacterTypes::Player;
    /// Sound played where a character is killed (the hiss of lava); empty for none.
    platform::AssetPath KillSfx;
    /// 0..1, volume of KillSfx.
    float KillSfxVolume = 1.0f;

    void OnTriggerEnter(platform::BoxCollider& other) override;
};

}  // namespace GameEngine
