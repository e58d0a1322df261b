#pragma once
// A value between a minimum and a maximum, dragged with the pointer along its track or stepped with the moves of
// keys and pads along its direction (moves across it navigate as usual). The fill and the handle follow the
// value. The change notice fires on every change of the value, from the player or from code
// (SetValueWithoutNotify for the quiet way).

#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UINotice.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public BeginDragHandler, public DragHandler {
public:
    Ref<RectTransform> FillRect;     ///< stretched from the start of the track to the value
    Ref<RectTransform> HandleRect;   ///< placed at the value; its parent is the track the pointer drags along
    SliderDirection Direction = SliderDirection::LeftToRight;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;       ///< values are rounded to integers
    float KeyStep = 0.0f;            ///< value per move; 0: one tenth of the range, or 1 with whole numbers
    UINotice<float> OnValueChanged;  ///< the new value

    std::string TypeName() const override { return "Slider"; }

    // The value held within [min, max] (and rounded with whole numbers), whatever was set before the bounds.
    float Value() const { return Clamped(_value); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum; 0 when the two are equal.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // Bounds and rounding set from code: the value is held to them, with the notice when that changes it.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    // The authored value: taken as it stands (bounds may come later in the file), no notice.
    void SetAuthoredValue(float value) { _value = value; }

    bool Horizontal() const {
        return Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
    }
    bool Reversed() const {
        return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    }

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override { FollowPointer(event.Position); }
    void OnDrag(const PointerEventData& event) override { FollowPointer(event.Position); }
    void OnMove(const MoveEventData& event) override;
    void OnEnable() override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    // The bounds or the rounding changed: the value is held to them, with the notice when it moved from `before`.
    void Reheld(float before);
    void FollowPointer(Vector2 screenPoint);
    void UpdateVisuals();
    float _value = 0.0f;
};

}  // namespace platform
