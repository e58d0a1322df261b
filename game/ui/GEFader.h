#pragma once
// The screen fader: a full-screen image in an opacity group that darkens and clears the screen on the fader
// records of the bus. FadeInEvent darkens it to the group's authored opacity, FadeOutEvent clears it, FadeEvent
// goes to any opacity. It starts clear, and once clear it lets the pointer through.

#include "game/core/EventListener.h"
#include "game/core/events/FadeEvent.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Image;
class OpacityGroup;
}  // namespace platform

namespace GameEngine {

class GEFader : public platform::Component,
                public EventListener<FadeEvent>,
                public EventListener<FadeInEvent>,
                public EventListener<FadeOutEvent> {
public:
    bool Unscaled = true;   ///< advance fades on real time, so they run while the game is paused

    std::string TypeName() const override { return "GEFader"; }

    void Awake() override { Initialization(); }
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Finds the group and the image on this object, remembers the group's authored alpha and starts clear.
    virtual void Initialization();
    // Lands on the goal; a clear screen disables the image.
    virtual void StopFading();
    // Hides the image and lets the pointer through the group.
    virtual void DisableFader();
    // Shows the image. The group is left letting the pointer through.
    virtual void EnableFader();

    void OnKelEvent(FadeEvent e) override;
    void OnKelEvent(FadeInEvent e) override;
    void OnKelEvent(FadeOutEvent e) override;

    // What the fader is doing, for the screens and tests that wait on it.
    float DefaultAlpha() const { return _defaultAlpha; }
    float CurrentTargetAlpha() const { return _currentTargetAlpha; }
    bool IsFading() const { return _fading; }

protected:
    void BeginFade(float startAlpha, float targetAlpha, float duration);
    // The group's alpha, 0 without a group.
    float CurrentAlpha() const;

    platform::Ref<platform::OpacityGroup> _canvasGroup;
    platform::Ref<platform::Image> _image;
    float _defaultAlpha = 1.0f;         // the group's authored alpha, read when created
    float _currentTargetAlpha = 0.0f;   // goal of the current or last fade
    float _currentDuration = 0.0f;      // s
    float _fadeStartAlpha = 0.0f;       // where the current fade began; its smooth step runs from here
    bool _fading = false;
    float _fadeCounter = 0.0f;          // 0 to 1 through the current fade
};

}  // namespace GameEngine
