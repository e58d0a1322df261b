/*
 * Keeps an object's hit points and carries out what follows when they change. Damage lowers them,
 * tells the listeners, opens the invulnerability window and starts the flicker; a fatal hit goes
 * to the level manager for a character and straight to Kill for anything else. Kill plays out the
 * death and ends in DestroyObject, at once or after a delay. Revive cancels that pending step,
 * undoes the physical effects of death and runs Initialization again. The flicker, the
 * invulnerability window and the delayed destruction are separate sequences, each with its own
 * handle so it can be replaced.
 */
#include "game/character/abilities/Health.h"

#include <algorithm>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/DamageTakenEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "game/level/AutoRespawn.h"
#include "game/level/LevelManager.h"
#include "game/sound/SoundSeam.h"
#include "game/ui/GEHealthBar.h"
#include "game/ui/GUIManager.h"
#include "platform/device/Vibration.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Color;
using platform::Material;
using platform::Vector3;

// --- Notification -----------------------------------------------------------------------------------------

void Health::Notification::Subscribe(const void* subscriber, std::function<void()> callback) {
    _entries.push_back({subscriber, std::move(callback)});
}

void Health::Notification::Unsubscribe(const void* subscriber) {
    std::erase_if(_entries, [subscriber](const Entry& e) { return e.Subscriber == subscriber; });
}

bool Health::Notification::IsSubscribed(const void* subscriber) const {
    return std::any_of(_entries.begin(), _entries.end(), [subscriber](const Entry& e) { return e.Subscriber == subscriber; });
}

void Health::Notification::Invoke() {
    // A listener may leave (or destroy another) while we call: work on a copy and ask before each call.
    const std::vector<Entry> snapshot = _entries;
    // The question is asked per subscriber, not per entry: one that leaves and joins again during
    // the call still gets its old callback from the snapshot. The subscriber pointer is only
    // compared, never followed.
    for (const Entry& e : snapshot)
        if (IsSubscribed(e.Subscriber) && e.Callback) e.Callback();
}

// --- Set-up -----------------------------------------------------------------------------------------------

platform::Renderer* Health::FlickerRenderer() const { return _renderer.Get(); }

bool Health::DestructionPending() const {
    platform::Engine* engine = platform::Engine::Current();
    return _destruction && engine && engine->Sequences().IsRunning(_destruction);
}

void Health::Start() {
    // The order matters, as the colour is read from the renderer that Initialization finds. Revive
    // repeats Initialization but not the colour step, so a flash colour showing at that moment is
    // never stored as the original.
    Initialization();
    InitializeSpriteColor();
}

void Health::Initialization() {
    _character = GetComponent<Character>();
    _renderer = GetComponent<platform::Renderer>();
    Character* character = _character.Get();
    // The model's renderer, when there is one, replaces the object's own found above; otherwise
    // that one stays in use.
    if (character && character->CharacterModel) {
        if (auto* model = character->CharacterModel->GetComponentInChildren<platform::Renderer>()) _renderer = model;
    }

    _animator = character && character->CharacterAnimator ? character->CharacterAnimator.Get()
                                                          : GetComponent<platform::Animator>();
    // "Damage" and "Death" are optional triggers: an animator without them is not worth a warning per hit.
    if (platform::Animator* animator = _animator.Get()) animator->SetLogWarnings(false);

    // The auto-respawn component is looked up when the object is destroyed, as it may be added later.
    _healthBar = GetComponent<GEHealthBar>();
    _controller = GetComponent<CharacterControllerAbility>();
    _collider = GetComponent<platform::BoxCollider>();

    // The position is taken anew on every revival as well. Revive moves the object back before it
    // calls this, so with RespawnAtInitialLocation the same place is stored again; without it, the
    // place of the revival becomes the stored one.
    _initialPosition = GetTransform().Position();
    _initialized = true;
    CurrentHealth = InitialHealth;
    DamageEnabled();
    UpdateHealthBar(false);
}

void Health::InitializeSpriteColor() {
    if (!FlickerSpriteOnHit) return;
    platform::Renderer* renderer = _renderer.Get();
    if (!renderer || !renderer->HasMaterial()) return;
    const platform::MaterialPtr& material = renderer->GetMaterial();
    // A material without the main colour property leaves _initialColor at white, and Flicker and
    // ResetSpriteColor skip such a material too.
    if (material->HasProperty(Material::MainColorProperty)) _initialColor = material->MainColor();
}

void Health::ResetSpriteColor() {
    platform::Renderer* renderer = _renderer.Get();
    if (!renderer || !renderer->HasMaterial()) return;
    const platform::MaterialPtr& material = renderer->GetMaterial();
    if (material->HasProperty(Material::MainColorProperty)) material->SetMainColor(_initialColor);
}

void Health::OnEnable() {
    CurrentHealth = InitialHealth;
    DamageEnabled();
    UpdateHealthBar(false);
}

// --- Damage and death -------------------------------------------------------------------------------------

void Health::Damage(int damage, platform::GameObject* instigator, float flickerDuration, float invincibilityDuration) {
    if (Invulnerable) return;
    // An object authored with 0 hit points stays killable: every hit kills it again.
    if (CurrentHealth <= 0 && InitialHealth != 0) return;

    const int previous = CurrentHealth;
    CurrentHealth -= damage;
    // With 3 hit points and 5 damage, OnHit listeners read -2. The clamp then makes it 0, and the
    // event below carries 0 left, 5 damage and 3 before.
    OnHit.Invoke();
    CurrentHealth = std::max(CurrentHealth, 0);

    if (invincibilityDuration > 0.0f) {
        // Damage goes off first and the timer brings it back: with 0.5, hits in the next half
        // second of game time are ignored. With a duration of 0 the next hit counts at once.
        DamageDisabled();
        DamageEnabled(invincibilityDuration);
    }

    EventManager::TriggerEvent(DamageTakenEvent(_character.Get(), instigator, static_cast<float>(CurrentHealth),
                                                static_cast<float>(damage), static_cast<float>(previous)));

    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("Damage");
    PlayHitSfx();
    const platform::Transform& transform = GetTransform();
    if (!DamageEffect.IsEmpty()) DamageEffect.Instantiate(transform.Position(), transform.Rotation());

    if (FlickerSpriteOnHit && _renderer) {
        // Only one flicker may write the colour at a time. If the stopped one leaves the flash
        // colour showing, the new one puts the original back when it ends.
        StopSequence(_flicker);
        _flicker = StartSequence(Flicker(flickerDuration));
    }

    UpdateHealthBar(true);

    if (CurrentHealth <= 0) {
        CurrentHealth = 0;
        if (Character* character = _character.Get()) {
            // A character's death is the level manager's to carry out (KillPlayer, which calls Kill): it
            // decides between respawn and reload. Without a level manager, a character's fatal hit ends here.
            if (LevelManager* level = LevelManager::TryGetInstance()) level->KillPlayer(character);
        } else {
            // Objects without a character have no respawn for the level to decide on, so they die
            // here directly.
            Kill(true);
        }
    }
}

platform::Sequence Health::Flicker(float duration) {
    platform::Renderer* renderer = _renderer.Get();
    if (!renderer || !renderer->HasMaterial()) co_return;
    platform::MaterialPtr material = renderer->GetMaterial();
    // With equal colours the flash could not be seen, so no time is spent on it.
    if (!material->HasProperty(Material::MainColorProperty) || FlickerColor == _initialColor) co_return;
    const double end = platform::Time::GameTimeExact() + duration;
    // The end is tested only once per pair of colours, so the flicker runs in whole pairs of 0.1
    // s: a duration of 0.25 starts pairs at 0, 0.1 and 0.2 and ends at about 0.3. A duration of 0
    // skips the loop and only restores the colour.
    while (platform::Time::GameTimeExact() < end) {
        material->SetMainColor(FlickerColor);
        co_await platform::WaitForSeconds(FlickerStep);
        material->SetMainColor(_initialColor);
        co_await platform::WaitForSeconds(FlickerStep);
    }
    material->SetMainColor(_initialColor);
}

// Neither Invulnerable nor the hit points are asked here, so a direct call kills even an object
// that Damage would spare. CurrentHealth keeps its value.
void Health::Kill(bool sendDeadState) {
    if (VibrateOnDeath) platform::Vibration::Vibrate();
    DamageDisabled();

    const platform::Transform& transform = GetTransform();
    if (!DeathEffect.IsEmpty())
        if (platform::GameObject* effect = DeathEffect.Instantiate(transform.Position(), transform.Rotation()))
            effect->GetTransform().SetLocalScale(transform.LocalScale());
    PlayDeathSfx();

    if (PointsWhenDestroyed != 0)
        EventManager::TriggerEvent(EnginePointsEvent(PointsMethods::Add, PointsWhenDestroyed));

    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("Death");

    if (CharacterControllerAbility* controller = _controller.Get()) {
        if (CollisionsOffOnDeath) {
            controller->CollisionsOff();
            if (platform::BoxCollider* collider = _collider.Get()) collider->SetEnabled(false);
        }
        controller->ResetParameters();
        if (DeathForce.x != 0.0f || DeathForce.y != 0.0f) {
            // Gravity is switched on so that the throw, by default 10 units/s upwards, comes down
            // again.
            controller->GravityActive(true);
            controller->SetForce(Vector3(DeathForce.x, DeathForce.y, 0.0f));
        }
    }

    // Listeners are called before the condition becomes Dead and before the object can be switched
    // off, so they still see the condition from before this death.
    OnDeath.Invoke();

    if (Character* character = _character.Get(); character && character->ConditionState) {
        StateMachine<CharacterStates::CharacterConditions>& condition = *character->ConditionState;
        // The announcing flag is saved and put back, so only this one change is silent when
        // sendDeadState is false. The player's Kill further down cannot spread again: the player
        // is either of the Player type or the very object that the player != character test
        // excludes.
        const bool announces = condition.TriggerEvents();
        if (!sendDeadState) condition.SetTriggerEvents(false);
        condition.ChangeState(CharacterStates::CharacterConditions::Dead);
        condition.SetTriggerEvents(announces);
        character->Reset();
        // A character other than the player (a pushed block, say) takes the level's player down with it,
        // silently: the level's own kill road has run or runs for whoever was handed to it. A player already
        // dead is not killed again.
        if (character->CharacterType != Character::CharacterTypes::Player)
            if (const LevelManager* level = LevelManager::TryGetInstance())
                if (Character* player = level->Player.Get(); player && player != character)
                    if (Health* playerHealth = player->GetComponent<Health>(); playerHealth && player->ConditionState &&
                        player->ConditionState->CurrentState() != CharacterStates::CharacterConditions::Dead)
                        playerHealth->Kill(false);
    }

    if (DelayBeforeDestruction > 0.0f) {
        // An object killed again during the delay starts the wait over, so the step runs once,
        // counted from the last death.
        StopSequence(_destruction);
        _destruction = Invoke([this] { DestroyObject(); }, DelayBeforeDestruction);
    } else {
        DestroyObject();
    }
}

void Health::DestroyObject() {
    // With DestroyOnDeath off the object stays active after its death, and its auto-respawn
    // component is not called either.
    if (!DestroyOnDeath) return;
    // An auto-respawn component takes over here and brings the object back by itself; without one the object
    // is simply switched off.
    if (AutoRespawn* autoRespawn = GetComponent<AutoRespawn>()) {
        autoRespawn->Kill();
        return;
    }
    GetGameObject().SetActive(false);
}

void Health::Revive() {
    // Before the first Initialization there is no stored position or component reference to
    // restore from.
    if (!_initialized) return;
    // A revival inside the destruction delay must not be undone by the old death's pending step.
    StopSequence(_destruction);
    // The cleared handle makes DestructionPending answer false from here on.
    _destruction = {};

    // Collisions come back whatever CollisionsOffOnDeath says, and the zero force below takes away
    // what is left of the death throw.
    if (platform::BoxCollider* collider = _collider.Get()) collider->SetEnabled(true);
    if (CharacterControllerAbility* controller = _controller.Get()) {
        controller->CollisionsOn();
        controller->SetForce(Vector3::Zero());
        controller->ResetParameters();
    }
    if (Character* character = _character.Get(); character && character->ConditionState)
        character->ConditionState->ChangeState(CharacterStates::CharacterConditions::Normal);
    // This must come before Initialization, which stores the current position as the initial one.
    if (RespawnAtInitialLocation) GetTransform().SetPosition(_initialPosition);
    Initialization();
    ResetSpriteColor();
    UpdateHealthBar(false);
    // The notice goes out last, so listeners that run their own set-up again find the health,
    // condition and position already restored.
    OnRevive.Invoke();
}

// --- Healing, sounds, bar, invulnerability ----------------------------------------------------------------

void Health::GetHealth(int health, platform::GameObject* /*instigator*/) {
    // Only the upper end is limited: 8 hit points healed by 5 with a maximum of 10 give 10.
    CurrentHealth = std::min(CurrentHealth + health, MaximumHealth);
    UpdateHealthBar(true);
}

void Health::ResetHealthToMaxHealth() {
    // The full restore goes to MaximumHealth, whereas start, enabling and revival use
    // InitialHealth; the two can be set differently.
    CurrentHealth = MaximumHealth;
    UpdateHealthBar(false);
}

// Both sounds play once at the object's position.
void Health::PlayHitSfx() { PlaySfxAt(DamageSfx, GetTransform().Position(), DamageSfxVolume); }

void Health::PlayDeathSfx() { PlaySfxAt(DeathSfx, GetTransform().Position(), DeathSfxVolume); }

void Health::UpdateHealthBar(bool show) {
    const float current = static_cast<float>(CurrentHealth), maximum = static_cast<float>(MaximumHealth);
    // Hits and healing pass show as true, set-ups and full restores as false. The object's own bar
    // is updated for any owner, but the GUI bar only for a character of the Player type, chosen by
    // its PlayerID.
    if (GEHealthBar* bar = _healthBar.Get()) bar->UpdateBar(current, 0.0f, maximum, show);
    Character* character = _character.Get();
    if (!character || character->CharacterType != Character::CharacterTypes::Player) return;
    if (GUIManager* gui = GUIManager::TryGetInstance()) gui->UpdateHealthBar(current, 0.0f, maximum, character->PlayerID);
}

void Health::DamageDisabled() { Invulnerable = true; }

void Health::DamageEnabled() { Invulnerable = false; }

void Health::DamageEnabled(float delay) {
    // Stopping the older timer first keeps it from ending a newer window early: with 0.5 s windows
    // started at 0 and 0.3, damage returns at 0.8, not at 0.5. The timer sets the flag itself, so
    // an override of DamageEnabled() is not called.
    StopSequence(_damageEnable);
    _damageEnable = Invoke([this] { Invulnerable = false; }, delay);
}

}  // namespace GameEngine
