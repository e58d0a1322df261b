// Fuzzing target for the replay parser: any text must give a replay or error lines, never a crash, a hang or a
// sanitizer report. A replay that parses must also survive the recorder's way back: written as text and parsed
// again, it must be the same replay (events, expectations, frames, touch screen, scene, saves).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/Replay.h"
#include "platform/log/Log.h"

namespace {

using platform::Replay;

// Floats compare by value, except that a NaN written and read back is still a NaN.
bool SameEvent(const platform::InputEvent& a, const platform::InputEvent& b) {
    if (std::isnan(a.Value) && std::isnan(b.Value)) {
        platform::InputEvent x = a, y = b;
        x.Value = y.Value = 0.0f;
        return x == y;
    }
    return a == b;
}

bool SameReplay(const Replay& a, const Replay& b) {
    if (a.Frames != b.Frames || a.TouchScreen != b.TouchScreen || a.Scene != b.Scene ||
        a.SavedState != b.SavedState || a.Events.size() != b.Events.size() ||
        a.Expectations.size() != b.Expectations.size() || a.Length() != b.Length())
        return false;
    for (std::size_t i = 0; i < a.Events.size(); ++i)
        if (a.Events[i].Frame != b.Events[i].Frame || !SameEvent(a.Events[i].Event, b.Events[i].Event)) return false;
    for (std::size_t i = 0; i < a.Expectations.size(); ++i) {
        const auto& x = a.Expectations[i];
        const auto& y = b.Expectations[i];
        if (x.Frame != y.Frame || x.AtEnd != y.AtEnd || x.Negated != y.Negated || x.Kind != y.Kind || x.Args != y.Args)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetPrintEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::ReplayParseResult first = Replay::Parse(text, "fuzz.replay");
    if (!first.Result) {
        // A refusal always says why.
        if (first.Errors.empty()) __builtin_trap();
        return 0;
    }
    if (!first.Errors.empty()) __builtin_trap();
    const std::string written = first.Result->ToText();
    platform::ReplayParseResult again = Replay::Parse(written, "fuzz.replay");
    if (!again.Result || !SameReplay(*first.Result, *again.Result)) __builtin_trap();
    // Writing is stable from then on: what was read back writes the same text.
    if (again.Result->ToText() != written) __builtin_trap();
    return 0;
}
