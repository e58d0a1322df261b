/*
 * Sets up a selector row so that its own button stands for the whole row, and gives the row types
 * their shared key reading and sound. Start finds the button, then SetSelectors asks the subclass
 * for its inner parts and ties them to it.
 */
#include "game/menus/MenuSelector.h"

#include "game/menus/EventSystemNavigation.h"
#include "game/menus/UISelector.h"
#include "platform/input/InputMapping.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void MenuSelector::SetButtonNavigationMode(platform::Selectable* selectable, platform::NavigationMode mode) {
    if (selectable) selectable->SetNavigationMode(mode);
}

void MenuSelector::Start() {
    // Must come before SetSelectors, which hands this button to the parts.
    _selfButton = GetComponent<platform::Selectable>();
    SetSelectors();
}

void MenuSelector::SetSelectors() {
    std::vector<platform::Component*> parts;
    InnerParts(parts);
    for (platform::Component* part : parts) {
        // A subclass may list a part that content left unset.
        if (!part) continue;
        if (auto* selectable = dynamic_cast<platform::Selectable*>(part))
            SetButtonNavigationMode(selectable, platform::NavigationMode::None);
        if (auto* forward = part->GetComponent<UISelector>()) forward->ObjectToTrigger = _selfButton;
    }
}

int MenuSelector::HorizontalPress() {
    platform::InputMapping* mapping = platform::InputMapping::Current();
    const platform::InputPlayer* player = mapping ? mapping->GetPlayer(platform::InputMapping::Player1Id) : nullptr;
    if (!player) return 0;
    // Left is tested first, so it wins if both directions go down in one frame.
    if (player->GetNegativeButtonDown("UIHorizontal")) return -1;
    if (player->GetPositiveButtonDown("UIHorizontal")) return 1;
    return 0;
}

void MenuSelector::ValueChangedSound() {
    if (EventSystemNavigation* navigation = EventSystemNavigation::TryGetInstance())
        navigation->PlaySfxOnValueChange(&GetTransform());
}

}  // namespace GameEngine
