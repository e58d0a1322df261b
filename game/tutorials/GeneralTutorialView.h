#pragma once
// A timed strip of short localized hints: each fades in after its delay, stays, fades out, then the next one.
// The tap tutorial and the swipe tutorial drive it too (the first hint on demand, the strip once they are done).

#include <optional>
#include <vector>

#include "game/core/Singleton.h"
#include "game/localization/ILanguageHandler.h"
#include "game/tutorials/TutorialViewSettings.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class OpacityGroup;
class RichLabel;
}

namespace GameEngine {

class GeneralTutorialView : public Singleton<GeneralTutorialView>, public ILanguageHandler {
public:
    platform::Ref<platform::RichLabel> TutorialText;
    float TutorialFadeDuration = 1.0f;   ///< s of real time per fade
    bool StartTimerOnStart = true;
    std::vector<TutorialViewSettings> Tutorials;

    void Start() override;
    void OnLanguageChanged(bool force) override;

    virtual void StartTutorialTimer();
    virtual platform::Sequence ShowTutorialSequence();
    virtual void ShowFirstTutorial();
    virtual void ShowTutorial(const TutorialViewSettings& settings);
    virtual void HideTutorial();
    virtual void HideCurrentTutorial();
    virtual void RestoreCurrentTutorial();
    virtual void ShowFirstTutorialAfterDelay();
    virtual platform::Sequence ShowFirstTutorialAfterDelaySequence();

    const TutorialViewSettings* CurrentTutorial() const { return _currentTutorialView ? &*_currentTutorialView : nullptr; }
    platform::OpacityGroup* Group() const { return _tutorialCanvasGroup.Get(); }

private:
    void SetTextFrom(const TutorialViewSettings& settings);
    void StopFade();

    platform::Ref<platform::OpacityGroup> _tutorialCanvasGroup;
    std::optional<TutorialViewSettings> _currentTutorialView;
    platform::SequenceHandle _fadeSequence;   // the show or hide fade running, or none
};

}  // namespace GameEngine
