// Virtual buttons and the axis-as-button rule: triggers call their callbacks, and an axis held for one frame goes
// ButtonDown -> Off without a ButtonUp.

#include "game/input/IMInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameEngine::IMInput;
using ButtonStates = IMInput::ButtonStates;
using AxisTypes = IMInput::AxisTypes;

TEST(IMButton, TriggersCallTheirOwnCallbackAndStartOff) {
    std::vector<std::string> calls;
    IMInput::IMButton button(
        "Player1_Interact", [&] { calls.push_back("down"); }, [&] { calls.push_back("pressed"); },
        [&] { calls.push_back("up"); });
    EXPECT_EQ(button.State.CurrentState(), ButtonStates::Off);
    button.TriggerButtonUp();
    button.TriggerButtonDown();
    button.TriggerButtonPressed();
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "down", "pressed"}));
    // Without callbacks a trigger does nothing at all.
    IMInput::IMButton bare("Player1_Pause", nullptr, nullptr, nullptr);
    bare.TriggerButtonDown();
    EXPECT_EQ(bare.State.CurrentState(), ButtonStates::Off);
}

TEST(IMInput, AnAxisBecomesAButtonByItsThreshold) {
    struct Case {
        float value;
        AxisTypes type;
        ButtonStates before;
        ButtonStates after;
    };
    const float threshold = 0.4f;
    const Case cases[] = {
        // Positive: held from the threshold up.
        {0.5f, AxisTypes::Positive, ButtonStates::Off, ButtonStates::ButtonDown},
        {0.4f, AxisTypes::Positive, ButtonStates::Off, ButtonStates::ButtonDown},
        {0.5f, AxisTypes::Positive, ButtonStates::ButtonDown, ButtonStates::ButtonPressed},
        {0.5f, AxisTypes::Positive, ButtonStates::ButtonUp, ButtonStates::ButtonPressed},
        {0.1f, AxisTypes::Positive, ButtonStates::ButtonPressed, ButtonStates::ButtonUp},
        {0.1f, AxisTypes::Positive, ButtonStates::ButtonUp, ButtonStates::Off},
        // Held a single frame: from ButtonDown a release is Off, not ButtonUp.
        {0.1f, AxisTypes::Positive, ButtonStates::ButtonDown, ButtonStates::Off},
        {-0.9f, AxisTypes::Positive, ButtonStates::Off, ButtonStates::Off},
        // Negative with a negative threshold: held from the threshold down.
        {-0.5f, AxisTypes::Negative, ButtonStates::Off, ButtonStates::ButtonDown},
        {-0.1f, AxisTypes::Negative, ButtonStates::ButtonPressed, ButtonStates::ButtonUp},
    };
    for (const Case& c : cases) {
        const float t = c.type == AxisTypes::Negative ? -threshold : threshold;
        EXPECT_EQ(IMInput::ProcessAxisValueAsButton(c.value, t, c.before, c.type), c.after)
            << c.value << " from " << static_cast<int>(c.before);
    }
}

TEST(IMInput, AnUnknownEngineAxisReadsAsReleased) {
    EXPECT_EQ(IMInput::ProcessAxisAsButton("Player1_NoSuchAxis", 0.4f, ButtonStates::ButtonPressed, AxisTypes::Positive),
              ButtonStates::ButtonUp);
}

}  // namespace
