#pragma once
// A trigger volume that runs authored actions when a character enters and leaves it, optionally only for a
// character that holds (and may use up) a key. Its actions are bound to doors, lights and the like.

#include <functional>
#include <string>
#include <vector>

#include "game/level/triggers/TriggerActivated.h"
#include "platform/object/Ref.h"
#include "platform/scene/ActionList.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/FieldCodec.h"

namespace GameEngine {

// What a trigger zone runs when it fires or is left: the authored action list, then the callbacks code adds.
// Both receive the collider that entered: an authored operation taking a collider (a moving platform's
// CheckColliderOnEnter) is written without an argument and is handed it.
class TriggerZoneEvent {
public:
    using Listener = std::function<void(platform::BoxCollider& collider)>;

    /// Authored calls, in order; their arguments are fixed by content, or are the entering collider.
    platform::ActionList Actions;

    // A code callback, run after the authored calls, that gets the collider.
    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    void Invoke(platform::BoxCollider& collider) const;
    bool Empty() const { return Actions.Empty() && _listeners.empty(); }

private:
    std::vector<Listener> _listeners;
};

class TriggerZone : public TriggerActivated {
public:
    /// The entering object must hold the key KeyID.
    bool RequiresKey = true;
    /// Key identifier asked of the entering object's key holder.
    std::string KeyID;
    /// Run with the entering collider when the zone fires.
    TriggerZoneEvent EnterAction;
    /// Run with the last entering collider when a character leaves.
    TriggerZoneEvent ExitAction;
    /// Sound played at the zone each time it fires (a button's click); empty for none.
    platform::AssetPath ActivationSfx;
    /// 0..1, volume of ActivationSfx.
    float ActivationSfxVolume = 1.0f;

    void OnTriggerEnter(platform::BoxCollider& collider) override;
    void OnTriggerExit(platform::BoxCollider& collider) override;
    void TriggerEnterAction() override;
    void TriggerExitAction() override;

    platform::BoxCollider* CollidingObject() const { return _collidingObject.Get(); }

protected:
    platform::Ref<platform::BoxCollider> _collidingObject;
};

}  // namespace GameEngine

namespace platform {
// Authored exactly like an action list.
template <>
struct FieldCodec<GameEngine::TriggerZoneEvent> {
    static bool Decode(const ContentJson& value, GameEngine::TriggerZoneEvent& out, DecodeContext& ctx);
};
}  // namespace platform
