#pragma once
// The still-image splash: loads the next scene in the background while it shows its images one after the other
// (fading in, held, faded out), then lets that scene in. It hides and locks the cursor while it runs and gives it
// back, shown and free, when it ends, so the menus after it can be pointed at.
// It is the splash of touch devices; desktops play the video splash (SplashVideoPlayer) instead.

#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class AsyncOperation;
class Image;
class OpacityGroup;
}  // namespace platform

namespace GameEngine {

class MobileSplashDemo : public platform::Component {
public:
    struct MobileSplashImage {
        std::string ShownImage;   ///< sprite (image resource path)
        float ShownTime = 1.0f;   ///< s held at full alpha
    };

    std::string SceneToLoad;
    float LoadSceneAfterDelay = 1.0f;    ///< s after the last image before the next scene comes in
    platform::Ref<platform::Image> SplashImage;
    std::vector<MobileSplashImage> SplashSprites;
    float FadeInDuration = 0.3f;
    float FadeOutDuration = 0.3f;
    float TimeBetweenImages = 0.1f;
    float StartDelay = 1.0f;

    std::string TypeName() const override { return "MobileSplashDemo"; }

    // True once the next scene was let in.
    bool Finished() const { return _finished; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Sequence ImageSequence();
    void Finish();
    static void HideCursor();
    static void ReleaseCursor();

    platform::Ref<platform::OpacityGroup> _canvasGroup;
    std::shared_ptr<platform::AsyncOperation> _asyncOperation;
    bool _finished = false;
};

}  // namespace GameEngine
