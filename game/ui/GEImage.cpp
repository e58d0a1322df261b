#include "game/ui/GEImage.h"

#include "platform/object/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Color;
using platform::MaterialPtr;
using platform::Ref;
using platform::Sequence;

namespace {

// The renderer's own material, or none when the renderer is gone: it may be destroyed while it flickers.
MaterialPtr MaterialOf(const Ref<platform::Renderer>& renderer) {
    platform::Renderer* r = renderer.Get();
    return r ? r->GetMaterial() : nullptr;
}

Sequence FlickerSequence(Ref<platform::Renderer> renderer, Color initialColor, Color flickerColor, float flickerSpeed,
                         float flickerDuration) {
    // Asked of the slot as it is, so a renderer that cannot flicker does not get a material instance for nothing.
    {
        platform::Renderer* r = renderer.Get();
        if (!r || !r->HasMaterial() || !r->SharedMaterial()->HasProperty(platform::Material::MainColorProperty))
            co_return;
    }
    if (initialColor == flickerColor) co_return;
    const double stopTime = platform::Time::GameTimeExact() + flickerDuration;
    while (platform::Time::GameTimeExact() < stopTime) {
        if (MaterialPtr material = MaterialOf(renderer)) material->SetMainColor(flickerColor);
        else co_return;
        co_await platform::WaitForSeconds(flickerSpeed);
        if (MaterialPtr material = MaterialOf(renderer)) material->SetMainColor(initialColor);
        else co_return;
        co_await platform::WaitForSeconds(flickerSpeed);
    }
    if (MaterialPtr material = MaterialOf(renderer)) material->SetMainColor(initialColor);
}

}  // namespace

Sequence GEImage::Flicker(platform::Renderer* renderer, Color initialColor, Color flickerColor, float flickerSpeed,
                          float flickerDuration) {
    return FlickerSequence(Ref<platform::Renderer>(renderer), initialColor, flickerColor, flickerSpeed,
                           flickerDuration);
}

}  // namespace GameEngine
