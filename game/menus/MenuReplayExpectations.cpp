/*
 * Adds two checks to the replay system, one for the selected UI object and one for a menu page's
 * visibility. Each check reads live state when called and returns an empty result on a match, or a
 * text saying what it saw instead. The register and unregister functions add and remove both
 * checks under the same two words.
 */
#include "game/menus/MenuReplayExpectations.h"

#include <array>
#include <string>

#include "game/menus/EventSystemNavigation.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

namespace {

using Context = platform::ReplayContext;
using Line = platform::ReplayExpectation;
using platform::ReplayResult;

ReplayResult CheckSelected(const Context&, const Line& x) {
    if (x.Args.size() != 1) return platform::ReplayUsage("selected OBJECT|none");
    const platform::EventSystem* events = platform::EventSystem::Current();
    const platform::GameObject* selected = events ? events->SelectedGameObject() : nullptr;
    const std::string seen = selected ? selected->Name() : "none";
    if (seen == x.Args[0]) return std::nullopt;
    return selected ? "\"" + seen + "\" is selected" : std::string("nothing is selected");
}

ReplayResult CheckMenu(const Context& context, const Line& x) {
    if (x.Args.size() != 2 || (x.Args[1] != "shown" && x.Args[1] != "hidden"))
        return platform::ReplayUsage("menu OBJECT shown|hidden");
    platform::GameObject* page = platform::replaywords::FindObject(context.RunEngine, x.Args[0]);
    if (!page || !page->GetComponent<EventSystemNavigationMenu>())
        return platform::ReplayProblem("there is no menu page named \"" + x.Args[0] + "\" in the scenes");
    // Without a navigator no page can be current, so every existing page counts as hidden.
    const EventSystemNavigation* navigation = EventSystemNavigation::TryGetInstance();
    const bool current = navigation && navigation->CurrentMenu() == page->GetComponent<EventSystemNavigationMenu>();
    // An inactive page counts as alpha 0, whatever its groups say.
    const float alpha = page->ActiveInHierarchy() ? platform::OpacityGroup::AlphaAt(*page) : 0.0f;
    // Shown means faded all the way in: a page mid-switch is neither shown nor yet hidden to the player.
    const bool shown = current && alpha >= 0.999f;
    // With a current, active page at alpha 0.5, `shown` is false: a "shown" line gets past this
    // return and the two below it, and reports the alpha.
    if (shown == (x.Args[1] == "shown")) return std::nullopt;
    if (!page->ActiveInHierarchy()) return x.Args[0] + " is inactive";
    if (!current) return x.Args[0] + " is not the navigator's current page";
    return x.Args[0] + " is at alpha " + platform::replaywords::Text(alpha);
}

// Unregistering walks this list, so a kind added to the register function needs its word here too.
constexpr std::array<const char*, 2> Kinds = {"selected", "menu"};

}  // namespace

void RegisterMenuReplayExpectations() {
    platform::ReplayExpectations::Register("selected", CheckSelected);
    platform::ReplayExpectations::Register("menu", CheckMenu);
}

void UnregisterMenuReplayExpectations() {
    for (const char* kind : Kinds) platform::ReplayExpectations::Unregister(kind);
}

}  // namespace GameEngine
