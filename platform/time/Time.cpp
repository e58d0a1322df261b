/*
 * Static accessors over one clock, which Current() looks up afresh on each call, so readings
 * follow whichever engine is running. The sequence waits read the same clock through the detail
 * functions at the end, in double precision.
 */
#include "platform/time/Time.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/time/Sequence.h"

namespace platform {

namespace {
Clock g_fallbackClock;
}

Clock& Time::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetClock() : g_fallbackClock;
}

float Time::DeltaTime() { return Current().DeltaTime; }
float Time::UnscaledDeltaTime() { return Current().UnscaledDeltaTime; }
float Time::TimeScale() { return Current().TimeScale; }
void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused along with negative values.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::Warning("Time: time scale " + std::to_string(scale) + " refused; expected a finite value >= 0");
        return;
    }
    Current().TimeScale = scale;
}
// A float gets coarser as the clock grows: from 262144 s on, neighbouring values are 1/32 s apart.
// GameTimeExact keeps the full double.
float Time::GameTime() { return static_cast<float>(Current().GameTime); }
float Time::RealTime() { return static_cast<float>(Current().RealTime); }
double Time::GameTimeExact() { return Current().GameTime; }
double Time::RealTimeExact() { return Current().RealTime; }
uint64_t Time::FrameCount() { return Current().FrameCount; }
int Time::TargetFrameRate() { return Current().TargetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Current().TargetFrameRate = fps; }
float Time::FixedDeltaTime() { return Current().FixedDeltaTime; }

namespace detail {
double CurrentGameTime() { return Time::Current().GameTime; }
double CurrentRealTime() { return Time::Current().RealTime; }
uint64_t CurrentFrame() { return Time::Current().FrameCount; }
}  // namespace detail

}  // namespace platform
