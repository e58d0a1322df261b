/*
 * Holds a number within two bounds and turns pointer positions and navigation moves into changes
 * of it. Input ends in Set, which clamps, moves the fill and handle anchors, then raises the
 * notice if the held value differs. Changes to the bounds or rounding take the same steps through
 * Reheld, while enabling corrects the value silently.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Swapped bounds are put in order first, since std::clamp needs lo <= hi. NaN would pass through
// the clamp, so it becomes the lower bound.
float Slider::Clamped(float value) const {
    const float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return WholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    // Compared against the held value, not the raw field: with an authored 5 in a 0 to 1 range,
    // setting 1 raises nothing.
    const float before = Value();
    _value = Clamped(value);
    UpdateVisuals();
    if (notify && _value != before) OnValueChanged.Invoke(this, _value);
}

float Slider::NormalizedValue() const {
    if (MaxValue == MinValue) return 0.0f;
    return std::clamp((Value() - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(MinValue + (MaxValue - MinValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetMinValue(float min) {
    // Read before the bound changes, because Value() clamps with the current bounds: 0.2 under a
    // new minimum of 0.5 gives a before of 0.2 and a notice with 0.5.
    const float before = Value();
    MinValue = min;
    Reheld(before);
}

void Slider::SetMaxValue(float max) {
    const float before = Value();
    MaxValue = max;
    Reheld(before);
}

void Slider::SetWholeNumbers(bool whole) {
    const float before = Value();
    WholeNumbers = whole;
    Reheld(before);
}

void Slider::Reheld(float before) {
    _value = Clamped(_value);
    UpdateVisuals();
    if (_value != before) OnValueChanged.Invoke(this, _value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    _value = Clamped(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    if (RectTransform* fill = FillRect.Get()) {
        float& lo = axis == 0 ? fill->AnchorMin.x : fill->AnchorMin.y;
        float& hi = axis == 0 ? fill->AnchorMax.x : fill->AnchorMax.y;
        // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, with the handle then at
        // 0.7.
        lo = Reversed() ? 1.0f - n : 0.0f;
        hi = Reversed() ? 1.0f : n;
    }
    if (RectTransform* handle = HandleRect.Get()) {
        const float at = Reversed() ? 1.0f - n : n;
        if (axis == 0) handle->AnchorMin.x = handle->AnchorMax.x = at;
        else handle->AnchorMin.y = handle->AnchorMax.y = at;
    }
}

void Slider::FollowPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    // The track is the handle's parent (the fill's, without a handle; its own rect, without either).
    const GameObject* track = &GetGameObject();
    if (const RectTransform* handle = HandleRect.Get(); handle && handle->ParentRect())
        track = &handle->ParentRect()->GetGameObject();
    else if (const RectTransform* fill = FillRect.Get(); fill && fill->ParentRect())
        track = &fill->ParentRect()->GetGameObject();
    const Rect r = RectTransform::ScreenRectOf(*track);
    const float length = Horizontal() ? r.width : r.height;
    if (!(length > 0.0f)) return;
    // A track starting at 100 with length 200 and the pointer at 150 gives 0.25, or 0.75 once
    // reversed.
    float n = Horizontal() ? (screenPoint.x - r.x) / length : (screenPoint.y - r.y) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.Button == MouseButton::Left) FollowPointer(event.Position);
}

void Slider::OnMove(const MoveEventData& event) {
    const bool along = Horizontal()
                           ? (event.Direction == MoveDirection::Left || event.Direction == MoveDirection::Right)
                           : (event.Direction == MoveDirection::Up || event.Direction == MoveDirection::Down);
    if (!along || !IsInteractable()) {
        Selectable::OnMove(event);
        return;
    }
    const float step = KeyStep > 0.0f ? KeyStep : WholeNumbers ? 1.0f : (MaxValue - MinValue) * 0.1f;
    const bool towardsMax = event.Direction == MoveDirection::Right || event.Direction == MoveDirection::Up;
    // On a RightToLeft slider, Left makes towardsMax false while Reversed() is true, so the value
    // rises by step.
    SetValue(Value() + (towardsMax != Reversed() ? step : -step));
}

}  // namespace platform
