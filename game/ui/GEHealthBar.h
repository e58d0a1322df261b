#pragma once
// The health bar floating over a character: drawn at run time from four coloured images on a world-space canvas
// that follows the character (not a child of it), or copied from an authored template as a child. It can show
// only for a while after a hit, and hides for good once health reaches zero. The character's Health drives it.

#include <cstdint>
#include <string>

#include "game/camera/GEFollowTarget.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/time/Sequence.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace GameEngine {

class GEProgressBar;

class GEHealthBar : public platform::Component {
public:
    // Member numbers are fixed: content names them.
    enum class HealthBarTypes : int32_t { Template = 0, Drawn = 1 };

    HealthBarTypes HealthBarType = HealthBarTypes::Drawn;   ///< how the bar is made
    platform::TemplateRef HealthBarTemplate;                ///< copied (with a GEProgressBar) for Template bars
    platform::Vector2 Size{1.0f, 0.2f};                     ///< world units of a drawn bar
    platform::Vector2 BackgroundPadding{0.01f, 0.01f};      ///< world units the inner parts keep from the border
    platform::Gradient ForegroundColor = platform::Gradient::Constant(platform::Color(0.2f, 0.85f, 0.3f, 1.0f));
    platform::Gradient DelayedColor = platform::Gradient::Constant(platform::Color(0.95f, 0.8f, 0.2f, 1.0f));
    platform::Gradient BorderColor = platform::Gradient::Constant(platform::Color(0.05f, 0.05f, 0.05f, 1.0f));
    platform::Gradient BackgroundColor = platform::Gradient::Constant(platform::Color(0.35f, 0.05f, 0.05f, 1.0f));
    /// Drawing layer of a drawn bar; kept for content, our renderer orders world canvases by depth alone.
    std::string SortingLayerName = "UI";
    float Delay = 0.5f;                      ///< s, passed to the drawn bar
    bool LerpFrontBar = true;                ///< passed on
    float LerpFrontBarSpeed = 15.0f;         ///< passed on
    bool LerpDelayedBar = true;              ///< passed on
    float LerpDelayedBarSpeed = 15.0f;       ///< passed on
    bool BumpScaleOnChange = true;           ///< passed on; also whether UpdateBar bumps
    float BumpDuration = 0.2f;               ///< s, passed on
    platform::AnimationCurve BumpAnimationCurve = platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    GEFollowTarget::Modes FollowTargetMode = GEFollowTarget::Modes::LateUpdate;   ///< when the drawn bar follows
    platform::TemplateRef InstantiatedOnDeath;               ///< copied when health reaches zero
    platform::Vector3 HealthBarOffset{0.0f, 1.0f, 0.0f};     ///< bar position relative to the character
    bool AlwaysVisible = true;               ///< else shown only for a while after hits
    float DisplayDurationOnHit = 1.0f;       ///< s a hit shows the bar
    bool HideBarAtZero = true;               ///< hide for good when the progress reaches 0
    float HideBarAtZeroDelay = 1.0f;         ///< s of game time before that

    std::string TypeName() const override { return "GEHealthBar"; }

    void Start() override;
    virtual void DrawHealthBar();
    void Update() override;
    // A drawn bar is its own object: it hides while the character is inactive (dead and put away) and goes with it.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual platform::Sequence FinalHideBar();
    virtual void UpdateDrawnColors();
    // Before Start only the latest value is kept; the bar then starts at it instead of full.
    virtual void UpdateBar(float currentHealth, float minHealth, float maxHealth, bool show);

    // The bar's progress bar (the drawn one or the template's copy); nullptr before Start or without a template.
    GEProgressBar* ProgressBar() const { return _progressBar.Get(); }
    // The object shown and hidden: the drawn bar or the template's copy.
    platform::GameObject* BarObject() const;
    bool FinalHideStarted() const { return _finalHideStarted; }

protected:
    void SetBarShown(bool shown);

    platform::Ref<GEProgressBar> _progressBar;
    platform::Ref<GEFollowTarget> _followTransform;
    float _lastShowTimestamp = 0.0f;
    bool _showBar = false;
    platform::Ref<platform::Image> _backgroundImage;
    platform::Ref<platform::Image> _borderImage;
    platform::Ref<platform::Image> _foregroundImage;
    platform::Ref<platform::Image> _delayedImage;
    bool _finalHideStarted = false;
    // A value given before Start (current, min, max), shown instead of the full bar.
    bool _started = false;
    bool _hasEarlyValue = false;
    platform::Vector3 _earlyValue{};
};

}  // namespace GameEngine
