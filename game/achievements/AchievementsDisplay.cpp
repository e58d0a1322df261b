/*
 * Rebuilds the achievement list from scratch: the object's children are destroyed, then the
 * template is instantiated once per achievement and filled through its display item. Enabling the
 * screen and changing the language both end in the same redraw, so no row is ever updated in
 * place.
 */
#include "game/achievements/AchievementsDisplay.h"

#include <vector>

#include "game/achievements/AchievementDisplayItem.h"
#include "game/achievements/AchievementManager.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void AchievementsDisplay::OnEnable() { Initialize(); }

void AchievementsDisplay::Initialize() { RedrawUI(); }

// A hidden or disabled screen skips the redraw, because OnEnable rebuilds the rows when it is
// shown again.
void AchievementsDisplay::OnLanguageChanged(bool) {
    if (GetGameObject().ActiveInHierarchy() && IsEnabled()) RedrawUI();
}

void AchievementsDisplay::RedrawUI() {
    // The children are gathered first, so the child list is not walked while its objects are being
    // destroyed.
    std::vector<platform::GameObject*> children;
    for (platform::Transform* child : GetTransform().Children()) children.push_back(&child->GetGameObject());
    for (platform::GameObject* child : children) platform::GameObject::Destroy(*child);
    // Tested after the clearing, so a screen without a template ends up empty rather than keeping
    // old rows.
    if (AchievementDisplayTemplate.IsEmpty()) return;

    for (const std::unique_ptr<Achievement>& a : AchievementManager::AchievementsList()) {
        platform::GameObject* row = AchievementDisplayTemplate.Instantiate();
        if (!row) return;  // the template does not load: one error was logged, the rest would repeat it
        row->GetTransform().SetParent(&GetTransform(), false);
        auto* item = row->GetComponent<AchievementDisplayItem>();
        // A row whose template lacks the display item stays in the list unfilled, and the loop
        // goes on.
        if (!item) continue;
        if (a->HiddenAchievement) {
            item->Show(AchievementDisplayItem::TermText(HiddenAchievementText.Term), {}, {}, {}, false);
            continue;
        }
        const bool progress = a->AchievementType == AchievementTypes::Progress;
        item->Show(AchievementDisplayItem::TermText(a->Title), AchievementDisplayItem::TermText(a->Description),
                   a->UnlockedStatus ? AchievementDisplayItem::DateText(a->UnlockedDateTime) : std::string(),
                   a->UnlockedStatus ? a->UnlockedImage.Path : a->LockedImage.Path, progress);
    }
}

}  // namespace GameEngine
