#include "game/ui/GEFader.h"

#include "game/core/EventRegister.h"
#include "game/ui/Fade.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void GEFader::Initialization() {
    _canvasGroup = GetComponent<platform::OpacityGroup>();
    if (platform::OpacityGroup* group = _canvasGroup.Get()) {
        _defaultAlpha = group->Alpha;
        group->Alpha = 0.0f;
    }
    _image = GetComponent<platform::Image>();
    if (platform::Image* image = _image.Get()) image->SetEnabled(false);
}

void GEFader::Update() {
    platform::OpacityGroup* group = _canvasGroup.Get();
    if (!group) return;
    if (_fading && group->Alpha != _currentTargetAlpha && _fadeCounter < 1.0f) {
        EnableFader();
        // Eased from the alpha the fade began at. Easing from this frame's alpha instead would close a growing
        // share of the rest every frame: the screen would be dark long before the duration is over, and sooner
        // the higher the frame rate.
        group->Alpha = platform::Mathf::SmoothStep(_fadeStartAlpha, _currentTargetAlpha, _fadeCounter);
        float dt = Unscaled ? platform::Time::UnscaledDeltaTime() : platform::Time::DeltaTime();
        _fadeCounter += Fade::Progress(dt, _currentDuration);
    } else {
        // Also runs while idle: holds the group on its goal and keeps a clear screen's image off.
        StopFading();
    }
}

void GEFader::StopFading() {
    platform::OpacityGroup* group = _canvasGroup.Get();
    if (group) group->Alpha = _currentTargetAlpha;
    _fading = false;
    if (group && group->Alpha == 0.0f) DisableFader();
}

void GEFader::DisableFader() {
    if (platform::Image* image = _image.Get()) image->SetEnabled(false);
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->BlocksPointer = false;
}

void GEFader::EnableFader() {
    if (platform::Image* image = _image.Get()) image->SetEnabled(true);
}

void GEFader::BeginFade(float startAlpha, float targetAlpha, float duration) {
    _fading = true;
    _fadeStartAlpha = startAlpha;
    _fadeCounter = 0.0f;
    _currentTargetAlpha = targetAlpha;
    _currentDuration = duration;
}

float GEFader::CurrentAlpha() const {
    const platform::OpacityGroup* group = _canvasGroup.Get();
    return group ? group->Alpha : 0.0f;
}

void GEFader::OnKelEvent(FadeEvent e) {
    BeginFade(CurrentAlpha(), e.TargetAlpha == -1.0f ? _defaultAlpha : e.TargetAlpha, e.Duration);
}

void GEFader::OnKelEvent(FadeInEvent e) { BeginFade(CurrentAlpha(), _defaultAlpha, e.Duration); }

void GEFader::OnKelEvent(FadeOutEvent e) {
    // Dark at the start of every fade-out, even when the screen was clear.
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = _defaultAlpha;
    BeginFade(_defaultAlpha, 0.0f, e.Duration);
}

void GEFader::OnEnable() {
    EventRegister::KelEventStartListening<FadeEvent>(this);
    EventRegister::KelEventStartListening<FadeInEvent>(this);
    EventRegister::KelEventStartListening<FadeOutEvent>(this);
}

void GEFader::OnDisable() {
    EventRegister::KelEventStopListening<FadeEvent>(this);
    EventRegister::KelEventStopListening<FadeInEvent>(this);
    EventRegister::KelEventStopListening<FadeOutEvent>(this);
}

}  // namespace GameEngine
