#include "game/camera/CameraPlayer.h"

#include "platform/object/GameObject.h"

namespace GameEngine {

platform::GameObject* CameraPlayer::Find() {
    return platform::GameObject::FindWithTag(PlayerTag);
}

}  // namespace GameEngine
