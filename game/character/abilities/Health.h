#pragma once
// Hit points of a character or of any object: damage with a short invulnerability after each hit, a colour
// flicker, death with its effect, points, vibration and physics, and revival. The level kills and revives the
// player through it; the character and its abilities hear its OnHit, OnDeath and OnRevive notices.

#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"
#include "platform/time/Sequence.h"

namespace platform {
class Animator;
class BoxCollider;
class GameObject;
class Renderer;
}  // namespace platform

namespace GameEngine {

class Character;
class CharacterControllerAbility;
class GEHealthBar;

class Health : public platform::Component {
public:
    // A notice without arguments heard by several listeners, in subscription order. Every subscription is
    // heard, several of one subscriber included (an ability and the ability derived from it both listen);
    // each is kept under its subscriber, so a component leaves with all of its own when disabled.
    class Notification {
    public:
        void Subscribe(const void* subscriber, std::function<void()> callback);
        // Removes every subscription of that subscriber.
        void Unsubscribe(const void* subscriber);
        bool IsSubscribed(const void* subscriber) const;
        int Count() const { return static_cast<int>(_entries.size()); }
        // Listeners that leave during the call are not called; those that join are called from the next one.
        void Invoke();

    private:
        struct Entry {
            const void* Subscriber;
            std::function<void()> Callback;
        };
        std::vector<Entry> _entries;
    };

    // The colour of the hit flash: red 255, green 20, blue 20 on the 0–255 scale.
    static constexpr platform::Color FlickerColor{1.0f, 20.0f / 255.0f, 20.0f / 255.0f, 1.0f};
    // s, how long each of the two flicker colours is shown.
    static constexpr float FlickerStep = 0.05f;

    /// Hit points now; set to InitialHealth at start, on enable and on revival.
    int CurrentHealth = 0;
    /// Damage is ignored while set (after a hit, for its invincibility duration).
    bool Invulnerable = false;
    /// Hit points at start and on enable. 0 makes an object that every hit kills again.
    int InitialHealth = 10;
    /// Cap for healing and for the full restore.
    int MaximumHealth = 10;
    /// Effect template spawned at the object on every hit; empty for none.
    platform::TemplateRef DamageEffect;
    /// Sound played on every hit; empty for none.
    platform::AssetPath DamageSfx;
    /// 0..1, volume of that sound.
    float DamageSfxVolume = 1.0f;
    /// Flash the renderer's "_Color" on a hit.
    bool FlickerSpriteOnHit = true;
    /// Stored for content; no behaviour reads it.
    bool ImmuneToKnockback = false;
    /// Effect template spawned at the object on death, with the object's local scale; empty for none.
    platform::TemplateRef DeathEffect;
    /// Sound played on death; empty for none.
    platform::AssetPath DeathSfx;
    /// 0..1, volume of that sound.
    float DeathSfxVolume = 1.0f;
    /// After death (and DelayBeforeDestruction) the object is hidden, or handed to its auto-respawn component.
    bool DestroyOnDeath = true;
    /// s between death and that step; 0 does it at once.
    float DelayBeforeDestruction = 0.0f;
    /// The dead character's controller stops colliding and its collider is switched off.
    bool CollisionsOffOnDeath = true;
    /// units/s, velocity (x, y) given to a dying character's controller; (0, 0) gives none.
    platform::Vector2 DeathForce{0.0f, 10.0f};
    /// Points announced on death (an Add points event); 0 announces nothing.
    int PointsWhenDestroyed = 0;
    /// Vibrate the device once on death (a no-op on devices without a motor).
    bool VibrateOnDeath = false;
    /// A revival moves the object back to where it was when it first initialised.
    bool RespawnAtInitialLocation = false;

    // Raised on every accepted hit, before the health is clamped at 0 (listeners may read a negative value).
    Notification OnHit;
    Notification OnRevive;
    Notification OnDeath;

    bool Initialized() const { return _initialized; }
    platform::Vector3 InitialPosition() const { return _initialPosition; }
    // The renderer that flickers (the character model's, else the object's own); none without one.
    platform::Renderer* FlickerRenderer() const;
    // A destruction (or deactivation) is waiting for DelayBeforeDestruction to pass.
    bool DestructionPending() const;

    void Start() override;
    virtual void Initialization();
    virtual void InitializeSpriteColor();
    virtual void ResetSpriteColor();
    virtual void Damage(int damage, platform::GameObject* instigator, float flickerDuration, float invincibilityDuration);
    virtual void Kill(bool sendDeadState);
    virtual void Revive();
    virtual void DestroyObject();
    // Heals by `health`, never above MaximumHealth.
    virtual void GetHealth(int health, platform::GameObject* instigator);
    virtual void PlayHitSfx();
    virtual void PlayDeathSfx();
    virtual void ResetHealthToMaxHealth();
    virtual void UpdateHealthBar(bool show);
    virtual void DamageDisabled();
    virtual void DamageEnabled();
    // Damage comes back after `delay` seconds of game time; a later call replaces a pending one.
    virtual void DamageEnabled(float delay);
    void OnEnable() override;

protected:
    // Alternates the flicker renderer's colour with the flash colour every FlickerStep for `duration` seconds.
    platform::Sequence Flicker(float duration);

    platform::Vector3 _initialPosition;
    platform::Color _initialColor = platform::Color::White();
    platform::Ref<platform::Renderer> _renderer;
    platform::Ref<Character> _character;
    platform::Ref<CharacterControllerAbility> _controller;
    platform::Ref<platform::BoxCollider> _collider;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<GEHealthBar> _healthBar;
    bool _initialized = false;
    platform::SequenceHandle _flicker;
    platform::SequenceHandle _damageEnable;
    platform::SequenceHandle _destruction;
};

}  // namespace GameEngine
