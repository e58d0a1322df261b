#pragma once
// The engine's device vibration service: game code asks for a pulse with Vibration::Vibrate() and never has to
// know whether the device can vibrate; where it cannot (or no engine runs) the call does nothing. Without a
// device backend it uses the recording null backend.

#include <memory>

#include "platform/device/VibrationBackend.h"
#include "platform/object/Engine.h"

namespace platform {

class Vibration : public EngineSystem {
public:
    Vibration();
    ~Vibration() override;

    // The service of the current engine, or nullptr when no engine runs.
    static Vibration* Current();

    // One short pulse on the current engine's device; a no-op without an engine or without a motor.
    static void Vibrate();

    // None puts the null backend back.
    void SetBackend(std::unique_ptr<VibrationBackend> backend);
    VibrationBackend& Backend() { return *_backend; }

    // Pulses asked for since the service started, whether or not the device could make them.
    int Requests() const { return _requests; }

private:
    void Pulse();

    std::unique_ptr<VibrationBackend> _backend;
    int _requests = 0;
};

}  // namespace platform
