#pragma once
// Puts an environment (sky, fog, ambient light, sun tint) into effect while its object is active and it is
// enabled. The render model uses the first such component in the order they were enabled; without one a frame is
// cleared to the camera's background and lit by the renderer's own ambient, as before.

#include "platform/object/Component.h"
#include "platform/render/EnvironmentSettings.h"

namespace platform {

class SceneEnvironment : public Component {
public:
    EnvironmentSettings Settings;   ///< the look, copied into every frame's draw list

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
