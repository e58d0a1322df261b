/*
 * Teaches the camera turn once, at the first level start for which no earlier showing is recorded,
 * then starts the general hints; later level starts go straight to those hints. On a touch screen
 * it locks pausing, input and the controls overlay, blurs the scene, and waits for at least one
 * turn and then a tap before it undoes all of that and destroys itself. Elsewhere it only shows a
 * strip naming the keys until interact or submit is pressed. Camera events, taps and the sequences
 * meet in a few flags: _canSkip, _swipedAtLeastOnce, _closing and _showsDesktopHint.
 */
#include "game/tutorials/SwipeTutorialView.h"

#include <any>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/core/EventManager.h"
#include "game/core/EventRegister.h"
#include "game/input/InputManager.h"
#include "game/level/GameManager.h"
#include "game/settings/InputActionIds.h"
#include "game/settings/InputPlayerIds.h"
#include "game/settings/SettingsManager.h"
#include "game/tutorials/GeneralTutorialView.h"
#include "game/ui/Fade.h"
#include "game/ui/GUIManager.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/time/Time.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

namespace {

constexpr std::string_view SwipeShownKey = SettingsManager::PP_SWIPETUTORIALSHOWN;

void SetGroupActive(platform::OpacityGroup* group, bool active) {
    if (group) group->GetGameObject().SetActive(active);
}

void SetControlsOverlayActive(bool active) {
    if (GUIManager* gui = GUIManager::TryGetInstance()) SetGroupActive(gui->Controls.Get(), active);
}

void SetCanBePaused(bool value) {
    if (GameManager* game = GameManager::TryGetInstance()) game->CanBePaused = value;
}

}  // namespace

void SwipeTutorialView::Awake() {
    // Which panel shows is decided at level start, once the input manager knows the device.
    SetGroupActive(MobileView.Get(), false);
    SetGroupActive(PCView.Get(), false);
    DisableDepthOfField();
}

void SwipeTutorialView::Start() {
    if (platform::OpacityGroup* cube = RotationCube.Get())
        _rotationCubeAnimator = cube->GetGameObject().GetComponentInChildren<platform::Animator>();
    if (platform::Engine* engine = platform::Engine::Current()) {
        const std::vector<CameraController*> cameras = engine->FindObjectsOfType<CameraController>();
        // The first camera found is used. With no engine or no camera the reference stays empty,
        // which the code using it checks for.
        if (!cameras.empty()) _cameraController = cameras.front();
    }
    // From here on OnEnable takes up the taps itself. The first time round that is left to Start,
    // so taps are heard only once the references above are looked up.
    _started = true;
    ListenToTaps();
}

void SwipeTutorialView::OnEnable() {
    EventRegister::KelEventStartListening<EngineEvent>(this);
    EventRegister::KelEventStartListening<CameraControllerEvent>(this);
    if (_started) ListenToTaps();
}

// The tap list outlives the scene, so a view that is switched off or destroyed leaves it at once.
void SwipeTutorialView::OnDisable() {
    EventRegister::KelEventStopListening<EngineEvent>(this);
    EventRegister::KelEventStopListening<CameraControllerEvent>(this);
    StopListeningToTaps();
}

void SwipeTutorialView::OnDestroy() {
    StopListeningToTaps();
    DisableDepthOfField();
}

void SwipeTutorialView::ListenToTaps() {
    // A token of 0 means not listening. The test keeps Start and OnEnable from adding the callback
    // twice, which would leave one copy that no token can remove.
    if (_tapToken != 0) return;
    _tapToken = InputManager::OnTap.Add([this](const InputTapData&) { InputManager_OnTap(); });
}

void SwipeTutorialView::StopListeningToTaps() {
    if (_tapToken == 0) return;
    InputManager::OnTap.Remove(_tapToken);
    _tapToken = 0;
}

bool SwipeTutorialView::TouchScreen() {
    // Without an input manager the answer is false, so the desktop strip is shown.
    if (InputManager* input = InputManager::TryGetInstance()) return input->IsMobile();
    return false;
}

void SwipeTutorialView::OnKelEvent(EngineEvent engineEvent) {
    if (engineEvent.EventType != EngineEventTypes::LevelStart) return;
    SettingsManager::GetCachedInt(SwipeShownKey, _tutorialShownBefore);
    if (_tutorialShownBefore == 0) {
        _tutorialShownBefore = 1;
        StartSequence(ShowingSequence(TouchScreen()));
    } else if (GeneralTutorialView* hints = GeneralTutorial.Get()) {
        hints->StartTutorialTimer();
    }
}

void SwipeTutorialView::OnKelEvent(CameraControllerEvent cameraEvent) {
    CameraController* camera = _cameraController.Get();
    if (cameraEvent.EventType == CameraControllerEventTypes::RotationEnd) {
        if (camera) camera->RotationInputEnabled = true;
        return;
    }
    if (camera) camera->RotationInputEnabled = false;   // one turn at a time while the tutorial shows
    // The pointer form of any_cast gives null instead of throwing when the event carries no float.
    // Null, 0 and negative values play the left animation; 0.5 plays the right one.
    const float* value = std::any_cast<float>(&cameraEvent.EventValue);
    if (platform::Animator* animator = _rotationCubeAnimator.Get())
        animator->Play(!value || *value <= 0.0f ? "Swipe_UI_Left" : "Swipe_UI_Right");
    // Set by a turn in either direction and never cleared; InputManager_OnTap ignores taps until
    // then.
    _swipedAtLeastOnce = true;
}

platform::Sequence SwipeTutorialView::ShowingSequence(bool touch) {
    co_await platform::WaitForSeconds(ShowBackgroundDelay);
    // Recorded before either form appears, so a tutorial abandoned half way still counts as shown.
    SettingsManager::SetCachedInt(SwipeShownKey, 1);
    if (!touch) {
        // Nothing here stops the player: the strip only names the controls until it is dismissed.
        if (platform::RichLabel* label = PCHintText.Get()) label->Text = DesktopHintText();
        SetGroupActive(PCView.Get(), true);
        if (platform::OpacityGroup* view = PCView.Get()) view->Alpha = 1.0f;
        _showsDesktopHint = true;
        platform::Log::Info("SwipeTutorialView: the desktop hint strip shows the camera keys");
        co_return;
    }
    platform::Log::Info("SwipeTutorialView: the swipe tutorial shows");
    SetGroupActive(MobileView.Get(), true);
    // Pausing, input and the controls overlay are locked from here on, and ClosingSequence
    // releases each of them. A lock added here needs its release there, or the player stays stuck
    // after the tutorial.
    SetCanBePaused(false);
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::InputDisabled));
    SetControlsOverlayActive(false);
    SetGroupActive(TutorialBackground.Get(), true);
    StartSequence(BlurIn(BlurTime));
    StartSequence(Fade::FadeCanvasGroup(RotationCube.Get(), BlurTime, 1.0f, true));
    // Real time, like the blur: with a BlurTime of 0.5 and a ShowSkipButtonDelay of 2, taps can
    // close the tutorial 2.5 s after the blur begins.
    co_await platform::WaitForSecondsRealtime(ShowSkipButtonDelay + BlurTime);
    _canSkip = true;
}

void SwipeTutorialView::Update() {
    if (!_showsDesktopHint) return;
    platform::InputMapping* maps = platform::InputMapping::Current();
    if (!maps) return;
    platform::InputPlayer* player = maps->GetPlayer(InputPlayerIds::Player1);
    platform::InputPlayer* system = maps->SystemPlayer();
    const bool interact = player && player->GetButtonDown(InputActionIds::Interact);
    // Submit is accepted from the player or from the system player, and either may be absent.
    const bool submit = (player && player->GetButtonDown(InputActionIds::UISubmit)) ||
                        (system && system->GetButtonDown(InputActionIds::UISubmit));
    if (interact || submit) CloseDesktopHint();
}

void SwipeTutorialView::CloseDesktopHint() {
    // Cleared first, which ends the polling in Update, so the hint timer is started just once per
    // strip.
    _showsDesktopHint = false;
    SetGroupActive(PCView.Get(), false);
    if (GeneralTutorialView* hints = GeneralTutorial.Get()) hints->StartTutorialTimer();
    platform::Log::Info("SwipeTutorialView: the desktop hint strip closed");
}

void SwipeTutorialView::InputManager_OnTap() {
    // A tap that comes too early is dropped but the listener stays, so a later tap can still close
    // the tutorial. _closing keeps a second tap from starting another ClosingSequence.
    if (!_canSkip || !_swipedAtLeastOnce || _closing) return;
    StopListeningToTaps();
    SkipTutorial();
}

void SwipeTutorialView::SkipTutorial() {
    _closing = true;
    StartSequence(ClosingSequence());
}

platform::Sequence SwipeTutorialView::ClosingSequence() {
    StartSequence(BlurOut(BlurTime));
    StartSequence(Fade::FadeCanvasGroup(RotationCube.Get(), BlurTime, 0.0f, true));
    // Lets the blur and the cube finish fading before the background is switched off behind them.
    co_await platform::WaitForSecondsRealtime(BlurTime);
    SetGroupActive(TutorialBackground.Get(), false);
    SetControlsOverlayActive(true);
    // Destruction is put off by 0.1 s. The lines below contain no further wait, so the hints, the
    // camera and the input are all restored before the object goes.
    Invoke([this] { platform::GameObject::Destroy(GetGameObject()); }, 0.1f);
    if (GeneralTutorialView* hints = GeneralTutorial.Get()) hints->StartTutorialTimer();
    if (CameraController* camera = _cameraController.Get()) camera->RotationInputEnabled = true;
    SetCanBePaused(true);
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::InputEnabled));
    platform::Log::Info("SwipeTutorialView: the swipe tutorial closed");
}

float SwipeTutorialView::BlurStep(float unscaledDeltaTime, float duration) {
    // Written as a negated test so that NaN is caught along with zero and negative durations. The
    // step of 1 then ends the blur loops after a single pass. Otherwise a 0.02 s frame with a
    // duration of 0.5 advances t by 0.04.
    if (!(duration > 0.0f)) return 1.0f;
    return unscaledDeltaTime / duration;
}

// The blur runs on real time, like the cube's fade beside it: the same length at any frame rate, and it ends
// while the game clock stands still.
platform::Sequence SwipeTutorialView::BlurIn(float duration) {
    platform::PostProcessVolume* volume = BlurEffect.Get();
    if (!volume) co_return;
    platform::DepthOfFieldSettings& dof = volume->GetProfile().DepthOfField;
    dof.FocalLength = 1.0f;
    dof.Enabled = true;
    for (float t = 0.0f; t < 1.0f; t += BlurStep(platform::Time::UnscaledDeltaTime(), duration)) {
        // The volume may be destroyed between frames, and `dof` refers into its profile, so it is
        // looked up again before each write.
        if (!BlurEffect.Get()) co_return;
        // Moves from 1 towards FocalLength in whole steps, since the cast drops the fraction: with
        // a FocalLength of 101, t = 0.25 gives 26, and t = 0.333 gives 34.
        dof.FocalLength = static_cast<float>(static_cast<int>(1.0f + static_cast<float>(FocalLength - 1) * t));
        co_await platform::NextFrame();
    }
    // The loop stops once t reaches 1 without writing that last value, so the exact end is set
    // here.
    if (BlurEffect.Get()) dof.FocalLength = static_cast<float>(FocalLength);
}

platform::Sequence SwipeTutorialView::BlurOut(float duration) {
    platform::PostProcessVolume* volume = BlurEffect.Get();
    if (!volume) co_return;
    platform::DepthOfFieldSettings& dof = volume->GetProfile().DepthOfField;
    for (float t = 0.0f; t < 1.0f; t += BlurStep(platform::Time::UnscaledDeltaTime(), duration)) {
        if (!BlurEffect.Get()) co_return;
        // The same ramp downwards: with a FocalLength of 101, t = 0.25 gives 101 - 25 = 76.
        dof.FocalLength = static_cast<float>(static_cast<int>(static_cast<float>(FocalLength) +
                                                              (1.0f - static_cast<float>(FocalLength)) * t));
        co_await platform::NextFrame();
    }
    if (!BlurEffect.Get()) co_return;
    dof.FocalLength = 1.0f;
    // Switched off only after the ramp; until then the effect must stay enabled for the fading
    // blur to be seen.
    dof.Enabled = false;
}

// Ends the blur at once, for the moments when no sequence can do it: before the tutorial starts,
// and when the object is destroyed with a blur still running. A profile whose effect is already
// off is left untouched.
void SwipeTutorialView::DisableDepthOfField() {
    platform::PostProcessVolume* volume = BlurEffect.Get();
    if (!volume) return;
    platform::DepthOfFieldSettings& dof = volume->GetProfile().DepthOfField;
    if (!dof.Enabled) return;
    dof.FocalLength = 1.0f;
    dof.Enabled = false;
}

std::string SwipeTutorialView::DesktopHintText() const {
    // Falls back to the term itself when it has no translation, so the strip is not left blank.
    return PCHintTerm.GetValue().value_or(PCHintTerm.Term);
}

}  // namespace GameEngine
