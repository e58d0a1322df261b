#pragma once
// The screen effects applied after the scene is drawn; the game uses the depth-of-field blur (pause and tutorial
// screens turn it on and animate its focal length). A profile is shared data held by a PostProcessVolume.

#include <memory>
#include <string>

namespace platform {

struct DepthOfFieldSettings {
    bool Enabled = true;           ///< the effect is applied
    float FocusDistance = 10.0f;   ///< world units from the camera to the sharp plane
    float Aperture = 5.6f;         ///< f-number; smaller opens the lens and shortens the sharp range
    float FocalLength = 50.0f;     ///< millimetres; longer blurs more outside the sharp range (1 is all but off)
};

class PostProcessProfile {
public:
    std::string Name = "PostProcessProfile";
    DepthOfFieldSettings DepthOfField;

    static std::shared_ptr<PostProcessProfile> Create(std::string name = "PostProcessProfile") {
        auto p = std::make_shared<PostProcessProfile>();
        p->Name = std::move(name);
        return p;
    }
};

}  // namespace platform
