#pragma once
// Makes a renderer's material glow with the strength of the movement input: its emission colour goes from the
// colour it had towards TargetColor as the input grows, directly or as a timed fade.

#include <string_view>

#include "game/character/abilities/CharacterAbility.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"

namespace platform {
class Renderer;
}

namespace GameEngine {

class CharacterGlow : public CharacterAbility {
public:
    static constexpr std::string_view _emissionColorProperty = platform::Material::EmissionColorProperty;
    static constexpr std::string_view _emissionColorKeyword = platform::Material::EmissionKeyword;

    /// Whose material glows; without one the ability switches itself off.
    platform::Ref<platform::Renderer> RendererToGlow;
    /// Emission colour at full input.
    platform::Color TargetColor = platform::Color::Clear();
    /// Measure the input after the walking ability's axis mapping (when the character has one).
    bool GlowWithNormalizedInput = false;
    /// Fade towards the target over time instead of following the input directly.
    bool SmoothTransition = false;
    /// s of a full fade, one way.
    float TransitionDuration = 0.5f;

    platform::Material* CurrentMaterial() const { return _currentMaterial.get(); }
    float CurrentTransition() const { return _currentTransition; }
    platform::Color InitialColor() const { return _initialColor; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ProcessAbility() override;

protected:
    // The input strength of this frame, 0..1 for stick input.
    float InputStrength() const;

    platform::MaterialPtr _currentMaterial;
    bool _initialEmissionKeywordExists = false;
    platform::Color _initialColor = platform::Color::Black();
    float _currentTransition = 0.0f;
    float _previousInput = 0.0f;
    float _currentInput = 0.0f;
};

}  // namespace GameEngine
