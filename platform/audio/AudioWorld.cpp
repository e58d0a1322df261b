/*
 * Keeps the lists of sources and listeners and drives the audio backend once per drawn frame.
 * OnDraw sends the listener first and then advances the sources in list order. SendListener
 * remembers what it last sent, so an unchanged pose or volume costs no backend call. The lists
 * hold bare pointers, so an object must be removed before it dies.
 */
#include "platform/audio/AudioWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"

namespace platform {

AudioWorld::AudioWorld() : _backend(std::make_unique<NullAudioBackend>()) {}

AudioWorld::~AudioWorld() {
    // Components leave in their OnDisable before the engine drops its systems; any left are told we are gone.
    for (AudioSource* s : _sources) s->_world = nullptr;
}

AudioWorld* AudioWorld::Current() {
    Engine* e = Engine::Current();
    return e ? &e->GetSystem<AudioWorld>() : nullptr;
}

void AudioWorld::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument becomes the null backend, so _backend can be used everywhere without a
    // check.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    for (AudioSource* s : _sources) {
        if (s->_main.started) _backend->StopVoice(s->_main.id);
        for (const auto& v : s->_oneShots)
            if (v.started) _backend->StopVoice(v.id);
        s->ForgetBackend();
    }
    _backend = std::move(backend);
    _listenerSent = false;
}

void AudioWorld::SetListenerVolume(float volume) {
    // std::clamp would let NaN through, and as NaN differs from itself SendListener would then
    // send the gain on every frame.
    if (std::isnan(volume)) return;
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioWorld::Add(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioWorld::Remove(AudioSource& source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

void AudioWorld::Add(AudioListener& listener) {
    // Removing first moves a listener that is added again to the back, which is where Listener()
    // looks.
    Remove(listener);
    _listeners.push_back(&listener);
}

void AudioWorld::Remove(AudioListener& listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), &listener), _listeners.end());
}

void AudioWorld::SendListener() {
    // With no listener enabled the ears stay where they were last sent.
    AudioListenerPose pose = _sentPose;
    if (const AudioListener* listener = Listener()) {
        const Transform& t = listener->GetTransform();
        pose.Position = t.Position();
        pose.Forward = t.Forward();
        pose.Up = t.Up();
    }
    if (!_listenerSent || pose != _sentPose) _backend->SetListenerPose(pose);
    if (!_listenerSent || _listenerVolume != _sentGain) _backend->SetMasterGain(_listenerVolume);
    _sentPose = pose;
    _sentGain = _listenerVolume;
    _listenerSent = true;
}

void AudioWorld::OnDraw() {
    Engine* e = Engine::Current();
    float dt = e ? e->GetClock().UnscaledDeltaTime : 0.0f;
    // Before the sources, so a voice started this frame is placed against this frame's ears.
    SendListener();
    for (size_t i = 0; i < _sources.size(); ++i) _sources[i]->Advance(*this, dt);
}

}  // namespace platform
