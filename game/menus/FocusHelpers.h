#pragma once
// Small helpers that keep the UI event system's selection useful to keys and pads:
// - EventSystemSelector: when the selected element is hidden (or lost), selects the one before it, or else the
//   first EventSystemDefaultFocus below itself, so a pad user never loses the highlight; clears it when disabled.
// - EventSystemDefaultFocus: selects its own object when enabled, and marks the fallback of EventSystemSelector.
// - GetFocusOnEnable: selects its own object when enabled.
// - UISelection: plays the navigator's highlight sound when the pointer enters.
// - SelectionBase: a marker, no behaviour.

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/UIEventHandlers.h"

namespace GameEngine {

class EventSystemSelector : public platform::Component {
public:
    std::string TypeName() const override { return "EventSystemSelector"; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    platform::Ref<platform::GameObject> _currentUISelectionBeforeChange;
    platform::Ref<platform::GameObject> _lastUISelection;
};

class EventSystemDefaultFocus : public platform::Component {
public:
    std::string TypeName() const override { return "EventSystemDefaultFocus"; }

protected:
    void OnEnable() override;
};

class GetFocusOnEnable : public platform::Component {
public:
    std::string TypeName() const override { return "GetFocusOnEnable"; }

protected:
    void OnEnable() override;
};

class UISelection : public platform::Component, public platform::PointerEnterHandler {
public:
    std::string TypeName() const override { return "UISelection"; }
    void OnPointerEnter(const platform::PointerEventData& event) override;
};

class SelectionBase : public platform::Component {
public:
    std::string TypeName() const override { return "SelectionBase"; }
};

}  // namespace GameEngine
