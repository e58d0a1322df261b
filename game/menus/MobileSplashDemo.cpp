/*
 * Plays a timed run of still images while the next scene loads behind them. Awake blanks the
 * picture, Start begins the held load and the image sequence, and Finish releases the scene once
 * the sequence has run out. The fades run as sequences of their own, so the main sequence waits
 * out each fade's duration itself to stay in step.
 */
#include "game/menus/MobileSplashDemo.h"

#include "game/ui/Fade.h"
#include "platform/input/Mouse.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void MobileSplashDemo::Awake() {
    HideCursor();
    _canvasGroup = GetComponent<platform::OpacityGroup>();
    // Transparent from the start, so no image shows before the first fade.
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = 0.0f;
}

void MobileSplashDemo::HideCursor() {
    platform::Mouse::Current().SetCursorLocked(true);
    platform::Mouse::Current().SetCursorVisible(false);
}

void MobileSplashDemo::Start() {
    // The game manager shows the cursor when it is enabled, which in the first scene may come after this wakes.
    HideCursor();
    if (!SceneToLoad.empty()) {
        _asyncOperation = platform::SceneManager::LoadSceneAsync(SceneToLoad);
        // Holds the loaded scene back until Finish sets this to true.
        if (_asyncOperation) _asyncOperation->AllowSceneActivation = false;
    } else {
        platform::Log::Error("MobileSplashDemo '" + GetGameObject().Name() + "': no SceneToLoad; the splash stays");
    }
    StartSequence(ImageSequence());
}

// The cursor belongs to the menus once the splash is gone, however it went.
void MobileSplashDemo::OnDestroy() { ReleaseCursor(); }

void MobileSplashDemo::ReleaseCursor() {
    platform::Mouse::Current().SetCursorLocked(false);
    platform::Mouse::Current().SetCursorVisible(true);
}

// Reached from both ends of the sequence; with no load under way it still gives the cursor back.
void MobileSplashDemo::Finish() {
    _finished = true;
    ReleaseCursor();
    if (_asyncOperation) _asyncOperation->AllowSceneActivation = true;
}

platform::Sequence MobileSplashDemo::ImageSequence() {
    platform::OpacityGroup* group = _canvasGroup.Get();
    if (group) group->Alpha = 0.0f;
    platform::Image* image = SplashImage.Get();
    // Read before any fade changes it, so later fades alter only alpha and keep the image's tint.
    const platform::Color base = image ? image->Color : platform::Color::White();
    if (SplashSprites.empty()) {
        co_await platform::WaitForSeconds(LoadSceneAfterDelay);
        Finish();
        co_return;
    }
    // With the default times and two images, the first is fully up at 1.3 s and held to 2.3 s, the
    // swap and second hold end at 4.0 s, and the last fade and delay bring Finish at 5.3 s.
    co_await platform::WaitForSeconds(StartDelay);
    if (image) image->Sprite = SplashSprites.front().ShownImage;
    // The first image comes in through the whole group; the loop then fades only the image,
    // leaving the group opaque.
    if (group) StartSequence(Fade::FadeCanvasGroup(group, FadeInDuration, 1.0f, true));
    co_await platform::WaitForSeconds(FadeInDuration);
    co_await platform::WaitForSeconds(SplashSprites.front().ShownTime);
    for (size_t i = 1; i < SplashSprites.size(); ++i) {
        if (image) StartSequence(Fade::FadeImage(image, FadeOutDuration, platform::Color(base.r, base.g, base.b, 0)));
        co_await platform::WaitForSeconds(FadeOutDuration);
        co_await platform::WaitForSeconds(TimeBetweenImages);
        // The sprite is swapped while the image is at alpha 0, so the change is not seen.
        if (image) image->Sprite = SplashSprites[i].ShownImage;
        if (image) StartSequence(Fade::FadeImage(image, FadeInDuration, platform::Color(base.r, base.g, base.b, 1)));
        co_await platform::WaitForSeconds(FadeInDuration);
        co_await platform::WaitForSeconds(SplashSprites[i].ShownTime);
    }
    if (group) StartSequence(Fade::FadeCanvasGroup(group, FadeOutDuration, 0.0f, true));
    co_await platform::WaitForSeconds(FadeOutDuration);
    co_await platform::WaitForSeconds(LoadSceneAfterDelay);
    Finish();
}

}  // namespace GameEngine
