#pragma once
// The ground friction rule the pushable and rotation abilities share with the walking ability: above 1 the
// force is divided by the friction; between 0 and 1 each axis eases from the controller's speed towards the
// force by dt × friction × 10 of the gap per frame; 0 or exactly 1 leave the force alone.

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace GameEngine {

class CharacterControllerAbility;

struct GroundFriction {
    static platform::Vector3 Apply(platform::Vector3 force, float friction, platform::Vector3 speed, float dt) {
        if (friction > 1.0f) return force / friction;
        if (friction > 0.0f && friction < 1.0f)
            for (int a = 0; a < 3; ++a) force[a] = platform::Mathf::Lerp(speed[a], force[a], dt * friction * 10.0f);
        return force;
    }
    // The rule with the controller's friction and speed over this frame; without a controller the force
    // stays as it is.
    static platform::Vector3 Apply(platform::Vector3 force, const CharacterControllerAbility* controller);
};

}  // namespace GameEngine
