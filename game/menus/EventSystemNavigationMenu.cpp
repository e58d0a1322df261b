#include "game/menus/EventSystemNavigationMenu.h"

#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void EventSystemNavigationMenu::OnCancelActionTriggered() {
    OnCancelAction.Invoke(this);
    LastSelectedObject = nullptr;
    NavigatedFrom = nullptr;
}

platform::OpacityGroup& EventSystemNavigationMenu::Group() {
    if (platform::OpacityGroup* group = GetComponent<platform::OpacityGroup>()) return *group;
    return GetGameObject().AddComponent<platform::OpacityGroup>();
}

}  // namespace GameEngine
