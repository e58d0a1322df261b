// Cost of laying text out: a dialogue line rebuilt (a new line, or one more letter typed out) and a steady label
// asked for its layout again, which is what drawing does every frame. Both must allocate nothing once the
// longest text was seen; the counter says how many allocations a step took.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "app/AllocationCounter.h"
#include "platform/ui/GlyphMeasurer.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace {

// Answers like a real font would, without a font: the layout's own cost is what is measured.
class TableMeasurer : public platform::GlyphMeasurer {
public:
    platform::FontMetrics Metrics(std::string_view, const platform::TextFace& face) override {
        const float s = static_cast<float>(face.PixelSize);
        return {0.76f * s, 0.24f * s, 1.17f * s};
    }
    float Advance(std::string_view, const platform::TextFace& face, char32_t c) override {
        return static_cast<float>(face.PixelSize) * (0.45f + 0.01f * static_cast<float>(c % 17)) * (face.Bold ? 1.1f : 1.0f);
    }
};

const std::string Line =
    "Kütüphaneci: <b>Hoş geldin!</b> Bu koridorun sonunda <color=#FFCC00>ışığı</color> bulacaksın; "
    "<i>acele etme</i>, her kapı bir bilmece.";

void BM_TextLayoutBuild(benchmark::State& state) {
    TableMeasurer measurer;
    platform::TextLayout layout;
    platform::TextLayoutSettings settings;
    settings.PixelSize = 20;
    settings.Width = 400;
    settings.Height = 120;
    const auto runs = platform::RichText::Parse(Line);
    layout.Build(runs, settings, measurer);
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) {
        layout.Build(runs, settings, measurer);
        benchmark::DoNotOptimize(layout.Glyphs().data());
    }
    state.counters["allocations"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
}

// One step of a typewriter: the label shows one more letter (by code point), is parsed and laid out again.
void BM_TypewriterStepLayout(benchmark::State& state) {
    TableMeasurer measurer;
    platform::RichLabel label;
    label.FontSize = 20;
    const std::string plain = platform::RichText::PlainText(Line);
    size_t shown = 0;
    auto step = [&] {
        if (shown >= plain.size()) shown = 0;
        platform::Utf8::Next(plain, shown);
        label.Text.assign(plain, 0, shown);
        benchmark::DoNotOptimize(label.Layout(measurer, 1.0f, {400, 120}).Glyphs().data());
    };
    for (size_t i = 0; i < plain.size() + 1; ++i) step();   // every length once: capacities reach the longest
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) step();
    state.counters["allocations"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
}

// A label drawn again unchanged: the per-frame cost of text.
void BM_SteadyLabelLayout(benchmark::State& state) {
    TableMeasurer measurer;
    platform::RichLabel label;
    label.Text = Line;
    label.Layout(measurer, 1.0f, {400, 120});
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) benchmark::DoNotOptimize(label.Layout(measurer, 1.0f, {400, 120}).Glyphs().data());
    state.counters["allocations"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_TextLayoutBuild);
BENCHMARK(BM_TypewriterStepLayout);
BENCHMARK(BM_SteadyLabelLayout);
