#pragma once
// Turns its object steadily about one of its own axes: the exit's rising sparks are emitted in the spinning
// object's space, so they wind upwards in a swirl. Purely visual; nothing in play reads the turn.

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace GameEngine {

class Spinner : public platform::Component {
public:
    /// The axis in the object's own space (normalised when used; a zero axis turns nothing).
    platform::Vector3 Axis = platform::Vector3::Forward();
    /// Degrees per second of game time; negative turns the other way.
    float DegreesPerSecond = 90.0f;

    // Turns by dt seconds' worth (the frame's update passes its delta time).
    void Turn(float dt);
    void Update() override;
};

}  // namespace GameEngine
