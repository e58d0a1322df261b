#pragma once
// A frame-rate display: counts frames and the rate of each over UpdateInterval seconds of game time, then shows
// their mean, 0 to 300, on the rich label of its object from a table of texts made once, so showing the rate
// builds no text. Frames of zero length (a paused game, a step of 0) are left out whole: they have no rate, and
// counting them once made the mean NaN, which indexed past the table.

#include <array>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class RichLabel;
}

namespace GameEngine {

class GEFPSCounter : public platform::Component {
public:
    static constexpr int HighestShownRate = 300;

    /// s of game time between two updates of the shown rate; shorter flickers, longer lags behind changes.
    float UpdateInterval = 0.3f;

    void Start() override;
    void Update() override;

    int CurrentFPS() const { return _currentFPS; }
    // Counting: false when the object has no rich label to show the rate on.
    bool Counting() const { return _text.Get() != nullptr; }
    // "00" … "09", then "10" … "300".
    static const std::array<std::string, HighestShownRate + 1>& StringsFrom00To300();
    // The table index of a mean rate: truncated (float noise just under a whole number forgiven) and held within
    // 0 … 300; NaN gives 0.
    static int RateIndex(float meanRate);

private:
    float _framesAccumulated = 0.0f;
    float _framesDrawnInTheInterval = 0.0f;
    float _timeLeft = 0.0f;
    platform::Ref<platform::RichLabel> _text;
    int _currentFPS = 0;
};

}  // namespace GameEngine
