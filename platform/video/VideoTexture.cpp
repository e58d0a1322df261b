/*
 * Stores a decoded picture as three byte planes and converts single pixels to RGB. Allocate sets
 * the sizes and shifts that RgbAt needs to find a pixel's samples, so it comes before any reading.
 */
#include "platform/video/VideoTexture.h"

#include <algorithm>
#include <atomic>

namespace platform {

VideoTexture::VideoTexture() {
    // Atomic, so textures made on different threads still get different ids.
    static std::atomic<uint64_t> next{1};
    _id = next.fetch_add(1);
}

void VideoTexture::Allocate(int width, int height, int chromaShiftX, int chromaShiftY) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _shiftX = std::clamp(chromaShiftX, 0, 1);
    _shiftY = std::clamp(chromaShiftY, 0, 1);
    // An odd size keeps its last chroma column and row, as the codec does.
    _chromaWidth = (_width + _shiftX) >> _shiftX;
    // Height 361 with shift 1 gives 362 >> 1 = 181 rows; with shift 0 it stays 361.
    _chromaHeight = (_height + _shiftY) >> _shiftY;
    // Y' 16 with both chroma values at 128 comes out of ToRgb as 0, 0, 0.
    _planes[0].assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 16);
    for (int p = 1; p < 3; ++p) _planes[p].assign(static_cast<size_t>(_chromaWidth) * static_cast<size_t>(_chromaHeight), 128);
    MarkChanged();
}

Color VideoTexture::ToRgb(uint8_t y, uint8_t cb, uint8_t cr) {
    // The same numbers as the GL backend's video shader: a change here must go there too.
    const float l = (static_cast<float>(y) - 16.0f) / 219.0f;
    const float u = (static_cast<float>(cb) - 128.0f) / 224.0f;
    const float v = (static_cast<float>(cr) - 128.0f) / 224.0f;
    const float r = l + 1.402f * v;
    const float g = l - 0.344136f * u - 0.714136f * v;
    const float b = l + 1.772f * u;
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1.0f};
}

Color VideoTexture::RgbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Black();
    const size_t luma = static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
    // At 4:2:0, pixel (5, 3) reads chroma sample (2, 1), shared with its neighbours in a 2 x 2
    // square.
    const size_t chroma =
        static_cast<size_t>(y >> _shiftY) * static_cast<size_t>(_chromaWidth) + static_cast<size_t>(x >> _shiftX);
    return ToRgb(_planes[0][luma], _planes[1][chroma], _planes[2][chroma]);
}

}  // namespace platform
