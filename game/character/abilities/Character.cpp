/*
 * Ties a character's parts together: it finds the controller, abilities, health and animator on
 * its object, and holds the movement and condition state machines. Each frame it first applies the
 * condition to the controller, then takes the abilities through their early, main and late phases,
 * and last copies the outcome to the animator; one more ability phase runs in the late update.
 * Initialization must come before all of this, since the state machines exist only after it.
 * Health notices reach the character through subscriptions held while it is enabled.
 */
#include "game/character/abilities/Character.h"

#include <algorithm>

#include "game/camera/CameraController.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/character/abilities/DamageOnTouch.h"
#include "game/character/abilities/Health.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/ExtensionMethods.h"
#include "game/input/InputManager.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace GameEngine {

using platform::AnimatorControllerParameterType;
using platform::Vector3;

// Turns a facing into a yaw about y, with Forward, along +z, as the unturned pose. Right is +90
// degrees and so looks along +x.
platform::Quaternion Character::GetFacingRotation(FacingDirections facingDirection) {
    switch (facingDirection) {
        case FacingDirections::Left: return platform::Quaternion::Euler(0.0f, -90.0f, 0.0f);
        case FacingDirections::Right: return platform::Quaternion::Euler(0.0f, 90.0f, 0.0f);
        case FacingDirections::Forward: return platform::Quaternion::Identity();
        case FacingDirections::Back: return platform::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    }
    // Reached only by a number that is none of the four enumerators, such as one cast from an int.
    return platform::Quaternion::Identity();
}

// Joins the kinds bit by bit into one value. Duplicates change nothing, and an empty list gives 0.
Character::CharacterTypes Character::KindFlags(const std::vector<CharacterTypes>& kinds) {
    int flags = 0;
    for (CharacterTypes kind : kinds) flags |= static_cast<int>(kind);
    return static_cast<CharacterTypes>(flags);
}

// The gate for the frame phases and the animator pass: the ability must exist, be enabled and have
// finished its own initialization. Face and Reset ask less, and also reach abilities that are not
// initialized yet.
bool Character::Runs(const CharacterAbility* ability) {
    return ability && ability->IsEnabled() && ability->AbilityInitialized();
}

void Character::Awake() { Initialization(); }

// The order matters towards the end: ForceSpawnDirection may call Face, which needs the controller
// and the ability list, so both are gathered before it.
void Character::Initialization() {
    platform::Ref<platform::GameObject> self(&GetGameObject());
    MovementState = std::make_unique<StateMachine<MovementStates>>(self, SendStateChangeEvents);
    ConditionState = std::make_unique<StateMachine<CharacterConditions>>(self, SendStateChangeEvents);
    // Both machines get a definite state at once, because EveryFrame reads them without checking.
    MovementState->ChangeState(MovementStates::Idle);
    ConditionState->ChangeState(CharacterConditions::Normal);
    // Only records the direction; turning the model is left to ForceSpawnDirection.
    _currentDirection = InitialFacingDirection;

    // Only the camera link needs a main camera; a character made before the camera (or in a headless test)
    // still gets its controller and abilities, which the steps below and every frame rely on.
    platform::Camera* mainCamera = platform::Camera::Main();
    SceneCamera = mainCamera ? mainCamera->GetComponentInParent<CameraController>(true) : nullptr;

    CharacterState = std::make_unique<CharacterStates>();
    _meshRenderer = GetComponent<platform::MeshRenderer>();
    _controller = GetComponent<CharacterControllerAbility>();
    // Cleared first so that running Initialization again does not list an ability twice. The list
    // follows the order of the components on the object, which is therefore the order abilities
    // run in within a phase.
    _characterAbilities.clear();
    for (const auto& component : GetGameObject().Components())
        if (auto* ability = dynamic_cast<CharacterAbility*>(component.get()); ability && !ability->IsDestroyed())
            _characterAbilities.emplace_back(ability);
    _health = GetComponent<Health>();
    _damageOnTouch = GetComponent<DamageOnTouch>();
    AssignAnimator();
    // Remembers the gravity the controller was set up with, before play can change it.
    if (CharacterControllerAbility* controller = _controller.Get())
        _originalGravity = controller->Parameters().Gravity;
    ForceSpawnDirection();
}

InputManager* Character::LinkedInputManager() const { return InputManager::TryGetInstance(); }

// An animator set in CharacterAnimator wins over one on this object. Without either, the parameter
// list is left as it was and the update calls do nothing.
void Character::AssignAnimator() {
    _animator = CharacterAnimator ? CharacterAnimator.Get() : GetComponent<platform::Animator>();
    if (_animator) InitializeAnimatorParameters();
}

void Character::InitializeAnimatorParameters() {
    struct Default {
        const char* Name;
        AnimatorControllerParameterType Type;
    };
    // These names must match the ones written in UpdateAnimators letter for letter. One that is
    // missing here is dropped without a word when written, unless something else registers it.
    static constexpr Default defaults[] = {
        {"Alive", AnimatorControllerParameterType::Bool},
        {"Grounded", AnimatorControllerParameterType::Bool},
        {"xSpeed", AnimatorControllerParameterType::Float},
        {"ySpeed", AnimatorControllerParameterType::Float},
        {"zSpeed", AnimatorControllerParameterType::Float},
        {"CollidingLeft", AnimatorControllerParameterType::Bool},
        {"CollidingRight", AnimatorControllerParameterType::Bool},
        {"CollidingFront", AnimatorControllerParameterType::Bool},
        {"CollidingBack", AnimatorControllerParameterType::Bool},
        {"CollidingBelow", AnimatorControllerParameterType::Bool},
        {"CollidingAbove", AnimatorControllerParameterType::Bool},
        {"Idle", AnimatorControllerParameterType::Bool},
        {"CollidingWhileMoving", AnimatorControllerParameterType::Bool},
    };
    // Starts the list afresh, so names added through AddAnimatorParameter are lost when
    // AssignAnimator runs again and must be added once more.
    _animatorParameters.clear();
    // Keeps only parameters the animator has with the same type. An animator with xSpeed as a Bool
    // does not get it listed, and UpdateAnimatorFloat then leaves it alone.
    for (const Default& d : defaults)
        if (ExtensionMethods::HasParameterOfType(_animator.Get(), d.Name, d.Type)) _animatorParameters.emplace_back(d.Name);
}

// Adding a name twice is harmless. Unlike the defaults above, it is not compared with what the
// animator has, so the caller must be sure the parameter exists.
void Character::AddAnimatorParameter(std::string name) {
    if (!IsAnimatorParameterRegistered(name)) _animatorParameters.push_back(std::move(name));
}

bool Character::IsAnimatorParameterRegistered(std::string_view name) const {
    return std::find(_animatorParameters.begin(), _animatorParameters.end(), name) != _animatorParameters.end();
}

// Both conditions are tested per call: the animator may be gone by now, and a name the animator
// lacks must not be written to it.
void Character::UpdateAnimatorBool(std::string_view name, bool value) {
    platform::Animator* animator = _animator.Get();
    if (animator && IsAnimatorParameterRegistered(name)) animator->SetBool(name, value);
}

void Character::UpdateAnimatorFloat(std::string_view name, float value) {
    platform::Animator* animator = _animator.Get();
    if (animator && IsAnimatorParameterRegistered(name)) animator->SetFloat(name, value);
}

void Character::Update() { EveryFrame(); }

void Character::LateUpdate() { EveryLateFrame(); }

// The condition comes first, so a dead or frozen character has its force cleared before abilities
// run; they still run, and must look at the condition themselves if they should hold back. The
// animator comes last to show this frame's result and not the previous one's.
void Character::EveryFrame() {
    HandleCharacterStatus();
    EarlyProcessAbilities();
    ProcessAbilities();
    LateProcessAbilities();
    UpdateAnimators();
}

// Kept apart from EveryFrame because LateUpdate comes after the per-frame updates of the other
// objects, so abilities here see where those ended up.
void Character::EveryLateFrame() { LateUpdateProcessAbility(); }

// The phases index the list rather than iterate it: an ability may switch others off (or on) as it runs.
void Character::EarlyProcessAbilities() {
    // Runs is asked when an ability's turn comes, not up front: one switched off by an earlier
    // ability is skipped in this same pass. Entries whose ability is gone stay in the list and are
    // passed over.
    for (size_t i = 0; i < _characterAbilities.size(); ++i)
        if (CharacterAbility* a = _characterAbilities[i].Get(); Runs(a)) a->EarlyProcessAbility();
}

void Character::ProcessAbilities() {
    for (size_t i = 0; i < _characterAbilities.size(); ++i)
        if (CharacterAbility* a = _characterAbilities[i].Get(); Runs(a)) a->ProcessAbility();
}

void Character::LateProcessAbilities() {
    for (size_t i = 0; i < _characterAbilities.size(); ++i)
        if (CharacterAbility* a = _characterAbilities[i].Get(); Runs(a)) a->LateProcessAbility();
}

void Character::LateUpdateProcessAbility() {
    for (size_t i = 0; i < _characterAbilities.size(); ++i)
        if (CharacterAbility* a = _characterAbilities[i].Get(); Runs(a)) a->LateUpdateProcessAbility();
}

void Character::DisableAbilities() {
    for (const auto& ability : _characterAbilities)
        if (CharacterAbility* a = ability.Get()) a->SetEnabled(false);
}

// Switches on every listed ability, including those that were already off before DisableAbilities;
// no earlier state is remembered.
void Character::EnableAbilities() {
    for (const auto& ability : _characterAbilities)
        if (CharacterAbility* a = ability.Get()) a->SetEnabled(true);
}

// Only with the default animator switched on: the abilities' parameters are part of it.
void Character::UpdateAnimators() {
    if (!_animator || !UseDefaultAnimator) return;
    UpdateAnimatorBool("Alive", ConditionState->CurrentState() != CharacterConditions::Dead);
    UpdateAnimatorBool("Idle", MovementState->CurrentState() == MovementStates::Idle);
    if (CharacterControllerAbility* controller = _controller.Get()) {
        const CharacterControllerState& state = controller->State();
        // Read once, so the three speed parameters and the pressing test below agree with each
        // other.
        const Vector3 speed = controller->Speed();
        // Grounded and CollidingBelow carry the same flag under two names, so an animator may use
        // either.
        UpdateAnimatorBool("Grounded", state.IsCollidingBelow);
        UpdateAnimatorFloat("xSpeed", speed.x);
        UpdateAnimatorFloat("ySpeed", speed.y);
        UpdateAnimatorFloat("zSpeed", speed.z);
        UpdateAnimatorBool("CollidingLeft", state.IsCollidingLeft);
        UpdateAnimatorBool("CollidingRight", state.IsCollidingRight);
        UpdateAnimatorBool("CollidingFront", state.IsCollidingFront);
        UpdateAnimatorBool("CollidingBack", state.IsCollidingBack);
        UpdateAnimatorBool("CollidingBelow", state.IsCollidingBelow);
        UpdateAnimatorBool("CollidingAbove", state.IsCollidingAbove);
        // True only when moving into the side that is touched. Touching on the left with speed.x =
        // -3 counts; the same contact with speed.x = 3 is moving away and does not. Floor and
        // ceiling are left out.
        const bool pressing = (state.IsCollidingLeft && speed.x < 0.0f) || (state.IsCollidingRight && speed.x > 0.0f) ||
                              (state.IsCollidingFront && speed.z > 0.0f) || (state.IsCollidingBack && speed.z < 0.0f);
        UpdateAnimatorBool("CollidingWhileMoving", pressing);
    }
    // Outside the controller block, so abilities update their parameters even on a character
    // without a controller.
    for (size_t i = 0; i < _characterAbilities.size(); ++i)
        if (CharacterAbility* a = _characterAbilities[i].Get(); Runs(a)) a->UpdateAnimator();
}

// Repeated each frame so that a force set since the last one does not move a dead or frozen
// character. The two differ in gravity: a dead body goes on falling, a frozen one hangs where it
// is. Other conditions change nothing here, so a frozen character gets rotation and gravity back
// from UnFreeze.
void Character::HandleCharacterStatus() {
    CharacterControllerAbility* controller = _controller.Get();
    if (!controller) return;
    const CharacterConditions condition = ConditionState->CurrentState();
    if (condition == CharacterConditions::Dead) {
        controller->SetCanRotate(false);
        controller->SetForce(Vector3::Zero());
        controller->GravityActive(true);
    } else if (condition == CharacterConditions::Frozen) {
        controller->SetCanRotate(false);
        controller->GravityActive(false);
        controller->SetForce(Vector3::Zero());
    }
}

// Acts on the controller at once instead of waiting for HandleCharacterStatus in the next frame.
// The condition changes even without a controller.
void Character::Freeze() {
    if (CharacterControllerAbility* controller = _controller.Get()) {
        controller->SetCanRotate(false);
        controller->GravityActive(false);
        controller->SetForce(Vector3::Zero());
    }
    ConditionState->ChangeState(CharacterConditions::Frozen);
}

// Gives back rotation and gravity, but not the force Freeze cleared: the character starts again
// from rest.
void Character::UnFreeze() {
    if (CharacterControllerAbility* controller = _controller.Get()) {
        controller->SetCanRotate(true);
        controller->GravityActive(true);
    }
    ConditionState->ChangeState(CharacterConditions::Normal);
}

void Character::RecalculateRays() {
    if (CharacterControllerAbility* controller = _controller.Get()) controller->SetRaysParameters();
}

// Switches off just the controller and the box collider. The character itself stays enabled, so
// its abilities and animator keep being updated.
void Character::Disable() {
    if (CharacterControllerAbility* controller = _controller.Get()) controller->SetEnabled(false);
    if (auto* collider = GetComponent<platform::BoxCollider>()) collider->SetEnabled(false);
}

// Does nothing at all for an inactive character, so activate the object first; otherwise it is
// neither moved nor healed.
void Character::RespawnAt(platform::Transform& spawnPoint, FacingDirections facingDirection) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    Face(facingDirection);
    ConditionState->ChangeState(CharacterConditions::Normal);
    if (auto* collider = GetComponent<platform::BoxCollider>()) collider->SetEnabled(true);
    if (CharacterControllerAbility* controller = _controller.Get()) controller->CollisionsOn();
    GetTransform().SetPosition(spawnPoint.Position());
    // Looks again in case the Health was not there when the character was initialized.
    FindHealth();
    if (Health* health = _health.Get()) {
        // Refilled before Revive, so whatever Revive sets off already finds full health.
        health->ResetHealthToMaxHealth();
        health->Revive();
    }
}

void Character::ChangeModelDirection(FacingDirections facingDirection) {
    if (CharacterControllerAbility* controller = _controller.Get()) controller->SetFacing(facingDirection);
}

// The model turns first, so an ability asked to react in FaceChanged finds the controller already
// given the new facing. Disabled abilities are not told and have to catch up by themselves when
// switched on.
void Character::Face(FacingDirections facingDirection) {
    ChangeModelDirection(facingDirection);
    for (size_t i = 0; i < _characterAbilities.size(); ++i)
        if (CharacterAbility* a = _characterAbilities[i].Get(); a && a->IsEnabled()) a->FaceChanged();
}

void Character::ForceSpawnDirection() {
    if (_spawnDirectionForced) return;
    switch (DirectionOnSpawn) {
        case SpawnFacingDirections::Default: break;
        case SpawnFacingDirections::Left: Face(FacingDirections::Left); break;
        case SpawnFacingDirections::Right: Face(FacingDirections::Right); break;
        case SpawnFacingDirections::Forward: Face(FacingDirections::Forward); break;
        case SpawnFacingDirections::Back: Face(FacingDirections::Back); break;
    }
}

// Disabled abilities are passed over and keep their state, so switch them on first if they should
// be reset too.
void Character::Reset() {
    _spawnDirectionForced = false;
    for (size_t i = 0; i < _characterAbilities.size(); ++i)
        if (CharacterAbility* a = _characterAbilities[i].Get(); a && a->IsEnabled()) a->Reset();
}

// Counterpart of OnDeath: touching the character hurts again from here on.
void Character::OnRevive() {
    ForceSpawnDirection();
    if (DamageOnTouch* damage = _damageOnTouch.Get()) damage->SetEnabled(true);
}

// A dead character must not hurt what walks into its falling body.
void Character::OnDeath() {
    if (DamageOnTouch* damage = _damageOnTouch.Get()) damage->SetEnabled(false);
}

// Searches only while the reference is empty, so it is cheap to call from several places and never
// replaces a Health already found.
void Character::FindHealth() {
    if (!_health) _health = GetComponent<Health>();
}

// A character without Health is allowed and simply gets no notices. The callbacks capture this, so
// they must not outlive the character; OnDisable takes them off, using this as the key.
void Character::OnEnable() {
    FindHealth();
    Health* health = _health.Get();
    if (!health) return;
    health->OnRevive.Subscribe(this, [this] { OnRevive(); });
    health->OnDeath.Subscribe(this, [this] { OnDeath(); });
    // Remembered apart from _health, so OnDisable unsubscribes from the very object subscribed to,
    // even if _health has come to refer to another.
    _subscribedHealth = health;
}

void Character::OnDisable() {
    // Empty when nothing was subscribed or the Health is already gone; there is then nothing to
    // take off.
    if (Health* health = _subscribedHealth.Get()) {
        health->OnRevive.Unsubscribe(this);
        health->OnDeath.Unsubscribe(this);
    }
    _subscribedHealth.Reset();
}

}  // namespace GameEngine
