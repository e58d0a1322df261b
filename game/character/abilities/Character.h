#pragma once
// A character of the level, the player or another: owns its movement and condition state machines, runs its
// abilities in three phases every frame (early, process, late), drives the default animator parameters and
// offers what the level does to characters: freeze, respawn, face a direction, switch abilities off.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CharacterStates.h"
#include "game/core/StateMachine.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/AnimatorController.h"

namespace platform {
class Animator;
class MeshRenderer;
class Transform;
}

namespace GameEngine {

class CameraController;
class CharacterAbility;
class CharacterControllerAbility;
class DamageOnTouch;
class Health;
class InputManager;

class Character : public platform::Component {
public:
    // Used as flags: content and the trigger zones test "is any of these kinds".
    enum class CharacterTypes : int32_t { Player = 1, AI = 2 };
    enum class FacingDirections : int32_t { Left = 0, Right = 1, Forward = 2, Back = 3 };
    enum class SpawnFacingDirections : int32_t { Default = 0, Left = 1, Right = 2, Forward = 3, Back = 4 };

    using MovementStates = CharacterStates::MovementStates;
    using CharacterConditions = CharacterStates::CharacterConditions;

    /// Player for the player character; AI for everything else that the registry drives.
    CharacterTypes CharacterType = CharacterTypes::AI;
    /// Identifies the player for its GUI health bar.
    std::string PlayerID;
    /// Facing at creation.
    FacingDirections InitialFacingDirection = FacingDirections::Forward;
    /// Facing forced at start and on revival; Default forces nothing.
    SpawnFacingDirections DirectionOnSpawn = SpawnFacingDirections::Default;
    /// Animator to drive; none means the object's own.
    platform::Ref<platform::Animator> CharacterAnimator;
    /// Drive the default animator parameters ("Alive", "Grounded", speeds, colliding flags...).
    bool UseDefaultAnimator = true;
    /// The visual model (its renderer flickers on hit).
    platform::Ref<platform::GameObject> CharacterModel;
    /// The two state machines announce their changes on the event bus.
    bool SendStateChangeEvents = true;
    /// Stored for content; no behaviour reads it.
    bool SendStateUpdateEvents = true;

    // Run-time state, made by Initialization.
    std::unique_ptr<StateMachine<MovementStates>> MovementState;
    std::unique_ptr<StateMachine<CharacterConditions>> ConditionState;
    std::unique_ptr<CharacterStates> CharacterState;
    // The camera controller of the main camera (on the camera's object or the pivot above it) when the character
    // was created; none without a main camera or without a controller on its rig.
    platform::Ref<CameraController> SceneCamera;

    // Character kinds are flags: the kinds listed, or-ed together (an empty list is none).
    static CharacterTypes KindFlags(const std::vector<CharacterTypes>& kinds);

    // The facing rotation about the vertical axis: Left -90°, Right +90°, Forward identity, Back 180°; any
    // other value gives the identity.
    static platform::Quaternion GetFacingRotation(FacingDirections facingDirection);

    FacingDirections CurrentDirection() const { return _currentDirection; }
    CharacterControllerAbility* Controller() const { return _controller.Get(); }
    // The level's input manager; none when the level has none (it is never created from here).
    InputManager* LinkedInputManager() const;
    // The hit points found at creation (or when enabled, for one added later); none for a character without.
    Health* CharacterHealth() const { return _health.Get(); }
    platform::Animator* CharacterAnimatorInUse() const { return _animator.Get(); }
    // The abilities found at creation, in component order (destroyed ones read as none).
    const std::vector<platform::Ref<CharacterAbility>>& Abilities() const { return _characterAbilities; }
    // Names of the animator parameters that exist on the animator with the type they are driven with.
    const std::vector<std::string>& AnimatorParameters() const { return _animatorParameters; }
    void AddAnimatorParameter(std::string name);
    bool IsAnimatorParameterRegistered(std::string_view name) const;
    // Set a parameter only when it was registered (so a missing one is never warned about every frame).
    void UpdateAnimatorBool(std::string_view name, bool value);
    void UpdateAnimatorFloat(std::string_view name, float value);

    // Lifecycle.
    void Awake() override;
    virtual void Initialization();
    virtual void AssignAnimator();
    void Update() override;
    void LateUpdate() override;
    virtual void EveryFrame();
    virtual void EveryLateFrame();
    virtual void EarlyProcessAbilities();
    virtual void ProcessAbilities();
    virtual void LateProcessAbilities();
    virtual void LateUpdateProcessAbility();
    virtual void DisableAbilities();
    virtual void EnableAbilities();
    virtual void InitializeAnimatorParameters();
    virtual void UpdateAnimators();
    virtual void HandleCharacterStatus();

    // What the level does to characters.
    virtual void Freeze();
    virtual void UnFreeze();
    virtual void RecalculateRays();
    virtual void Disable();
    virtual void RespawnAt(platform::Transform& spawnPoint, FacingDirections facingDirection);
    virtual void ChangeModelDirection(FacingDirections facingDirection);
    virtual void ForceSpawnDirection();
    virtual void Face(FacingDirections facingDirection);
    virtual void Reset();
    virtual void OnRevive();
    virtual void OnDeath();
    void OnEnable() override;
    void OnDisable() override;

protected:
    // True for an ability that is live, enabled and initialised: the only ones the phases run.
    static bool Runs(const CharacterAbility* ability);
    // Takes the object's health when none is cached yet (it may be added after the character woke).
    void FindHealth();

    platform::Ref<platform::Animator> _animator;
    std::vector<std::string> _animatorParameters;
    platform::Ref<CharacterControllerAbility> _controller;
    platform::Ref<platform::MeshRenderer> _meshRenderer;
    std::vector<platform::Ref<CharacterAbility>> _characterAbilities;
    platform::Ref<Health> _health;
    platform::Ref<DamageOnTouch> _damageOnTouch;
    // The health whose notices we are subscribed to, so OnDisable leaves the one it joined.
    platform::Ref<Health> _subscribedHealth;
    float _originalGravity = 0.0f;
    bool _spawnDirectionForced = false;
    FacingDirections _currentDirection = FacingDirections::Forward;
};

}  // namespace GameEngine
