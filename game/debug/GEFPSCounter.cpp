/*
 * Start fetches the label and arms the interval. Update then adds up frame rates until the
 * interval is used up, writes the mean to the label and to the debug overlay if one exists, and
 * starts over. Without a label, Update returns before it counts anything.
 */
#include "game/debug/GEFPSCounter.h"

#include <cmath>

#include "platform/debug/DebugOverlay.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

const std::array<std::string, GEFPSCounter::HighestShownRate + 1>& GEFPSCounter::StringsFrom00To300() {
    static const std::array<std::string, HighestShownRate + 1> table = [] {
        std::array<std::string, HighestShownRate + 1> t;
        for (int i = 0; i <= HighestShownRate; ++i) t[static_cast<size_t>(i)] = (i < 10 ? "0" : "") + std::to_string(i);
        return t;
    }();
    return table;
}

int GEFPSCounter::RateIndex(float meanRate) {
    // Written as a negated test because NaN fails every ordered comparison and so lands on 0 as
    // well.
    if (!(meanRate > 0.0f)) return 0;
    // A steady 60 frames a second sums to 59.99999 in floats (1 ÷ 0.016666668): that much short of a whole
    // number is noise, not a slower frame.
    const float tolerant = meanRate + 1e-3f;
    // Capped before the cast: converting a float beyond the range of int, such as infinity, is
    // undefined.
    if (tolerant >= static_cast<float>(HighestShownRate)) return HighestShownRate;
    return static_cast<int>(tolerant);
}

void GEFPSCounter::Start() {
    // Builds the table here, so the first shown rate does not pay for it.
    StringsFrom00To300();
    _text = GetGameObject().GetComponent<platform::RichLabel>();
    if (!_text.Get()) {
        platform::Log::Warning("FPSCounter requires a GUIText component.");
        return;
    }
    _timeLeft = UpdateInterval;
}

void GEFPSCounter::Update() {
    platform::RichLabel* label = _text.Get();
    if (!label) return;
    const float frameTime = platform::Time::DeltaTime();
    // A frame of no length has no rate: counting it would add time scale ÷ 0.
    if (frameTime == 0.0f) return;
    _framesDrawnInTheInterval += 1.0f;
    // At time scale 0.5, a frame of 1/60 s real time lasts 0.00833 s of game time, and 0.5 ÷
    // 0.00833 still gives 60.
    _framesAccumulated += platform::Time::TimeScale() / frameTime;
    _timeLeft -= frameTime;
    if (_timeLeft > 0.0f) return;
    _currentFPS = RateIndex(_framesAccumulated / _framesDrawnInTheInterval);
    const std::string& shown = StringsFrom00To300()[static_cast<size_t>(_currentFPS)];
    label->Text = shown;
    if (platform::DebugOverlay* overlay = platform::DebugOverlay::Existing()) overlay->SetFrameRateText(shown);
    _framesAccumulated = 0.0f;
    _framesDrawnInTheInterval = 0.0f;
    _timeLeft = UpdateInterval;
}

}  // namespace GameEngine
