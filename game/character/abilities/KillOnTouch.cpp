#include "game/character/abilities/KillOnTouch.h"

#include "game/level/LevelManager.h"
#include "game/sound/SoundSeam.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace GameEngine {

void KillOnTouch::OnTriggerEnter(platform::BoxCollider& other) {
    // The character on the entering collider's own object: a child collider of a character does not count.
    Character* character = other.GetGameObject().GetComponent<Character>();
    if (!character) return;
    const int kinds = static_cast<int>(KillableCharacterType);
    if ((kinds & static_cast<int>(character->CharacterType)) == 0) return;
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level) return;
    // Two deadly volumes touched in one frame kill once, and so hiss once: the dead are not killed again.
    const bool dead = character->ConditionState &&
                      character->ConditionState->CurrentState() == Character::CharacterConditions::Dead;
    const platform::Vector3 where = character->GetTransform().Position();
    level->KillPlayer(character);
    if (!dead) PlaySfxAt(KillSfx, where, KillSfxVolume);
}

}  // namespace GameEngine
