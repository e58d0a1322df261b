#include "game/level/CheckPoint.h"

#include "game/level/LevelManager.h"
#include "game/level/Respawnable.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace GameEngine {

void CheckPoint::SpawnPlayer(Character& player) {
    player.RespawnAt(GetTransform(), FacingDirection);
    // A listener may reassign while hearing the respawn; the ones assigned now are told.
    const std::vector<Respawnable*> listeners = _listeners;
    for (Respawnable* listener : listeners) listener->OnPlayerRespawn(*this, player);
}

void CheckPoint::AssignObjectToCheckPoint(Respawnable& listener) { _listeners.push_back(&listener); }

void CheckPoint::OnTriggerEnter(platform::BoxCollider& other) {
    const Character* character = other.GetGameObject().GetComponent<Character>();
    if (!character || character->CharacterType != Character::CharacterTypes::Player) return;
    if (LevelManager* level = LevelManager::TryGetInstance()) level->SetCurrentCheckpoint(this);
}

}  // namespace GameEngine
