#pragma once
// The damage a character deals and takes on contact, as authored settings. The character switches this
// component off when it dies and on again when it is revived; nothing in the game reads the values yet.

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class DamageOnTouch : public platform::Component {
public:
    enum class KnockbackStyles : int32_t { NoKnockback = 0, SetForce = 1, AddForce = 2 };
    enum class KnockbackDirections : int32_t { BasedOnOwnerPosition = 0, BasedOnSpeed = 1 };

    /// Layers of what can be damaged.
    platform::LayerMask TargetLayerMask;
    /// Hit points taken from what is touched.
    int DamageCaused = 10;
    /// How the touched object is knocked back.
    KnockbackStyles DamageCausedKnockbackType = KnockbackStyles::SetForce;
    /// Which way it is knocked back.
    KnockbackDirections DamageCausedKnockbackDirection = KnockbackDirections::BasedOnOwnerPosition;
    /// units/s (horizontal, vertical) of that knockback.
    platform::Vector2 DamageCausedKnockbackForce{10.0f, 2.0f};
    /// s the touched object stays invulnerable.
    float InvincibilityDuration = 0.5f;
    /// Hit points the owner loses on every touch.
    int DamageTakenEveryTime = 0;
    /// Hit points the owner loses when it touches something damageable.
    int DamageTakenDamageable = 0;
    /// Hit points the owner loses when it touches something that is not.
    int DamageTakenNonDamageable = 0;
    /// How the owner is knocked back.
    KnockbackStyles DamageTakenKnockbackType = KnockbackStyles::NoKnockback;
    /// Which way the owner is knocked back.
    KnockbackDirections DamagedTakenKnockbackDirection = KnockbackDirections::BasedOnOwnerPosition;
    /// units/s (horizontal, vertical) of the owner's knockback.
    platform::Vector2 DamageTakenKnockbackForce{0.0f, 0.0f};
    /// s the owner stays invulnerable after taking damage.
    float DamageTakenInvincibilityDuration = 0.5f;
    /// s the game freezes on a hit; 0 for none.
    float FreezeFramesOnHitDuration = 0.0f;
    /// The object that deals the damage (usually the character itself).
    platform::Ref<platform::GameObject> Owner;
};

}  // namespace GameEngine
