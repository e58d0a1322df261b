/*
 * Runs a press through a cycle of states, and the look and the callbacks follow it. Pointer calls
 * set ButtonDown and ButtonUp, which last until LateUpdate turns them into ButtonPressed and Off.
 * Update applies the look of the current state and, while held, raises ButtonPressed. A press is
 * taken only from Off and a release only from ButtonDown or ButtonPressed, so a disabled button
 * ignores both. Initialization must come before the first Update, since it records the colour and
 * sprite that Off restores.
 */
#include "game/input/GETouchButton.h"

#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Selectable.h"

namespace GameEngine {

void GETouchButton::Awake() { Initialization(); }

void GETouchButton::Initialization() {
    ReturnToInitialSpriteAutomatically = true;
    _selectable = GetComponent<platform::Selectable>();
    if (platform::Image* image = GetComponent<platform::Image>()) {
        _image = image;
        _initialColor = image->Color;
        _initialSprite = image->Sprite;
    }
    _animator = Animator ? Animator : platform::Ref<platform::Animator>(GetComponent<platform::Animator>());
    if (platform::OpacityGroup* group = GetComponent<platform::OpacityGroup>()) {
        _canvasGroup = group;
        group->Alpha = IdleOpacity;
        // ResetButton below writes _initialOpacity to the group, so it has to hold the idle alpha
        // by then.
        _initialOpacity = IdleOpacity;
    }
    ResetButton();
}

// Hiding and showing the overlay clears a half-finished press.
void GETouchButton::OnEnable() { ResetButton(); }

void GETouchButton::ResetButton() {
    SetOpacity(_initialOpacity);
    _currentState = ButtonStates::Off;
}

// Can cut a press short: the later release then finds Disabled and does not raise ButtonReleased.
void GETouchButton::DisableButton() { _currentState = ButtonStates::Disabled; }

void GETouchButton::EnableButton() {
    // Only Disabled is left this way, so a call during a press does not break it off.
    if (_currentState == ButtonStates::Disabled) _currentState = ButtonStates::Off;
}

void GETouchButton::SetOpacity(float opacity) {
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = opacity;
}

void GETouchButton::OnPointerPressed() {
    if (_currentState != ButtonStates::Off) return;
    const float now = platform::Time::GameTime();
    // With BufferDuration 0.5 and a press taken at 10.0, one at 10.3 is refused and one at 10.5
    // passes. A refused press leaves the state at Off, so its release is ignored too, and the
    // timestamp does not move.
    if (now - _lastClickTimestamp < BufferDuration) return;
    _currentState = ButtonStates::ButtonDown;
    _lastClickTimestamp = now;
    // While the game is paused a delay on game time would never end: the callback runs at once.
    if (platform::Time::TimeScale() != 0.0f && PressedFirstTimeDelay > 0.0f)
        Invoke([this] { InvokePressedFirstTime(); }, PressedFirstTimeDelay);
    else
        ButtonPressedFirstTime.Invoke(this);
}

void GETouchButton::OnPointerReleased() {
    if (_currentState != ButtonStates::ButtonDown && _currentState != ButtonStates::ButtonPressed) return;
    // Set before the callback, so code run by it already sees ButtonUp, and a second release is
    // ignored.
    _currentState = ButtonStates::ButtonUp;
    if (platform::Time::TimeScale() != 0.0f && ReleasedDelay > 0.0f)
        Invoke([this] { InvokeReleased(); }, ReleasedDelay);
    else
        ButtonReleased.Invoke(this);
}

void GETouchButton::InvokePressedFirstTime() { ButtonPressedFirstTime.Invoke(this); }
void GETouchButton::InvokeReleased() { ButtonReleased.Invoke(this); }

void GETouchButton::OnPointerHeld() {
    _currentState = ButtonStates::ButtonPressed;
    ButtonPressed.Invoke(this);
}

// Submit is a click from keys or pad: both callbacks, with no state of its own.
void GETouchButton::OnSubmit() {
    ButtonPressedFirstTime.Invoke(this);
    ButtonReleased.Invoke(this);
}

void GETouchButton::ApplyLook(const std::string& sprite, bool changeColor, platform::Color color) {
    platform::Image* image = _image.Get();
    if (!image) return;
    if (!sprite.empty() && image->Sprite != sprite) image->Sprite = sprite;
    if (changeColor) image->Color = color;
}

void GETouchButton::Update() {
    switch (_currentState) {
        case ButtonStates::Off: {
            SetOpacity(IdleOpacity);
            // The initial look goes back on first and the highlight after it; the other way round,
            // the restore would wipe the highlight.
            if (platform::Image* image = _image.Get(); image && ReturnToInitialSpriteAutomatically) {
                image->Color = _initialColor;
                if (image->Sprite != _initialSprite) image->Sprite = _initialSprite;   // no copy on steady frames
            }
            if (platform::Selectable* selectable = _selectable.Get()) {
                // Undoes the SetInteractable(false) of the Disabled state once EnableButton has
                // moved to Off.
                selectable->SetInteractable(true);
                if (selectable->IsSelected()) ApplyLook(HighlightedSprite, HighlightedChangeColor, HighlightedColor);
            }
            break;
        }
        case ButtonStates::ButtonPressed:
            SetOpacity(PressedOpacity);
            OnPointerHeld();
            ApplyLook(PressedSprite, PressedChangeColor, PressedColor);
            break;
        case ButtonStates::Disabled:
            SetOpacity(DisabledOpacity);
            ApplyLook(DisabledSprite, DisabledChangeColor, DisabledColor);
            if (platform::Selectable* selectable = _selectable.Get()) selectable->SetInteractable(false);
            break;
        // These last only until LateUpdate, so the look stays as the previous state left it.
        case ButtonStates::ButtonDown:
        case ButtonStates::ButtonUp: break;
    }
    UpdateAnimatorStates();
}

void GETouchButton::LateUpdate() {
    if (_currentState == ButtonStates::ButtonDown) _currentState = ButtonStates::ButtonPressed;
    if (_currentState == ButtonStates::ButtonUp) _currentState = ButtonStates::Off;
}

void GETouchButton::UpdateAnimatorStates() {
    platform::Animator* animator = _animator.Get();
    if (!animator) return;
    // During ButtonDown and ButtonUp all three bools are false, as each stands for one of the
    // other states. An empty name leaves its parameter out.
    if (!DisabledAnimationParameterName.empty())
        animator->SetBool(DisabledAnimationParameterName, _currentState == ButtonStates::Disabled);
    if (!PressedAnimationParameterName.empty())
        animator->SetBool(PressedAnimationParameterName, _currentState == ButtonStates::ButtonPressed);
    if (!IdleAnimationParameterName.empty())
        animator->SetBool(IdleAnimationParameterName, _currentState == ButtonStates::Off);
}

}  // namespace GameEngine
