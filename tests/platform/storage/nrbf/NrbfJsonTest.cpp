/*
 * Checks the JSON dump of decoded graphs, both in memory and from files. Most tests write a built
 * value to bytes, read it back and parse the dump again, so they look at the JSON's meaning rather
 * than its spacing. The deep chain is laid out byte by byte instead, and the file test goes
 * through a temporary folder. Writing first matters because the dump shows the object ids found in
 * the stream.
 */
#include "platform/storage/nrbf/NrbfJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/nrbf/NrbfReader.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/platform/storage/nrbf/ByteStream.h"
#include "tests/platform/storage/nrbf/SampleRecords.h"

namespace platform::nrbf {
namespace {

namespace samples = tesmora::test::samples;

using Json = nlohmann::ordered_json;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
// the caller gets an empty graph and the test goes on.
Graph Decoded(const Value& root) {
    std::string error;
    auto bytes = NrbfWriter::Write(root, error);
    EXPECT_TRUE(bytes) << error;
    ReadError readError;
    auto graph = NrbfReader::Read(bytes.value_or(std::vector<std::uint8_t>{}), readError);
    EXPECT_TRUE(graph) << readError.Message;
    return graph ? std::move(*graph) : Graph();
}

Json Dump(const Graph& graph) {
    Json j = Json::parse(NrbfJson::DumpJson(graph), nullptr, false);
    EXPECT_FALSE(j.is_discarded());
    return j;
}

TEST(NrbfJson, SlotFileShowsClassesIdsValuesAndNulls) {
    const Json j = Dump(Decoded(Value(samples::SlotProgress())));
    EXPECT_EQ(j["$class"], "GameEngine.SlotProgress");
    EXPECT_EQ(j["$id"], 1);
    EXPECT_EQ(j["$library"], std::string(LibraryName));
    EXPECT_EQ(j["LastPlayedSlotIndex"], 2);
    const Json& slots = j["Slots"];
    EXPECT_EQ(slots["$array"], "BinaryArray");
    // The pieces join to ["Class", ["GameEngine.SaveSlot", "<library name>"]].
    EXPECT_EQ(slots["elementType"], Json::parse(R"(["Class", ["GameEngine.SaveSlot", ")" + std::string(LibraryName) + "\"]]"));
    ASSERT_EQ(slots["items"].size(), 3u);
    EXPECT_TRUE(slots["items"][1].is_null());
    const Json& time = slots["items"][0]["LastPlayTime"];
    EXPECT_EQ(time["DateTimeTicks"], samples::SampleTicks);
    EXPECT_EQ(time["Kind"], "Local");
    EXPECT_EQ(time["iso"], "2024-05-17T18:30:00.000000");
    EXPECT_EQ(slots["items"][2]["LastSceneName"], "Wing2_Level1");
}

TEST(NrbfJson, SharedObjectsAreExpandedOnceAndCyclesPointBack) {
    auto shared = std::make_shared<Object>("GameEngine.Shared");
    shared->Set("N", Int32(7));
    auto root = std::make_shared<Object>("GameEngine.Root");
    // "Self" is first set to null with an explicit class type, which fixes the declared type
    // before the next line puts the cyclic value in its place.
    root->Set("A", Value(shared)).Set("B", Value(shared)).Set("Self", Null(), MemberType::OfClass("GameEngine.Root"));
    root->MutableMemberValue(2) = Value(root);
    Graph graph = Decoded(Value(root));
    // The decoded graph is separate by now. Left alone, root would hold a shared pointer to itself
    // and not be freed.
    root->MutableMemberValue(2) = Value();  // the built graph's own cycle
    const Json j = Dump(graph);
    EXPECT_EQ(j["A"]["N"], 7);
    // The second mention of a finished object is a "$ref" to its id, while a mention from inside
    // the object itself is a "$backref".
    EXPECT_EQ(j["B"], Json::parse(R"({"$ref": )" + std::to_string(j["A"]["$id"].get<int>()) + "}"));
    EXPECT_EQ(j["Self"], Json::parse(R"({"$backref": 1})"));
}

TEST(NrbfJson, BoxedValuesFloatsAndAwkwardStrings) {
    std::vector<Value> items;
    items.push_back(Int32(5));
    items.push_back(Single(745.01f));
    items.push_back(String("quote \" backslash \\ newline \n tab \t"));
    items.push_back(String("bad \xFF utf-8 \xE4\xBD\xA0"));
    const Json j = Dump(Decoded(Value(Array::OfObjects(std::move(items)))));
    EXPECT_EQ(j["items"][0], Json::parse(R"({"$boxed": "Int32", "value": 5})"));
    // A float is shown as the exact double it widens to, which reads back to the same float.
    EXPECT_EQ(j["items"][1]["value"].get<double>(), static_cast<double>(745.01f));
    EXPECT_EQ(j["items"][2], "quote \" backslash \\ newline \n tab \t");
    // The stray FF becomes U+FFFD (EF BF BD); the valid three-byte sequence E4 BD A0 passes
    // through unchanged.
    EXPECT_EQ(j["items"][3], "bad \xEF\xBF\xBD utf-8 \xE4\xBD\xA0");
}

// A chain far deeper than any stack: the dump walks it with its own stack and stays readable.
TEST(NrbfJson, VeryDeepChainDumpsWithoutRecursion) {
    constexpr std::int32_t Links = 20000;
    tesmora::test::bytes::ByteStream s;
    s.Header(1).Library(2, "L").U8(5).ClassInfo(1, "C", {"Next"}).U8(4).Lps("C").I32(2).I32(2).Reference(2);
    for (std::int32_t id = 2; id <= Links; ++id) {
        // Record type 1 reuses the member layout of object 1, so a link needs just its own id,
        // that metadata id and one value.
        s.U8(1).I32(id).I32(1);
        if (id == Links) s.Null();
        else s.Reference(id + 1);
    }
    ReadError error;
    auto graph = NrbfReader::Read(s.End().Bytes, error);
    ASSERT_TRUE(graph) << error.Message;
    Json j = Dump(*graph);
    int depth = 0;
    // Steps down with a pointer, one object per link, until the null in the last link ends the
    // loop.
    for (const Json* node = &j; node->is_object(); node = &(*node)["Next"]) ++depth;
    EXPECT_EQ(depth, Links);
}

TEST(NrbfJson, DumpFileWritesJsonOrSaysWhatIsWrong) {
    tesmora::test::TempFolder folder;
    std::string error;
    const auto bytes = NrbfWriter::Write(samples::Progress(2, 2), error);
    ASSERT_TRUE(bytes) << error;
    const auto good = folder / "0_Progress.binary";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is dumped.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    std::ostringstream out;
    ASSERT_TRUE(NrbfJson::DumpFile(good, out, error)) << error;
    const Json j = Json::parse(out.str());
    EXPECT_EQ(j["Wings"]["items"][1]["Scenes"]["items"][0]["SceneName"], "Wing2_Level1");

    const auto bad = folder / "bad.binary";
    std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), 40);
    std::ostringstream none;
    EXPECT_FALSE(NrbfJson::DumpFile(bad, none, error));
    // Cut inside the library record: its name starts at byte 22 (after header, record type and id) and says 67
    // bytes, while 40 - 22 - 1 length byte = 17 remain.
    EXPECT_EQ(error, bad.string() + ": offset 22: a library name of 67 bytes, but only 17 are left");
    // A refused file must leave the output stream untouched.
    EXPECT_TRUE(none.str().empty());

    EXPECT_FALSE(NrbfJson::DumpFile(folder / "missing.binary", none, error));
    EXPECT_EQ(error, (folder / "missing.binary").string() + ": no such file");
}

}  // namespace
}  // namespace platform::nrbf
