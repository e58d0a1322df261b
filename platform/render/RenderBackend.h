#pragma once
// What draws the render model: the window backend turns a frame's draw list into pixels; the null backend
// (headless runs, tests) only records it.

namespace platform {

struct DrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws one frame's list; the list is only valid during the call.
    virtual void Draw(const DrawList& list) = 0;
    // Shows the finished frame.
    virtual void Present() = 0;
    // False when the backend would do nothing with a list: the render model then builds none and calls only
    // Present.
    virtual bool WantsDrawList() const { return true; }
};

}  // namespace platform
