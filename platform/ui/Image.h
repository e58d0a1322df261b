#pragma once
// A sprite (or a plain coloured rect) stretched over its rect. A filled image shows only part of itself: a strip
// growing from one edge, or a pie growing around the centre from one of the four edges, as progress bars need.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };

enum class ImageFillMethod {
    Horizontal,   // FillOrigin 0 grows from the left edge, 1 from the right
    Vertical,     // FillOrigin 0 grows from the bottom edge, 1 from the top
    Radial360,    // FillOrigin 0 starts at the bottom, 1 right, 2 top, 3 left
};

class Image : public Graphic {
public:
    std::string Sprite;                                    ///< image resource path; empty draws a plain rect
    ImageType Type = ImageType::Simple;                    ///< Filled shows FillAmount of the image
    ImageFillMethod FillMethod = ImageFillMethod::Radial360;   ///< how a filled image grows
    int FillOrigin = 0;                                    ///< where the fill starts (see ImageFillMethod)
    bool FillClockwise = true;                             ///< radial fills turn clockwise from their origin

    std::string TypeName() const override { return "Image"; }

    // 0 to 1. Values outside are clamped, NaN gives 0.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The part of the screen rect a strip fill shows; the whole rect for simple and radial images.
    Rect FilledScreenRect() const;
    // A radial fill as a pie: start angle in degrees counter-clockwise from +x, and a signed sweep (negative turns
    // clockwise) of 360 x FillAmount.
    void RadialArc(float& startDegrees, float& sweepDegrees) const;

private:
    float _fillAmount = 1.0f;
};

}  // namespace platform
