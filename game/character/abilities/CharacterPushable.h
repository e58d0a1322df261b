#pragma once
// A block the characters can shove. It is a character of its own (controller, Character, this ability) with no
// input: a pusher's controller hands it a push through SetDecayingForce, and the push dies out over
// MovementTime. Gravity, landing, ground friction and collisions are those of any character.

#include "game/character/abilities/Character.h"
#include "game/character/abilities/GroundMovementAbility.h"
#include "platform/math/Vector3.h"

namespace GameEngine {

class CharacterPushable : public GroundMovementAbility {
public:
    using CharacterTypes = Character::CharacterTypes;

    // Every kind of character: Player | AI.
    static constexpr CharacterTypes AnyCharacter = static_cast<CharacterTypes>(3);
    // Components of the push speed closer to 0 than this are dropped (units/s).
    static constexpr float DeadZone = 0.1f;

    /// s over which a push dies out; must be above 0 (0 or less ends every push at once).
    float MovementTime = 0.25f;
    /// Flags of the character kinds that may push it (read by the push ability); Player | AI by default.
    CharacterTypes PushableBy = AnyCharacter;

    platform::Vector3 DecayingForce() const { return _decayingForce; }
    float DecayTime() const { return _decayTime; }
    // True when PushableBy holds the flag of that kind.
    bool CanBePushedBy(CharacterTypes kind) const;

    void Initialization() override;
    void ProcessAbility() override;

    // A new push: the speed becomes `force` and starts dying out again. A pusher's controller calls it every
    // frame its contact lasts, so a sustained push keeps the full speed.
    virtual void SetDecayingForce(platform::Vector3 force);
    virtual void HandleMovement();

protected:
    // One frame of the decay: the speed loses one unit per MovementTime along the remaining push, and the
    // rest goes when the decay time is up.
    void Decay(float dt);

    platform::Vector3 _decayingForce{};
    // 1 (or more) means no push is running.
    float _decayTime = 1.0f;
    bool _movementTimeReported = false;
};

}  // namespace GameEngine
