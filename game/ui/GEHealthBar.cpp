/*
 * Start makes the bar, either from a template or by drawing it, and keeps a reference to its
 * GEProgressBar, through which the other methods reach it. UpdateBar passes health values on to
 * that progress bar, which eases the parts, and notes the time of a hit. Update then recolours a
 * drawn bar each frame and, for bars that are not always visible, shows or hides it by that time.
 * Once FinalHideBar has raised _finalHideStarted, Update stops working and the sequence alone
 * hides the bar.
 */
#include "game/ui/GEHealthBar.h"

#include "game/camera/CameraBilboarding.h"
#include "game/ui/GEProgressBar.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace GameEngine {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// One coloured part of a drawn bar, a child of the bar's canvas.
platform::Image& AddBarPart(GameObject& bar, const char* name, Vector2 size, bool fromLowerLeft) {
    GameObject& part = GameObject::Create(name);
    part.GetTransform().SetParent(&bar.GetTransform(), false);
    auto& rect = part.AddComponent<platform::RectTransform>();
    rect.SizeDelta = size;
    if (fromLowerLeft) {
        // Pivot at the lower left and placed back by half the size: centred, and scaling shrinks it to the left.
        rect.Pivot = Vector2(0.0f, 0.0f);
        // With the default Size and padding an inner part is 0.98 by 0.18, so it sits at (-0.49,
        // -0.09). At an x scale of 0.5 its left edge stays at -0.49 and its right edge moves from
        // 0.49 to 0.
        rect.AnchoredPosition = Vector2(-size.x * 0.5f, -size.y * 0.5f);
    }
    auto& image = part.AddComponent<platform::Image>();
    // The parts are only looked at; they must not catch pointer hits meant for what lies behind.
    image.RaycastTarget = false;
    return image;
}

}  // namespace

// The object is the one carrying the progress bar, which in a template may sit on a child of the
// copy. Null until Start has made a bar, so callers must check.
GameObject* GEHealthBar::BarObject() const {
    GEProgressBar* bar = _progressBar.Get();
    return bar ? &bar->GetGameObject() : nullptr;
}

void GEHealthBar::SetBarShown(bool shown) {
    // Update calls this every frame, so SetActive is only reached when the state really changes.
    if (GameObject* bar = BarObject(); bar && bar->ActiveSelf() != shown) bar->SetActive(shown);
}

void GEHealthBar::Start() {
    platform::Transform& own = GetTransform();
    if (HealthBarType == HealthBarTypes::Template) {
        if (HealthBarTemplate.IsEmpty()) {
            platform::Log::Warning("GEHealthBar on \"" + GetGameObject().Name() +
                                   "\": the bar has no template, nothing will be displayed");
            return;
        }
        GameObject* copy = HealthBarTemplate.Instantiate(own.Position() + HealthBarOffset, own.Rotation());
        if (!copy) return;
        copy->GetTransform().SetParent(&own, true);
        copy->SetName("HealthBar");
        // The search includes inactive children, so a template saved with its bar switched off
        // still works.
        _progressBar = copy->GetComponentInChildren<GEProgressBar>(true);
        if (!_progressBar)
            platform::Log::Warning("GEHealthBar on \"" + GetGameObject().Name() + "\": the template \"" +
                                   HealthBarTemplate.Name + "\" has no GEProgressBar, nothing will be displayed");
    } else {
        DrawHealthBar();
        UpdateDrawnColors();
    }
    if (!AlwaysVisible) SetBarShown(false);
    // From here on UpdateBar reaches the progress bar directly and no longer stores an early
    // value.
    _started = true;
    // Full, unless the character's health spoke before the bar existed (its start may run first): then that.
    if (GEProgressBar* bar = _progressBar.Get()) {
        // Sent straight to the progress bar, so the opening value neither bumps the bar nor counts
        // as a hit that shows it.
        if (_hasEarlyValue) bar->UpdateBar(_earlyValue.x, _earlyValue.y, _earlyValue.z);
        else bar->UpdateBar(100.0f, 0.0f, 100.0f);
    }
}

void GEHealthBar::DrawHealthBar() {
    GameObject& bar = GameObject::Create("HealthBar");
    // Placed by hand once, so the bar is already over the character before the follower first
    // moves it.
    bar.GetTransform().SetPosition(GetTransform().Position() + HealthBarOffset);
    auto& progress = bar.AddComponent<GEProgressBar>();
    auto& follow = bar.AddComponent<GEFollowTarget>();
    follow.Offset = HealthBarOffset;
    follow.Target = &GetGameObject();
    follow.InterpolateMovement = false;
    follow.UpdateMode = FollowTargetMode;
    // Turned with the camera: the level view rotates, and a flat bar seen edge-on would vanish.
    bar.AddComponent<CameraBilboarding>();
    auto& canvasRect = bar.AddComponent<platform::RectTransform>();
    canvasRect.SizeDelta = Size;
    auto& canvas = bar.AddComponent<platform::Canvas>();
    canvas.RenderMode = platform::CanvasRenderMode::WorldSpace;

    // Created back to front: later parts draw over earlier ones.
    const Vector2 inner = Size - BackgroundPadding * 2.0f;
    // The border takes the full Size and the other three the padded inner size, so the border
    // shows as a rim around them. It is never scaled and keeps a centred pivot.
    _borderImage = &AddBarPart(bar, "HealthBar Border", Size, false);
    _backgroundImage = &AddBarPart(bar, "HealthBar Background", inner, true);
    _delayedImage = &AddBarPart(bar, "HealthBar Delayed Foreground", inner, true);
    _foregroundImage = &AddBarPart(bar, "HealthBar Foreground", inner, true);

    // These settings are copied once. Changing them on this component later does not reach a bar
    // already drawn, except that UpdateBar also reads BumpScaleOnChange here.
    progress.LerpDelayedBar = LerpDelayedBar;
    progress.LerpForegroundBar = LerpFrontBar;
    progress.LerpDelayedBarSpeed = LerpDelayedBarSpeed;
    progress.LerpForegroundBarSpeed = LerpFrontBarSpeed;
    // GEProgressBar looks up the image to tint from ForegroundBar in its own Start, so the parts
    // must be assigned before that runs.
    progress.ForegroundBar = &_foregroundImage->GetGameObject();
    progress.DelayedBar = &_delayedImage->GetGameObject();
    progress.Delay = Delay;
    progress.BumpScaleOnChange = BumpScaleOnChange;
    progress.BumpDuration = BumpDuration;
    progress.BumpAnimationCurve = BumpAnimationCurve;
    _progressBar = &progress;
    _followTransform = &follow;
}

void GEHealthBar::Update() {
    if (!_progressBar || _finalHideStarted) return;
    UpdateDrawnColors();
    if (AlwaysVisible) return;
    if (_showBar) {
        SetBarShown(true);
        // With the default 1 s, a hit at game time 10 keeps the bar up until 11. The first frame
        // past that clears the flag and, as the next check is not an else, hides the bar in the
        // same frame.
        if (platform::Time::GameTime() - _lastShowTimestamp > DisplayDurationOnHit) _showBar = false;
    }
    if (!_showBar) SetBarShown(false);
}

void GEHealthBar::OnEnable() {
    // A bar shown only after hits stays hidden here until the next hit. Before the bar is drawn
    // there is nothing to show and the call has no effect.
    if (HealthBarType == HealthBarTypes::Drawn && AlwaysVisible && !_finalHideStarted) SetBarShown(true);
}

void GEHealthBar::OnDisable() {
    if (HealthBarType != HealthBarTypes::Drawn) return;
    // Forgets the last hit, so Update does not bring the bar back for it when the character is
    // enabled again.
    _showBar = false;
    SetBarShown(false);
}

void GEHealthBar::OnDestroy() {
    if (HealthBarType != HealthBarTypes::Drawn) return;
    // The drawn bar is not a child of the character and would outlive it. It may also have been
    // destroyed first, hence the check.
    if (GameObject* bar = BarObject(); bar && !bar->IsDestroyed()) GameObject::Destroy(*bar);
}

platform::Sequence GEHealthBar::FinalHideBar() {
    // Raised before the wait, so that Update leaves the bar alone during the delay and OnEnable
    // does not show it again.
    _finalHideStarted = true;
    if (!InstantiatedOnDeath.IsEmpty())
        InstantiatedOnDeath.Instantiate(GetTransform().Position() + HealthBarOffset, GetTransform().Rotation());
    if (HideBarAtZeroDelay != 0.0f) co_await platform::WaitForSeconds(HideBarAtZeroDelay);
    _showBar = false;
    SetBarShown(false);
}

void GEHealthBar::UpdateDrawnColors() {
    GEProgressBar* bar = _progressBar.Get();
    // During a pulse BumpSequence owns the foreground colour, and writing the gradient here would
    // wipe out its tint. The first call after the pulse puts the gradient colours back.
    if (HealthBarType != HealthBarTypes::Drawn || !bar || bar->Bumping()) return;
    const float p = bar->BarProgress();
    if (platform::Image* image = _borderImage.Get()) image->Color = BorderColor.Evaluate(p);
    if (platform::Image* image = _backgroundImage.Get()) image->Color = BackgroundColor.Evaluate(p);
    if (platform::Image* image = _delayedImage.Get()) image->Color = DelayedColor.Evaluate(p);
    if (platform::Image* image = _foregroundImage.Get()) image->Color = ForegroundColor.Evaluate(p);
}

void GEHealthBar::UpdateBar(float currentHealth, float minHealth, float maxHealth, bool show) {
    if (!_started) {
        _hasEarlyValue = true;
        _earlyValue = Vector3(currentHealth, minHealth, maxHealth);
    }
    if (GEProgressBar* bar = _progressBar.Get()) {
        bar->UpdateBar(currentHealth, minHealth, maxHealth);
        // BarProgress is the value just stored, not the eased scale on screen, so the hide is
        // decided at once. Progress is unclamped: health of -10 in 0 to 100 gives -0.1 and counts
        // as zero too.
        if (HideBarAtZero && bar->BarProgress() <= 0.0f) StartSequence(FinalHideBar());
        if (BumpScaleOnChange) bar->Bump();
    }
    if (!AlwaysVisible && show) {
        _showBar = true;
        // Each further hit moves the timestamp, so the display time starts over.
        _lastShowTimestamp = platform::Time::GameTime();
    }
}

}  // namespace GameEngine
