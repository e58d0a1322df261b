#pragma once

// Draws video pictures: the three Y'CbCr planes of a VideoTexture go to the GPU as single-channel textures (again
// only when the player decoded a new frame) and a shader turns them into RGB, so the CPU never converts a pixel.
// Textures are kept per picture (by its id) in a few slots, the least recently drawn one reused; a steady frame
// allocates nothing.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

#include "platform/backends/gl/GlShaderProgram.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/video/VideoTexture.h"

namespace platform {

class GlVideoRenderer {
public:
    GlVideoRenderer() = default;
    ~GlVideoRenderer();
    GlVideoRenderer(const GlVideoRenderer&) = delete;
    GlVideoRenderer& operator=(const GlVideoRenderer&) = delete;

    // Builds the shader and the quad; needs a current GL 3.3 context. False (with an error line) when it cannot.
    bool Initialize();
    // Draws `picture` over `rect` (pixels from the bottom-left of a viewport of that size), times `tint`, with the
    // blend state the caller set.
    void Draw(const VideoTexture& picture, Rect rect, Color tint, int viewportWidth, int viewportHeight);
    // Plane sets sent to the GPU so far (one per new frame of a picture drawn).
    uint64_t Uploads() const { return _uploads; }

private:
    struct Slot {
        uint64_t picture = 0;    // VideoTexture id; 0 for a free slot
        uint64_t version = 0;    // of the planes last uploaded
        uint64_t lastDrawn = 0;  // draw counter, for reuse
        int widths[3] = {0, 0, 0};
        int heights[3] = {0, 0, 0};
        GLuint textures[3] = {0, 0, 0};
    };

    Slot& SlotFor(const VideoTexture& picture);
    void Upload(Slot& slot, const VideoTexture& picture);

    GlShaderProgram _program;
    GLuint _array = 0;
    GLuint _buffer = 0;
    std::array<Slot, 4> _slots;
    uint64_t _draws = 0;
    uint64_t _uploads = 0;
};

}  // namespace platform
