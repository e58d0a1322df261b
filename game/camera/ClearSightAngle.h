#pragma once
// The objects that hide the view when the rotating camera looks from one side; one entry per camera angle.

#include <vector>

#include "platform/object/Ref.h"

namespace GameEngine {

class AutoTransparent;

struct ClearSightAngle {
    /// Faded out while the camera targets this angle.
    std::vector<platform::Ref<AutoTransparent>> ObjectsToFade;
};

}  // namespace GameEngine
