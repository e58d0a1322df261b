// What a save costs the game's thread: a level completion saves the slot file and a progress file of every wing
// and scene while the game keeps running, so the call must return in a few microseconds and leave the encoding and
// the disk to the writer thread. Only the call is timed; the queue is drained outside the timed region.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "game/core/FileManager.h"
#include "game/level/progress/Progress.h"
#include "platform/log/Log.h"
#include "platform/storage/AppData.h"
#include "platform/storage/nrbf/NrbfWriter.h"

namespace {

using GameEngine::FileManager;
using GameEngine::Progress;
using GameEngine::ProgressScene;
using GameEngine::ProgressWing;

// 10 wings of 10 scenes, named like the game's levels.
Progress TenByTen() {
    Progress progress;
    for (int w = 0; w < 10; ++w) {
        ProgressWing wing{"Wing_" + std::to_string(w), w < 3, w < 4, {}};
        for (int s = 0; s < 10; ++s) {
            char name[16];
            std::snprintf(name, sizeof name, "Level_f_%03d", w * 10 + s + 1);
            wing.Scenes.push_back(ProgressScene{name, w < 3, w < 4, s});
        }
        progress.Wings.push_back(std::move(wing));
    }
    return progress;
}

// A throw-away application data folder for the run, so the bench never touches the player's saves.
class ScratchData {
public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tesmora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
        platform::AppData::SetOverride(_path);
    }
    ~ScratchData() {
        FileManager::Flush();
        platform::AppData::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }

private:
    std::filesystem::path _path;
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Waits for the writer without sleeping or making a system call on the timed thread: the game's thread keeps
// running frames while the writer works, and a thread that just slept or made system calls would time its next call
// in a state the game never has. A helper thread asks for the flush (which wakes the writer) on request.
class Drainer {
public:
    Drainer()
        : _helper([this] {
              for (long served = 0;;) {
                  long wanted = _requested.load();
                  if (wanted < 0) return;
                  if (wanted == served) {
                      std::this_thread::yield();
                      continue;
                  }
                  FileManager::Flush();
                  served = wanted;
                  _served.store(served);
              }
          }) {}
    ~Drainer() {
        _requested.store(-1);
        _helper.join();
    }
    void Drain() {
        long wanted = _requested.load() + 1;
        _requested.store(wanted);
        while (_served.load() != wanted) {
        }
    }

private:
    std::atomic<long> _requested{0};
    std::atomic<long> _served{0};
    std::thread _helper;
};

// The call with an idle writer: each write is finished before the next call.
void BM_SaveProgressCall(benchmark::State& state) {
    ScratchData data;
    Drainer drainer;
    const Progress progress = TenByTen();
    FileManager::Save(progress, "0_Progress", "Progress/");  // folders exist, the writer thread runs
    FileManager::Flush();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FileManager::Save(progress, "0_Progress", "Progress/");
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(start, end));
        drainer.Drain();  // untimed: the disk is the writer's business
    }
}
BENCHMARK(BM_SaveProgressCall)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same while the writer is busy with the earlier saves (the calls only contend for the queue's lock).
void BM_SaveProgressCallWhileWriting(benchmark::State& state) {
    ScratchData data;
    Drainer drainer;
    const Progress progress = TenByTen();
    FileManager::Save(progress, "0_Progress", "Progress/");
    FileManager::Flush();
    int queued = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FileManager::Save(progress, "0_Progress", "Progress/");
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(start, end));
        if (++queued == 50) {  // bounded queue, drained untimed
            drainer.Drain();
            queued = 0;
        }
    }
}
BENCHMARK(BM_SaveProgressCallWhileWriting)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// What encoding on the game's thread would cost instead: the graph and its bytes.
void BM_EncodeProgress(benchmark::State& state) {
    platform::Log::SetPrintEnabled(false);
    const Progress progress = TenByTen();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = platform::nrbf::NrbfWriter::Write(progress.ToGraph(), "bench");
        size = bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
