/*
 * Holds what menu pages share: the cancel step, the opacity group used for fading, and button
 * helpers that forward to a navigator. The navigator is looked up again on each call and not
 * stored, so a page moved under another screen uses that screen's navigator.
 */
#include "game/menus/EventSystemNavigationMenu.h"

#include "game/menus/EventSystemNavigation.h"
#include "platform/log/Log.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void EventSystemNavigationMenu::OnCancelActionTriggered() {
    // The action runs before the fields are cleared, so it can still read NavigatedFrom to find
    // the way back.
    OnCancelAction.Invoke(this);
    LastSelectedObject = nullptr;
    NavigatedFrom = nullptr;
}

platform::OpacityGroup& EventSystemNavigationMenu::Group() {
    if (platform::OpacityGroup* group = GetComponent<platform::OpacityGroup>()) return *group;
    // The added group stays on the object, so later calls find it instead of adding another.
    return GetGameObject().AddComponent<platform::OpacityGroup>();
}

EventSystemNavigation* EventSystemNavigationMenu::Navigator() const {
    // Inactive ones count too: a page may be wired while its screen is still hidden.
    EventSystemNavigation* navigation = GetComponentInParent<EventSystemNavigation>(true);
    if (!navigation)
        platform::Log::Error("Menu page '" + GetGameObject().Name() +
                             "': no EventSystemNavigation on it or above it; expected the page under a navigator");
    return navigation;
}

void EventSystemNavigationMenu::ShowMenu(platform::Ref<EventSystemNavigationMenu> target) {
    if (EventSystemNavigation* navigation = Navigator()) navigation->ShowMenu(target);
}

void EventSystemNavigationMenu::ShowFirstMenu() {
    // FirstMenu() is null until the navigator has woken, and ShowMenu ignores a null target.
    if (EventSystemNavigation* navigation = Navigator()) navigation->ShowMenu(navigation->FirstMenu());
}

void EventSystemNavigationMenu::PlayClick() {
    if (EventSystemNavigation* navigation = Navigator()) navigation->PlayClick();
}

void EventSystemNavigationMenu::PlayBack() {
    if (EventSystemNavigation* navigation = Navigator()) navigation->PlayBack();
}

}  // namespace GameEngine
