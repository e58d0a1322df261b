/*
 * Keeps the computed fill even when Awake found no Image, so NewPercent() stays current and only
 * the drawing is skipped.
 */
#include "game/ui/GERadialProgressBar.h"

#include "game/core/Maths.h"
#include "platform/ui/Image.h"

namespace GameEngine {

void GERadialProgressBar::Awake() { _radialImage = GetComponent<platform::Image>(); }

void GERadialProgressBar::UpdateBar(float currentValue, float minValue, float maxValue) {
    if (minValue == maxValue) _newPercent = currentValue >= maxValue ? EndValue : StartValue;
    else _newPercent = Maths::Remap(currentValue, minValue, maxValue, StartValue, EndValue);
    platform::Image* image = _radialImage.Get();
    if (!image) return;
    image->SetFillAmount(_newPercent);
    // The fill is read back from the image; with Tolerance 0.01, 0.995 becomes 1.
    if (image->FillAmount() > 1.0f - Tolerance) image->SetFillAmount(1.0f);
    if (image->FillAmount() < Tolerance) image->SetFillAmount(0.0f);
}

}  // namespace GameEngine
