#pragma once
// The engine's audio service: knows the enabled sources and listeners, advances every source once per frame in the
// draw step (by real time), and tells the backend what to play. Without a device it uses the null backend.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSpatial.h"
#include "platform/object/Engine.h"

namespace platform {

class AudioSource;
class AudioListener;

class AudioWorld : public EngineSystem {
public:
    AudioWorld();
    ~AudioWorld() override;

    // The world of the current engine, or nullptr when no engine runs.
    static AudioWorld* Current();

    // Voices playing on the old backend are stopped there and start again on the new one where they were; the new
    // one gets the listener's pose and gain on the next frame.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }

    float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);
    bool ListenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused) { _listenerPaused = paused; }
    // The listener enabled last, or nullptr.
    AudioListener* Listener() const { return _listeners.empty() ? nullptr : _listeners.back(); }

    // Enabled sources in the order they were enabled.
    const std::vector<AudioSource*>& Sources() const { return _sources; }

    void OnDraw() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    AudioVoiceId NextVoiceId() { return ++_lastVoice; }
    // Tells the backend where the ears are and how loud everything is, when either changed.
    void SendListener();
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
    AudioVoiceId _lastVoice = 0;
    AudioListenerPose _sentPose;
    float _sentGain = 1.0f;
    bool _listenerSent = false;            // false until the backend has been told pose and gain once
};

}  // namespace platform
