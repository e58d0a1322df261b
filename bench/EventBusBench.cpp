// Cost of one bus delivery, per listener: publishing happens many times a frame (state machines, buttons), so a
// delivery must stay a short indexed walk with no hashing and no allocation.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/MovementEvent.h"

namespace {

template <class T>
class CountingListener : public GameEngine::EventListener<T> {
public:
    void OnKelEvent(T eventType) override {
        benchmark::DoNotOptimize(eventType);
        ++Calls;
    }
    long Calls = 0;
};

template <class T>
void TriggerToListeners(benchmark::State& state, T record) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<CountingListener<T>>> listeners;
    for (int i = 0; i < count; ++i) {
        listeners.push_back(std::make_unique<CountingListener<T>>());
        GameEngine::EventManager::AddListener<T>(*listeners.back());
    }
    for (auto _ : state) GameEngine::EventManager::TriggerEvent(record);
    for (auto& l : listeners) GameEngine::EventManager::RemoveListener<T>(*l);
    // Seconds per delivered call; printed with an SI prefix (n = nanoseconds).
    state.counters["per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A trivially copied record: the bus overhead alone.
void BM_TriggerMovementEvent(benchmark::State& state) {
    TriggerToListeners(state, GameEngine::MovementEvent(GameEngine::MovementEventTypes::Moving));
}
// The most common record, with its (empty) boxed datum copied for every listener.
void BM_TriggerEngineEvent(benchmark::State& state) {
    TriggerToListeners(state, GameEngine::EngineEvent(GameEngine::EngineEventTypes::Pause));
}

}  // namespace

BENCHMARK(BM_TriggerMovementEvent)->Arg(1)->Arg(8);
BENCHMARK(BM_TriggerEngineEvent)->Arg(1)->Arg(8);
