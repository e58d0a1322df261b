// The splash clip on the video player: the cost of one game frame while it plays (60 steps a second on a 30 fps
// clip: a new picture every other step, decoded and copied into the player's planes) and the heap allocations per
// frame, read from the bench binary's allocation counter (the target is none). Also one bare decode of a frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AllocationCounter.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ContentFolder.h"
#include "platform/video/TheoraDecoder.h"
#include "platform/video/VideoPlayer.h"

namespace {

const std::filesystem::path VideoContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

void BM_VideoPlayerFrame(benchmark::State& state) {
    platform::ContentFolder::SetRoot(VideoContent);
    platform::Engine engine;
    auto made = std::make_unique<platform::VideoPlayer>();
    made->Clip.Path = "Video/Splash.ogv";
    made->PlayOnAwake = false;
    made->IsLooping = true;   // the clip is 180 steps long: loop so every iteration has a picture to decode
    auto& player = static_cast<platform::VideoPlayer&>(
        platform::GameObject::Create("Splash").AddComponent(std::move(made)));
    player.Play();
    for (int i = 0; i < 400; ++i) engine.Step(1.0f / 60.0f);
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
    state.counters["frame"] = player.Frame();
}
BENCHMARK(BM_VideoPlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_TheoraDecodeFrame(benchmark::State& state) {
    platform::TheoraDecoder decoder;
    std::string error;
    if (!decoder.Open(VideoContent / "resources/Video/Splash.ogv", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::VideoTexture texture;
    decoder.AllocateTexture(texture);
    for (auto _ : state) {
        if (!decoder.DecodeNext(texture, error)) decoder.Rewind();
        benchmark::DoNotOptimize(texture.Plane(0));
    }
}
BENCHMARK(BM_TheoraDecodeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
