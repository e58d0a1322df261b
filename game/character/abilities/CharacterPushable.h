#pragma once
// A block the characters can shove. It is a character of its own (controller, Character, this ability) with no
// input: a pusher's controller hands it a push through SetDecayingForce, and the push dies out over
// MovementTime. Gravity, landing, ground friction and collisions are those of any character.

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterAbility.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"

namespace GameEngine {

class Health;

class CharacterPushable : public CharacterAbility {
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
    /// Effect spawned at the bottom of the block on landing; empty for none.
    platform::TemplateRef TouchTheGroundEffect;
    /// Sound played on landing; empty for none.
    platform::AssetPath TouchTheGroundSfx;
    /// 0..1, volume of that sound.
    float TouchTheGroundSfxVolume = 1.0f;

    // While true pushes are ignored.
    bool MovementForbidden() const { return _movementForbidden; }
    void SetMovementForbidden(bool forbidden) { _movementForbidden = forbidden; }
    // Velocity handed to the controller this frame.
    platform::Vector3 MovementForce() const { return _movementForce; }
    platform::Vector3 MovementSpeed() const { return _movementSpeed; }
    platform::Vector3 NormalizedSpeed() const { return _normalizedSpeed; }
    platform::Vector3 DecayingForce() const { return _decayingForce; }
    float DecayTime() const { return _decayTime; }
    // True when PushableBy holds the flag of that kind.
    bool CanBePushedBy(CharacterTypes kind) const;

    void Initialization() override;
    void ProcessAbility() override;
    void InitializeAnimatorParameters() override;
    void UpdateAnimator() override;
    void OnEnable() override;
    void OnDisable() override;

    // A new push: the speed becomes `force` and starts dying out again. A pusher's controller calls it every
    // frame its contact lasts, so a sustained push keeps the full speed.
    virtual void SetDecayingForce(platform::Vector3 force);
    virtual void HandleMovement();
    virtual void CheckJustGotGrounded();
    virtual platform::Vector3 HandleFriction(platform::Vector3 force);
    virtual void PlayTouchTheGroundSfx();
    virtual void OnRevive();

protected:
    // One frame of the decay: the speed loses one unit per MovementTime along the remaining push, and the
    // rest goes when the decay time is up.
    void Decay(float dt);

    bool _movementForbidden = false;
    platform::Vector3 _movementSpeed{};
    platform::Vector3 _normalizedSpeed{};
    platform::Vector3 _movementForce{};
    platform::Vector3 _decayingForce{};
    // 1 (or more) means no push is running.
    float _decayTime = 1.0f;
    platform::Ref<Health> _health;
    bool _movementTimeReported = false;
};

}  // namespace GameEngine
