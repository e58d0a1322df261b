#pragma once
// One row of an achievement display, on the row template: what the pop-up and the list fill in. The two
// backgrounds are authored and never switched by the displays.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/storage/nrbf/Graph.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

class Achievement;

class AchievementDisplayItem : public platform::Component {
public:
    platform::Ref<platform::Image> BackgroundLocked;
    platform::Ref<platform::Image> BackgroundUnlocked;
    platform::Ref<platform::Image> Icon;
    platform::Ref<platform::RichLabel> Title;
    platform::Ref<platform::RichLabel> Description;
    platform::Ref<platform::RichLabel> UnlockedDateTime;
    /// The row's progress bar (shown for progress achievements only).
    platform::Ref<platform::GameObject> ProgressBarDisplay;

    // The current language's text of a term, or the empty text for an empty or unknown term.
    static std::string TermText(const std::string& term);
    // "dd/MM/yy" of a stored local time.
    static std::string DateText(const platform::nrbf::DateTime& when);
    // Sets each part that the row has; missing parts are skipped.
    void Show(const std::string& title, const std::string& description, const std::string& date,
              const std::string& icon, bool showProgress);

    std::string TypeName() const override { return "AchievementDisplayItem"; }
};

}  // namespace GameEngine
