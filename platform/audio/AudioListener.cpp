/*
 * Forwards the global volume and pause to the current audio world, or to two file-level values
 * when there is none. Nothing is copied between the two places, so a value set without a world is
 * not handed to one that appears later. Enabling and disabling a listener adds it to and removes
 * it from that world.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/audio/AudioWorld.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
// Used only when no engine runs (tools), so the volume survives a read after a write.
float g_fallbackVolume = 1.0f;
bool g_fallbackPaused = false;
}  // namespace

float AudioListener::Volume() {
    AudioWorld* w = AudioWorld::Current();
    return w ? w->ListenerVolume() : g_fallbackVolume;
}

void AudioListener::SetVolume(float volume) {
    // Tested before the clamp because NaN fails both comparisons there and would pass through
    // unchanged.
    if (std::isnan(volume)) {
        Log::Warning("AudioListener: volume NaN refused (expected 0 to 1)");
        return;
    }
    volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (AudioWorld* w = AudioWorld::Current())
        w->SetListenerVolume(volume);
    else
        g_fallbackVolume = volume;
}

bool AudioListener::IsPaused() {
    AudioWorld* w = AudioWorld::Current();
    return w ? w->ListenerPaused() : g_fallbackPaused;
}

void AudioListener::SetPause(bool paused) {
    if (AudioWorld* w = AudioWorld::Current())
        w->SetListenerPaused(paused);
    else
        g_fallbackPaused = paused;
}

void AudioListener::OnEnable() {
    if (AudioWorld* w = AudioWorld::Current()) w->Add(*this);
}

void AudioListener::OnDisable() {
    if (AudioWorld* w = AudioWorld::Current()) w->Remove(*this);
}

}  // namespace platform
