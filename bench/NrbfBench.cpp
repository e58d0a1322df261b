// Decoding speed of the save file reader, in bytes per second, on a real-sized progress file (10 wings of 10
// scenes) and on a large synthetic one; loading happens on the main thread, so it must stay well above 200 MB/s.
// Writing is measured too: serializing the record is the main-thread part of a save.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/storage/nrbf/NrbfReader.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/platform/storage/nrbf/SampleRecords.h"

namespace {

using namespace platform::nrbf;
namespace samples = tesmora::test::samples;

std::vector<std::uint8_t> ProgressBytes(int wings, int scenes) {
    std::string error;
    return NrbfWriter::Write(samples::Progress(wings, scenes), error).value_or(std::vector<std::uint8_t>{});
}

void Decode(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    ReadError error;
    for (auto _ : state) {
        auto graph = NrbfReader::Read(bytes, error);
        if (!graph) {
            state.SkipWithError(error.Message.c_str());
            break;
        }
        benchmark::DoNotOptimize(graph->RootObject());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_NrbfReadProgress10x10(benchmark::State& state) { Decode(state, ProgressBytes(10, 10)); }
BENCHMARK(BM_NrbfReadProgress10x10);

// About a thousand times the real file: 100 wings of 100 scenes.
void BM_NrbfReadProgress100x100(benchmark::State& state) { Decode(state, ProgressBytes(100, 100)); }
BENCHMARK(BM_NrbfReadProgress100x100);

void BM_NrbfWriteProgress10x10(benchmark::State& state) {
    const Object progress = samples::Progress(10, 10);
    std::string error;
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = NrbfWriter::Write(progress, error);
        size = bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_NrbfWriteProgress10x10);

}  // namespace
