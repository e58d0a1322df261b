#pragma once
// Puts a post-processing profile into effect while its object is active and it is enabled. The render model
// uses the first such volume in scene order (the game has one per scene, global).

#include <memory>

#include "platform/object/Component.h"
#include "platform/render/PostProcessProfile.h"

namespace platform {

class PostProcessVolume : public Component {
public:
    std::shared_ptr<PostProcessProfile> Profile;   ///< the effects; shared with other volumes that use the same one
    float Weight = 1.0f;                           ///< 0..1, how strongly the profile applies

    // The profile, created empty on first access when none is set, so callers never get none.
    PostProcessProfile& GetProfile();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
