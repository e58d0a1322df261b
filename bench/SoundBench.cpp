// The sound manager's frame with 64 tracked looping effects and a music fade running: every frame the fade moves
// the music's volume and a changed effect volume reaches all 64 effects, so the audio world re-levels 65 voices.
// Reports the frame time and the heap allocations per frame (the target is none).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "game/sound/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/storage/AppData.h"

namespace {

constexpr int TrackedEffects = 64;

struct SoundScene {
    platform::Engine engine;
    GameEngine::SoundManager* manager = nullptr;
    platform::AudioSource* music = nullptr;

    SoundScene() {
        // The manager reads its settings file when enabled: never from the player's own data folder.
        platform::AppData::SetOverride(std::filesystem::temp_directory_path() / "tesmora-bench-data");
        manager = &platform::GameObject::Create("Sound Manager").AddComponent<GameEngine::SoundManager>();
        for (int i = 0; i < TrackedEffects; ++i) {
            auto clip = platform::AudioClip::CreateSilent("Loop" + std::to_string(i), 2.0f + 0.01f * i);
            manager->PlaySound(clip, {static_cast<float>(i % 8), 0.0f, static_cast<float>(i / 8)}, 0.5f, true, true);
        }
        music = &platform::GameObject::Create("Music").AddComponent<platform::AudioSource>();
        music->PlayOnAwake = false;
        music->Clip = platform::AudioClip::CreateSilent("Old", 600.0f);
        manager->PlayBackgroundMusic(music, true);
        // A crossfade of about 4 months of frames: every benchmarked frame is inside its fade out.
        manager->PlayBackgroundMusic(music, platform::AudioClip::CreateSilent("New", 600.0f), 1.0e7f, 1.0f, true);
    }
};

void BM_SoundManagerFrame(benchmark::State& state) {
    SoundScene scene;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) scene.engine.Step(dt);
    const uint64_t before = t_threadAllocations;
    float volume = 1.0f;
    for (auto _ : state) {
        volume = volume > 0.5f ? 0.4f : 0.9f;
        scene.manager->SetSfxVolume(volume);
        scene.engine.Step(dt);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
    state.counters["tracked"] = static_cast<double>(scene.manager->SfxSounds().size());
    state.counters["music_volume"] = scene.music->Volume;
    const auto& device = dynamic_cast<platform::NullAudioBackend&>(platform::AudioWorld::Current()->Backend());
    state.counters["voices_playing"] = device.PlayingCount();
    state.counters["effect_gain"] = device.FindByClip("Loop0")->Volume;
}

BENCHMARK(BM_SoundManagerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
