/*
 * Rotates world down about z by the zone's angle; 180 degrees gives straight up.
 */
#include "game/character/controller/GravityZone.h"

#include "platform/math/Quaternion.h"

namespace GameEngine {

platform::Vector3 GravityZone::GravityDirectionVector() const {
    return platform::Quaternion::Euler(0.0f, 0.0f, GravityDirectionAngle) * platform::Vector3::Down();
}

}  // namespace GameEngine
