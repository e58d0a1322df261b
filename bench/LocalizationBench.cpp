// Cost of one term lookup in the current language: menus, dialogue lines and the level card read terms whenever
// the language or a value changes, and a typewriter may read its line every frame, so a lookup must stay one
// hash of the key (ASCII-folded) and one probe, with no string built. Measured on a source the size of a shipped
// game's (600 terms, two languages), with keys written in the case the content uses and in upper case.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "game/localization/LocalizationController.h"
#include "platform/localization/DeviceLanguage.h"

namespace {

using GameEngine::LocalizationController;

// 600 terms shaped like the game's ("Menu_Options_Audio_Master_17"), in English and Turkish.
std::vector<std::string> InstallSource() {
    LocalizationController::Reset();
    platform::DeviceLanguage::SetProvider([] { return std::vector<std::string>{"tr_TR"}; });
    auto source = std::make_shared<GameEngine::LanguageSource>();
    source->Languages = {{platform::Language::English, {}, {}}, {platform::Language::Turkish, {}, {}}};
    std::vector<std::string> keys;
    const char* stems[] = {"Menu_Options_Audio_Master_", "Librarian_StartCorridor_Dialogue_", "Achievement_Desc_"};
    for (int i = 0; i < 600; ++i) {
        std::string key = stems[i % 3] + std::to_string(i);
        source->Terms.push_back({key, GameEngine::TermType::Text, {{"English " + key, {}}, {"Türkçe " + key, {}}}});
        keys.push_back(std::move(key));
    }
    LocalizationController::SetSource(source);
    LocalizationController::CurrentLanguage();   // start-up (and its refresh) happen outside the timing
    // Looked up in a scattered order (a stride of 7 through the list), so successive lookups share no cache line.
    std::vector<std::string> scattered;
    for (size_t i = 0, at = 0; i < keys.size(); ++i, at = (at + 7) % keys.size()) scattered.push_back(keys[at]);
    return scattered;
}

void Lookup(benchmark::State& state, bool upperCase) {
    std::vector<std::string> keys = InstallSource();
    if (upperCase)
        for (std::string& k : keys)
            for (char& c : k) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    size_t i = 0;
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        auto text = LocalizationController::GetTermText(keys[i]);
        benchmark::DoNotOptimize(text);
        if (++i == keys.size()) i = 0;
    }
    state.counters["allocs_per_lookup"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    LocalizationController::Reset();
    platform::DeviceLanguage::SetProvider({});
}

void BM_TermLookup(benchmark::State& state) { Lookup(state, false); }
void BM_TermLookupUpperCase(benchmark::State& state) { Lookup(state, true); }

}  // namespace

BENCHMARK(BM_TermLookup);
BENCHMARK(BM_TermLookupUpperCase);

namespace {

// The dictionary alone, without the controller's language bookkeeping around it.
void BM_SourceTermData(benchmark::State& state) {
    std::vector<std::string> keys = InstallSource();
    const GameEngine::LanguageSource* source = LocalizationController::GetSource();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source->GetTermData(keys[i]));
        if (++i == keys.size()) i = 0;
    }
    LocalizationController::Reset();
    platform::DeviceLanguage::SetProvider({});
}

}  // namespace

BENCHMARK(BM_SourceTermData);
