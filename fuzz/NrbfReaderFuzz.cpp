// Fuzzing target for the save file reader: any bytes must give a graph or a refusal, never a crash, a hang or a
// sanitizer report. A graph that is accepted must also survive the rest of the way a save takes: getters, the
// JSON dump, and writing it again, whose bytes must read back.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/nrbf/NrbfJson.h"
#include "platform/storage/nrbf/NrbfReader.h"
#include "platform/storage/nrbf/NrbfWriter.h"

namespace {

using namespace platform::nrbf;

// Calls every getter on each member of an object, as a record owner would while mapping it.
void Probe(const Object& o) {
    for (std::size_t i = 0; i < o.MemberCount(); ++i) {
        const std::string& name = o.MemberName(i);
        (void)o.GetBool(name);
        (void)o.GetInt32(name);
        (void)o.GetFloat(name);
        (void)o.GetString(name);
        (void)o.GetDateTime(name);
        (void)o.GetEnum(name);
        (void)o.GetNullable<std::int32_t>(name);
        (void)o.GetNullableEnum(name);
        (void)o.GetObjectArray(name);
        (void)o.Describe(name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadError error;
    std::vector<ReadError> warnings;
    std::optional<Graph> graph = NrbfReader::Read(std::span<const std::uint8_t>(data, size), error, &warnings);
    if (!graph) {
        if (error.Message.empty() || error.Offset > size) __builtin_trap();
        return 0;
    }
    if (const Object* root = graph->RootObject()) Probe(*root);
    const std::string json = NrbfJson::DumpJson(*graph);
    if (json.empty()) __builtin_trap();
    // Writing may refuse a graph no writer would make (a value type inside itself); what it writes must read.
    std::string writeError;
    if (auto bytes = NrbfWriter::Write(graph->Root, writeError)) {
        ReadError again;
        if (!NrbfReader::Read(*bytes, again)) __builtin_trap();
    }
    return 0;
}
