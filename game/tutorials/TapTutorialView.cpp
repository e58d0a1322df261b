/*
 * Turns entering and leaving selection areas into show and hide calls on the general view. Start
 * fixes the mode once: the immediate mode calls the view directly and leaves the counter alone,
 * while the delayed mode counts areas.
 */
#include "game/tutorials/TapTutorialView.h"

#include "game/level/progress/ProgressManager.h"
#include "game/tutorials/GeneralTutorialView.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void TapTutorialView::Start() {
    _tutorialView = GetComponent<GeneralTutorialView>();
    if (!_tutorialView.Get())
        platform::Log::Error("TapTutorialView on '" + GetGameObject().Name() +
                             "': the object has no GeneralTutorialView; the tap hint never shows");
    int wing = 0;
    int scene = 0;
    _showImmediately = ProgressManager::Instance().GetLastUnlockedWingAndScene(wing, scene) &&
                       scene < ShowImmediatelyBelowSceneIndex;
}

void TapTutorialView::ShowTutorial() {
    GeneralTutorialView* view = _tutorialView.Get();
    if (!view) return;
    if (_showImmediately) {
        view->ShowFirstTutorial();
        return;
    }
    // Entering A (1) starts the delay, entering B (2) does not restart it, leaving A (1) returns
    // early and leaving B (0) hides.
    _showCounter += 1;
    if (_showCounter <= 1) _tutorialViewSequence = StartSequence(view->ShowFirstTutorialAfterDelaySequence());
}

void TapTutorialView::HideTutorial() {
    GeneralTutorialView* view = _tutorialView.Get();
    if (!view) return;
    if (!_showImmediately) {
        _showCounter -= 1;
        if (_showCounter >= 1) return;   // still inside another area
        // Stopped before the view hides, or a delay still running could bring the hint up
        // afterwards.
        if (_tutorialViewSequence) StopSequence(_tutorialViewSequence);
        _tutorialViewSequence = {};
    }
    view->HideTutorial();
}

}  // namespace GameEngine
