#include "game/camera/CameraPlayer.h"

#include "game/character/abilities/Character.h"
#include "game/level/LevelManager.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

platform::GameObject* CameraPlayer::Find() {
    // The level manager makes its player at the origin and holds it there inactive until it places it on its
    // first checkpoint: until then there is no player to look at, or the camera would swing to the origin.
    if (LevelManager* level = LevelManager::TryGetInstance())
        if (Character* player = level->Player.Get())
            return player->GetGameObject().ActiveInHierarchy() ? &player->GetGameObject() : nullptr;
    return platform::GameObject::FindWithTag(PlayerTag);
}

}  // namespace GameEngine
