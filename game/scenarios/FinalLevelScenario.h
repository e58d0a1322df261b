#pragma once
// The closing scene of the last level, one timed sequence: the player reads the book, the music drops, the
// reading's particles and sounds play, the camera shakes, every character is stopped for good, the music comes
// back, the librarian appears in an effect and speaks. Started by the level's content (a trigger zone); the
// dialogue's end calls EndDialogue, which gives input back (to nobody who can still move).

#include <optional>
#include <string>
#include <vector>

#include "game/scenarios/FinalLevelScenarioBookParticle.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"
#include "platform/time/Sequence.h"

namespace platform {
class Animator;
class AudioSource;
class GameObject;
}  // namespace platform

namespace GameEngine {

class CameraShake;
class Character;
class DialogueZone;

class FinalLevelScenario : public platform::Component {
public:
    platform::AssetPath MagicSfx;            ///< played with the camera shake
    float MagicSfxVolume = 1.0f;             ///< 0..1
    platform::AssetPath BookReadStartSfx;    ///< when the reading starts
    float BookReadStartSfxVolume = 1.0f;     ///< 0..1
    platform::AssetPath BookReadEndSfx;      ///< BookReadEndSfxDelay later
    float BookReadEndSfxVolume = 1.0f;       ///< 0..1
    platform::TemplateRef Librarian;         ///< the character that appears
    platform::TemplateRef SpawnEffect;       ///< the effect she appears in
    platform::Ref<platform::GameObject> SpawnTransform;   ///< where (position and rotation); this object when unset
    platform::AssetPath SpawnSfx;            ///< played with the effect
    float SpawnSfxVolume = 1.0f;             ///< 0..1
    std::vector<FinalLevelScenarioBookParticle> ReadBookParticles;   ///< the reading's effects
    platform::Ref<DialogueZone> LibrarianDialogueZone;   ///< what she says

    float ReadBookDelay = 2.0f;                        ///< s after the start
    float ShakeDelay = 2.0f;                           ///< s between the reading's effects and the shake
    float BackgroundMusicVolumeChangeDuration = 1.0f;  ///< s of each music change, and the wait after the drop
    float DispellMagicDelay = 3.0f;                    ///< s between the shake and stopping the characters
    float BackgroundMusicVolumeChangeDelay = 2.0f;     ///< s between stopping the characters and the music's return
    float LibrarianSpawnEffectDelay = 2.0f;            ///< s between the music's return and the effect
    float LibrarianSpawnDelay = 0.5f;                  ///< s between the effect and the librarian
    float LibrarianDialogueDelay = 1.0f;               ///< s between the librarian and her dialogue
    float BookReadEndSfxDelay = 10.0f;                 ///< s between the two reading sounds
    /// Factor on the music volume while it is down; 0 silences it. The music comes back to the volume it had.
    float BackgroundMusicVolumeScaler = 0.1f;

    std::string TypeName() const override { return "FinalLevelScenario"; }

    void Start() override;
    virtual void StartScenario();
    virtual platform::Sequence StartScenarioSequence();
    virtual void PlayReadBookParticles();
    virtual void PlayReadBookSounds();
    virtual platform::Sequence PlayReadBookSoundsSequence();
    virtual void StopReadBookParticles();
    virtual void BackgroundMusicVolumeDown();
    virtual void BackgroundMusicVolumeUp();
    virtual platform::Sequence ChangeBackgroundMusicVolume(float from, float to, float duration);
    virtual void DisableCharacterMovementsPermanently();
    virtual void DisableCharacterMovements();
    virtual void EnableCharacterMovements();
    virtual void SpawnEffectOfLibrarian();
    virtual void SpawnLibrarian();
    virtual void StartDialogue();
    virtual void EndDialogue();

    // Read access for tests and replays.
    bool Running() const { return _running; }
    platform::GameObject* SpawnedLibrarian() const { return _librarian.Get(); }
    const std::vector<platform::Ref<Character>>& StoppedCharacters() const { return _characters; }

private:
    static platform::AudioSource* MusicSource();
    platform::GameObject& SpawnPoint() const;
    void SetTalking(bool talking);

    platform::Ref<CameraShake> _cameraShake;
    std::vector<platform::Ref<Character>> _characters;
    platform::Ref<platform::GameObject> _librarian;
    platform::Ref<platform::Animator> _librarianAnimator;
    // The music's volume when it was dropped: what it comes back to, whatever happened to it in between.
    std::optional<float> _volumeBeforeDrop;
    platform::SequenceHandle _musicChange;
    bool _running = false;
};

}  // namespace GameEngine
