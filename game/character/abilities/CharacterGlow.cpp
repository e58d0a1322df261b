/*
 * Remembers the material's emission colour and keyword when created, then blends from that colour
 * to the target in the process phase. The blend factor is either the input strength itself or a
 * fade that moves with time. Disabling switches the keyword off again if it was off at the start.
 */
#include "game/character/abilities/CharacterGlow.h"

#include <algorithm>
#include <cmath>

#include "game/character/abilities/CharacterMovement.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Color;
using platform::Mathf;

void CharacterGlow::Awake() {
    CharacterAbility::Awake();
    platform::Renderer* renderer = RendererToGlow.Get();
    _currentMaterial = renderer ? renderer->GetMaterial() : nullptr;
    if (!_currentMaterial) {
        SetEnabled(false);
        return;
    }
    // Has to be read before OnEnable switches the keyword on, or OnDisable could not tell whether
    // it was on originally.
    _initialEmissionKeywordExists = _currentMaterial->IsKeywordEnabled(_emissionColorKeyword);
    _initialColor = _currentMaterial->GetColor(_emissionColorProperty);
}

void CharacterGlow::OnEnable() {
    CharacterAbility::OnEnable();
    _currentTransition = 0.0f;
    _previousInput = 0.0f;
    _currentInput = 0.0f;
    if (!_currentMaterial) return;
    _currentMaterial->EnableKeyword(_emissionColorKeyword);
    _currentMaterial->SetColor(_emissionColorProperty, _initialColor);
}

void CharacterGlow::OnDisable() {
    CharacterAbility::OnDisable();
    if (_currentMaterial && !_initialEmissionKeywordExists) _currentMaterial->DisableKeyword(_emissionColorKeyword);
}

float CharacterGlow::InputStrength() const {
    const CharacterMovement* movement = _characterBasicMovement.Get();
    if (GlowWithNormalizedInput && movement) {
        const platform::Vector3 mapped =
            movement->NormalizeMovement(platform::Vector3(_horizontalInput, 0.0f, _verticalInput));
        // Takes the largest axis, not the vector's length: 0.6 and 0.8 give 0.8, not 1.
        return std::max({std::fabs(mapped.x), std::fabs(mapped.y), std::fabs(mapped.z)});
    }
    return std::max(std::fabs(_horizontalInput), std::fabs(_verticalInput));
}

void CharacterGlow::ProcessAbility() {
    CharacterAbility::ProcessAbility();
    if (!AbilityPermitted || !_currentMaterial) return;

    const float input = InputStrength();
    _currentInput = input;
    Color color;
    if (!SmoothTransition) {
        // The previous input changes only after a colour is written, so small drifts add up
        // against the last applied value instead of being lost.
        if (Mathf::Approximately(input, _previousInput)) return;
        color = Color::Lerp(_initialColor, TargetColor, input);
    } else {
        // Nothing to write once the fade rests at either end. The exact comparisons work because
        // the clamp yields exactly 0 or 1.
        if ((Mathf::Approximately(input, 0.0f) && _currentTransition == 0.0f) ||
            (_currentTransition == 1.0f && Mathf::Approximately(input, 1.0f)))
            return;
        const float dt = platform::Time::DeltaTime();
        // Falling or zero input fades out; steady or rising input fades in, so a stick held at 0.5
        // still reaches the full target colour. With a duration of 0.5 s and frames of 0.02 s each
        // step is 0.04, about 25 frames for the whole fade.
        const float step = (input < _previousInput || Mathf::Approximately(input, 0.0f)) ? -dt : dt;
        // A duration of 0 or less is a jump: the fade completes in one frame.
        const float change = TransitionDuration > 0.0f ? step / TransitionDuration : (step < 0.0f ? -1.0f : 1.0f);
        _currentTransition = Mathf::Clamp01(_currentTransition + change);
        color = Color::Lerp(_initialColor, TargetColor, _currentTransition);
    }
    _currentMaterial->SetColor(_emissionColorProperty, color);
    _previousInput = _currentInput;
}

}  // namespace GameEngine
