#pragma once
// What a material's shader declares: its colour, float and texture properties with their defaults, its render
// queue and blend mode. Materials take their property set from it, which is what Material::HasProperty answers.
// The built-in shaders are registered at start; content may register its own (e.g. a greyed-out preview).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

enum class BlendMode {
    Opaque,       ///< no blending, writes depth, queue from the shader
    Cutout,       ///< alpha-tested, writes depth, queue 2450
    Fade,         ///< alpha blended, colour and highlights fade together, no depth writes, queue 3000
    Transparent,  ///< premultiplied alpha blending, no depth writes, queue 3000
};

struct Shader {
    static constexpr int GeometryQueue = 2000;
    static constexpr int AlphaTestQueue = 2450;
    static constexpr int TransparentQueue = 3000;

    std::string Name;                                         ///< looked up by this name
    std::vector<std::pair<std::string, Color>> Colors;        ///< colour properties and their defaults
    std::vector<std::pair<std::string, float>> Floats;        ///< float properties and their defaults
    std::vector<std::string> Textures;                        ///< texture properties (empty path by default)
    int RenderQueue = GeometryQueue;                          ///< queue of a material that does not set its own
    BlendMode DefaultBlendMode = BlendMode::Opaque;           ///< blend mode of a new material

    // "Standard" (lit: "_Color", "_EmissionColor", "_MainTex", "_Cutoff", "_Pattern", "_PatternScale"), "Unlit"
    // ("_Color", "_MainTex"), "Sprite" ("_Color", "_MainTex", blended), "Particle" ("_Color", "_MainTex", blended) and "Line" ("_Color").
    // Unknown names give nullptr.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    static std::shared_ptr<const Shader> Standard();
    // Adds or replaces a shader by its name.
    static void Register(Shader shader);
};

}  // namespace platform
