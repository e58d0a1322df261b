#pragma once
// Turns its character's body towards a gravity angle about the world z axis: the level's default angle, or
// the angle of the gravity zone the character is in. The body follows at once, or at a set speed. With this
// ability on its object the controller leaves the character's rotation alone at start-up.

#include <vector>

#include "game/character/abilities/CharacterAbility.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class GravityZone;

class CharacterGravity : public CharacterAbility {
public:
    // What happens to the character's speed when the gravity it follows changes.
    enum class TransitionForcesModes : int32_t {
        Reset = 0,    ///< the speed is zeroed
        Adapt = 1,    ///< the speed is turned with the gravity
        Nothing = 2,  ///< the speed stays as it is
    };

    // Degrees per second of RotationSpeed 1, per second of dt.
    static constexpr float _rotationSpeedMultiplier = 1000.0f;
    // Degrees; an exact half turn is broken by this much in the current turning direction, so it has a side.
    static constexpr float HalfTurnNudge = 0.1f;

    /// Gravity points may turn the character (no gravity point type exists in this build).
    bool SubjectToGravityPoints = true;
    /// Gravity zones the character enters turn it.
    bool SubjectToGravityZones = true;
    /// Stored for content; input reversal while upside down is not part of this build.
    bool ReverseHorizontalInputWhenUpsideDown = false;
    /// Stored for content; input reversal while upside down is not part of this build.
    bool ReverseVerticalInputWhenUpsideDown = false;
    /// Degrees about z; the body's angle at start and whenever no zone overrides it.
    float InitialGravityAngle = 0.0f;
    /// 0 turns at once; else the body turns by dt × RotationSpeed × 1000 degrees per frame.
    float RotationSpeed = 0.0f;
    /// s a zone keeps its hold after the character left it, so walking along its border does not flicker.
    float InactiveBufferDuration = 0.1f;
    /// What happens to the speed when the followed angle changes.
    TransitionForcesModes TransitionForcesMode = TransitionForcesModes::Reset;
    /// The movement state goes back to Idle when the followed angle changes.
    bool ResetCharacterStateOnGravityChange = true;
    /// Draw an arrow along the gravity from the character while debug drawing is on.
    bool DrawDebugGravityArrow = true;
    /// World units of the gravity arrow, and its colour.
    static constexpr float GravityArrowLength = 1.5f;
    static constexpr platform::Color GravityArrowColor = platform::Color::Yellow();

    // Unit vector the character falls along now: down, turned by the current angle about z.
    platform::Vector3 GravityDirection() const;
    // Degrees: where the body points now, and where it is heading.
    float GravityAngle() const { return _currentAngle; }
    float TargetGravityAngle() const;
    // A zone (or point) decides the angle now.
    bool GravityOverridden() const;
    // The zone deciding the angle, or none.
    GravityZone* CurrentZone() const;

    void Initialization() override;
    // Its own per-frame update, apart from the character's phases.
    void Update() override;
    void OnTriggerEnter(platform::BoxCollider& other) override;
    void OnTriggerExit(platform::BoxCollider& other) override;

    virtual void DrawGravityDebug();
    // Drops zones that were destroyed, switched off, or left more than InactiveBufferDuration ago.
    virtual void CleanGravityZones();
    virtual void ComputeGravityPoints();
    virtual void UpdateGravity();
    // The followed angle changed from `previous` to `next` (degrees). Turning away from InitialGravityAngle plays
    // the start sound and starts the in-progress loop; turning back plays the stop sound and ends the loop.
    virtual void GravityChanged(float previous, float next);

protected:
    struct ZoneEntry {
        platform::Ref<GravityZone> Zone;
        // s of game time at which the character left it; negative while inside.
        double LeftAt = -1.0;
    };

    void ApplyRotation();

    std::vector<ZoneEntry> _zones;
    float _currentAngle = 0.0f;
    float _followedAngle = 0.0f;
    // +1 or -1: the way the body last turned.
    float _rotationDirection = 1.0f;
};

}  // namespace GameEngine
