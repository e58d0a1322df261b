/*
 * Works out which part of an image its fill amount shows, as a cut-down screen rect for strips or
 * as angles for a pie.
 */
#include "platform/ui/Image.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    _fillAmount = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f;   // NaN fails the first test: 0
}

Rect Image::FilledScreenRect() const {
    Rect r = GetScreenRect();
    if (Type != ImageType::Filled || FillMethod == ImageFillMethod::Radial360) return r;
    bool fromFar = (FillOrigin & 1) == 1;
    if (FillMethod == ImageFillMethod::Horizontal) {
        float w = r.width * _fillAmount;
        // Filling 0.25 of a rect with x 100 and width 200 from the right gives width 50 at x 250.
        return Rect(fromFar ? r.XMax() - w : r.x, r.y, w, r.height);
    }
    float h = r.height * _fillAmount;
    return Rect(r.x, fromFar ? r.YMax() - h : r.y, r.width, h);
}

void Image::RadialArc(float& startDegrees, float& sweepDegrees) const {
    static constexpr float OriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};   // bottom, right, top, left
    // In C++ % keeps the sign, so 4 is added to stay inside the table: origin -1 becomes 3, the
    // left.
    startDegrees = OriginAngle[((FillOrigin % 4) + 4) % 4];
    sweepDegrees = 360.0f * _fillAmount * (FillClockwise ? -1.0f : 1.0f);
}

}  // namespace platform
