#pragma once
// Turns the pause button into a pause request: it raises the Pause notice on the bus and leaves the pausing
// itself to whoever handles it. Also puts its character into the Paused condition and back.

#include "game/character/abilities/CharacterAbility.h"

namespace GameEngine {

class CharacterPause : public CharacterAbility {
public:
    void HandleInput() override;
    // What a press of the pause button does: asks for a pause unless the character is already Paused.
    virtual void PausePressed();
    // Raises EngineEvent(Pause), unless the ability is not permitted while the character is Normal or Paused.
    virtual void TriggerPause();
    virtual void PauseCharacter();
    // Back to the condition the character had before.
    virtual void UnPauseCharacter();
};

}  // namespace GameEngine
