/*
 * Draws a decoded picture as one textured quad whose fragment shader mixes three planes into RGB.
 * Initialize has to succeed first, since Draw does nothing until the program is built. Each Draw
 * finds the picture's slot, uploads the planes if the slot's version differs from the picture's,
 * then binds them to texture units 0 to 2 and draws. The GL calls, the destructor's included, need
 * the context that made the objects to be current.
 */
#include "platform/backends/gl/GlVideoRenderer.h"

namespace platform {

namespace {

const char* VideoVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec4 uViewport;   // 2 / width, 2 / height: pixels to clip space
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition * uViewport.xy - 1.0, 0.0, 1.0);
}
)";

// BT.601 studio range, the same numbers as VideoTexture::ToRgb (the tests compare the two).
const char* VideoFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uLuma;
uniform sampler2D uBlueDifference;
uniform sampler2D uRedDifference;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    float y = (texture(uLuma, vUv).r * 255.0 - 16.0) / 219.0;
    float u = (texture(uBlueDifference, vUv).r * 255.0 - 128.0) / 224.0;
    float v = (texture(uRedDifference, vUv).r * 255.0 - 128.0) / 224.0;
    vec3 rgb = vec3(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.772 * u);
    fragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0) * uTint;
}
)";

// The order must match the name list given to Build in Initialize, and the three plane entries
// must stay adjacent because Draw reaches them as VLuma + p.
enum VideoUniform { VViewport, VLuma, VBlueDifference, VRedDifference, VTint };

}  // namespace

GlVideoRenderer::~GlVideoRenderer() {
    // Nothing is generated before the program is built, so without one there is no object to
    // delete here.
    if (!_program.IsValid()) return;
    for (Slot& slot : _slots)
        if (slot.textures[0]) glDeleteTextures(3, slot.textures);
    if (_buffer) glDeleteBuffers(1, &_buffer);
    if (_array) glDeleteVertexArrays(1, &_array);
}

bool GlVideoRenderer::Initialize() {
    if (_program.IsValid()) return true;
    if (!_program.Build("video", VideoVertex, VideoFragment,
                        {"uViewport", "uLuma", "uBlueDifference", "uRedDifference", "uTint"}))
        return false;
    glGenVertexArrays(1, &_array);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_array);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Finds the picture's slot or takes over the one drawn longest ago. A slot never used has
// lastDrawn 0 and so goes first: with 5, 2, 7, 0 the fourth is taken. Its textures and sizes stay,
// so a new picture with equal planes reuses the storage.
GlVideoRenderer::Slot& GlVideoRenderer::SlotFor(const VideoTexture& picture) {
    Slot* oldest = &_slots[0];
    for (Slot& slot : _slots) {
        if (slot.picture == picture.Id()) return slot;
        if (slot.lastDrawn < oldest->lastDrawn) oldest = &slot;
    }
    oldest->picture = picture.Id();
    oldest->version = 0;   // never a picture's version: the planes go up at once
    return *oldest;
}

void GlVideoRenderer::Upload(Slot& slot, const VideoTexture& picture) {
    if (!slot.textures[0]) {
        glGenTextures(3, slot.textures);
        for (GLuint id : slot.textures) {
            glBindTexture(GL_TEXTURE_2D, id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    // Plane rows are tightly packed: a chroma row of an odd width is not a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int p = 0; p < 3; ++p) {
        const int w = picture.PlaneWidth(p), h = picture.PlaneHeight(p);
        glBindTexture(GL_TEXTURE_2D, slot.textures[p]);
        // Recorded sizes start at 0, so the first upload allocates storage here; later frames of
        // the same size only overwrite it.
        if (slot.widths[p] != w || slot.heights[p] != h) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, picture.Plane(p));
            slot.widths[p] = w;
            slot.heights[p] = h;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED, GL_UNSIGNED_BYTE, picture.Plane(p));
        }
    }
    // Alignment is state of the whole context, so GL's default of 4 is put back for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    slot.version = picture.Version();
    ++_uploads;
}

void GlVideoRenderer::Draw(const VideoTexture& picture, Rect rect, Color tint, int viewportWidth, int viewportHeight) {
    if (!_program.IsValid() || picture.IsEmpty() || viewportWidth <= 0 || viewportHeight <= 0) return;
    Slot& slot = SlotFor(picture);
    slot.lastDrawn = ++_draws;
    // Runs before the planes are bound below, because Upload changes the binding of whichever unit
    // is active.
    if (slot.version != picture.Version()) Upload(slot, picture);

    // Picture rows run from the top; the rect's y from the bottom.
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    // Strip order: bottom-left, bottom-right, top-left, top-right, each as x, y, u, v.
    const float quad[16] = {x0, y0, 0, 1, x1, y0, 1, 1, x0, y1, 0, 0, x1, y1, 1, 0};
    _program.Use();
    // In a viewport 800 wide, x = 400 becomes 400 * 2 / 800 - 1 = 0, the middle of clip space.
    glUniform4f(_program.Location(VViewport), 2.0f / static_cast<float>(viewportWidth),
                2.0f / static_cast<float>(viewportHeight), 0.0f, 0.0f);
    glUniform4f(_program.Location(VTint), tint.r, tint.g, tint.b, tint.a);
    for (int p = 0; p < 3; ++p) {
        glUniform1i(_program.Location(VLuma + p), p);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(p));
        glBindTexture(GL_TEXTURE_2D, slot.textures[p]);
    }
    glBindVertexArray(_array);
    // Binding the vertex array does not bring back the GL_ARRAY_BUFFER binding, which the write
    // below goes through.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
