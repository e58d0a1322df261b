#pragma once
// A light source of the scene: directional (sun-like, along the transform's forward), point (from the
// position, out to its range) or spot (a cone along forward). The render model passes it to the backend.

#include "platform/math/Color.h"
#include "platform/object/Component.h"

namespace platform {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType Type = LightType::Directional;  ///< how the light spreads
    Color LightColor = Color::White();        ///< colour of the light (alpha ignored)
    float Intensity = 1.0f;                   ///< brightness multiplier; 0 switches the light off in effect
    float Range = 10.0f;                      ///< world units reached by point and spot lights
    float SpotAngle = 30.0f;                  ///< degrees, full opening of a spot light's cone

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
