#pragma once
// The backend of headless runs: draws nothing, keeps a copy of the last frame's list and counts frames, so tests
// and the headless summary can see what would have been drawn. A run that looks at no list (the headless game)
// turns recording off, and then no list is built at all.

#include <cstdint>

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class NullRenderBackend : public RenderBackend {
public:
    void Draw(const DrawList& list) override {
        _last = list;
        ++_drawn;
    }
    void Present() override { ++_presented; }
    bool WantsDrawList() const override { return _recording; }
    void SetRecording(bool recording) { _recording = recording; }
    bool IsRecording() const { return _recording; }

    const DrawList& LastFrame() const { return _last; }
    uint64_t FramesDrawn() const { return _drawn; }
    uint64_t FramesPresented() const { return _presented; }

private:
    DrawList _last;
    uint64_t _drawn = 0;
    uint64_t _presented = 0;
    bool _recording = true;
};

}  // namespace platform
