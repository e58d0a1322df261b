/*
 * Recentres a touch stick on each press and can put it back after a drag. Start saves the anchored
 * position and may build a knob child. A press then shifts the neutral point, and the end of a
 * drag restores the saved position if asked.
 */
#include "game/input/KelTouchDynamicJoystick.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

namespace GameEngine {

void KelTouchDynamicJoystick::Start() {
    GETouchJoystick::Start();
    platform::RectTransform* rect = GetComponent<platform::RectTransform>();
    // Saved before the early return below, so a stick with no knob image can still be restored.
    if (rect) _initialPosition = rect->AnchoredPosition;
    if (JoystickKnobImage.empty() || !rect) return;
    platform::GameObject& knob = platform::GameObject::Create(KnobName);
    knob.GetTransform().SetParent(&GetGameObject().GetTransform(), false);
    auto& knobRect = knob.AddComponent<platform::RectTransform>();
    knobRect.Stretch();
    auto& image = knob.AddComponent<platform::Image>();
    image.Sprite = JoystickKnobImage;
    image.RaycastTarget = false;   // the stick under it takes the finger
    _knobCanvasGroup = &knob.AddComponent<platform::OpacityGroup>();
}

void KelTouchDynamicJoystick::OnPointerDown(const platform::PointerEventData& event) {
    if (!_initialized) return;
    const platform::Vector3 touch = PointerToJoystickSpace(event.Position);
    // Only x and y follow the finger; the stick keeps its current z.
    _newPosition = platform::Vector3(touch.x, touch.y, JoystickPosition().z);
    SetNeutralPosition(_newPosition);
}

void KelTouchDynamicJoystick::OnEndDrag(const platform::PointerEventData& event) {
    GETouchJoystick::OnEndDrag(event);
    if (!RestorePosition) return;
    if (platform::RectTransform* rect = GetComponent<platform::RectTransform>()) rect->AnchoredPosition = _initialPosition;
    SetNeutralPosition();
}

}  // namespace GameEngine
