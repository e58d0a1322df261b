#include "game/level/CheckPoint.h"

#include "game/level/LevelManager.h"
#include "game/level/Respawnable.h"
#include "game/sound/SoundSeam.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace GameEngine {

void CheckPoint::SpawnPlayer(Character& player) {
    player.RespawnAt(GetTransform(), FacingDirection);
    // A listener may reassign while hearing the respawn; the ones assigned now are told.
    const std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners)
        if (listener.Owner) listener.Target->OnPlayerRespawn(*this, player);
}

void CheckPoint::AssignObjectToCheckPoint(Respawnable& listener) {
    // Every respawnable the level finds is a component; one made otherwise cannot be guarded and is refused.
    auto* owner = dynamic_cast<platform::Component*>(&listener);
    if (!owner) {
        platform::Log::Error("CheckPoint on '" + GetGameObject().Name() +
                             "': a respawnable that is not a component cannot be assigned; expected a component");
        return;
    }
    _listeners.push_back({platform::Ref<platform::Component>(owner), &listener});
}

std::vector<Respawnable*> CheckPoint::Listeners() const {
    std::vector<Respawnable*> live;
    for (const Listener& listener : _listeners)
        if (listener.Owner) live.push_back(listener.Target);
    return live;
}

void CheckPoint::OnTriggerEnter(platform::BoxCollider& other) {
    const Character* character = other.GetGameObject().GetComponent<Character>();
    if (!character || character->CharacterType != Character::CharacterTypes::Player) return;
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level) return;
    const bool already = level->CurrentCheckPoint == this;
    level->SetCurrentCheckpoint(this);
    // The chime says "you will come back here": walking about inside the current one says nothing new.
    if (!already && level->CurrentCheckPoint == this) {
        PlaySfxAt(CheckPointSfx, GetTransform().Position(), CheckPointSfxVolume);
        OnReached.Invoke(&other);
    }
}

}  // namespace GameEngine
