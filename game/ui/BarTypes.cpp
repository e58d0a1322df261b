/*
 * Describes the bar classes and two helper components to the type registry, one block per class.
 * Each entry ties the name used by scenes and templates to a C++ member, so the string is a
 * contract with content while the pointer is checked by the compiler. A new public setting stays
 * out of this table until it gets a Field line here, and a renamed member should keep its old
 * string.
 */
#include "game/ui/BarTypes.h"

#include "game/ui/AmmoDisplay.h"
#include "game/ui/AnimationAutoDestroy.h"
#include "game/ui/GEHealthBar.h"
#include "game/ui/GEProgressBar.h"
#include "game/ui/GERadialProgressBar.h"
#include "game/ui/ProcessOnPlatform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Label.h"

namespace GameEngine {

void RegisterBarTypes(platform::TypeRegistry& registry) {
    // The addresses of UpdateBar and Bump are taken without a cast, which works as long as each
    // name has a single overload. UpdateBar takes the value, the minimum and the maximum, as
    // AmmoDisplay's calls show.
    registry.Register<GEProgressBar>("GEProgressBar")
        .Field("LerpForegroundBar", &GEProgressBar::LerpForegroundBar)
        .Field("LerpForegroundBarSpeed", &GEProgressBar::LerpForegroundBarSpeed)
        .Field("Delay", &GEProgressBar::Delay)
        .Field("LerpDelayedBar", &GEProgressBar::LerpDelayedBar)
        .Field("LerpDelayedBarSpeed", &GEProgressBar::LerpDelayedBarSpeed)
        .Field("PlayerID", &GEProgressBar::PlayerID)
        .Field("DelayedBar", &GEProgressBar::DelayedBar)
        .Field("ForegroundBar", &GEProgressBar::ForegroundBar)
        .Field("BumpScaleOnChange", &GEProgressBar::BumpScaleOnChange)
        .Field("BumpDuration", &GEProgressBar::BumpDuration)
        .Field("ChangeColorWhenBumping", &GEProgressBar::ChangeColorWhenBumping)
        .Field("BumpColor", &GEProgressBar::BumpColor)
        .Field("BumpAnimationCurve", &GEProgressBar::BumpAnimationCurve)
        .Operation("UpdateBar", &GEProgressBar::UpdateBar)
        .Operation("Bump", &GEProgressBar::Bump);

    // Lists just the field that AmmoDisplay adds to its base class GEProgressBar.
    // UpdateAmmoDisplays is not an operation here, because the GUI manager drives it from code.
    registry.Register<AmmoDisplay>("AmmoDisplay").Field("TextDisplay", &AmmoDisplay::TextDisplay);

    // This entry offers a start value, an end value and a tolerance, with none of the delay, lerp
    // or bump settings of GEProgressBar.
    registry.Register<GERadialProgressBar>("GERadialProgressBar")
        .Field("StartValue", &GERadialProgressBar::StartValue)
        .Field("EndValue", &GERadialProgressBar::EndValue)
        .Field("Tolerance", &GERadialProgressBar::Tolerance)
        .Operation("UpdateBar", &GERadialProgressBar::UpdateBar);

    using HealthBarTypes = GEHealthBar::HealthBarTypes;
    // Maps the authored words to the enumerators. An enumerator added to HealthBarTypes needs its
    // own pair here before content can name it; pairing by name also keeps content independent of
    // the numeric values.
    registry.Enum<HealthBarTypes>("HealthBarTypes",
                                  {{"Template", HealthBarTypes::Template}, {"Drawn", HealthBarTypes::Drawn}});
    // The front bar's settings are spelled LerpFrontBar and LerpFrontBarSpeed here, but
    // LerpForegroundBar and LerpForegroundBarSpeed on GEProgressBar, so authored values cannot be
    // copied across by name. The delay, delayed-bar and bump names that both classes have are
    // spelled alike. No operations are registered for this class.
    registry.Register<GEHealthBar>("GEHealthBar")
        .Field("HealthBarType", &GEHealthBar::HealthBarType)
        .Field("HealthBarTemplate", &GEHealthBar::HealthBarTemplate)
        .Field("Size", &GEHealthBar::Size)
        .Field("BackgroundPadding", &GEHealthBar::BackgroundPadding)
        .Field("ForegroundColor", &GEHealthBar::ForegroundColor)
        .Field("DelayedColor", &GEHealthBar::DelayedColor)
        .Field("BorderColor", &GEHealthBar::BorderColor)
        .Field("BackgroundColor", &GEHealthBar::BackgroundColor)
        .Field("SortingLayerName", &GEHealthBar::SortingLayerName)
        .Field("Delay", &GEHealthBar::Delay)
        .Field("LerpFrontBar", &GEHealthBar::LerpFrontBar)
        .Field("LerpFrontBarSpeed", &GEHealthBar::LerpFrontBarSpeed)
        .Field("LerpDelayedBar", &GEHealthBar::LerpDelayedBar)
        .Field("LerpDelayedBarSpeed", &GEHealthBar::LerpDelayedBarSpeed)
        .Field("BumpScaleOnChange", &GEHealthBar::BumpScaleOnChange)
        .Field("BumpDuration", &GEHealthBar::BumpDuration)
        .Field("BumpAnimationCurve", &GEHealthBar::BumpAnimationCurve)
        .Field("FollowTargetMode", &GEHealthBar::FollowTargetMode)
        .Field("InstantiatedOnDeath", &GEHealthBar::InstantiatedOnDeath)
        .Field("HealthBarOffset", &GEHealthBar::HealthBarOffset)
        .Field("AlwaysVisible", &GEHealthBar::AlwaysVisible)
        .Field("DisplayDurationOnHit", &GEHealthBar::DisplayDurationOnHit)
        .Field("HideBarAtZero", &GEHealthBar::HideBarAtZero)
        .Field("HideBarAtZeroDelay", &GEHealthBar::HideBarAtZeroDelay);

    // The lifetime is left out because Start computes it from the animation and this delay; an
    // authored value would be overwritten.
    registry.Register<AnimationAutoDestroy>("AnimationAutoDestroy")
        .Field("DestroyDelay", &AnimationAutoDestroy::DestroyDelay);

    // The operations form four pairs, each with a mobile and an other-platform variant: destroy or
    // disable, applied to a component or to the object itself. A new action needs both variants
    // listed to keep the pairs complete.
    registry.Register<ProcessOnPlatform>("ProcessOnPlatform")
        .Field("OnAwake", &ProcessOnPlatform::OnAwake)
        .Operation("DestroyComponentOnMobilePlatform", &ProcessOnPlatform::DestroyComponentOnMobilePlatform)
        .Operation("DestroyComponentOnOtherPlatform", &ProcessOnPlatform::DestroyComponentOnOtherPlatform)
        .Operation("DisableComponentOnMobilePlatform", &ProcessOnPlatform::DisableComponentOnMobilePlatform)
        .Operation("DisableComponentOnOtherPlatform", &ProcessOnPlatform::DisableComponentOnOtherPlatform)
        .Operation("DestroySelfOnMobilePlatform", &ProcessOnPlatform::DestroySelfOnMobilePlatform)
        .Operation("DestroySelfOnOtherPlatform", &ProcessOnPlatform::DestroySelfOnOtherPlatform)
        .Operation("DisableSelfOnMobilePlatform", &ProcessOnPlatform::DisableSelfOnMobilePlatform)
        .Operation("DisableSelfOnOtherPlatform", &ProcessOnPlatform::DisableSelfOnOtherPlatform);
}

}  // namespace GameEngine
