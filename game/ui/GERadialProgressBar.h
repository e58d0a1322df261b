#pragma once
// A value shown as the fill of a radially filled image on the same object: StartValue at the minimum, EndValue at
// the maximum, and fills within Tolerance of empty or full snapped there so a nearly done pie never shows a
// sliver.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Image;
}

namespace GameEngine {

class GERadialProgressBar : public platform::Component {
public:
    float StartValue = 1.0f;    ///< fill at the minimum
    float EndValue = 0.0f;      ///< fill at the maximum
    float Tolerance = 0.01f;    ///< fills closer than this to 0 or 1 snap to it

    std::string TypeName() const override { return "GERadialProgressBar"; }

    void Awake() override;
    // The fill for `currentValue` in [minValue, maxValue]. An empty range (min == max) gives EndValue once the
    // value reaches it and StartValue below, as a range cannot be divided.
    virtual void UpdateBar(float currentValue, float minValue, float maxValue);

    // The fill last computed, before snapping and clamping by the image.
    float NewPercent() const { return _newPercent; }

protected:
    platform::Ref<platform::Image> _radialImage;
    float _newPercent = 0.0f;
};

}  // namespace GameEngine
