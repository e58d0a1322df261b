#pragma once
// Sits on a wall or prop that can hide the player: fades all its materials (its own renderer's and those of
// every renderer below it) to almost transparent and back. Drivers set the durations before each fade.

#include <cstdint>
#include <vector>

#include "platform/object/Component.h"
#include "platform/render/Material.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

// Member numbers are fixed: content names them.
enum class AutoTransparentStatus : int32_t {
    Idle = 0,
    FadingIn = 1,
    FadingOut = 2,
};

class AutoTransparent : public platform::Component {
public:
    /// Alpha (0..1) reached when fading in; 1 is opaque.
    float FadeInTransparency = 1.0f;
    /// Alpha (0..1) reached when fading out.
    float FadeOutTransparency = 0.1f;
    /// Seconds of game time a fade-in takes; set by the drivers.
    float FadeInDuration = 0.0f;
    /// Seconds of game time a fade-out takes; set by the drivers.
    float FadeOutDuration = 0.0f;
    /// What the component is doing now.
    AutoTransparentStatus FadeStatus = AutoTransparentStatus::Idle;

    std::string TypeName() const override { return "AutoTransparent"; }

    const std::vector<platform::MaterialPtr>& Materials() const { return _materials; }

    void Awake() override;

    // Ignored while already fading that way; otherwise stops the other fade and starts from the present alpha.
    virtual void FadeIn();
    virtual platform::Sequence FadeInSequence();
    virtual void FadeOut();
    virtual platform::Sequence FadeOutSequence();

protected:
    std::vector<platform::MaterialPtr> _materials;
};

}  // namespace GameEngine
