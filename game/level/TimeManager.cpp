/*
 * Drives the platform clock's time scale from a stack of temporary changes. Notices arrive through
 * OnKelEvent and mostly just alter the stack; Update then reads the top entry each frame, counts
 * it down and moves the clock towards its scale, or towards NormalTimescale when the stack is
 * empty. Set and Reset notices also write to the clock at once.
 */
#include "game/level/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "game/core/EventManager.h"
#include "game/core/EventRegister.h"
#include "platform/time/Time.h"

namespace GameEngine {
namespace {

// The clock refuses negative scales; a request for one means "stopped".
float NonNegative(float scale) { return std::isnan(scale) || scale < 0.0f ? 0.0f : scale; }

}  // namespace

void TimeManager::Start() {
    // Nothing to create: the stack exists since construction, so a notice heard between enabling and starting
    // is kept.
}

void TimeManager::OnEnable() {
    EventRegister::KelEventStartListening<TimeScaleEvent>(this);
    EventRegister::KelEventStartListening<FreezeFrameEvent>(this);
}

void TimeManager::OnDisable() {
    // Must mirror OnEnable, one stop for each event type started there.
    EventRegister::KelEventStopListening<TimeScaleEvent>(this);
    EventRegister::KelEventStopListening<FreezeFrameEvent>(this);
}

void TimeManager::TestButtonToSlowDownTime() {
    // Raised as a notice rather than pushed directly, so the test takes the same path as a request
    // from elsewhere.
    EventManager::TriggerEvent(TimeScaleEvent(TimeScaleMethods::For, 0.0f, 3.0f, true, 1.0f, false));
}

void TimeManager::Update() {
    // The test control fires once per setting, as a button would.
    if (TestButton) {
        TestButton = false;
        TestButtonToSlowDownTime();
    }
    // Unscaled time is essential: at a time scale of 0 the scaled delta is 0 too, and a freeze
    // would never run out.
    const float realDelta = platform::Time::UnscaledDeltaTime();
    if (_timeScaleProperties.empty()) {
        // LerpTimescale and LerpSpeed keep the values of the last entry that was on top.
        TargetTimeScale = NormalTimescale;
    } else {
        _currentProperty = _timeScaleProperties.back();
        TargetTimeScale = _currentProperty.TimeScale;
        LerpSpeed = _currentProperty.LerpSpeed;
        LerpTimescale = _currentProperty.Lerp;
        // Only the top entry counts down; those beneath wait with their remaining time. A 0.1 s
        // freeze over a slow motion with 2 s left returns to that slow motion with 2 s still to
        // go.
        _currentProperty.Duration -= realDelta;
        // _currentProperty is a copy, so the reduced duration has to be written back.
        _timeScaleProperties.back() = _currentProperty;
        // The popped entry's target still applies for this frame; the next Update picks up
        // whatever lies beneath.
        if (_currentProperty.Duration <= 0.0f && !_currentProperty.Infinite) Unfreeze();
    }

    const float current = platform::Time::TimeScale();
    const float target = NonNegative(TargetTimeScale);
    float next = target;
    if (LerpTimescale) {
        // With a 0.02 s frame and LerpSpeed 5 the step is 0.1, so going from 1 to 0 gives 0.9 in
        // this frame. The upper clamp keeps a long frame from overshooting the target.
        const float step = std::clamp(realDelta * LerpSpeed, 0.0f, 1.0f);
        next = current + (target - current) * step;
    }
    platform::Time::SetTimeScale(NonNegative(next));
    CurrentTimeScale = platform::Time::TimeScale();
}

void TimeManager::SetTimeScale(float newTimeScale) {
    _timeScaleProperties.clear();
    platform::Time::SetTimeScale(NonNegative(newTimeScale));
}

void TimeManager::SetTimeScale(const TimeScaleProperties& timeScaleProperties) {
    _timeScaleProperties.push_back(timeScaleProperties);
}

void TimeManager::ResetTimeScale() { platform::Time::SetTimeScale(NonNegative(NormalTimescale)); }

void TimeManager::Unfreeze() {
    if (_timeScaleProperties.empty()) {
        ResetTimeScale();
        return;
    }
    // Leaves the clock alone, since Update applies the new top. An infinite entry leaves the stack
    // only here or when SetTimeScale clears it.
    _timeScaleProperties.pop_back();
}

void TimeManager::SetNormalTimeScale(float newNormalTimeScale) { NormalTimescale = newNormalTimeScale; }

void TimeManager::OnKelEvent(TimeScaleEvent timeScaleEvent) {
    switch (timeScaleEvent.TimeScaleMethod) {
        case TimeScaleMethods::Set: SetTimeScale(timeScaleEvent.TimeScaleProperty.TimeScale); break;
        case TimeScaleMethods::For: SetTimeScale(timeScaleEvent.TimeScaleProperty); break;
        case TimeScaleMethods::Reset: ResetTimeScale(); break;
        case TimeScaleMethods::Unfreeze: Unfreeze(); break;
    }
}

void TimeManager::OnKelEvent(FreezeFrameEvent freezeFrameEvent) {
    _frozenTimeLeft = freezeFrameEvent.FreezeDuration;
    // No easing, so the standstill comes with the next Update instead of gradually.
    SetTimeScale(TimeScaleProperties{0.0f, freezeFrameEvent.FreezeDuration, false, 0.0f, false});
}

}  // namespace GameEngine
