/*
 * Gives abilities their common lifecycle, input gate and sounds, with empty hooks for derived
 * classes to fill. Enabling joins the event bus and the health's notices; starting then caches the
 * sibling components and the character's state machines. The notices only flip the input
 * permission, which the early phase consults when it copies the movement axes and calls
 * HandleInput. The looping sound's source doubles as the record that the loop is playing, so
 * starting and stopping both go through it.
 */
#include "game/character/abilities/CharacterAbility.h"

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/abilities/Health.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/EventManager.h"
#include "game/core/ExtensionMethods.h"
#include "game/input/InputManager.h"
#include "game/camera/CameraController.h"
#include "game/sound/SoundSeam.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace GameEngine {

using ConditionChange = StateChangeEvent<CharacterStates::CharacterConditions>;

void CharacterAbility::Awake() {}

void CharacterAbility::Start() { Initialization(); }

// Expects the Character to have built its state machines already: the raw pointers taken here are
// owned by the Character, so they must be fetched again if it ever replaces them. Without a
// Character they stay as they were, null on a first run, which is why users test them.
void CharacterAbility::Initialization() {
    _character = GetComponent<Character>();
    _controller = GetComponent<CharacterControllerAbility>();
    _characterBasicMovement = GetComponent<CharacterMovement>();
    _meshRenderer = GetComponent<platform::MeshRenderer>();
    _health = GetComponent<Health>();
    // Runs before the state pointers below are cached, so on the first pass an
    // InitializeAnimatorParameters override cannot rely on _state, _movement or _condition.
    BindAnimator();
    if (Character* character = _character.Get()) {
        _cameraController = character->SceneCamera;
        _state = character->CharacterState.get();
        _movement = character->MovementState.get();
        _condition = character->ConditionState.get();
    }
    // Input starts closed and opens on a later notice; a permission granted between enabling and
    // this point is dropped.
    _inputPermitted = false;
    _abilityInitialized = true;
}

// Calling this again after the character's animator changes rebinds the ability and registers its
// parameters on the new one. With no character or no animator the reference is cleared and
// registration is skipped.
void CharacterAbility::BindAnimator() {
    Character* character = _character.Get();
    _animator = character ? character->CharacterAnimatorInUse() : nullptr;
    if (_animator) InitializeAnimatorParameters();
}

void CharacterAbility::InitializeAnimatorParameters() {}

void CharacterAbility::InternalHandleInput() {
    // A level without an input manager is driven by scripts (SetMove): nothing is read and their movement stands.
    const InputManager* input = InputManager::TryGetInstance();
    if (!input) return;
    // Without permission the axes read as zero instead of keeping their last values, so a
    // character held mid-stride gets no leftover input. HandleInput is still called, so an
    // override that reads buttons must decide for itself whether they count.
    const platform::Vector3 movement = _inputPermitted ? input->PrimaryMovement() : platform::Vector3::Zero();
    _horizontalInput = movement.x;
    _verticalInput = movement.z;
    HandleInput();
}

void CharacterAbility::HandleInput() {}

void CharacterAbility::EarlyProcessAbility() { InternalHandleInput(); }

void CharacterAbility::ProcessAbility() {}

void CharacterAbility::LateProcessAbility() {}

void CharacterAbility::LateUpdateProcessAbility() {}

void CharacterAbility::UpdateAnimator() {}

// Only stores the flag. Nothing in this base tests it, so input reading and sounds carry on unless
// a derived ability checks it.
void CharacterAbility::PermitAbility(bool abilityPermitted) { AbilityPermitted = abilityPermitted; }

void CharacterAbility::FaceChanged() {}

void CharacterAbility::Reset() {}

// The four sounds play at this object's position and AbilitySfxVolume. While no sound manager answers (or its
// effects are off) no in-progress source is made, so the used sound is asked for again on every frame it should
// play; the manager turns such a request away before it loads anything.
void CharacterAbility::PlayAbilityStartSfx() {
    PlaySfxAt(AbilityStartSfx, GetTransform().Position(), AbilitySfxVolume);
}

// Does nothing while a loop is already held, which makes it fit to call every frame. A single clip
// is taken directly, without drawing from the global random generator; with three clips the draw
// picks the index.
void CharacterAbility::PlayAbilityUsedSfx() {
    if (AbilityInProgressSfx.empty() || _abilityInProgressSfx) return;
    const int count = static_cast<int>(AbilityInProgressSfx.size());
    const int pick = count == 1 ? 0 : platform::Random::Global().Int(count);
    _abilityInProgressSfx = SoundSeam::Request({SfxRequest::Kinds::PlayLooping,
                                                &AbilityInProgressSfx[static_cast<size_t>(pick)],
                                                GetTransform().Position(), AbilitySfxVolume, {}});
}

void CharacterAbility::StopAbilityUsedSfx() {
    SoundSeam::Request({SfxRequest::Kinds::Stop, nullptr, GetTransform().Position(), AbilitySfxVolume,
                        _abilityInProgressSfx});
    // Dropping the reference lets the next PlayAbilityUsedSfx start a new loop.
    _abilityInProgressSfx.Reset();
}

void CharacterAbility::PlayAbilityStopSfx() {
    PlaySfxAt(AbilityStopSfx, GetTransform().Position(), AbilitySfxVolume);
}

void CharacterAbility::UpdateWalkingSound() {
    // A missing movement machine counts as not walking, so a loop still playing is stopped.
    const bool walking = _movement && _movement->CurrentState() == MovementStates::Walking;
    if (!walking && _abilityInProgressSfx) StopAbilityUsedSfx();
    if (walking && !_abilityInProgressSfx) PlayAbilityUsedSfx();
}

void CharacterAbility::RegisterAnimatorParameter(const std::string& parameterName,
                                                 platform::AnimatorControllerParameterType parameterType) {
    Character* character = _character.Get();
    if (!character || !_animator) return;
    // The type must match as well as the name: a parameter that exists as a float but is asked for
    // as a bool stays unregistered, and the character's setters then skip it.
    if (ExtensionMethods::HasParameterOfType(_animator.Get(), parameterName, parameterType))
        character->AddAnimatorParameter(parameterName);
}

void CharacterAbility::OnRespawn() {}

void CharacterAbility::OnDeath() { StopAbilityUsedSfx(); }

void CharacterAbility::OnHit() {}

void CharacterAbility::OnKelEvent(EngineEvent engineEvent) {
    switch (engineEvent.EventType) {
        case EngineEventTypes::LevelStart:
        case EngineEventTypes::Respawn:
        case EngineEventTypes::ScenarioEnded:
        case EngineEventTypes::InputEnabled:
            _inputPermitted = true;
            break;
        case EngineEventTypes::LevelEnd:
        case EngineEventTypes::PlayerDeath:
        case EngineEventTypes::Restart:
        case EngineEventTypes::ScenarioStarted:
        case EngineEventTypes::InputDisabled:
            _inputPermitted = false;
            break;
        // These leave the permission untouched: if InputDisabled came before Pause, input is still
        // off after UnPause.
        case EngineEventTypes::LevelComplete:
        case EngineEventTypes::Pause:
        case EngineEventTypes::UnPause:
        case EngineEventTypes::GameOver:
        case EngineEventTypes::GameEnded:
            break;
    }
}

// Any character's condition counts, not only this one's: a frozen player (a dialogue) stops every listener.
void CharacterAbility::OnKelEvent(ConditionChange conditionChange) {
    switch (conditionChange.NewState) {
        case CharacterConditions::Normal:
        case CharacterConditions::ControlledMovement:
            _inputPermitted = true;
            break;
        case CharacterConditions::Frozen:
        case CharacterConditions::Paused:
        case CharacterConditions::Dead:
            _inputPermitted = false;
            break;
    }
}

void CharacterAbility::OnEnable() {
    EventManager::AddListener<EngineEvent>(*this);
    EventManager::AddListener<ConditionChange>(*this);
    // Enabling comes before the start hook caches anything, so the health is looked up here as well.
    if (!_health) _health = GetComponent<Health>();
    if (Health* health = _health.Get()) {
        // Subscriptions are keyed by this object, which lets OnDisable remove them without keeping
        // handles. The lambdas call virtual methods, so overrides are reached.
        health->OnRevive.Subscribe(this, [this] { OnRespawn(); });
        health->OnDeath.Subscribe(this, [this] { OnDeath(); });
        health->OnHit.Subscribe(this, [this] { OnHit(); });
        _subscribedHealth = health;
    }
}

// Call it after the base OnEnable has run; before that, or without a health, no health is joined
// and the callback is discarded.
void CharacterAbility::AlsoOnRevive(std::function<void()> callback) {
    if (Health* health = _subscribedHealth.Get()) health->OnRevive.Subscribe(this, std::move(callback));
}

void CharacterAbility::OnDisable() {
    EventManager::RemoveListener<EngineEvent>(*this);
    EventManager::RemoveListener<ConditionChange>(*this);
    // Uses the health joined on enabling, because Initialization looks up _health again and may
    // have changed it.
    if (Health* health = _subscribedHealth.Get()) {
        health->OnRevive.Unsubscribe(this);
        health->OnDeath.Unsubscribe(this);
        health->OnHit.Unsubscribe(this);
    }
    _subscribedHealth.Reset();
}

}  // namespace GameEngine
