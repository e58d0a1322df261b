/*
 * Logs each pulse as a frame number; two in one frame leave two equal entries.
 */
#include "platform/device/NullVibrationBackend.h"

#include "platform/time/Time.h"

namespace platform {

void NullVibrationBackend::Vibrate() { _pulses.push_back(Time::FrameCount()); }

}  // namespace platform
