#pragma once
// Base of every ability a character carries: caches the character's collaborators when it starts, reads the
// two movement inputs in the early phase, keeps its input permission in step with the level's notices and
// the characters' conditions, plays the ability sounds and registers its animator parameters.

#include <functional>
#include <string>
#include <vector>

#include "game/core/CharacterStates.h"
#include "game/core/EventListener.h"
#include "game/core/StateChangeEvent.h"
#include "game/core/StateMachine.h"
#include "game/core/events/EngineEvent.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/AnimatorController.h"
#include "platform/scene/AssetPath.h"

namespace platform {
class Animator;
class AudioSource;
class MeshRenderer;
}

namespace GameEngine {

class CameraController;
class Character;
class CharacterControllerAbility;
class CharacterMovement;
class Health;

class CharacterAbility : public platform::Component,
                         public EventListener<EngineEvent>,
                         public EventListener<StateChangeEvent<CharacterStates::CharacterConditions>> {
public:
    using MovementStates = CharacterStates::MovementStates;
    using CharacterConditions = CharacterStates::CharacterConditions;

    /// 0..1, volume of the three ability sounds.
    float AbilitySfxVolume = 1.0f;
    /// Played once when the ability starts; empty for none.
    platform::AssetPath AbilityStartSfx;
    /// One of these is looped while the ability runs (picked at random); empty for none.
    std::vector<platform::AssetPath> AbilityInProgressSfx;
    /// Played once when the ability stops; empty for none.
    platform::AssetPath AbilityStopSfx;
    /// The ability may act.
    bool AbilityPermitted = true;

    ~CharacterAbility() override = default;

    bool AbilityInitialized() const { return _abilityInitialized; }
    // Whether this frame's inputs are read (after LevelStart and while the character may be controlled).
    bool InputPermitted() const { return _inputPermitted; }
    float HorizontalInput() const { return _horizontalInput; }
    float VerticalInput() const { return _verticalInput; }

    // Editor help shown above the fields.
    virtual std::string HelpBoxText() const { return {}; }
    void Awake() override;
    void Start() override;
    virtual void Initialization();
    virtual void BindAnimator();
    virtual void InitializeAnimatorParameters();
    virtual void InternalHandleInput();
    virtual void HandleInput();
    virtual void EarlyProcessAbility();
    virtual void ProcessAbility();
    virtual void LateProcessAbility();
    virtual void LateUpdateProcessAbility();
    virtual void UpdateAnimator();
    virtual void PermitAbility(bool abilityPermitted);
    virtual void FaceChanged();
    virtual void Reset();
    virtual void PlayAbilityStartSfx();
    virtual void PlayAbilityUsedSfx();
    virtual void StopAbilityUsedSfx();
    virtual void PlayAbilityStopSfx();
    virtual void RegisterAnimatorParameter(const std::string& parameterName,
                                           platform::AnimatorControllerParameterType parameterType);
    virtual void OnRespawn();
    virtual void OnDeath();
    virtual void OnHit();
    void OnKelEvent(EngineEvent engineEvent) override;
    void OnKelEvent(StateChangeEvent<CharacterConditions> conditionChange) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // For the abilities whose revival runs their set-up again: `callback` hears the revive notice of the health
    // joined when enabled, and leaves with the ability's other subscriptions when it is disabled.
    void AlsoOnRevive(std::function<void()> callback);
    // The walking sound follows the movement state: the in-progress sound stops when the state leaves Walking and
    // starts while it is Walking and none plays.
    void UpdateWalkingSound();

    platform::Ref<Character> _character;
    platform::Ref<Health> _health;
    platform::Ref<CharacterMovement> _characterBasicMovement;
    platform::Ref<CharacterControllerAbility> _controller;
    platform::Ref<CameraController> _cameraController;
    platform::Ref<platform::Animator> _animator;
    CharacterStates* _state = nullptr;
    platform::Ref<platform::MeshRenderer> _meshRenderer;
    StateMachine<MovementStates>* _movement = nullptr;
    StateMachine<CharacterConditions>* _condition = nullptr;
    platform::Ref<platform::AudioSource> _abilityInProgressSfx;
    bool _abilityInitialized = false;
    float _verticalInput = 0.0f;
    float _horizontalInput = 0.0f;
    bool _inputPermitted = false;

private:
    // The health whose notices we joined when enabled, so disabling leaves that one.
    platform::Ref<Health> _subscribedHealth;
};

}  // namespace GameEngine
