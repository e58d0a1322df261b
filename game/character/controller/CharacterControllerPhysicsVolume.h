#pragma once
// A trigger that swaps the controller parameters of every character inside it (water, wind, low gravity) and
// may reset or scale the entering character's speed. The controller's trigger hooks apply it; volumes do not
// stack: the last one entered wins and leaving any of them restores the character's own parameters.

#include "game/character/controller/CharacterControllerParameters.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace GameEngine {

class CharacterControllerPhysicsVolume : public platform::Component {
public:
    /// Parameters the controller uses while its character is inside.
    CharacterControllerParameters ControllerParameters;
    /// Zero the entering character's speed.
    bool ResetForcesOnEntry = false;
    /// Scale the entering character's speed per axis by ForceMultiplierOnEntry (after the reset, if both).
    bool MultiplyForcesOnEntry = false;
    /// Per-axis factor of that scaling; (1, 0, 1) keeps the horizontal speed and stops vertical motion.
    platform::Vector3 ForceMultiplierOnEntry{0.0f, 0.0f, 0.0f};
};

}  // namespace GameEngine
