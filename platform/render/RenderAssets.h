#pragma once
// Loads the render model's resources from content files under content/resources/: materials, animator
// controllers, post-processing profiles and environment tables. Each path is loaded once and shared (a material
// loaded here is the template renderers share until they take their own instance). A bad file is reported as one content error
// line per problem; a broken field keeps its default, an unreadable file gives none.
//
//   Materials/Glass.material.json:
//     {"Shader": "Standard", "BlendMode": "Fade", "RenderQueue": -1, "Keywords": ["_EMISSION"],
//      "Colors": {"_Color": [1, 1, 1, 0.5], "_EmissionColor": "#FF8000"}, "Floats": {"_Cutoff": 0.3},
//      "Textures": {"_MainTex": "Textures/Glass.png"}, "Define": {"Floats": {"_EffectAmount": 0}}}
//   Animation/Door.controller.json:
//     {"Parameters": [{"Name": "Closed", "Type": "Bool", "Default": true}], "DefaultState": "Close",
//      "States": [{"Name": "Open", "Length": 1.0, "Loop": false, "Speed": 1,
//                  "Transitions": [{"To": "Close", "Duration": 0.25, "HasExitTime": false, "ExitTime": 1,
//                                   "Conditions": [{"Parameter": "Closed", "Mode": "If", "Threshold": 0}]}]}],
//      "AnyStateTransitions": []}
//   PostProcessing/Blur.profile.json:
//     {"DepthOfField": {"Enabled": false, "FocusDistance": 10, "Aperture": 5.6, "FocalLength": 1}}
//   Environments/Wings.environments.json (colours as for materials, distances in world units):
//     {"Environments": {"Default": {"SkyTop": "#3A60A8", "SkyHorizon": "#B8CCE0", "SkyBottom": "#505868",
//      "HorizonSharpness": 3, "FogColor": "#B8CCE0", "FogStart": 25, "FogEnd": 90, "FogDensity": 0.6,
//      "AmbientSky": "#6B6B70", "AmbientGround": "#383838", "SunTint": "#FFFFFF", "Enabled": true}}}

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/AnimatorController.h"
#include "platform/render/EnvironmentSettings.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/ContentJson.h"

namespace platform {

class RenderAssets {
public:
    static MaterialPtr LoadMaterial(const AssetPath& path);
    static std::shared_ptr<const AnimatorController> LoadController(const AssetPath& path);
    static std::shared_ptr<PostProcessProfile> LoadProfile(const AssetPath& path);
    static std::shared_ptr<const EnvironmentTable> LoadEnvironments(const AssetPath& path);
    // Forgets every loaded resource (tests, and a content root change).
    static void ClearCache();

    // The same, from JSON already read; `where` names the source in error lines, `name` becomes the resource name.
    static MaterialPtr ParseMaterial(const ContentJson& json, std::string_view where, std::string name);
    static std::shared_ptr<AnimatorController> ParseController(const ContentJson& json, std::string_view where,
                                                               std::string name);
    static std::shared_ptr<PostProcessProfile> ParseProfile(const ContentJson& json, std::string_view where,
                                                            std::string name);
    static std::shared_ptr<EnvironmentTable> ParseEnvironments(const ContentJson& json, std::string_view where,
                                                               std::string name);
};

}  // namespace platform
