/*
 * A plain record that stores what the sender passes, so the sender works out all three health
 * numbers.
 */
#pragma once
// A character took damage: who, from what, and its health before and after.

#include <utility>

#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class Character;

struct DamageTakenEvent {
    platform::Ref<Character> AffectedCharacter;
    platform::Ref<platform::GameObject> Instigator;
    float CurrentHealth;
    float DamageCaused;
    float PreviousHealth;

    // The three floats sit side by side and convert silently, so keep their order: health after
    // the hit, damage, health before it.
    DamageTakenEvent(platform::Ref<Character> affectedCharacter, platform::Ref<platform::GameObject> instigator,
                     float currentHealth, float damageCaused, float previousHealth)
        : AffectedCharacter(std::move(affectedCharacter)),
          Instigator(std::move(instigator)),
          CurrentHealth(currentHealth),
          DamageCaused(damageCaused),
          PreviousHealth(previousHealth) {}
};

}  // namespace GameEngine
