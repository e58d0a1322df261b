#include "game/menus/SplashVideoPlayer.h"

#include "game/settings/SettingsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Mouse.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/video/VideoPlayer.h"

namespace GameEngine {

namespace {

constexpr std::string_view MasterVolumeKey = SettingsManager::PP_MASTERVOLUME;
constexpr std::string_view MusicVolumeKey = SettingsManager::PP_MUSICVOLUME;

void ShowCursor(bool shown) {
    platform::Mouse::Current().SetCursorLocked(!shown);
    platform::Mouse::Current().SetCursorVisible(shown);
}

}  // namespace

void SplashVideoPlayer::Awake() { ShowCursor(false); }

void SplashVideoPlayer::Start() {
    // The game manager shows the cursor when it is enabled, which in the first scene may come after this wakes.
    ShowCursor(false);
    platform::PreferenceStore& prefs = platform::PreferenceStore::Default();
    if (prefs.HasKey(MasterVolumeKey)) platform::AudioListener::SetVolume(prefs.GetFloat(MasterVolumeKey, 1.0f));
    const float musicVolume = prefs.HasKey(MusicVolumeKey) ? prefs.GetFloat(MusicVolumeKey, 1.0f) : 1.0f;
    if (!SceneToLoad.empty()) {
        _asyncOperation = platform::SceneManager::LoadSceneAsync(SceneToLoad);
        if (_asyncOperation) _asyncOperation->AllowSceneActivation = false;
    } else {
        platform::Log::Error("SplashVideoPlayer '" + GetGameObject().Name() + "': no SceneToLoad; the splash stays");
    }
    std::vector<platform::VideoPlayer*> players;
    GetComponents<platform::VideoPlayer>(players);
    for (platform::VideoPlayer* player : players) {
        if (player->PlayOnAwake) {
            // Playing by itself it would run outside this splash's order; taken over, the splash goes on.
            platform::Log::Error("Attached Video Player's Play On Awake must be disabled. If it is wanted to Play On "
                                 "Awake, enable it from SplashVideoPlayer!");
            player->PlayOnAwake = false;
            player->Stop();
        }
        player->AudioVolume *= musicVolume;
        player->IsLooping = false;
        player->LoopPointReached = [this](platform::VideoPlayer& p) { VideoEnded(p); };
        player->PrepareCompleted = [](platform::VideoPlayer& p) { p.Play(); };
        _videoPlayers.emplace_back(*player);
    }
    _started = true;
    if (PlayOnAwake) {
        PlayOnEnable = false;
        StartPlaying();
    }
}

void SplashVideoPlayer::OnEnable() {
    if (_started && PlayOnEnable) StartPlaying();
}

// The cursor belongs to the menus once the splash is gone, however it went.
void SplashVideoPlayer::OnDestroy() { ShowCursor(true); }

void SplashVideoPlayer::StartPlaying() { StartSequence(PlaySequence()); }

platform::Sequence SplashVideoPlayer::PlaySequence() {
    co_await platform::WaitForSeconds(PlayDelay);
    _currentVideoPlayer = -1;
    PlayNextVideo();
}

void SplashVideoPlayer::PlayNextVideo() {
    ++_currentVideoPlayer;
    while (_currentVideoPlayer < static_cast<int>(_videoPlayers.size())) {
        if (platform::VideoPlayer* player = _videoPlayers[static_cast<size_t>(_currentVideoPlayer)].Get()) {
            player->Prepare();   // it plays when prepared; a clip that cannot be read ends in its next update
            return;
        }
        ++_currentVideoPlayer;   // destroyed meanwhile
    }
    StartSequence(FinishSequence());
}

platform::Sequence SplashVideoPlayer::FinishSequence() {
    co_await platform::WaitForSeconds(LoadSceneAfterDelay);
    _finished = true;
    ShowCursor(true);
    if (_asyncOperation) _asyncOperation->AllowSceneActivation = true;
}

void SplashVideoPlayer::VideoEnded(platform::VideoPlayer& player) {
    player.SetEnabled(false);
    PlayNextVideo();
}

}  // namespace GameEngine
