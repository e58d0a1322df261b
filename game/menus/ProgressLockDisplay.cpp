/*
 * Looks up whether a wing or scene is unlocked and draws the answer on its icon, preview and play
 * button. Both InitialSetup versions only find the flag and pass its opposite to ShowLocked, which
 * does the drawing. LoadScene is a separate path that goes through ExecuteAction to a fade
 * sequence.
 */
#include "game/menus/ProgressLockDisplay.h"

#include "game/level/progress/ProgressManager.h"
#include "game/menus/MenuFlow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace GameEngine {

void ProgressLockDisplay::ShowLocked(bool locked, platform::Image* preview) {
    if (platform::Image* icon = LockedIcon.Get()) icon->GetGameObject().SetActive(locked);
    _effectAmount = locked ? 1.0f : 0.0f;
    // The material is cloned so that setting the amount leaves the shared OffMaterial untouched.
    if (locked && OffMaterial) {
        _previewMaterial = OffMaterial->Clone();
        _previewMaterial->SetFloat(EffectAmountName, _effectAmount);
    } else {
        _previewMaterial = nullptr;
    }
    if (preview) {
        // The colour is taken on the first call only, since a later call would read an already
        // greyed one. Locked white gives grey 0.45 in each channel; with k at 0 the first colour
        // comes back. Alpha is kept.
        if (!_colorTaken) _previewColor = preview->Color;
        _colorTaken = true;
        const platform::Color c = _previewColor;
        const float grey = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 0.45f;
        const float k = _effectAmount;
        preview->Color = platform::Color(c.r + (grey - c.r) * k, c.g + (grey - c.g) * k, c.b + (grey - c.b) * k, c.a);
    }
    if (locked)
        if (platform::Button* play = PlayButton.Get()) play->SetEnabled(false);
}

void ProgressWingDisplay::InitialSetup() {
    ProgressManager* progress = ProgressManager::TryGetInstance();
    // No manager or an unknown wing counts as locked.
    const ProgressWing* wing = progress ? progress->GetWing(WingName) : nullptr;
    ShowLocked(!(wing && wing->WingUnlocked), WingPreview.Get());
}

void ProgressSceneDisplay::InitialSetup() {
    const ProgressWingDisplay* wingDisplay = WingDisplay.Get();
    if (!wingDisplay) return;
    ProgressManager* progress = ProgressManager::TryGetInstance();
    const ProgressScene* scene = progress ? progress->GetScene(wingDisplay->WingName, SceneName) : nullptr;
    ShowLocked(!(scene && scene->LevelUnlocked), ScenePreview.Get());
}

void ProgressSceneDisplay::LoadScene() {
    // The name is copied because the action runs later, after the fade.
    const std::string scene = SceneName;
    ExecuteAction([scene] { MenuFlow::GotoLevel(scene, true); }, 1.0f);
}

void ProgressSceneDisplay::ExecuteAction(std::function<void()> action, float fadeDuration) {
    StartSequence(ExecuteActionCo(std::move(action), fadeDuration));
}

platform::Sequence ProgressSceneDisplay::ExecuteActionCo(std::function<void()> action, float fadeDuration) {
    return MenuFlow::FadeThen(std::move(action), fadeDuration);
}

}  // namespace GameEngine
