#pragma once
// Gives the ground it sits on a friction value. The controller takes the largest friction among the ground
// objects its below rays touch each frame, and the movement abilities slow or soften the walk with it.

#include "platform/object/Component.h"

namespace GameEngine {

class SurfaceModifier : public platform::Component {
public:
    /// Friction of this ground: 0 none; between 0 and 1 speed changes only gradually (dt × friction × 10 of
    /// the gap per frame); above 1 the walking force is divided by it; exactly 1 changes nothing.
    float Friction = 0.0f;
};

}  // namespace GameEngine
