/*
 * Moves a door between two animator states, with the animator's own "Closed" parameter as the only
 * record of which way it stands. Opening and closing each test that parameter first and flip it
 * before the cross-fade, so a repeated call neither restarts the motion nor replays the sound.
 * Without an animator both do nothing.
 */
#include "game/level/triggers/DoorAnimator.h"

#include "game/sound/SoundSeam.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace GameEngine {

namespace {
constexpr const char* ClosedParameter = "Closed";
}  // namespace

void DoorAnimator::Awake() {
    _animator = GetComponent<platform::Animator>();
    if (!_animator)
        platform::Log::Warning("DoorAnimator '" + GetGameObject().Name() +
                               "': expected an Animator on the same object; the door will not move");
}

void DoorAnimator::OpenDoor() {
    platform::Animator* animator = _animator.Get();
    if (!animator || !animator->GetBool(ClosedParameter)) return;
    animator->SetBool(ClosedParameter, false);
    CrossFadeTo("Open");
    PlaySfxAt(OpenDoorSfx, GetTransform().Position(), DoorSfxVolume);
}

void DoorAnimator::CloseDoor() {
    platform::Animator* animator = _animator.Get();
    if (!animator || animator->GetBool(ClosedParameter)) return;
    animator->SetBool(ClosedParameter, true);
    CrossFadeTo("Close");
    PlaySfxAt(CloseDoorSfx, GetTransform().Position(), DoorSfxVolume);
}

// Callers have already checked the animator for null. A state of length 0.8 gives a fade of 0.4; a
// missing controller or an unknown state gives 0.
void DoorAnimator::CrossFadeTo(const char* state) {
    platform::Animator* animator = _animator.Get();
    float length = 0.0f;
    if (animator->Controller)
        for (const platform::AnimatorState& s : animator->Controller->States)
            if (s.Name == state) length = s.Length;
    animator->CrossFade(state, CrossFadeShare * length);
}

}  // namespace GameEngine
