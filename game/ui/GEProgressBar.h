#pragma once
// A bar showing a value between a minimum and a maximum by the x scale of its parts: the foreground follows the
// value quickly, the delayed part catches up after a pause (so a loss stays visible for a moment), and Bump
// pulses the bar's scale and tints the foreground. The value is not clamped: above the maximum the bar overflows.

#include <string>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace GameEngine {

class GEProgressBar : public platform::Component {
public:
    bool LerpForegroundBar = true;             ///< move the foreground smoothly
    float LerpForegroundBarSpeed = 15.0f;      ///< per second; 0 never moves it, very high jumps at once
    float Delay = 1.0f;                        ///< s of game time after a change before the delayed part moves
    bool LerpDelayedBar = true;                ///< move the delayed part smoothly
    float LerpDelayedBarSpeed = 15.0f;         ///< per second
    std::string PlayerID;                      ///< the player the bar belongs to (the GUI manager matches it)
    platform::Ref<platform::GameObject> DelayedBar;      ///< scaled along x behind the foreground; may be missing
    platform::Ref<platform::GameObject> ForegroundBar;   ///< scaled along x; may be missing
    bool BumpScaleOnChange = true;             ///< pulse on Bump
    float BumpDuration = 0.2f;                 ///< s of game time
    bool ChangeColorWhenBumping = true;        ///< tint the foreground image during the pulse
    platform::Color BumpColor = platform::Color::White();   ///< tint of the pulse
    /// Scale factor of the whole bar over the pulse's progress (0 to 1).
    platform::AnimationCurve BumpAnimationCurve{{0.0f, 1.0f}, {0.3f, 1.2f}, {1.0f, 1.0f}};

    std::string TypeName() const override { return "GEProgressBar"; }

    // The last value mapped to [0, 1], unclamped (1.5 overflows the full bar).
    float BarProgress() const { return _barProgress; }
    bool Bumping() const { return _bumping; }

    // `current` between `min` and `max` as the bar's progress. An empty range (min == max) is full once the value
    // reaches it and empty below, as a range cannot be divided.
    static float ProgressOf(float current, float min, float max);

    void Start() override;
    void Update() override;
    virtual void UpdateFrontBar();
    virtual void UpdateDelayedBar();
    virtual void UpdateBar(float currentValue, float minValue, float maxValue);
    virtual void Bump();
    virtual platform::Sequence BumpSequence();

protected:
    // Blends `bar`'s local scale towards the target, or sets it at once.
    void ScaleTowardsTarget(platform::GameObject& bar, bool lerp, float speed) const;

    float _barProgress = 0.0f;
    bool _bumping = false;
    platform::Vector3 _targetLocalScale{1.0f, 1.0f, 1.0f};
    float _newPercent = 0.0f;
    float _lastDamageTimestamp = 0.0f;
    platform::Color _initialColor = platform::Color::White();
    platform::Ref<platform::Image> _foregroundImage;
    platform::SequenceHandle _bumpSequence;
};

}  // namespace GameEngine
