#pragma once
// A physics volume that also turns gravity: characters with a gravity ability inside it fall along the zone's
// direction instead of straight down. This holds the zone's data; the gravity ability reads it.

#include "game/character/controller/CharacterControllerPhysicsVolume.h"
#include "platform/math/Vector3.h"

namespace GameEngine {

class GravityZone : public CharacterControllerPhysicsVolume {
public:
    /// Degrees about the world z axis; 0 is straight down, 90 turns "down" towards +x.
    float GravityDirectionAngle = 0.0f;

    // Unit vector gravity points along inside the zone: down turned by GravityDirectionAngle about z.
    platform::Vector3 GravityDirectionVector() const;
};

}  // namespace GameEngine
