/*
 * Plays the ending as one coroutine that waits out the configured delays and calls the methods
 * below in turn; the book sounds and the music fades run as sequences of their own beside it. The
 * parts share little state: the volume remembered at the drop, the handle of the running fade, and
 * the animator found when the librarian spawns. So the music has to go down before it comes up,
 * and SpawnLibrarian has to precede StartDialogue for her to animate. The sequence is over once
 * the dialogue is started; EndDialogue is called from outside it.
 */
#include "game/scenarios/FinalLevelScenario.h"

#include "game/camera/CameraShake.h"
#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterManager.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/dialogue/DialogueZone.h"
#include "game/level/LevelManager.h"
#include "game/sound/BackgroundMusic.h"
#include "game/sound/SoundSeam.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {

constexpr const char* TalkingParameter = "Talking";

// The level manager's player wins, and the character registry is asked only when there is none.
// May return null, so callers check.
Character* ScenePlayer() {
    if (LevelManager* level = LevelManager::TryGetInstance(); level && level->Player) return level->Player.Get();
    if (CharacterManager* registry = CharacterManager::TryGetInstance()) return registry->Player();
    return nullptr;
}

}  // namespace

void FinalLevelScenario::Start() {
    // Looked up once, on this object. Without the component the scene skips the shake but still
    // plays MagicSfx.
    _cameraShake = GetComponent<CameraShake>();
    // Without her dialogue nothing ends the scene: the characters would stand stopped with no way on.
    if (!LibrarianDialogueZone)
        platform::Log::Warning("FinalLevelScenario '" + GetGameObject().Name() +
                               "': LibrarianDialogueZone is not set; the scenario will end without the librarian's "
                               "dialogue, so nothing calls EndDialogue");
}

void FinalLevelScenario::StartScenario() {
    // The flag is not cleared when the sequence ends, so a second trigger cannot run the scene
    // again or beside itself.
    if (_running) return;
    _running = true;
    StartSequence(StartScenarioSequence());
}

// With the default delays, counted from the start: music drops at 2 s, particles and first sound
// at 3, shake at 5, characters stopped at 8, music back at 10, spawn effect at 12, librarian at
// 12.5, dialogue at 13.5. Each wait counts from the step before it, so changing one delay shifts
// everything after it.
platform::Sequence FinalLevelScenario::StartScenarioSequence() {
    DisableCharacterMovements();
    co_await platform::WaitForSeconds(ReadBookDelay);
    BackgroundMusicVolumeDown();
    co_await platform::WaitForSeconds(BackgroundMusicVolumeChangeDuration);
    PlayReadBookParticles();
    PlayReadBookSounds();
    co_await platform::WaitForSeconds(ShakeDelay);
    if (CameraShake* shake = _cameraShake.Get()) shake->StartShaking();
    PlaySfxAt(MagicSfx, GetTransform().Position(), MagicSfxVolume);
    co_await platform::WaitForSeconds(DispellMagicDelay);
    DisableCharacterMovementsPermanently();
    co_await platform::WaitForSeconds(BackgroundMusicVolumeChangeDelay);
    BackgroundMusicVolumeUp();
    co_await platform::WaitForSeconds(LibrarianSpawnEffectDelay);
    if (Character* player = ScenePlayer()) player->Face(Character::FacingDirections::Forward);
    SpawnEffectOfLibrarian();
    co_await platform::WaitForSeconds(LibrarianSpawnDelay);
    SpawnLibrarian();
    co_await platform::WaitForSeconds(LibrarianDialogueDelay);
    StartDialogue();
}

void FinalLevelScenario::PlayReadBookParticles() {
    Character* player = ScenePlayer();
    for (const FinalLevelScenarioBookParticle& entry : ReadBookParticles) {
        // An unset entry is skipped whole: there is nothing to move, and nothing else is moved in its place.
        platform::ParticleSystem* particle = entry.Particle.Get();
        if (!particle) continue;
        // Only x and z come from the player: with the player at (4, 1, 7), an effect at height 0.2
        // plays at (4, 0.2, 7). Without a player it plays where it stands.
        if (entry.ShowOnPlayer && player) {
            platform::Transform& t = particle->GetTransform();
            const platform::Vector3 at = player->GetTransform().Position();
            t.SetPosition({at.x, t.Position().y, at.z});
        }
        particle->Play();
    }
}

// A sequence of its own, so the main one does not wait out BookReadEndSfxDelay. By default the
// second sound comes at 13 s, between the librarian and her dialogue.
void FinalLevelScenario::PlayReadBookSounds() { StartSequence(PlayReadBookSoundsSequence()); }

platform::Sequence FinalLevelScenario::PlayReadBookSoundsSequence() {
    PlaySfxAt(BookReadStartSfx, GetTransform().Position(), BookReadStartSfxVolume);
    co_await platform::WaitForSeconds(BookReadEndSfxDelay);
    PlaySfxAt(BookReadEndSfx, GetTransform().Position(), BookReadEndSfxVolume);
}

void FinalLevelScenario::StopReadBookParticles() {
    for (const FinalLevelScenarioBookParticle& entry : ReadBookParticles)
        if (platform::ParticleSystem* particle = entry.Particle.Get()) particle->Stop();
}

platform::AudioSource* FinalLevelScenario::MusicSource() {
    BackgroundMusic* music = BackgroundMusic::TryGetInstance();
    return music ? music->Source() : nullptr;
}

void FinalLevelScenario::BackgroundMusicVolumeDown() {
    platform::AudioSource* source = MusicSource();
    if (!source) return;
    const float from = source->Volume;
    _volumeBeforeDrop = from;
    // Two fades running together would both write the volume every frame, so the old one is
    // stopped before the new one starts.
    if (_musicChange) StopSequence(_musicChange);
    _musicChange = StartSequence(
        ChangeBackgroundMusicVolume(from, from * BackgroundMusicVolumeScaler, BackgroundMusicVolumeChangeDuration));
}

void FinalLevelScenario::BackgroundMusicVolumeUp() {
    platform::AudioSource* source = MusicSource();
    if (!source) return;
    // Back to the volume remembered at the drop, not the present one divided by the scaler: a scaler of 0 would
    // divide by zero, and a slider moved in between would bring back a volume nobody chose.
    const float from = source->Volume;
    // Without an earlier drop the goal is the present volume, so the fade changes nothing. The
    // remembered value is then cleared, so a later call cannot bring back an outdated one.
    const float to = _volumeBeforeDrop.value_or(from);
    _volumeBeforeDrop.reset();
    if (_musicChange) StopSequence(_musicChange);
    _musicChange = StartSequence(ChangeBackgroundMusicVolume(from, to, BackgroundMusicVolumeChangeDuration));
}

// Linear fade that writes first and advances afterwards. From 0.8 to 0.08 over 1 s with frames of
// 0.25 s it writes 0.8, 0.62, 0.44 and 0.26.
platform::Sequence FinalLevelScenario::ChangeBackgroundMusicVolume(float from, float to, float duration) {
    float t = 0.0f;
    while (t < 1.0f) {
        // Fetched again each step because the music can disappear between frames; the fade then
        // just ends.
        platform::AudioSource* source = MusicSource();
        if (!source) co_return;
        source->Volume = from + (to - from) * t;
        // A duration of 0 (or less) lands on the goal at the next step.
        t = duration > 0.0f ? t + platform::Time::DeltaTime() / duration : 1.0f;
        co_await platform::NextFrame();
    }
    // The loop leaves without writing the goal, as t reaches or passes 1 after the last write.
    // This line lands on it exactly, 0.08 in the example.
    if (platform::AudioSource* source = MusicSource()) source->Volume = to;
}

void FinalLevelScenario::DisableCharacterMovementsPermanently() {
    // Collected now, not when the component started: the level manager creates the player after that, and a
    // player missed here would walk on through the ending.
    _characters.clear();
    if (platform::Engine* engine = platform::Engine::Current())
        for (Character* character : engine->FindObjectsOfType<Character>(true)) _characters.emplace_back(character);
    for (const platform::Ref<Character>& ref : _characters) {
        Character* character = ref.Get();
        if (!character) continue;
        // Gravity is switched on after the abilities go off, so it ends up active whatever
        // disabling them did to it.
        character->DisableAbilities();
        if (CharacterControllerAbility* controller = character->Controller()) controller->GravityActive(true);
    }
}

// Only sends the event; what stops is up to its listeners. The permanent variant above acts on the
// characters directly.
void FinalLevelScenario::DisableCharacterMovements() {
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::ScenarioStarted));
}

// Does not give back the abilities taken by DisableCharacterMovementsPermanently.
void FinalLevelScenario::EnableCharacterMovements() {
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::ScenarioEnded));
}

platform::GameObject& FinalLevelScenario::SpawnPoint() const {
    if (platform::GameObject* point = SpawnTransform.Get()) return *point;
    return GetGameObject();
}

void FinalLevelScenario::SpawnEffectOfLibrarian() {
    const platform::Transform& at = SpawnPoint().GetTransform();
    PlaySfxAt(SpawnSfx, at.Position(), SpawnSfxVolume);
    if (!SpawnEffect.IsEmpty()) SpawnEffect.Instantiate(at.Position(), at.Rotation());
}

void FinalLevelScenario::SpawnLibrarian() {
    // Without a template the animator reference stays unset, and SetTalking does nothing.
    if (Librarian.IsEmpty()) return;
    const platform::Transform& at = SpawnPoint().GetTransform();
    platform::GameObject* librarian = Librarian.Instantiate(at.Position(), at.Rotation());
    _librarian.Reset(librarian);
    // The animator may sit on her object or on a child of it. A further call would spawn another
    // librarian and move both references to her.
    _librarianAnimator.Reset(librarian ? librarian->GetComponentInChildren<platform::Animator>() : nullptr);
}

void FinalLevelScenario::SetTalking(bool talking) {
    // A librarian without the parameter simply does not animate; no warning every time she speaks.
    platform::Animator* animator = _librarianAnimator.Get();
    if (animator && animator->HasParameterOfType(TalkingParameter, platform::AnimatorControllerParameterType::Bool))
        animator->SetBool(TalkingParameter, talking);
}

void FinalLevelScenario::StartDialogue() {
    if (DialogueZone* zone = LibrarianDialogueZone.Get()) zone->StartDialogue();
    // Raised with or without a dialogue zone; EndDialogue lowers it again.
    SetTalking(true);
}

void FinalLevelScenario::EndDialogue() {
    SetTalking(false);
    EnableCharacterMovements();
}

}  // namespace GameEngine
