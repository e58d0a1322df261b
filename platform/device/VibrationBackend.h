#pragma once
// What the vibration service tells a device: whether it can vibrate at all, and one short pulse. A backend only
// makes the pulse; the service decides whether to ask.

namespace platform {

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    // False for devices without a motor (desktops, most pads without rumble): pulses are then never sent.
    virtual bool HasVibrator() const = 0;
    // One short pulse of the device's default length.
    virtual void Vibrate() = 0;
};

}  // namespace platform
