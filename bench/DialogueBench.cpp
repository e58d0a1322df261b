// The dialogue's typewriter: one step (one more letter of a Turkish message appended to the shown text) and a
// whole frame of a level while a dialogue zone types a message. Both report their heap allocations per step or
// frame from the bench binary's shared allocation counter; the target is none: the shown text is given room for
// the whole message when the message starts, and the typing waits allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AllocationCounter.h"
#include "game/GameTypes.h"
#include "game/dialogue/DialogueTypewriter.h"
#include "game/dialogue/DialogueZone.h"
#include "game/localization/LanguageSource.h"
#include "game/localization/LocalizationController.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// About 3,000 letters of Turkish, most of them two bytes: every frame of a long benchmark still has one to type.
std::string LongTurkishMessage() {
    std::string text;
    while (text.size() < 6000) text += "Çağlar boyunca şu ılık İzmir akşamlarında gülüşler öğrendik. ";
    return text;
}

void BM_DialogueTypewriterStep(benchmark::State& state) {
    const std::string message = LongTurkishMessage();
    GameEngine::DialogueTypewriter typewriter;
    std::string shown;
    typewriter.Begin(message, shown);
    uint64_t allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        if (typewriter.Done()) {
            state.PauseTiming();
            typewriter.Begin(message, shown);
            state.ResumeTiming();
        }
        const uint64_t before = t_threadAllocations;
        benchmark::DoNotOptimize(typewriter.Step(shown));
        allocations += t_threadAllocations - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}

BENCHMARK(BM_DialogueTypewriterStep);

// A zone typing the long message, started from code; frames are measured once the first letters are out.
void BM_DialogueTypingFrame(benchmark::State& state) {
    static const bool registered = [] {
        platform::ContentFolder::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
        return true;
    }();
    (void)registered;
    auto source = std::make_shared<GameEngine::LanguageSource>();
    source->Languages = {{platform::Language::Turkish, {}, {}}};
    source->Terms.push_back({"Bench_Line", GameEngine::TermType::Text, {{LongTurkishMessage(), {}}}});
    GameEngine::LocalizationController::SetSource(source);
    GameEngine::LocalizationController::SetLanguage(platform::Language::Turkish, true);
    {
        platform::Engine engine;
        GameEngine::DialogueZone* zone = nullptr;
        {
            platform::Engine::CreationBatch batch(engine);
            platform::GameObject& o = platform::GameObject::Create("Talker");
            auto& box = o.AddComponent<platform::BoxCollider>();
            box.IsTrigger = true;
            zone = &o.AddComponent<GameEngine::DialogueZone>();
            GameEngine::DialogueList list;
            list.Dialogues.emplace_back().Text = "Bench_Line";
            zone->DialogueList = std::vector<GameEngine::DialogueList>{list};
        }
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
        zone->StartDialogue();
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
        const uint64_t before = t_threadAllocations;
        for (auto _ : state) engine.Step(1.0f / 60.0f);
        state.counters["allocs_per_frame"] =
            static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
        state.counters["still_typing"] = zone->IsWritingDialogueText() ? 1 : 0;
    }
    GameEngine::LocalizationController::Reset();
}

// 2,000 frames stay inside the message's 3,000 letters.
BENCHMARK(BM_DialogueTypingFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
