/*
 * Picks an environment entry as the object awakes and copies it onto a scene environment component
 * beside it. Awake takes the wing from the Wing override, or else from WingOf, and asks the table
 * for its settings. Either early return leaves _applied empty and adds no component.
 */
#include "game/level/WingEnvironment.h"

#include "game/level/progress/ProgressContent.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/SceneEnvironment.h"
#include "platform/object/Engine.h"

namespace GameEngine {

std::string WingEnvironment::WingOf(std::string_view scene) {
    for (const ProgressWing& wing : ProgressContent::Authored())
        for (const ProgressScene& s : wing.Scenes)
            if (s.SceneName == scene) return wing.WingName;
    return {};
}

void WingEnvironment::Awake() {
    _applied.clear();
    // The scene this object belongs to: the one being built, even while another is still the active one.
    std::string scene;
    if (platform::Engine* engine = platform::Engine::Current())
        if (const platform::SceneInfo* info = engine->GetScene(GetGameObject().SceneHandle())) scene = info->Name;
    const std::string wing = Wing.empty() ? WingOf(scene) : Wing;
    if (!Environments) {
        platform::Log::Warning("WingEnvironment on '" + GetGameObject().Name() + "' in scene '" + scene +
                               "': no environment table (expected Environments to name one); the camera's plain "
                               "background stays");
        return;
    }
    const platform::EnvironmentSettings* settings = Environments->Find(wing);
    if (!settings) {
        platform::Log::Warning("WingEnvironment in scene '" + scene + "': the table '" + Environments->Name +
                               "' has no entry '" + wing + "' and no \"Default\"; the camera's plain background stays");
        return;
    }
    // The settings do not tell which entry they came from, so the names are searched again: a wing
    // listed in the table is shown by its own name, anything else as "Default".
    _applied = "Default";
    for (const auto& entry : Environments->Entries)
        if (entry.first == wing) _applied = wing;
    auto* environment = GetComponent<platform::SceneEnvironment>();
    // A component already on the object is reused, and its settings are overwritten.
    if (!environment) environment = &GetGameObject().AddComponent<platform::SceneEnvironment>();
    environment->Settings = *settings;
}

}  // namespace GameEngine
