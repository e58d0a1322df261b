/*
 * Keeps an element selected for keys and pads. The selector compares the selection with the
 * previous frame's, remembers the one before it, and falls back to that or to a default when the
 * current one is unusable. The other helpers act once, on enable or pointer enter.
 */
#include "game/menus/FocusHelpers.h"

#include "game/menus/EventSystemNavigation.h"
#include "platform/object/Transform.h"
#include "platform/ui/EventSystem.h"

namespace GameEngine {

namespace {

void SelectOwn(platform::Component& component) {
    if (platform::EventSystem* events = platform::EventSystem::Current())
        events->SetSelectedGameObject(&component.GetGameObject());
}

bool Usable(const platform::GameObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

void EventSystemSelector::Update() {
    platform::EventSystem* events = platform::EventSystem::Current();
    platform::GameObject* current = events ? events->SelectedGameObject() : nullptr;
    // Recorded before the usability test, so a selection that was just lost becomes the first
    // candidate for reselection. If A and then B were selected and B is hidden, A is selected
    // again.
    if (current != _currentUISelectionBeforeChange.Get()) {
        _lastUISelection = _currentUISelectionBeforeChange;
        _currentUISelectionBeforeChange = current;
    }
    if (!events || Usable(current)) return;
    if (Usable(_lastUISelection.Get())) {
        events->SetSelectedGameObject(_lastUISelection.Get());
        return;
    }
    if (auto* fallback = GetComponentInChildren<EventSystemDefaultFocus>())
        events->SetSelectedGameObject(&fallback->GetGameObject());
}

void EventSystemSelector::OnDisable() {
    if (platform::EventSystem* events = platform::EventSystem::Current()) events->ClearSelection();
}

void EventSystemDefaultFocus::OnEnable() { SelectOwn(*this); }

void GetFocusOnEnable::OnEnable() { SelectOwn(*this); }

void UISelection::OnPointerEnter(const platform::PointerEventData&) {
    // Passing this element's transform places the sound here instead of at the navigator.
    if (EventSystemNavigation* navigation = EventSystemNavigation::TryGetInstance())
        navigation->OnPointerEnter(&GetTransform());
}

}  // namespace GameEngine
