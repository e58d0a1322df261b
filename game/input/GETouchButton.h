#pragma once
// One on-screen button: the pointer's press and release (or, for a finger, sliding on and off it) become a small
// state machine and three authored callbacks: pressed first time, held (every frame after the press) and released.
// Its look follows the state: opacity, sprite and colour per state, and the animator's bool parameters.

#include <string>

#include "game/input/GETouchPointerControl.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/UINotice.h"

namespace platform {
class Animator;
class Image;
class OpacityGroup;
class Selectable;
}  // namespace platform

namespace GameEngine {

class GETouchButton : public GETouchPointerControl, public platform::SubmitHandler {
public:
    enum class ButtonStates { Off = 0, ButtonDown = 1, ButtonPressed = 2, ButtonUp = 3, Disabled = 4 };

    platform::UINotice<> ButtonPressedFirstTime;   ///< once per press (after PressedFirstTimeDelay)
    platform::UINotice<> ButtonReleased;           ///< once per release (after ReleasedDelay)
    platform::UINotice<> ButtonPressed;            ///< every frame held, from the frame after the press

    std::string DisabledSprite;                                   ///< sprite while disabled; empty keeps the image's
    bool DisabledChangeColor = false;                             ///< tint with DisabledColor while disabled
    platform::Color DisabledColor = platform::Color::White();
    std::string PressedSprite;                                    ///< sprite while held; empty keeps the image's
    bool PressedChangeColor = false;                              ///< tint with PressedColor while held
    platform::Color PressedColor = platform::Color::White();
    std::string HighlightedSprite;                                ///< sprite while selected by keys or pad
    bool HighlightedChangeColor = false;                          ///< tint with HighlightedColor while selected
    platform::Color HighlightedColor = platform::Color::White();
    float PressedOpacity = 1.0f;    ///< 0..1, the opacity group's alpha while held
    float IdleOpacity = 1.0f;       ///< 0..1, alpha at rest (also the initial alpha)
    float DisabledOpacity = 1.0f;   ///< 0..1, alpha while disabled
    float PressedFirstTimeDelay = 0.0f;   ///< s of game time before the first-press callback (none while paused)
    float ReleasedDelay = 0.0f;           ///< s of game time before the release callback (none while paused)
    float BufferDuration = 0.0f;          ///< s of game time a new press must wait after the last one
    platform::Ref<platform::Animator> Animator;   ///< overrides the animator found on the object
    std::string IdleAnimationParameterName = "Idle";
    std::string DisabledAnimationParameterName = "Disabled";
    std::string PressedAnimationParameterName = "Pressed";
    bool ReturnToInitialSpriteAutomatically = false;   ///< set when initialised: the idle look restores the image

    std::string TypeName() const override { return "GETouchButton"; }

    ButtonStates CurrentState() const { return _currentState; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    void OnSubmit() override;

    virtual void Initialization();
    // A press from Off, at least BufferDuration after the last: ButtonDown and the first-press callback.
    virtual void OnPointerPressed();
    // A release of a held button: ButtonUp and the release callback.
    virtual void OnPointerReleased();
    virtual void InvokePressedFirstTime();
    virtual void InvokeReleased();
    // The held step of each frame: the state stays ButtonPressed and the held callback runs.
    virtual void OnPointerHeld();
    virtual void ResetButton();
    virtual void DisableButton();
    virtual void EnableButton();
    virtual void SetOpacity(float opacity);
    virtual void UpdateAnimatorStates();

protected:
    void Land(platform::Vector2) override { OnPointerPressed(); }
    void Lift(platform::Vector2) override { OnPointerReleased(); }

    ButtonStates _currentState = ButtonStates::Off;
    platform::Ref<platform::OpacityGroup> _canvasGroup;
    float _initialOpacity = 1.0f;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Image> _image;
    std::string _initialSprite;
    platform::Color _initialColor = platform::Color::White();
    float _lastClickTimestamp = 0.0f;
    platform::Ref<platform::Selectable> _selectable;

private:
    void ApplyLook(const std::string& sprite, bool changeColor, platform::Color color);
};

}  // namespace GameEngine
