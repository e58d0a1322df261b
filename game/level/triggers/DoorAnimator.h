#pragma once
// Opens and closes a door through its animator: the bool parameter "Closed" and the states "Open" and
// "Close". Its operations are meant to be bound to a trigger zone's enter and exit actions.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"

namespace platform {
class Animator;
}

namespace GameEngine {

class DoorAnimator : public platform::Component {
public:
    // Share of the target state's length that the cross-fade takes.
    static constexpr float CrossFadeShare = 0.5f;

    /// Sound played where the door is when it opens; empty for none.
    platform::AssetPath OpenDoorSfx;
    /// Sound played when it closes; empty for none.
    platform::AssetPath CloseDoorSfx;
    /// 0..1, volume of both.
    float DoorSfxVolume = 1.0f;

    void Awake() override;
    // Only a closed door opens: "Closed" false, cross-fade to "Open".
    void OpenDoor();
    // Only an open door closes: "Closed" true, cross-fade to "Close".
    void CloseDoor();

private:
    void CrossFadeTo(const char* state);

    platform::Ref<platform::Animator> _animator;
};

}  // namespace GameEngine
