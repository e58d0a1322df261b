/*
 * Describes the tutorial classes to the type registry, pairing a quoted name with a member pointer
 * for each field and operation. The compiler checks the pointers but not the strings, so a
 * misspelled name still builds. When a C++ member is renamed, its string has to stay, or content
 * written with the old name no longer matches.
 */
#include "game/tutorials/TutorialTypes.h"

#include "game/tutorials/GeneralTutorialView.h"
#include "game/tutorials/SwipeTutorialView.h"
#include "game/tutorials/TapTutorialView.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

void RegisterTutorialTypes(platform::TypeRegistry& registry) {
    // Entered with Struct because it is a plain value without a component base; the views below go
    // through Register.
    registry.Struct<TutorialViewSettings>("TutorialViewSettings")
        .Field("ShowDelay", &TutorialViewSettings::ShowDelay)
        .Field("ShowDuration", &TutorialViewSettings::ShowDuration)
        .Field("TextToShow", &TutorialViewSettings::TextToShow);
    // ShowFirstTutorialAfterDelay is the form offered to content. TapTutorialView starts
    // ShowFirstTutorialAfterDelaySequence itself instead, since it needs the handle to stop a
    // pending show.
    registry.Register<GeneralTutorialView>("GeneralTutorialView")
        .Field("TutorialText", &GeneralTutorialView::TutorialText)
        .Field("TutorialFadeDuration", &GeneralTutorialView::TutorialFadeDuration)
        .Field("StartTimerOnStart", &GeneralTutorialView::StartTimerOnStart)
        .Field("Tutorials", &GeneralTutorialView::Tutorials)
        .Operation("StartTutorialTimer", &GeneralTutorialView::StartTutorialTimer)
        .Operation("ShowFirstTutorial", &GeneralTutorialView::ShowFirstTutorial)
        .Operation("HideTutorial", &GeneralTutorialView::HideTutorial)
        .Operation("HideCurrentTutorial", &GeneralTutorialView::HideCurrentTutorial)
        .Operation("RestoreCurrentTutorial", &GeneralTutorialView::RestoreCurrentTutorial)
        .Operation("ShowFirstTutorialAfterDelay", &GeneralTutorialView::ShowFirstTutorialAfterDelay);
    // Both operations are virtual, so a call through these pointers reaches an override in a
    // derived class. Content that calls ShowTutorial on entry should call HideTutorial on exit,
    // because the delayed mode counts the two against each other.
    registry.Register<TapTutorialView>("TapTutorialView")
        .Field("ShowImmediatelyBelowSceneIndex", &TapTutorialView::ShowImmediatelyBelowSceneIndex)
        .Operation("ShowTutorial", &TapTutorialView::ShowTutorial)
        .Operation("HideTutorial", &TapTutorialView::HideTutorial);
    // Only the authored references and timings are listed. The progress flags and the tap token
    // are private run-time state, and InputManager_OnTap, though public, is not offered as an
    // operation.
    registry.Register<SwipeTutorialView>("SwipeTutorialView")
        .Field("TutorialBackground", &SwipeTutorialView::TutorialBackground)
        .Field("RotationCube", &SwipeTutorialView::RotationCube)
        .Field("BlurEffect", &SwipeTutorialView::BlurEffect)
        .Field("GeneralTutorial", &SwipeTutorialView::GeneralTutorial)
        .Field("ShowBackgroundDelay", &SwipeTutorialView::ShowBackgroundDelay)
        .Field("ShowSkipButtonDelay", &SwipeTutorialView::ShowSkipButtonDelay)
        .Field("BlurTime", &SwipeTutorialView::BlurTime)
        .Field("FocalLength", &SwipeTutorialView::FocalLength)
        .Field("MobileView", &SwipeTutorialView::MobileView)
        .Field("PCView", &SwipeTutorialView::PCView)
        .Field("PCHintText", &SwipeTutorialView::PCHintText)
        .Field("PCHintTerm", &SwipeTutorialView::PCHintTerm)
        .Operation("SkipTutorial", &SwipeTutorialView::SkipTutorial)
        .Operation("DisableDepthOfField", &SwipeTutorialView::DisableDepthOfField);
}

}  // namespace GameEngine
