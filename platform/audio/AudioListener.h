#pragma once
// The ears of the scene (usually on the camera): spatial sources fade with their distance to it. Its static side
// is the global volume and pause every source goes through, kept by the current engine's audio world.

#include "platform/object/Component.h"

namespace platform {

class AudioListener : public Component {
public:
    std::string TypeName() const override { return "AudioListener"; }

    // Master gain of all sound, 0 to 1.
    static float Volume();
    // Clamped to [0, 1]; NaN is refused with a warning.
    static void SetVolume(float volume);
    // While paused, every source not marked IgnoreListenerPause holds its place.
    static bool IsPaused();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
