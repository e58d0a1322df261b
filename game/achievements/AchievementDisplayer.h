#pragma once
// The pop-up of an unlock: a row made from the template under this object, with the unlock sound, faded in,
// kept AchievementDisplayDuration seconds and faded out, then destroyed, so rows never pile up over a run. A row
// without an opacity group shows at once and goes after the same time. Several unlocks show several rows.

#include <string>

#include "game/core/EventListener.h"
#include "game/core/events/AchievementUnlockedEvent.h"
#include "platform/object/Component.h"
#include "platform/scene/TemplateRef.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

class Achievement;

class AchievementDisplayer : public platform::Component, public EventListener<AchievementUnlockedEvent> {
public:
    platform::TemplateRef AchievementDisplayTemplate;
    float AchievementDisplayDuration = 5.0f;
    float AchievementFadeDuration = 0.2f;

    // Rows shown since the start of the run (tests and replays count them).
    int RowsShown() const { return _rowsShown; }
    // Rows on screen now.
    int RowsAlive() const { return _rowsAlive; }

    virtual platform::Sequence DisplayAchievement(platform::Ref<Achievement> achievement);
    void OnKelEvent(AchievementUnlockedEvent event) override;

    std::string TypeName() const override { return "AchievementDisplayer"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayUnlockSound(const Achievement& achievement);

    int _rowsShown = 0;
    int _rowsAlive = 0;
};

}  // namespace GameEngine
