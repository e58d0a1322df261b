/*
 * Collects a frame's console boxes and the frame rate text in fixed storage. OnInput empties the
 * boxes and AddConsoleBox refills them, so views taken from them hold only until the next OnInput.
 * The open flag and frame rate text carry over between frames.
 */
#include "platform/debug/DebugOverlay.h"

#include <algorithm>

#include "platform/debug/DebugLines.h"
#include "platform/debug/DebugText.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"

namespace platform {


DebugOverlay::DebugOverlay() { _text.reserve(TextCapacity); }

DebugOverlay* DebugOverlay::Current() {
    Engine* e = Engine::Current();
    return e ? &e->GetSystem<DebugOverlay>() : nullptr;
}

DebugOverlay* DebugOverlay::Existing() {
    Engine* e = Engine::Current();
    return e ? e->FindSystem<DebugOverlay>() : nullptr;
}

void DebugOverlay::SetOpen(bool open) {
    if (open != _open)
        Log::Info(open ? "debug: console open, debug lines drawn (F1 closes both)" : "debug: console closed, no debug lines");
    _open = open;
    if (Engine* e = Engine::Current()) {
        // Opening may create the line system, while closing only looks it up, so a close never
        // creates one just to disable it.
        if (open) e->GetSystem<DebugLines>().SetEnabled(true);
        else if (DebugLines* lines = e->FindSystem<DebugLines>()) lines->SetEnabled(false);
    }
}

bool DebugOverlay::AddConsoleBox(const DebugConsoleBox& box) {
    if (_boxCount >= MaxBoxes) return false;
    // Earlier boxes' views point into _text: it must never reallocate, so it only fills its reserved room.
    const size_t start = _text.size();
    // The subtraction cannot wrap, since _text never grows past TextCapacity; with 10 bytes left,
    // a 25-byte text keeps at most 10.
    const size_t n = DebugText::FitWholeLetters(box.Text, TextCapacity - start);
    _text.append(box.Text.substr(0, n));
    DebugConsoleBox& kept = _boxes[_boxCount++];
    kept = box;
    // Repoints the view from the caller's text to the copy.
    kept.Text = std::string_view(_text).substr(start, n);
    return true;
}

void DebugOverlay::SetFrameRateText(std::string_view text) {
    _frameRateLength = std::min(text.size(), _frameRate.size());
    std::copy_n(text.data(), _frameRateLength, _frameRate.data());
}

void DebugOverlay::OnInput() {
    if (InputSystem* input = InputSystem::Current(); input && input->GetKeyboard().GetKeyDown(ToggleKey)) Toggle();
    _boxCount = 0;
    _text.clear();
}

}  // namespace platform
