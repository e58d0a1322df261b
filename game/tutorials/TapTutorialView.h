#pragma once
// The tap hint of the level selection: while the character stands in a selection area, the first hint of the
// general view on the same object shows (at once on the latest wing's first scene, else after its delay).
// Overlapping areas are counted, so leaving one of two keeps the hint.

#include "game/core/Singleton.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

class GeneralTutorialView;

class TapTutorialView : public Singleton<TapTutorialView> {
public:
    int ShowImmediatelyBelowSceneIndex = 1;

    void Start() override;

    // A selection area was entered / left.
    virtual void ShowTutorial();
    virtual void HideTutorial();

    bool ShowsImmediately() const { return _showImmediately; }
    int ShowCounter() const { return _showCounter; }

private:
    platform::Ref<GeneralTutorialView> _tutorialView;
    platform::SequenceHandle _tutorialViewSequence;   // the delayed show, or none
    bool _showImmediately = false;
    int _showCounter = 0;
};

}  // namespace GameEngine
