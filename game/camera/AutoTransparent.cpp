#include "game/camera/AutoTransparent.h"

#include "game/ui/Fade.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Renderer.h"

namespace GameEngine {

using platform::BlendMode;
using platform::MaterialPtr;

void AutoTransparent::Awake() {
    // Each renderer's own instance, so fading this wall never fades another that shares its material. The own
    // renderer is met again among "this and its children"; fading a material twice to one goal is harmless.
    _materials.clear();
    if (auto* own = GetComponent<platform::Renderer>())
        if (MaterialPtr material = own->GetMaterial()) _materials.push_back(material);
    std::vector<platform::Renderer*> renderers;
    GetGameObject().GetComponentsInChildren(renderers, true);
    for (platform::Renderer* renderer : renderers)
        if (MaterialPtr material = renderer->GetMaterial()) _materials.push_back(material);
    if (_materials.empty())
        platform::Log::Warning("There is no material attached to \"" + GetGameObject().Name() + "\"!");
    FadeStatus = AutoTransparentStatus::Idle;
}

void AutoTransparent::FadeOut() {
    if (FadeStatus == AutoTransparentStatus::FadingOut) return;
    // Also ends the material fades of a fade-in still running, so the new fade starts from the present alpha.
    StopAllSequences();
    StartSequence(FadeOutSequence());
}

platform::Sequence AutoTransparent::FadeOutSequence() {
    FadeStatus = AutoTransparentStatus::FadingOut;
    const float duration = FadeOutDuration;
    for (const MaterialPtr& material : _materials) {
        material->SetBlendMode(BlendMode::Fade);
        StartSequence(Fade::FadeMaterial(material, duration, FadeOutTransparency));
    }
    co_await platform::WaitForSeconds(duration);
    // The materials stay blended at the low alpha until a fade-in.
    FadeStatus = AutoTransparentStatus::Idle;
}

void AutoTransparent::FadeIn() {
    if (FadeStatus == AutoTransparentStatus::FadingIn) return;
    StopAllSequences();
    StartSequence(FadeInSequence());
}

platform::Sequence AutoTransparent::FadeInSequence() {
    FadeStatus = AutoTransparentStatus::FadingIn;
    const float duration = FadeInDuration;
    for (const MaterialPtr& material : _materials)
        StartSequence(Fade::FadeMaterial(material, duration, FadeInTransparency));
    co_await platform::WaitForSeconds(duration);
    for (const MaterialPtr& material : _materials) material->SetBlendMode(BlendMode::Opaque);
    FadeStatus = AutoTransparentStatus::Idle;
}

}  // namespace GameEngine
