/*
 * Tells the type registry which members of the sound types content may set or call, and under
 * which names. Plain records are registered ahead of the components that carry them. The strings
 * are the contract with content: renaming one here breaks the content that uses it, even when the
 * C++ member keeps its name.
 */
#include "game/sound/SoundTypes.h"

#include "game/sound/BackgroundMusic.h"
#include "game/sound/SfxSoundPlayer.h"
#include "game/sound/SoundManager.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterSoundTypes(platform::TypeRegistry& registry) {
    registry.Struct<SoundSettings>("SoundSettings")
        .Field("MusicOn", &SoundSettings::MusicOn)
        .Field("SfxOn", &SoundSettings::SfxOn)
        .Field("MuteSfxOnPause", &SoundSettings::MuteSfxOnPause);
    // The volumes go in as properties through their setters, not as fields, so a value from
    // content also reaches music and effects already playing. The two numeric fields carry bounds:
    // 0 to 1 for the blend, and 0.01 to 1000 for the distance, which leaves out zero.
    registry.Register<SoundManager>("SoundManager")
        .Field("Settings", &SoundManager::Settings)
        .Field("SfxSpatialBlend", &SoundManager::SfxSpatialBlend, 0.0f, 1.0f)
        .Field("SfxMinDistance", &SoundManager::SfxMinDistance, 0.01f, 1000.0f)
        .Property("MusicVolume", &SoundManager::SetMusicVolume)
        .Property("SfxVolume", &SoundManager::SetSfxVolume)
        .Operation("MusicOn", &SoundManager::MusicOn)
        .Operation("MusicOff", &SoundManager::MusicOff)
        .Operation("SfxOn", &SoundManager::SfxOn)
        .Operation("SfxOff", &SoundManager::SfxOff)
        .Operation("SetMusic", &SoundManager::SetMusic)
        .Operation("SetSfx", &SoundManager::SetSfx)
        .Operation("MuteAllSfx", &SoundManager::MuteAllSfx)
        .Operation("UnmuteAllSfx", &SoundManager::UnmuteAllSfx)
        .Operation("StopBackgroundMusic", &SoundManager::StopBackgroundMusic);

    registry.Register<SfxSoundPlayer>("SfxSoundPlayer")
        .Field("PlayOnAwake", &SfxSoundPlayer::PlayOnAwake)
        .Field("PlayOnEnable", &SfxSoundPlayer::PlayOnEnable)
        .Field("DestroyAfterPlay", &SfxSoundPlayer::DestroyAfterPlay)
        .Field("PlayDelay", &SfxSoundPlayer::PlayDelay)
        .Field("LoopLastAudio", &SfxSoundPlayer::LoopLastAudio)
        .Operation("StartPlaying", &SfxSoundPlayer::StartPlaying);

    // One row of the scene table, pairing a clip with its scenes; registered before the component
    // that holds the table.
    registry.Struct<SceneBackgroundMusic>("SceneBackgroundMusic")
        .Field("SoundClip", &SceneBackgroundMusic::SoundClip)
        .Field("Scenes", &SceneBackgroundMusic::Scenes);
    registry.Register<BackgroundMusic>("BackgroundMusic")
        .Field("MusicFadeDuration", &BackgroundMusic::MusicFadeDuration)
        .Field("MusicStartDelay", &BackgroundMusic::MusicStartDelay)
        .Field("BackgroundMusics", &BackgroundMusic::BackgroundMusics)
        .Operation("StopBackgroundMusic", &BackgroundMusic::StopBackgroundMusic);
}

}  // namespace GameEngine
