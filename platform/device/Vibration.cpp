/*
 * Routes a static pulse request to the current engine's service, which counts it and then asks its
 * backend. The constructor and SetBackend both fall back to the null backend, so Pulse can use the
 * pointer unchecked.
 */
#include "platform/device/Vibration.h"

#include "platform/device/NullVibrationBackend.h"

namespace platform {

Vibration::Vibration() : _backend(std::make_unique<NullVibrationBackend>()) {}

Vibration::~Vibration() = default;

Vibration* Vibration::Current() {
    Engine* e = Engine::Current();
    return e ? &e->GetSystem<Vibration>() : nullptr;
}

void Vibration::Vibrate() {
    if (Vibration* service = Current()) service->Pulse();
}

void Vibration::SetBackend(std::unique_ptr<VibrationBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullVibrationBackend>();
}

void Vibration::Pulse() {
    ++_requests;
    if (_backend->HasVibrator()) _backend->Vibrate();
}

}  // namespace platform
