#pragma once
// The once-per-installation camera tutorial of the first corridor. On a touch screen it blurs the scene, shows
// a cube that demonstrates the swipe, and waits until the player has turned the camera once and then taps. A
// tap is the only way out of it, so without a touch screen it does not block at all: a hint strip shows the
// keys and pad buttons that turn the camera (key-binding displays of its own, which follow a remap at once) and
// closes on interact or submit, and the player keeps walking.
// The stored preference remembers that it was shown, from the moment it becomes visible.

#include <string>

#include "game/core/EventListener.h"
#include "game/core/events/CameraControllerEvent.h"
#include "game/core/events/EngineEvent.h"
#include "game/localization/LocalizedTerm.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class Animator;
class OpacityGroup;
class PostProcessVolume;
class RichLabel;
}

namespace GameEngine {

class CameraController;
class GeneralTutorialView;

class SwipeTutorialView : public platform::Component,
                          public EventListener<EngineEvent>,
                          public EventListener<CameraControllerEvent> {
public:
    platform::Ref<platform::OpacityGroup> TutorialBackground;
    platform::Ref<platform::OpacityGroup> RotationCube;
    platform::Ref<platform::PostProcessVolume> BlurEffect;
    platform::Ref<GeneralTutorialView> GeneralTutorial;
    float ShowBackgroundDelay = 3.0f;   ///< s of game time after level start
    float ShowSkipButtonDelay = 4.0f;   ///< s of real time more before a tap may close it
    float BlurTime = 0.3f;              ///< s of real time of the blur and cube fades
    int FocalLength = 30;               ///< depth-of-field focal length at full blur
    platform::Ref<platform::OpacityGroup> MobileView;
    platform::Ref<platform::OpacityGroup> PCView;
    /// The desktop strip's label and its text term, set when the strip shows; the keys beside it are the strip's
    /// key-binding displays.
    platform::Ref<platform::RichLabel> PCHintText;
    LocalizedTerm PCHintTerm;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnKelEvent(EngineEvent engineEvent) override;
    void OnKelEvent(CameraControllerEvent cameraEvent) override;

    virtual void SkipTutorial();
    virtual void DisableDepthOfField();
    // The tap handler: closes the tutorial once it may be skipped and the camera was turned.
    virtual void InputManager_OnTap();

    // A blur step over `duration` s: the share one frame of real time covers (all of it for no duration).
    static float BlurStep(float unscaledDeltaTime, float duration);
    // The desktop strip's text: the term in the current language.
    std::string DesktopHintText() const;

    bool CanSkip() const { return _canSkip; }
    bool SwipedAtLeastOnce() const { return _swipedAtLeastOnce; }
    bool ListensToTaps() const { return _tapToken != 0; }
    bool ShowsDesktopHint() const { return _showsDesktopHint; }

private:
    platform::Sequence ShowingSequence(bool touch);
    platform::Sequence ClosingSequence();
    platform::Sequence BlurIn(float duration);
    platform::Sequence BlurOut(float duration);
    void CloseDesktopHint();
    void ListenToTaps();
    void StopListeningToTaps();
    static bool TouchScreen();

    platform::Ref<platform::Animator> _rotationCubeAnimator;
    platform::Ref<CameraController> _cameraController;
    bool _started = false;
    bool _canSkip = false;
    bool _swipedAtLeastOnce = false;
    bool _showsDesktopHint = false;
    bool _closing = false;
    int _tutorialShownBefore = 0;
    int _tapToken = 0;
};

}  // namespace GameEngine
