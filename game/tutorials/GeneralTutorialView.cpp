/*
 * Shows hints by setting the label's text and fading the object's opacity group, either one on
 * demand or the whole list in order. The hint on show is remembered in _currentTutorialView, which
 * lets a language change rewrite its text and lets a hidden hint be brought back. Start must run
 * first, as it finds the group that the fades work on.
 */
#include "game/tutorials/GeneralTutorialView.h"

#include "game/ui/Fade.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

void GeneralTutorialView::Start() {
    _tutorialCanvasGroup = GetComponent<platform::OpacityGroup>();
    if (platform::OpacityGroup* group = _tutorialCanvasGroup.Get()) {
        group->Alpha = 0.0f;
    } else {
        platform::Log::Error("GeneralTutorialView on '" + GetGameObject().Name() +
                             "': the object has no OpacityGroup; the hints are set but never faded in");
    }
    if (StartTimerOnStart) StartTutorialTimer();
}

void GeneralTutorialView::OnLanguageChanged(bool /*force*/) {
    if (_currentTutorialView) SetTextFrom(*_currentTutorialView);
}

void GeneralTutorialView::StartTutorialTimer() { StartSequence(ShowTutorialSequence()); }

platform::Sequence GeneralTutorialView::ShowTutorialSequence() {
    // Index, not iterator: an author's operation may change the list while the strip waits.
    for (size_t i = 0; i < Tutorials.size(); ++i) {
        // Copied, because the sequence is suspended several times below and a reference into the
        // list would dangle if the list changed meanwhile.
        const TutorialViewSettings hint = Tutorials[i];
        co_await platform::WaitForSeconds(hint.ShowDelay);
        ShowTutorial(hint);
        // The fade-in is part of this wait: with a fade of 1 and a ShowDuration of 3 it lasts 4 s,
        // leaving 3 s at full opacity.
        co_await platform::WaitForSeconds(TutorialFadeDuration + hint.ShowDuration);
        StartSequence(Fade::FadeCanvasGroup(_tutorialCanvasGroup.Get(), TutorialFadeDuration, 0.0f, true));
        co_await platform::WaitForSeconds(TutorialFadeDuration);
        // Forgotten once faded out, so that neither a language change nor RestoreCurrentTutorial
        // brings back a finished hint.
        _currentTutorialView.reset();
    }
}

void GeneralTutorialView::ShowFirstTutorial() {
    if (!Tutorials.empty()) ShowTutorial(Tutorials[0]);
}

void GeneralTutorialView::ShowTutorial(const TutorialViewSettings& settings) {
    _currentTutorialView = settings;
    SetTextFrom(settings);
    StopFade();
    _fadeSequence = StartSequence(Fade::FadeCanvasGroup(_tutorialCanvasGroup.Get(), TutorialFadeDuration, 1.0f, true));
}

void GeneralTutorialView::HideTutorial() {
    StopFade();
    _fadeSequence = StartSequence(Fade::FadeCanvasGroup(_tutorialCanvasGroup.Get(), TutorialFadeDuration, 0.0f, true));
}

// Hides at once, without a fade, and keeps the remembered hint so that RestoreCurrentTutorial can
// show it again.
void GeneralTutorialView::HideCurrentTutorial() {
    StopFade();
    if (platform::OpacityGroup* group = _tutorialCanvasGroup.Get()) group->Alpha = 0.0f;
}

void GeneralTutorialView::RestoreCurrentTutorial() {
    if (!_currentTutorialView) return;
    StopFade();
    SetTextFrom(*_currentTutorialView);
    if (platform::OpacityGroup* group = _tutorialCanvasGroup.Get()) group->Alpha = 1.0f;
}

void GeneralTutorialView::ShowFirstTutorialAfterDelay() { StartSequence(ShowFirstTutorialAfterDelaySequence()); }

platform::Sequence GeneralTutorialView::ShowFirstTutorialAfterDelaySequence() {
    if (Tutorials.empty()) co_return;
    co_await platform::WaitForSeconds(Tutorials[0].ShowDelay);
    // Checked again because the list may have been emptied during the wait; whichever hint is
    // first by now is shown.
    if (!Tutorials.empty()) ShowTutorial(Tutorials[0]);
}

void GeneralTutorialView::SetTextFrom(const TutorialViewSettings& settings) {
    platform::RichLabel* label = TutorialText.Get();
    if (!label) return;
    // A term without a translation shows the term itself rather than an empty strip.
    label->Text = settings.TextToShow.GetValue().value_or(settings.TextToShow.Term);
}

void GeneralTutorialView::StopFade() {
    if (_fadeSequence) StopSequence(_fadeSequence);
    _fadeSequence = {};
}

}  // namespace GameEngine
