#pragma once
// The video splash of desktops: plays the video players on its object one after the other, each once, while the
// next scene loads in the background, then lets that scene in. The cursor is hidden and locked while it runs and
// given back, shown and free, when it ends (the menus after it are pointed at). A player authored to play by itself
// is taken over with one error line instead of stopping the game on the splash.

#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class AsyncOperation;
class VideoPlayer;
}  // namespace platform

namespace GameEngine {

class SplashVideoPlayer : public platform::Component {
public:
    bool PlayOnAwake = true;
    bool PlayOnEnable = false;
    float PlayDelay = 1.0f;             ///< s of game time before the first video
    std::string SceneToLoad;
    float LoadSceneAfterDelay = 1.0f;   ///< s after the last video before the next scene comes in

    std::string TypeName() const override { return "SplashVideoPlayer"; }

    virtual void StartPlaying();
    virtual void PlayNextVideo();
    virtual void VideoEnded(platform::VideoPlayer& player);

    // True once the next scene was let in.
    bool Finished() const { return _finished; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    platform::Sequence PlaySequence();
    platform::Sequence FinishSequence();

    std::vector<platform::Ref<platform::VideoPlayer>> _videoPlayers;
    int _currentVideoPlayer = -1;
    std::shared_ptr<platform::AsyncOperation> _asyncOperation;
    bool _started = false;
    bool _finished = false;
};

}  // namespace GameEngine
