#pragma once
// A texture drawn as it is over its rect, or only the part of it that UVRect names (0..1, from the bottom-left).
// Unlike Image it knows nothing of sprites or fills: it shows pictures that change whole, such as a localized
// flag or a video frame.

#include <string>

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
public:
    std::string Texture;                          ///< image resource path; empty draws a plain rect
    Rect UVRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);   ///< the part of the texture shown, in texture units

    std::string TypeName() const override { return "RawImage"; }
};

}  // namespace platform
