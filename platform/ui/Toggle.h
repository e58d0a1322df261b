#pragma once
// An on/off switch: a click or a submit flips it; its check mark graphic is shown while it is on. The change
// notice fires on every change, whether from the player or from code (SetIsOnWithoutNotify for the quiet way).
// In a toggle group, turning one on turns the others off.

#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UINotice.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Ref<Graphic> Checkmark;     ///< enabled while on
    Ref<ToggleGroup> Group;     ///< at most one toggle of a group is on
    UINotice<bool> OnValueChanged;   ///< the new state

    std::string TypeName() const override { return "Toggle"; }

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // The authored state: set before the scene wakes, so it raises nothing.
    void SetAuthoredIsOn(bool on) { SetIsOnWithoutNotify(on); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override { Flip(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Flip();
    void Set(bool on, bool notify);
    void ShowCheckmark();
    bool _isOn = false;
    Ref<ToggleGroup> _registeredIn;   // the group it is listed in
};

}  // namespace platform
