#pragma once
// The lock displays of the level list: a wing's (ProgressWingDisplay) and a scene's (ProgressSceneDisplay). Open:
// the lock icon hidden and the preview plain (effect amount 0). Locked: the icon shown, the preview given the
// locked-preview material with its "_EffectAmount" at 1 and the play button disabled. UI images draw no
// materials, so the preview also shows the effect amount itself: its colour is greyed and darkened by it.

#include <string>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"
#include "platform/time/Sequence.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace GameEngine {

class ProgressLockDisplay : public platform::Component {
public:
    static constexpr const char* EffectAmountName = "_EffectAmount";

    platform::Ref<platform::Image> LockedIcon;
    platform::Ref<platform::Button> PlayButton;
    platform::MaterialPtr OffMaterial;   ///< the locked-preview material (a copy is given to the preview)

    // 0 open, 1 locked; what the preview's material parameter holds.
    float EffectAmount() const { return _effectAmount; }
    const platform::MaterialPtr& PreviewMaterial() const { return _previewMaterial; }

protected:
    void Start() override { InitialSetup(); }
    virtual void InitialSetup() = 0;
    // Shows the state on the icon, the preview and the button.
    void ShowLocked(bool locked, platform::Image* preview);

private:
    float _effectAmount = 0.0f;
    platform::MaterialPtr _previewMaterial;
    platform::Color _previewColor;
    bool _colorTaken = false;
};

class ProgressWingDisplay : public ProgressLockDisplay {
public:
    std::string WingName;
    platform::Ref<platform::Image> WingPreview;

    std::string TypeName() const override { return "ProgressWingDisplay"; }
    void InitialSetup() override;
};

class ProgressSceneDisplay : public ProgressLockDisplay {
public:
    std::string SceneName;
    platform::Ref<ProgressWingDisplay> WingDisplay;
    platform::Ref<platform::Image> ScenePreview;

    std::string TypeName() const override { return "ProgressSceneDisplay"; }
    void InitialSetup() override;
    // Bound to the play button: fades out over 1 s, then loads the scene through the loading screen.
    void LoadScene();
    void ExecuteAction(std::function<void()> action, float fadeDuration);
    platform::Sequence ExecuteActionCo(std::function<void()> action, float fadeDuration);
};

}  // namespace GameEngine
