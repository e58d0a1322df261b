#pragma once
// Owns the music source and, whenever a scene finishes loading, looks up that scene's clip in the authored table
// and asks the sound manager to cross over to it. A scene the table does not name keeps the music playing, and so
// does a scene whose clip is the one already playing. A persistent manager: the first copy lives for the run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PersistentSingleton.h"
#include "game/sound/SceneBackgroundMusic.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class BackgroundMusic : public PersistentSingleton<BackgroundMusic> {
public:
    /// s of real time for every music change and stop.
    float MusicFadeDuration = 1.0f;
    /// s of silence before a new clip starts.
    float MusicStartDelay = 1.0f;
    /// Scene-to-clip table; the first row naming a scene wins.
    std::vector<SceneBackgroundMusic> BackgroundMusics;

    std::string TypeName() const override { return "BackgroundMusic"; }

    // The music source, or nullptr on a copy that did not survive.
    platform::AudioSource* Source() const { return _source.Get(); }

    void Awake() override;
    void OnDestroy() override;

    virtual void OnLevelFinishedLoading(const std::string& sceneName);
    virtual void StopBackgroundMusic();
    // The clip of the first row naming `sceneName`, or none.
    virtual std::shared_ptr<platform::AudioClip> FindAudioClipForScene(std::string_view sceneName) const;

private:
    platform::Ref<platform::AudioSource> _source;
    int _sceneLoadedToken = 0;
};

}  // namespace GameEngine
