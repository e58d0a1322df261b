#pragma once
// The picture a video player shows: three planes of 8-bit Y'CbCr (luma at full size, the two chroma planes at the
// clip's subsampling), rows from the top, kept as decoded. Turning them into RGB is the drawing backend's job (a
// shader); RgbAt does the same sum on the CPU for tests and tools. The planes are sized once per clip, so showing
// a new frame only copies bytes; Version goes up with every frame, which is how a backend knows to upload again.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class VideoTexture {
public:
    VideoTexture();

    // Sizes the planes for a picture of width x height; a chroma shift of 1 halves that direction (4:2:0 is 1, 1).
    // Planes start black. Allocates only when the size grows.
    void Allocate(int width, int height, int chromaShiftX, int chromaShiftY);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Plane 0 is Y', 1 is Cb, 2 is Cr.
    int PlaneWidth(int plane) const { return plane == 0 ? _width : _chromaWidth; }
    int PlaneHeight(int plane) const { return plane == 0 ? _height : _chromaHeight; }
    uint8_t* Plane(int plane) { return _planes[Index(plane)].data(); }
    const uint8_t* Plane(int plane) const { return _planes[Index(plane)].data(); }
    bool IsEmpty() const { return _width <= 0 || _height <= 0; }

    // Unique to this texture for the process's life (a backend's cache key: addresses come back, ids do not).
    uint64_t Id() const { return _id; }
    // Bumped by the decoder each time the planes hold a new picture.
    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

    // BT.601 studio range (Y' 16..235, Cb and Cr 16..240 around 128) to RGB, clamped to 0..1; alpha 1.
    static Color ToRgb(uint8_t y, uint8_t cb, uint8_t cr);
    // The colour of picture pixel (x, y), y from the top; black outside.
    Color RgbAt(int x, int y) const;

private:
    static int Index(int plane) { return plane < 0 ? 0 : (plane > 2 ? 2 : plane); }

    int _width = 0, _height = 0;
    int _chromaWidth = 0, _chromaHeight = 0;
    int _shiftX = 1, _shiftY = 1;
    std::vector<uint8_t> _planes[3];
    uint64_t _version = 0;
    uint64_t _id = 0;
};

}  // namespace platform
