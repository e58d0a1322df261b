/*
 * Prepares one looping music source and listens for loaded scenes, passing the clip found for a
 * scene to SoundManager, which does the fading and playing. Awake must have set _source before a
 * scene load can change the music, and OnDestroy ends the listening that Awake began.
 */
#include "game/sound/BackgroundMusic.h"

#include <algorithm>

#include "game/sound/SoundManager.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace GameEngine {

void BackgroundMusic::Awake() {
    PersistentSingleton<BackgroundMusic>::Awake();
    if (!_enabled) return;
    platform::AudioSource* source = GetComponent<platform::AudioSource>();
    if (!source) {
        // Music is heard the same wherever the camera is.
        source = &GetGameObject().AddComponent<platform::AudioSource>();
        source->SpatialBlend = 0.0f;
        source->RolloffMode = platform::AudioRolloffMode::Logarithmic;
    }
    // Set on an authored source as well, so that no music starts ahead of the sound manager's
    // fade.
    source->PlayOnAwake = false;
    source->Loop = true;
    _source = source;
    _sceneLoadedToken = platform::SceneManager::AddSceneLoadedListener(
        [this](const std::string& sceneName) { OnLevelFinishedLoading(sceneName); });
}

void BackgroundMusic::OnDestroy() {
    // The listener captures this, so it must not outlive the object; a token of 0 means Awake
    // returned before adding one.
    if (_sceneLoadedToken != 0) platform::SceneManager::RemoveSceneLoadedListener(_sceneLoadedToken);
    _sceneLoadedToken = 0;
}

void BackgroundMusic::OnLevelFinishedLoading(const std::string& sceneName) {
    std::shared_ptr<platform::AudioClip> clip = FindAudioClipForScene(sceneName);
    platform::AudioSource* source = _source.Get();
    if (!clip || !source) return;
    // Clips are compared by name, so two clip objects with the same name count as the same music.
    if (source->Clip && source->Clip->Name() == clip->Name()) return;
    SoundManager::Instance().PlayBackgroundMusic(source, std::move(clip), MusicFadeDuration, MusicStartDelay, true);
}

void BackgroundMusic::StopBackgroundMusic() { SoundManager::Instance().StopBackgroundMusic(MusicFadeDuration); }

std::shared_ptr<platform::AudioClip> BackgroundMusic::FindAudioClipForScene(std::string_view sceneName) const {
    for (const SceneBackgroundMusic& row : BackgroundMusics)
        if (std::find(row.Scenes.begin(), row.Scenes.end(), sceneName) != row.Scenes.end()) return row.SoundClip;
    return nullptr;
}

}  // namespace GameEngine
