#include "game/camera/CameraPlayer.h"

#include "game/character/abilities/Character.h"
#include "game/level/LevelManager.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

platform::GameObject* CameraPlayer::Find() {
    // The level manager's player counts even while it is still held inactive before the level starts.
    if (LevelManager* level = LevelManager::TryGetInstance())
        if (Character* player = level->Player.Get()) return &player->GetGameObject();
    return platform::GameObject::FindWithTag(PlayerTag);
}

}  // namespace GameEngine
