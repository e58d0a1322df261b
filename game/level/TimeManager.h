#pragma once
// Owns the game time scale of a level. Other parts raise time-scale and freeze-frame notices; temporary changes
// live on a stack so nested changes (a freeze during a slow motion) unwind in order. Measures real time, so it
// runs whatever the time scale.

#include <vector>

#include "game/core/EventListener.h"
#include "game/core/events/FreezeFrameEvent.h"
#include "game/core/events/TimeScaleEvent.h"
#include "platform/object/Component.h"

namespace GameEngine {

class TimeManager : public platform::Component,
                    public EventListener<TimeScaleEvent>,
                    public EventListener<FreezeFrameEvent> {
public:
    float NormalTimescale = 1.0f;   ///< game time per real second when nothing asks for another
    float CurrentTimeScale = 1.0f;  ///< the time scale after the last frame, for display
    float TargetTimeScale = 1.0f;   ///< where the time scale is heading
    bool LerpTimescale = true;      ///< ease towards the target instead of jumping
    float LerpSpeed = 0.0f;         ///< interpolation factor per real second when easing; 0 never moves
    bool TestButton = false;        ///< test control: when set, the next frame raises a 3 s ease to a standstill

    TimeManager() = default;

    std::string TypeName() const override { return "TimeManager"; }

    virtual void TestButtonToSlowDownTime();
    // Empties the stack and sets the time scale at once (negative values become 0).
    virtual void SetTimeScale(float newTimeScale);
    // Pushes a temporary change.
    virtual void SetTimeScale(const TimeScaleProperties& timeScaleProperties);
    // The time scale back to NormalTimescale at once; the stack stays.
    virtual void ResetTimeScale();
    // Pops the top change; with an empty stack, ResetTimeScale.
    virtual void Unfreeze();
    virtual void SetNormalTimeScale(float newNormalTimeScale);

    void OnKelEvent(TimeScaleEvent timeScaleEvent) override;
    void OnKelEvent(FreezeFrameEvent freezeFrameEvent) override;

    // The stack, bottom first.
    const std::vector<TimeScaleProperties>& Stack() const { return _timeScaleProperties; }
    float FrozenTimeLeft() const { return _frozenTimeLeft; }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Created with the manager: notices heard between enabling and starting must land on it.
    std::vector<TimeScaleProperties> _timeScaleProperties;
    TimeScaleProperties _currentProperty;
    float _frozenTimeLeft = -1.0f;
};

}  // namespace GameEngine
