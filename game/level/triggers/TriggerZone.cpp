/*
 * Fires a zone's authored actions and listeners for the collider that last entered. OnTriggerEnter
 * keeps that collider in a Ref and hands over to TriggerActivated; TriggerEnterAction and
 * TriggerExitAction later read the Ref and run no actions once it is null. The event codec passes
 * straight to the action list codec, so listeners come from code alone.
 */
#include "game/level/triggers/TriggerZone.h"

#include "game/character/abilities/CharacterKeyHolder.h"
#include "game/core/ExtensionMethods.h"
#include "game/sound/SoundSeam.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace GameEngine {

void TriggerZoneEvent::Invoke(platform::BoxCollider& collider) const {
    Actions.Invoke(&collider);
    platform::Ref<platform::BoxCollider> alive(collider);
    for (const Listener& listener : _listeners) {
        // An earlier callback may have destroyed the collider's object.
        if (!alive) return;
        listener(collider);
    }
}

void TriggerZone::OnTriggerEnter(platform::BoxCollider& collider) {
    // Set before the base handler runs, because TriggerEnterAction gives up when this is null.
    _collidingObject = collider;
    TriggerActivated::OnTriggerEnter(collider);
}

void TriggerZone::OnTriggerExit(platform::BoxCollider& collider) { TriggerActivated::OnTriggerExit(collider); }

void TriggerZone::TriggerEnterAction() {
    // Uses are checked before the key, so a zone that may not fire never reaches UseKey.
    if (!CheckNumberOfUses()) return;
    platform::BoxCollider* colliding = _collidingObject.Get();
    if (!colliding) return;
    if (RequiresKey) {
        auto* keys = ExtensionMethods::GetComponentNoAlloc<CharacterKeyHolder>(colliding->GetGameObject());
        if (!keys || !keys->UseKey(KeyID)) return;
    }
    PlaySfxAt(ActivationSfx, GetTransform().Position(), ActivationSfxVolume);
    EnterAction.Invoke(*colliding);
    ZoneActivated();
}

void TriggerZone::TriggerExitAction() {
    _promptHiddenForever = false;
    if (platform::BoxCollider* colliding = _collidingObject.Get()) ExitAction.Invoke(*colliding);
}

}  // namespace GameEngine

namespace platform {

bool FieldCodec<GameEngine::TriggerZoneEvent>::Decode(const ContentJson& value, GameEngine::TriggerZoneEvent& out,
                                                      DecodeContext& ctx) {
    return FieldCodec<ActionList>::Decode(value, out.Actions, ctx);
}

}  // namespace platform
