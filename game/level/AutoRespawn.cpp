/*
 * Switches an object off when it is killed and back on later. With a positive duration, Kill
 * disables the parts gathered in Start and notes the time, and Update calls Revive once that time
 * has run out. Without one, the whole object is deactivated and waits for a call such as
 * OnPlayerRespawn.
 */
#include "game/level/AutoRespawn.h"

#include "game/character/abilities/Health.h"
#include "game/sound/SoundSeam.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace GameEngine {

void AutoRespawn::Start() {
    _otherComponents.clear();
    // This component leaves itself out of the list, because Kill disables everything in it and
    // Update must keep running to end the wait.
    for (const auto& component : GetGameObject().Components())
        if (component.get() != this) _otherComponents.emplace_back(component.get());
    _collider = GetComponent<platform::BoxCollider>();
    _renderer = GetComponent<platform::Renderer>();
    _initialPosition = GetTransform().Position();
}

void AutoRespawn::Update() {
    if (!_reviving) return;
    // With a duration of 3, a kill at 10.0 is undone on the first update later than 13.0.
    if (_timeOfDeath + AutoRespawnDuration < platform::Time::GameTimeExact()) {
        // Cleared first, so that a revival callback that kills the object again starts a new timer.
        _reviving = false;
        Revive();
    }
}

void AutoRespawn::Kill() {
    // _reviving stays false on this path, so Update never brings the object back.
    if (AutoRespawnDuration <= 0.0f) {
        GetGameObject().SetActive(false);
        return;
    }
    for (const auto& component : _otherComponents)
        if (platform::Component* c = component.Get()) c->SetEnabled(false);
    if (platform::BoxCollider* collider = _collider.Get()) collider->SetEnabled(false);
    if (platform::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
    _reviving = true;
    _timeOfDeath = platform::Time::GameTimeExact();
}

void AutoRespawn::Revive() {
    if (AutoRespawnDuration <= 0.0f) {
        GetGameObject().SetActive(true);
    } else {
        for (const auto& component : _otherComponents)
            if (platform::Component* c = component.Get()) c->SetEnabled(true);
        if (platform::BoxCollider* collider = _collider.Get()) collider->SetEnabled(true);
        if (platform::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
        InstantiateRespawnEffect();
        PlayRespawnSound();
    }
    // Runs on both paths, while the effect and sound belong to the timed one.
    OnRevive.Invoke();
}

void AutoRespawn::InstantiateRespawnEffect() {
    if (RespawnEffect.IsEmpty()) return;
    const platform::Transform& transform = GetTransform();
    if (platform::GameObject* effect = RespawnEffect.Instantiate(transform.Position(), transform.Rotation()))
        effect->GetTransform().SetLocalScale(transform.LocalScale());
}

void AutoRespawn::PlayRespawnSound() { PlaySfxAt(RespawnSfx, GetTransform().Position(), RespawnSfxVolume); }

void AutoRespawn::OnPlayerRespawn(CheckPoint& /*checkpoint*/, Character& /*player*/) {
    // Moving back does not depend on RespawnOnPlayerRespawn; an object may be repositioned without
    // being revived.
    if (RepositionToInitOnPlayerRespawn) GetTransform().SetPosition(_initialPosition);
    if (!RespawnOnPlayerRespawn) return;
    if (Health* health = GetComponent<Health>()) health->Revive();
    Revive();
}

}  // namespace GameEngine
