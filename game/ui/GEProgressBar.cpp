/*
 * Maps a value to a fraction of its range and eases the x scale of two parts towards it. UpdateBar
 * only stores the target and the time of the change; Update moves the foreground every frame and
 * the delayed part once Delay has passed, both towards the same target. Bump runs apart from this,
 * as a sequence scaling the component's own object.
 */
#include "game/ui/GEProgressBar.h"

#include "game/core/Maths.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace GameEngine {

using platform::Color;
using platform::Vector3;

float GEProgressBar::ProgressOf(float current, float min, float max) {
    // Avoids dividing by zero: with 0 to 0, a value of 0 is full and -1 is empty.
    if (min == max) return current >= max ? 1.0f : 0.0f;
    return Maths::Remap(current, min, max, 0.0f, 1.0f);
}

void GEProgressBar::Start() {
    if (platform::GameObject* foreground = ForegroundBar.Get()) _foregroundImage = foreground->GetComponent<platform::Image>();
}

void GEProgressBar::Update() {
    UpdateFrontBar();
    UpdateDelayedBar();
}

void GEProgressBar::ScaleTowardsTarget(platform::GameObject& bar, bool lerp, float speed) const {
    platform::Transform& t = bar.GetTransform();
    // Covers a share of the remaining gap each frame. At speed 15 and 60 frames a second that is a
    // quarter: from 1 towards 0.2 the scale goes to 0.8, then 0.65.
    t.SetLocalScale(lerp ? Vector3::Lerp(t.LocalScale(), _targetLocalScale, platform::Time::DeltaTime() * speed)
                         : _targetLocalScale);
}

void GEProgressBar::UpdateFrontBar() {
    if (platform::GameObject* bar = ForegroundBar.Get()) ScaleTowardsTarget(*bar, LerpForegroundBar, LerpForegroundBarSpeed);
}

void GEProgressBar::UpdateDelayedBar() {
    platform::GameObject* bar = DelayedBar.Get();
    // Every UpdateBar restarts this wait, for gains as well as losses. With a Delay of 0.5,
    // changes at 10 and 10.3 hold the part until after 10.8.
    if (!bar || platform::Time::GameTime() - _lastDamageTimestamp <= Delay) return;
    ScaleTowardsTarget(*bar, LerpDelayedBar, LerpDelayedBarSpeed);
}

void GEProgressBar::UpdateBar(float currentValue, float minValue, float maxValue) {
    _newPercent = ProgressOf(currentValue, minValue, maxValue);
    _barProgress = _newPercent;
    _targetLocalScale.x = _newPercent;
    _lastDamageTimestamp = platform::Time::GameTime();
}

void GEProgressBar::Bump() {
    if (!BumpScaleOnChange || !GetGameObject().ActiveInHierarchy()) return;
    // One pulse at a time: a new change restarts it rather than fighting a running one over the scale.
    StopSequence(_bumpSequence);
    _bumpSequence = StartSequence(BumpSequence());
}

platform::Sequence GEProgressBar::BumpSequence() {
    float journey = 0.0f;
    // A restarted pulse keeps the colour from before the first one, not the tint it was interrupted at.
    if (!_bumping)
        if (platform::Image* image = _foregroundImage.Get()) _initialColor = image->Color;
    // A pulse cut short by Bump never reaches the line that clears this, which is how the check
    // above recognises a restart.
    _bumping = true;
    while (journey <= BumpDuration) {
        // Advanced before the curve is read, so the last pass is clamped to 1 and the scale ends
        // on the curve's final value.
        journey += platform::Time::DeltaTime();
        const float percent = BumpDuration > 0.0f ? platform::Mathf::Clamp01(journey / BumpDuration) : 1.0f;
        const float c = BumpAnimationCurve.Evaluate(percent);
        GetTransform().SetLocalScale(Vector3(c, c, c));
        // The curve value doubles as the tint's weight; values of 1 or more give BumpColor in
        // full.
        if (ChangeColorWhenBumping)
            if (platform::Image* image = _foregroundImage.Get())
                image->Color = Color::Lerp(_initialColor, BumpColor, platform::Mathf::Clamp01(c));
        co_await platform::NextFrame();
    }
    _bumping = false;
}

}  // namespace GameEngine
