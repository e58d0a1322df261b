/*
 * Loads the audio clip or material that a term's ObjectData names, giving an empty optional when
 * there is no name or the load yields nothing.
 */
#include "game/localization/TermValue.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/RenderAssets.h"

namespace GameEngine {

std::optional<std::shared_ptr<platform::AudioClip>> TermValue<std::shared_ptr<platform::AudioClip>>::Read(
    const TermContent& c) {
    if (c.ObjectData.empty()) return std::nullopt;
    std::shared_ptr<platform::AudioClip> clip = platform::AudioClip::Load(c.ObjectData);
    // Without this test a failed load would return a filled optional holding a null pointer.
    if (!clip) return std::nullopt;
    return clip;
}

std::optional<platform::MaterialPtr> TermValue<platform::MaterialPtr>::Read(const TermContent& c) {
    if (c.ObjectData.empty()) return std::nullopt;
    platform::MaterialPtr material = platform::RenderAssets::LoadMaterial(platform::AssetPath{c.ObjectData});
    if (!material) return std::nullopt;
    return material;
}

}  // namespace GameEngine
