/*
 * Looks up its level once in Start and keeps a copy, which then decides whether the area is
 * visible and what it loads. Entering starts the particle effect and the tap tutorial, and leaving
 * ends them; loading waits for a separate call to GotoLevel. An override of CheckConditions can
 * block entry, the hiding of the tutorial and loading.
 */
#include "game/level/triggers/LevelSelectArea.h"

#include <vector>

#include "game/level/LevelManager.h"
#include "game/level/progress/ProgressManager.h"
#include "game/sound/SoundSeam.h"
#include "game/tutorials/TapTutorialView.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

namespace {
// The rotation the template's root is authored with; copies take the rotation they are given, so the
// effect asks for its own.
platform::Quaternion TemplateRootRotation(const std::string& name) {
    std::vector<std::string> errors;
    platform::SceneReader reader(platform::TypeRegistry::Global(), platform::ContentFolder::Root());
    auto description = reader.ReadTemplate(name, errors);
    // A template that cannot be read, or that has no objects, yields a default-constructed
    // rotation.
    if (!description || description->Objects.empty()) return {};
    return description->Objects[description->RootIndex].Rotation;
}
}  // namespace

void LevelSelectArea::Start() {
    _hasScene = false;
    if (ProgressManager* progress = ProgressManager::TryGetInstance()) {
        const ProgressScene* scene =
            FindLevelWithIndex ? progress->GetSceneAtIndex(LevelIndex) : progress->GetScene(LevelName);
        if (scene) {
            // Copied rather than pointed to, so later changes in the progress list do not show up
            // here.
            _scene = *scene;
            _hasScene = true;
        }
    } else {
        platform::Log::Error("LevelSelectArea '" + GetGameObject().Name() +
                             "': no progress manager; expected one to find the level, the area is hidden");
    }
    // An area whose level is not in the list is hidden together with its parent.
    platform::Transform* parent = GetTransform().Parent();
    platform::GameObject& shown = parent ? parent->GetGameObject() : GetGameObject();
    // Switches only on a difference: an area that is already active and has its level is left
    // alone.
    if (shown.ActiveSelf() != _hasScene) shown.SetActive(_hasScene);
    if (!_hasScene) return;
    if (platform::GameObject* number = NumberContainer.Get(); number && CheckConditions()) number->SetActive(true);
}

void LevelSelectArea::OnTriggerEnter(platform::BoxCollider& /*collider*/) {
    if (!CheckConditions()) return;
    // An empty _particles means nothing has been spawned to replay, so the template is
    // instantiated; later entries find the stored system and play it again.
    if (platform::ParticleSystem* particles = _particles.Get()) {
        particles->Play();
    } else if (!ParticleOnEnter.IsEmpty()) {
        platform::GameObject* effect =
            ParticleOnEnter.Instantiate(GetTransform().Position(), TemplateRootRotation(ParticleOnEnter.Name));
        if (effect) {
            effect->GetTransform().SetParent(&GetTransform(), true);
            _particles = effect->GetComponentInChildren<platform::ParticleSystem>();
        }
    }
    if (TapTutorialView* tap = TapTutorialView::TryGetInstance()) tap->ShowTutorial();
}

void LevelSelectArea::OnTriggerExit(platform::BoxCollider& /*collider*/) {
    // Stopping comes before the condition check, so an effect that is already running ends even if
    // the conditions have changed since the entry.
    if (platform::ParticleSystem* particles = _particles.Get()) particles->Stop();
    if (!CheckConditions()) return;
    if (TapTutorialView* tap = TapTutorialView::TryGetInstance()) tap->HideTutorial();
}

void LevelSelectArea::GotoLevel() {
    if (!CheckConditions()) return;
    // Also catches a call made before Start has run, because _hasScene is false until the lookup
    // succeeds.
    if (!_hasScene) {
        platform::Log::Error("LevelSelectArea '" + GetGameObject().Name() +
                             "': its level is not in the progress list; nothing to load");
        return;
    }
    if (!LevelEndSfx.IsEmpty()) PlaySfxAt(LevelEndSfx, GetTransform().Position(), LevelEndSfxVolume);
    LevelManager* levelManager = LevelManager::TryGetInstance();
    if (!levelManager) {
        platform::Log::Error("LevelSelectArea '" + GetGameObject().Name() + "': no level manager; cannot load '" +
                             _scene.SceneName + "'");
        return;
    }
    levelManager->GotoLevel(_scene.SceneName, true);
}

}  // namespace GameEngine
