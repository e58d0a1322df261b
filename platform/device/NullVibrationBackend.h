#pragma once
// The backend of headless runs and tests: makes no pulse but remembers each one it was sent (with the engine
// frame), so tests can tell what the game would have felt like. Whether it claims a motor is chosen at creation.

#include <cstdint>
#include <vector>

#include "platform/device/VibrationBackend.h"

namespace platform {

class NullVibrationBackend : public VibrationBackend {
public:
    explicit NullVibrationBackend(bool hasVibrator = true) : _hasVibrator(hasVibrator) {}

    bool HasVibrator() const override { return _hasVibrator; }
    void Vibrate() override;

    // Engine frames of the pulses received, in order.
    const std::vector<uint64_t>& Pulses() const { return _pulses; }
    int PulseCount() const { return static_cast<int>(_pulses.size()); }
    void Clear() { _pulses.clear(); }

private:
    bool _hasVibrator;
    std::vector<uint64_t> _pulses;
};

}  // namespace platform
