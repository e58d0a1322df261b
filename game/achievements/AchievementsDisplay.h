#pragma once
// The achievement list screen: one row per working achievement, in list order, made anew each time the screen is
// enabled (and on a language change). Locked rows show the locked image, unlocked ones their image and date, and
// hidden ones only the hidden title, unlocked or not.

#include <string>

#include "game/localization/ILanguageHandler.h"
#include "game/localization/LocalizedTerm.h"
#include "platform/object/Component.h"
#include "platform/scene/TemplateRef.h"

namespace GameEngine {

class AchievementsDisplay : public platform::Component, public ILanguageHandler {
public:
    platform::TemplateRef AchievementDisplayTemplate;
    LocalizedTerm HiddenAchievementText{"Achievement_Hidden_Title"};

    virtual void Initialize();
    virtual void RedrawUI();
    void OnLanguageChanged(bool force) override;

    std::string TypeName() const override { return "AchievementsDisplay"; }

protected:
    void OnEnable() override;
};

}  // namespace GameEngine
