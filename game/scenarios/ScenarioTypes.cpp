/*
 * Ties the names used in content to the C++ members of the scripted scenes, so that scene data can
 * fill their fields and call their operations. Each entry pairs a string with a pointer to member.
 * The compiler checks the pointer but not the string: a member can be renamed freely as long as
 * its string stays, while a changed string no longer matches content written with the old one. A
 * new tunable field needs a line here as well as its declaration.
 */
#include "game/scenarios/ScenarioTypes.h"

#include "game/dialogue/DialogueZone.h"
#include "game/scenarios/CreditsMenu.h"
#include "game/scenarios/CreditsScenario.h"
#include "game/scenarios/FinalLevelScenario.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

namespace GameEngine {

// Fills the registry it is given and keeps nothing itself, so the caller decides when the types
// become known.
void RegisterScenarioTypes(platform::TypeRegistry& registry) {
    // The element type of ReadBookParticles below. It is a plain value and no component, hence
    // Struct instead of Register, and it has fields but no operations.
    registry.Struct<FinalLevelScenarioBookParticle>("FinalLevelScenarioBookParticle")
        .Field("Particle", &FinalLevelScenarioBookParticle::Particle)
        .Field("ShowOnPlayer", &FinalLevelScenarioBookParticle::ShowOnPlayer);

    // The operations listed take no arguments and return nothing. The methods that return a
    // Sequence are left out; content reaches them through StartScenario, PlayReadBookSounds and
    // the two music volume operations, which hand the coroutine to StartSequence. Since the
    // methods are virtual, a call through these pointers runs a subclass's override. Run state
    // such as the started flag and the remembered volume is not registered.
    registry.Register<FinalLevelScenario>("FinalLevelScenario")
        .Field("MagicSfx", &FinalLevelScenario::MagicSfx)
        .Field("MagicSfxVolume", &FinalLevelScenario::MagicSfxVolume)
        .Field("BookReadStartSfx", &FinalLevelScenario::BookReadStartSfx)
        .Field("BookReadStartSfxVolume", &FinalLevelScenario::BookReadStartSfxVolume)
        .Field("BookReadEndSfx", &FinalLevelScenario::BookReadEndSfx)
        .Field("BookReadEndSfxVolume", &FinalLevelScenario::BookReadEndSfxVolume)
        .Field("Librarian", &FinalLevelScenario::Librarian)
        .Field("SpawnEffect", &FinalLevelScenario::SpawnEffect)
        .Field("SpawnTransform", &FinalLevelScenario::SpawnTransform)
        .Field("SpawnSfx", &FinalLevelScenario::SpawnSfx)
        .Field("SpawnSfxVolume", &FinalLevelScenario::SpawnSfxVolume)
        .Field("ReadBookParticles", &FinalLevelScenario::ReadBookParticles)
        .Field("LibrarianDialogueZone", &FinalLevelScenario::LibrarianDialogueZone)
        .Field("ReadBookDelay", &FinalLevelScenario::ReadBookDelay)
        .Field("ShakeDelay", &FinalLevelScenario::ShakeDelay)
        .Field("BackgroundMusicVolumeChangeDuration", &FinalLevelScenario::BackgroundMusicVolumeChangeDuration)
        .Field("DispellMagicDelay", &FinalLevelScenario::DispellMagicDelay)
        .Field("BackgroundMusicVolumeChangeDelay", &FinalLevelScenario::BackgroundMusicVolumeChangeDelay)
        .Field("LibrarianSpawnEffectDelay", &FinalLevelScenario::LibrarianSpawnEffectDelay)
        .Field("LibrarianSpawnDelay", &FinalLevelScenario::LibrarianSpawnDelay)
        .Field("LibrarianDialogueDelay", &FinalLevelScenario::LibrarianDialogueDelay)
        .Field("BookReadEndSfxDelay", &FinalLevelScenario::BookReadEndSfxDelay)
        .Field("BackgroundMusicVolumeScaler", &FinalLevelScenario::BackgroundMusicVolumeScaler)
        .Operation("StartScenario", &FinalLevelScenario::StartScenario)
        .Operation("PlayReadBookParticles", &FinalLevelScenario::PlayReadBookParticles)
        .Operation("PlayReadBookSounds", &FinalLevelScenario::PlayReadBookSounds)
        .Operation("StopReadBookParticles", &FinalLevelScenario::StopReadBookParticles)
        .Operation("BackgroundMusicVolumeDown", &FinalLevelScenario::BackgroundMusicVolumeDown)
        .Operation("BackgroundMusicVolumeUp", &FinalLevelScenario::BackgroundMusicVolumeUp)
        .Operation("DisableCharacterMovementsPermanently", &FinalLevelScenario::DisableCharacterMovementsPermanently)
        .Operation("DisableCharacterMovements", &FinalLevelScenario::DisableCharacterMovements)
        .Operation("EnableCharacterMovements", &FinalLevelScenario::EnableCharacterMovements)
        .Operation("SpawnEffectOfLibrarian", &FinalLevelScenario::SpawnEffectOfLibrarian)
        .Operation("SpawnLibrarian", &FinalLevelScenario::SpawnLibrarian)
        .Operation("StartDialogue", &FinalLevelScenario::StartDialogue)
        .Operation("EndDialogue", &FinalLevelScenario::EndDialogue);

    // ScrollDelay is both a setting and the live countdown, so its value after the scene has run
    // is not the one content gave it. Scenario and OnScrollValueChanged are not offered as
    // operations: the first returns a Sequence, the second needs the scroll position as an
    // argument.
    registry.Register<CreditsScenario>("CreditsScenario")
        .Field("FadeCanvasGroup", &CreditsScenario::FadeCanvasGroup)
        .Field("CanvasContainer", &CreditsScenario::CanvasContainer)
        .Field("ScrollContent", &CreditsScenario::ScrollContent)
        .Field("MadeByLayout", &CreditsScenario::MadeByLayout)
        .Field("EndingLayout", &CreditsScenario::EndingLayout)
        .Field("ScrollDelay", &CreditsScenario::ScrollDelay)
        .Field("ScrollSpeed", &CreditsScenario::ScrollSpeed)
        .Field("ScrollDelayAfterDrag", &CreditsScenario::ScrollDelayAfterDrag)
        .Field("FadeGroupShowDelay", &CreditsScenario::FadeGroupShowDelay)
        .Field("FadeGroupFadeDuration", &CreditsScenario::FadeGroupFadeDuration)
        .Field("FadeGroupShowDuration", &CreditsScenario::FadeGroupShowDuration)
        .Field("FadeGroupDelayBetween", &CreditsScenario::FadeGroupDelayBetween)
        .Field("ScenarioEndDelay", &CreditsScenario::ScenarioEndDelay)
        .Operation("OnDragBegin", &CreditsScenario::OnDragBegin)
        .Operation("OnDragEnd", &CreditsScenario::OnDragEnd)
        .Operation("EndScenario", &CreditsScenario::EndScenario)
        .Operation("EndScenarioImmediately", &CreditsScenario::EndScenarioImmediately);

    // Registered by name alone, with no fields to set and no operations to call from content.
    registry.Register<CreditsMenu>("CreditsMenu");
}

}  // namespace GameEngine
