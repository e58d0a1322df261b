#include "game/character/abilities/KillOnTouch.h"

#include "game/level/LevelManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace GameEngine {

void KillOnTouch::OnTriggerEnter(platform::BoxCollider& other) {
    // The character on the entering collider's own object: a child collider of a character does not count.
    Character* character = other.GetGameObject().GetComponent<Character>();
    if (!character) return;
    const int kinds = static_cast<int>(KillableCharacterType);
    if ((kinds & static_cast<int>(character->CharacterType)) == 0) return;
    if (LevelManager* level = LevelManager::TryGetInstance()) level->KillPlayer(character);
}

}  // namespace GameEngine
