#pragma once
// Base of every menu page (start, pause, level list, save slots, options, credits): remembers what was selected
// when the page was left and where it was opened from, and runs its cancel action (Escape, the pad's B) when the
// navigator asks. The page's own opacity group is what the navigator fades.
// A page's buttons talk to the navigator through the page: the page asks the nearest navigator above it, so the
// same pages work on any screen that places them (the start menu's canvas, a level's pause screen).

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/scene/ActionList.h"

namespace platform {
class OpacityGroup;
}

namespace GameEngine {

class EventSystemNavigation;

class EventSystemNavigationMenu : public platform::Component {
public:
    bool FocusLastSelected = true;                           ///< reselect what had the selection when it was left
    platform::ActionList OnCancelAction;                     ///< run on cancel (usually: show the page it came from)
    platform::Ref<platform::GameObject> LastSelectedObject;  ///< what was selected when the page was left
    platform::Ref<EventSystemNavigationMenu> NavigatedFrom;  ///< the page this one was opened from

    std::string TypeName() const override { return "EventSystemNavigationMenu"; }

    // Runs the cancel action, then forgets the remembered element and where the page came from.
    virtual void OnCancelActionTriggered();

    // The opacity group the navigator fades; made on first use when the page has none.
    platform::OpacityGroup& Group();

    // The navigator that switches this page: the nearest one on the page or above it; nullptr (logged) when the
    // page stands outside every navigator.
    EventSystemNavigation* Navigator() const;
    // For buttons wired in content: the navigator's switch to `target`, its switch back to its first page (the
    // screen's start or pause page), and its click and back sounds.
    void ShowMenu(platform::Ref<EventSystemNavigationMenu> target);
    void ShowFirstMenu();
    void PlayClick();
    void PlayBack();
};

}  // namespace GameEngine
