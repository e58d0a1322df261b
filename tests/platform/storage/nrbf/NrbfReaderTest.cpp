/*
 * Tests the reader against corpus payloads, round trips through the writer, hand-laid streams for
 * layouts the writer does not choose, and damaged input. Accepted streams are judged through the
 * typed getters, by comparison with expected JSON, or by writing the graph again and comparing
 * bytes. Refused ones are judged by the message and the offset in the error. The oversized
 * declarations form one table used twice: once to check the messages, and once in a child process
 * with little address space to check that the reader does not allocate what they declare.
 */
#include "platform/storage/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/nrbf/NrbfJson.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/platform/storage/nrbf/ByteStream.h"
#include "tests/platform/storage/nrbf/NrbfCorpus.h"
#include "tests/platform/storage/nrbf/SampleRecords.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers with these macros and Clang answers through __has_feature; the
// result decides whether the capped-memory test is built.
#define NRBF_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define NRBF_TEST_SANITIZED 1
#endif
#endif

namespace platform::nrbf {
namespace {

namespace samples = tesmora::test::samples;
namespace corpus = tesmora::test::corpus;

using tesmora::test::bytes::ByteStream;

// A failed write is reported as a non-fatal failure and gives an empty vector, so the read that
// follows fails as well.
std::vector<std::uint8_t> Bytes(const Object& root) {
    std::string error;
    auto bytes = NrbfWriter::Write(root, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::optional<Graph> Decode(const std::vector<std::uint8_t>& bytes, ReadError& error) {
    return NrbfReader::Read(bytes, error);
}

// What a nullable getter gives for a member that is present: with a value, or without one.
template <class T>
std::optional<std::optional<T>> Has(std::optional<T> value) {
    // The outer optional is set even when the value is empty, which tells "present but null" from
    // "missing or of another type".
    return std::optional<std::optional<T>>(std::in_place, value);
}

// Reads a stream that must be refused, and gives the message.
std::string Refusal(const std::vector<std::uint8_t>& bytes, std::size_t* offset = nullptr) {
    // An accepted stream fails the test here without stopping it; the message is then whatever the
    // untouched error holds.
    ReadError error;
    auto graph = NrbfReader::Read(bytes, error);
    EXPECT_FALSE(graph.has_value()) << "accepted a stream that should be refused";
    if (offset != nullptr) *offset = error.Offset;
    return error.Message;
}

// Header, library 2 "L" and the start of a class record `C` (id 1) with the given member names.
ByteStream ClassStart(std::initializer_list<std::string_view> members) {
    // The record is left open after its member names. The caller appends one binary type per
    // member, then the extra type details, then library id 2 and the values; for one string member
    // that starts with U8(1).I32(2).
    ByteStream s;
    s.Header(1).Library(2, "L").U8(5).ClassInfo(1, "C", members);
    return s;
}

// ---- the corpus ----

class NrbfReaderCorpus : public ::testing::Test {
protected:
    // Runs before each corpus test, so a checkout without the shared files skips these tests
    // instead of failing them.
    void SetUp() override {
        if (!corpus::Present()) GTEST_SKIP() << "no corpus at " << corpus::Folder();
    }
};

TEST_F(NrbfReaderCorpus, EveryPayloadDecodesToItsExpectedGraph) {
    const auto names = corpus::Names();
    // Pins the size of the corpus: an empty or partial listing would otherwise let the loop pass
    // without testing much. Adding a payload means changing this number.
    EXPECT_EQ(names.size(), 30u);
    for (const std::string& name : names) {
        const corpus::Json expected = corpus::Expected(name);
        ASSERT_FALSE(expected.is_discarded()) << name;
        ReadError error;
        std::vector<ReadError> warnings;
        auto graph = NrbfReader::Read(corpus::Payload(name), error, &warnings);
        ASSERT_TRUE(graph) << name << ": offset " << error.Offset << ": " << error.Message;
        EXPECT_TRUE(warnings.empty()) << name;
        // The comparator needs the whole document for its library table, while the comparison
        // itself starts at "root".
        corpus::Comparator comparator(expected);
        EXPECT_EQ(comparator.Compare(graph->Root, expected["root"]), "") << name;
    }
}

// A payload cut short anywhere is missing at least its end record, so every prefix must be refused, with the
// problem placed inside the bytes that were there.
TEST_F(NrbfReaderCorpus, EveryTruncationOfEveryPayloadIsRefused) {
    for (const std::string& name : corpus::Names()) {
        const std::vector<std::uint8_t> bytes = corpus::Payload(name);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            ReadError error;
            ASSERT_FALSE(NrbfReader::Read(prefix, error)) << name << " cut to " << n;
            // The offset may equal n, since the first missing byte lies just past the end of the
            // prefix.
            EXPECT_LE(error.Offset, n) << name << " cut to " << n;
            EXPECT_FALSE(error.Message.empty());
        }
    }
}

// ---- round trips of the game's records ----

TEST(NrbfReader, SlotFileRoundTripsWithEmptySlotAndLocalTime) {
    ReadError error;
    auto graph = Decode(Bytes(samples::SlotProgress()), error);
    ASSERT_TRUE(graph) << error.Message;
    const Object* root = graph->RootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ClassName(), "GameEngine.SlotProgress");
    EXPECT_EQ(root->Library(), LibraryName);
    EXPECT_EQ(root->GetInt32("LastPlayedSlotIndex"), 2);
    const auto slots = root->GetObjectArray("Slots");
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->size(), 3u);
    ASSERT_NE((*slots)[0], nullptr);
    EXPECT_EQ((*slots)[1], nullptr);
    ASSERT_NE((*slots)[2], nullptr);
    EXPECT_EQ((*slots)[0]->GetDateTime("LastPlayTime"), DateTime::Local(samples::SampleTicks));
    EXPECT_EQ((*slots)[2]->GetString("LastWingName"), "Wing2");
    EXPECT_EQ((*slots)[2]->GetString("LastSceneName"), "Wing2_Level1");
}

TEST(NrbfReader, ProgressRoundTripsEveryWingAndScene) {
    const Object source = samples::Progress(10, 10);
    ReadError error;
    auto graph = Decode(Bytes(source), error);
    ASSERT_TRUE(graph) << error.Message;
    // The vectors hold plain pointers into the graph and the source, so both owners must stay
    // alive through the loops.
    const auto wings = graph->RootObject()->GetObjectArray("Wings");
    const auto sourceWings = source.GetObjectArray("Wings");
    ASSERT_TRUE(wings && sourceWings);
    ASSERT_EQ(wings->size(), 10u);
    for (std::size_t w = 0; w < wings->size(); ++w) {
        const Object* wing = (*wings)[w];
        const Object* expected = (*sourceWings)[w];
        EXPECT_EQ(wing->GetString("WingName"), expected->GetString("WingName"));
        EXPECT_EQ(wing->GetBool("WingCompleted"), expected->GetBool("WingCompleted"));
        EXPECT_EQ(wing->GetBool("WingUnlocked"), expected->GetBool("WingUnlocked"));
        const auto scenes = wing->GetObjectArray("Scenes");
        const auto expectedScenes = expected->GetObjectArray("Scenes");
        ASSERT_TRUE(scenes && expectedScenes);
        ASSERT_EQ(scenes->size(), 10u);
        for (std::size_t s = 0; s < scenes->size(); ++s) {
            for (const char* flag : {"LevelCompleted", "LevelUnlocked"})
                EXPECT_EQ((*scenes)[s]->GetBool(flag), (*expectedScenes)[s]->GetBool(flag)) << w << "/" << s;
            EXPECT_EQ((*scenes)[s]->GetString("SceneName"), (*expectedScenes)[s]->GetString("SceneName"));
            EXPECT_EQ((*scenes)[s]->GetInt32("PlayCount"), (*expectedScenes)[s]->GetInt32("PlayCount"));
        }
    }
}

TEST(NrbfReader, SettingsRoundTripNullablesEnumAndNullStrings) {
    ReadError error;
    auto graph = Decode(Bytes(samples::GameSettings()), error);
    ASSERT_TRUE(graph) << error.Message;
    const Object* s = graph->RootObject();
    EXPECT_EQ(s->GetNullableEnum("Language"), Has<std::int64_t>(samples::LanguageTurkish));
    EXPECT_EQ(s->GetNullable<bool>("FullScreen"), Has<bool>(true));
    EXPECT_EQ(s->GetNullable<std::int32_t>("ScreenResolutionWidth"), Has<std::int32_t>(1920));
    // Present without a value: the outer optional is set, the inner one is not.
    EXPECT_EQ(s->GetNullable<std::int32_t>("ScreenRefreshRate"), Has<std::int32_t>(std::nullopt));
    EXPECT_EQ(s->GetNullable<float>("MasterVolume"), Has<float>(0.8f));
    EXPECT_EQ(s->GetString("ControllerType"), "Joystick");
    // GetString gives nothing for a null string as well as for a missing one; IsNullMember on the
    // next line tells the two apart.
    EXPECT_FALSE(s->GetString("ControllerPosition"));
    EXPECT_TRUE(s->IsNullMember("ControllerPosition"));
    // Wrong type and missing member give none, so the owner can log and fall back.
    EXPECT_FALSE(s->GetNullable<std::int32_t>("FullScreen"));
    // A missing member leaves the outer optional empty too, unlike the null ScreenRefreshRate
    // above.
    EXPECT_FALSE(s->GetNullable<std::int32_t>("NoSuchMember"));
    EXPECT_EQ(s->Describe("FullScreen"), "Boolean");

    samples::GameSettingsValues empty;
    // Leaves the settings without values, so the nullable members have to survive writing and
    // reading as nulls.
    empty = {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
             std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    auto emptyGraph = Decode(Bytes(samples::GameSettings(empty)), error);
    ASSERT_TRUE(emptyGraph) << error.Message;
    EXPECT_EQ(emptyGraph->RootObject()->GetNullableEnum("Language"), Has<std::int64_t>(std::nullopt));
}

// Every sample record decodes and writes back to the same bytes, so nothing is lost or reordered on the way.
TEST(NrbfReader, EverySampleRecordIsStableThroughReadAndWrite) {
    const std::vector<std::pair<const char*, Object>> records = {
        {"progress", samples::Progress(3, 4)},
        {"slots", samples::SlotProgress()},
        {"settings", samples::GameSettings()},
        {"sound", samples::SoundSettings(true, false, true)},
        {"achievements", samples::Achievements(5)},
    };
    for (const auto& [name, record] : records) {
        const std::vector<std::uint8_t> bytes = Bytes(record);
        ReadError error;
        auto graph = Decode(bytes, error);
        ASSERT_TRUE(graph) << name << ": " << error.Message;
        std::string writeError;
        // The write gives an optional, so a failed write compares unequal to the bytes and shows
        // up here with its error.
        EXPECT_EQ(NrbfWriter::Write(graph->Root, writeError), bytes) << name << " " << writeError;
    }
}

// ---- layouts the format allows besides the writer's own ----

TEST(NrbfReader, NullableAcceptsEveryLayoutTheFormatAllows) {
    const std::string nullableInt = "System.Nullable`1[[System.Int32, " + std::string(SystemLibraryName) + "]]";
    // Members: a plain Int32; a typed primitive; a null; the Nullable struct itself with and without a value.
    ByteStream s = ClassStart({"Plain", "Typed", "None", "StructSet", "StructUnset"});
    // Binary types come first: 0 is a primitive and 3 a system class. Their details follow in
    // member order, primitive type 8 (Int32) for Plain and a type name for each of the other four,
    // and then library id 2.
    s.Raw({0, 3, 3, 3, 3}).U8(8).Lps(nullableInt).Lps(nullableInt).Lps(nullableInt).Lps(nullableInt).I32(2);
    s.I32(7);
    // The three eights are different things: the record type for a typed primitive, the primitive
    // type Int32, and the value.
    s.U8(8).U8(8).I32(8);
    s.Null();
    // Record type 4 carries a system class with its types: two primitives (0, 0), a Boolean (1)
    // and an Int32 (8). The values follow, hasValue 1 and value 9.
    s.U8(4).ClassInfo(-3, nullableInt, {"hasValue", "value"}).Raw({0, 0}).Raw({1, 8}).U8(1).I32(9);
    // Reuses the layout defined as -3 under the new id -4, with hasValue 0; the 123 must still be
    // present in the stream because the layout demands it.
    s.U8(1).I32(-4).I32(-3).U8(0).I32(123);
    s.End();
    ReadError error;
    auto graph = Decode(s.Bytes, error);
    ASSERT_TRUE(graph) << error.Message;
    const Object* o = graph->RootObject();
    EXPECT_EQ(o->GetNullable<std::int32_t>("Plain"), Has<std::int32_t>(7));
    EXPECT_EQ(o->GetNullable<std::int32_t>("Typed"), Has<std::int32_t>(8));
    EXPECT_EQ(o->GetNullable<std::int32_t>("None"), Has<std::int32_t>(std::nullopt));
    EXPECT_EQ(o->GetNullable<std::int32_t>("StructSet"), Has<std::int32_t>(9));
    // hasValue false: whatever `value` holds does not count.
    EXPECT_EQ(o->GetNullable<std::int32_t>("StructUnset"), Has<std::int32_t>(std::nullopt));
}

TEST(NrbfReader, EnumAcceptsClassRecordTypedPrimitiveAndPlainInteger) {
    ByteStream s = ClassStart({"AsClass", "AsTyped", "AsPlain"});
    // Types 4, 3 and 0 are a class, a system class and a primitive. The details keep that order:
    // class name with library id 2, the nullable's type name, and primitive type 8.
    s.Raw({4, 3, 0}).Lps("GameEngine.Language").I32(2).Lps("System.Nullable`1[[GameEngine.Language, L]]").U8(8).I32(2);
    // The enum as a class record of its own, with one Int32 field "value__" holding 37; the I32(2)
    // before it is the library id.
    s.U8(5).ClassInfo(-3, "GameEngine.Language", {"value__"}).U8(0).U8(8).I32(2).I32(37);
    // The nullable enum has no wrapper in the stream: it is a bare typed Int32.
    s.U8(8).U8(8).I32(10);
    s.I32(11);
    s.End();
    ReadError error;
    auto graph = Decode(s.Bytes, error);
    ASSERT_TRUE(graph) << error.Message;
    const Object* o = graph->RootObject();
    EXPECT_EQ(o->GetEnum("AsClass"), 37);
    EXPECT_EQ(o->GetNullableEnum("AsTyped"), Has<std::int64_t>(10));
    EXPECT_EQ(o->GetEnum("AsPlain"), 11);
    EXPECT_FALSE(o->GetInt32("AsClass"));  // no conversions: an enum is not an Int32 member
}

// Strings may come inline or as references, also to a string that is defined only later in the stream.
TEST(NrbfReader, StringsInlineOrByReferenceForwardOrBackward) {
    ByteStream s = ClassStart({"A", "B", "C"});
    s.Raw({1, 1, 1}).I32(2);
    // A points to string 5, which follows the whole class record, B defines string 3 in place, and
    // C points back to it. The reader therefore has to settle A after the record has been read.
    s.Reference(5).String(3, "first").Reference(3);
    s.String(5, "later").End();
    ReadError error;
    auto graph = Decode(s.Bytes, error);
    ASSERT_TRUE(graph) << error.Message;
    EXPECT_EQ(graph->RootObject()->GetString("A"), "later");
    EXPECT_EQ(graph->RootObject()->GetString("B"), "first");
    EXPECT_EQ(graph->RootObject()->GetString("C"), "first");
}

TEST(NrbfReader, ClassRecordsWithoutTypesAreReadAsRecords) {
    ByteStream s;
    // Record type 3 lists names without types, so the values must describe themselves: the Int32
    // comes as a typed primitive and the string as a string record.
    s.Header(1).Library(2, "L").U8(3).ClassInfo(1, "C", {"N", "S"}).I32(2);
    s.U8(8).U8(8).I32(4).String(3, "x").End();
    ReadError error;
    auto graph = Decode(s.Bytes, error);
    ASSERT_TRUE(graph) << error.Message;
    EXPECT_FALSE(graph->RootObject()->Info().HasMemberTypes);
    EXPECT_EQ(graph->RootObject()->GetInt32("N"), 4);
    EXPECT_EQ(graph->RootObject()->GetString("S"), "x");
}

// ---- references and cycles ----

TEST(NrbfReader, CyclesAreKeptAsSharedObjects) {
    // Object 1 refers to object 3, which refers back to 1.
    ByteStream s = ClassStart({"Next"});
    s.U8(4).Lps("C").I32(2).I32(2).Reference(3);
    // Record type 1 gives object 3 the layout of object 1, and its one value refers back to the
    // root.
    s.U8(1).I32(3).I32(1).Reference(1).End();
    ReadError error;
    auto graph = Decode(s.Bytes, error);
    ASSERT_TRUE(graph) << error.Message;
    const Object* root = graph->RootObject();
    const Object* next = root->GetObject("Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Id, 3);
    // Compares addresses: the reference must lead to the root object itself, not to a copy of it.
    EXPECT_EQ(next->GetObject("Next"), root);

    ByteStream self;
    // An object array with id 1 and two items, the first a reference to the array itself and the
    // second null.
    self.Header(1).U8(16).I32(1).I32(2).Reference(1).Null().End();
    auto selfGraph = Decode(self.Bytes, error);
    ASSERT_TRUE(selfGraph) << error.Message;
    const Array* a = selfGraph->Root.AsArray();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Items[0].AsArray(), a);
}

// A chain of 100000 objects linked by references, in stream order and in reverse: reading, and freeing the
// graph or the half-built one after a late error, must not recurse once per link.
TEST(NrbfReader, LongReferenceChainsNeitherRecurseNorLeak) {
    constexpr std::int32_t Links = 100000;
    auto chain = [](bool reverse, bool dangling) {
        ByteStream s;
        s.Header(1).Library(2, "L");
        // The root is object 1. Its link goes to id 2, or in the reverse case to the highest id,
        // 100001.
        s.U8(5).ClassInfo(1, "C", {"Next"}).U8(4).Lps("C").I32(2).I32(2).Reference(reverse ? Links + 1 : 2);
        for (std::int32_t i = 2; i <= Links + 1; ++i) {
            // With 100000 links the ids run from 2 up to 100001, or in the reverse case from
            // 100001 down to 2; each link then refers to the id written next.
            const std::int32_t id = reverse ? Links + 3 - i : i;
            s.U8(1).I32(id).I32(1);
            if (reverse ? id == 2 : id == Links + 1) s.Null();
            else s.Reference(reverse ? id - 1 : id + 1);
        }
        // An array after the finished chain refers to id 100009, which does not exist. The error
        // thus comes late, when the whole chain has been read and has to be freed.
        if (dangling) s.U8(16).I32(Links + 5).I32(1).Reference(Links + 9);
        return s.End().Bytes;
    };
    for (bool reverse : {false, true}) {
        ReadError error;
        auto graph = Decode(chain(reverse, false), error);
        ASSERT_TRUE(graph) << error.Message;
        const Object* o = graph->RootObject();
        std::int32_t length = 0;
        // The length bound ends the loop even if a wrong graph turned the chain into a cycle.
        while (o != nullptr && length <= Links + 1) {
            ++length;
            o = o->GetObject("Next");
        }
        // The 100000 links plus the root.
        EXPECT_EQ(length, Links + 1);
        EXPECT_FALSE(Decode(chain(reverse, true), error));
        EXPECT_NE(error.Message.find("reference to id 100009, which is not in the file"), std::string::npos);
    }
}

// ---- damaged and hostile input ----

TEST(NrbfReader, EverySingleByteCorruptionOfASaveFileIsHandled) {
    const std::vector<std::vector<std::uint8_t>> files = {Bytes(samples::SlotProgress()),
                                                          Bytes(samples::GameSettings()),
                                                          Bytes(samples::Progress(2, 3))};
    int refused = 0;
    int accepted = 0;
    for (const auto& original : files) {
        for (std::size_t i = 0; i < original.size(); ++i) {
            const std::uint8_t was = original[i];
            // Zero, all bits set, and the next value up. The cast makes 0xFF + 1 wrap to 0x00.
            for (std::uint8_t now : {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(was + 1)}) {
                // An unchanged byte would only test the intact file again.
                if (now == was) continue;
                std::vector<std::uint8_t> damaged = original;
                damaged[i] = now;
                ReadError error;
                std::vector<ReadError> warnings;
                auto graph = NrbfReader::Read(damaged, error, &warnings);
                // A refusal must explain itself and point inside the input or just past its end;
                // there is no graph to check further.
                if (!graph) {
                    ++refused;
                    EXPECT_FALSE(error.Message.empty());
                    EXPECT_LE(error.Offset, damaged.size());
                    continue;
                }
                ++accepted;
                // Whatever was accepted is a sound graph: it writes, and what it writes reads back and writes
                // again to the same bytes (the first write may renumber, say when a damaged id made two
                // references share an object).
                std::string writeError;
                auto again = NrbfWriter::Write(graph->Root, writeError);
                // Must hold before the optional is dereferenced on the next line.
                ASSERT_TRUE(again) << "byte " << i << " = " << int(now) << ": " << writeError;
                auto reread = NrbfReader::Read(*again, error);
                ASSERT_TRUE(reread) << "byte " << i << ": " << error.Message;
                EXPECT_EQ(NrbfWriter::Write(reread->Root, writeError), again) << "byte " << i;
            }
        }
    }
    // Most bytes of these files are names (library, classes, members) and values, where a change still reads;
    // both outcomes must occur.
    EXPECT_GT(refused, 0);
    EXPECT_GT(accepted, 0);
}

// The first and last bytes are structure only: the header's record type and the end record.
TEST(NrbfReader, CorruptHeaderOrEndRecordIsAlwaysRefused) {
    const std::vector<std::uint8_t> original = Bytes(samples::SlotProgress());
    for (std::size_t i : {std::size_t{0}, original.size() - 1})
        for (std::uint8_t now : {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(original[i] + 1)}) {
            // The header starts with 0 and the end record is 11, so the header is tried with 0xFF
            // and 1, and the end record with 0, 0xFF and 12.
            if (now == original[i]) continue;
            std::vector<std::uint8_t> damaged = original;
            damaged[i] = now;
            ReadError error;
            EXPECT_FALSE(NrbfReader::Read(damaged, error)) << "byte " << i << " = " << int(now);
        }
}

TEST(NrbfReader, ConvenienceReadLogsOneLineWithFileAndOffset) {
    std::vector<std::uint8_t> bytes = Bytes(samples::SoundSettings(true, true, true));
    // A stream starts with record type 0, so 1 makes the very first byte wrong and the reported
    // offset 0.
    bytes[0] = 1;
    LogCapture capture;
    EXPECT_FALSE(NrbfReader::Read(bytes, "Settings/Sound.settings.binary"));
    // One entry in all, so the reader does not add a second line for the same failure.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Has(LogLevel::Error, "nrbf: Settings/Sound.settings.binary: offset 0: not a serialized "
                                             "object stream (first byte 1, expected 0)"));
}

TEST(NrbfReader, BytesAfterTheEndRecordAreAWarningNotAFailure) {
    std::vector<std::uint8_t> bytes = Bytes(samples::SoundSettings(true, true, true));
    // Taken before the extra bytes are added, so it is the offset of the first surplus byte, which
    // the warning must name.
    const std::size_t end = bytes.size();
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE});
    LogCapture capture;
    auto graph = NrbfReader::Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "Sound");
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->RootObject()->GetBool("SfxOn"), true);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Has(LogLevel::Warning,
                            "nrbf: Sound: offset " + std::to_string(end) + ": 3 bytes after the end record ignored"));
}

// One stream to refuse: a label for failure output, a function that builds the bytes when the case
// runs, and a piece of the message the refusal must contain.
struct BadStream {
    const char* Name;
    std::function<ByteStream()> Build;
    const char* Fragment;
};

void ExpectRefused(const std::vector<BadStream>& cases) {
    for (const BadStream& c : cases) {
        const std::string message = Refusal(c.Build().Bytes);
        // Checking the message makes sure the stream was refused for its intended defect and not
        // for some other mistake in the hand-made bytes.
        EXPECT_NE(message.find(c.Fragment), std::string::npos) << c.Name << ": \"" << message << "\"";
    }
}

// Counts and lengths the file cannot back are refused before anything of that size is allocated.
const std::vector<BadStream>& HugeDeclarations() {
    // Shared by the message test and the capped child. The length prefix FF FF FF FF 07 is four
    // groups of seven ones plus 7 << 28, which is 2147483647. The rectangular case multiplies to
    // 2^32, which would wrap to 0 in 32 bits.
    static const std::vector<BadStream> cases = {
        {"primitive array of 2^31-1 longs", [] { ByteStream s; s.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(9).I64(1).End(); return s; },
         "2147483647 Int64 items are more than the"},
        {"object array of 2^31-1 nulls",
         [] { ByteStream s; s.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End(); return s; },
         "2147483647 values are more than the file could hold"},
        {"rectangular 65536 x 65536",
         [] { ByteStream s; s.Header().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(0).U8(2).End(); return s; },
         "array of more than 2^31 items"},
        {"rank 2^31-1", [] { ByteStream s; s.Header().U8(7).I32(1).U8(2).I32(0x7FFFFFFF).End(); return s; },
         "array rank 2147483647 does not fit its shape"},
        {"member count 2^31-1",
         [] { ByteStream s; s.Header().U8(4).I32(1).Lps("C").I32(0x7FFFFFFF).End(); return s; },
         "member count 2147483647 is more than the"},
        {"string of 2^31-1 bytes",
         [] { ByteStream s; s.Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End(); return s; },
         "a string of 2147483647 bytes, but only 1 are left"},
        {"length prefix of six bytes",
         [] { ByteStream s; s.Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}).End(); return s; },
         "length prefix of a string is too long"},
        {"negative array length", [] { ByteStream s; s.Header().U8(16).I32(1).I32(-5).End(); return s; },
         "negative array length -5"},
        {"class of 2000 members repeated from a few bytes each",
         [] {
             // 2000 untyped members, all nulls of one run record: each repeat asks for 2000 values for 15 bytes.
             ByteStream s;
             // The root is an array of 2000 items. Its first item defines a class of 2000 members
             // under id 2, using a record type that carries neither member types nor a library.
             s.Header().U8(16).I32(1).I32(2000).U8(2).I32(2).Lps("C").I32(2000);
             for (int i = 0; i < 2000; ++i) s.Lps("");
             s.U8(14).I32(2000);
             // Together the 2000 items ask for 4,000,000 values from a stream of roughly 30 KB. No
             // single record is far out of proportion, so the total has to be limited across
             // records.
             for (int i = 0; i < 1999; ++i) s.U8(1).I32(3 + i).I32(2).U8(14).I32(2000);
             return s.End();
         },
         "values are more than the file could hold"},
        {"long string referenced very often",
         [] {
             ByteStream s;
             // One string of 100000 bytes and 120000 references of five bytes make a stream of
             // about 700 KB, but a copy for each item would need about 12 GB.
             s.Header().U8(17).I32(1).I32(120001).String(2, std::string(100000, 'x'));
             for (int i = 0; i < 120000; ++i) s.Reference(2);
             return s.End();
         },
         "strings referenced too often for the file's size"},
    };
    return cases;
}

TEST(NrbfReader, HugeDeclaredLengthsAndCountsAreRefused) { ExpectRefused(HugeDeclarations()); }

#ifndef NRBF_TEST_SANITIZED
// Runs in the child of the death test and does not return: the exit code is the result, and the
// lowered limit ends with the process.
[[noreturn]] void ReadHugeUnderCap() {
    std::size_t pages = 0;
    // The first field of statm is the total size of the process's address space in pages.
    std::ifstream("/proc/self/statm") >> pages;
    // Allows 256 MiB beyond what the process already uses, counting 4096 bytes per page.
    const rlim_t cap = static_cast<rlim_t>(pages) * 4096 + (rlim_t{256} << 20);
    const rlimit limit{cap, cap};
    // From here on an allocation past the cap fails, so a reader that trusted a declared count
    // would throw instead of refusing, and the exit code 0 would not be reached.
    setrlimit(RLIMIT_AS, &limit);
    std::size_t refused = 0;
    for (const BadStream& c : HugeDeclarations()) {
        ReadError error;
        if (!NrbfReader::Read(c.Build().Bytes, error)) ++refused;
    }
    // Zero means that each of the streams was refused within the cap.
    std::exit(refused == HugeDeclarations().size() ? 0 : 1);
}
#endif

// The same inputs in a child whose address space is capped: a reader that allocated what the counts declare
// would die there. Sanitizers reserve terabytes of address space, so the cap only works without them.
TEST(NrbfReader, HugeDeclarationsAllocateLittle) {
#ifdef NRBF_TEST_SANITIZED
    GTEST_SKIP() << "address-space caps do not work under sanitizers";
#else
    // The child must not inherit other threads' state; put the style back for the tests that follow.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test program afresh and runs this test up to the exit
    // statement, instead of carrying on from a fork of the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes if the child exits by itself with code 0; the empty pattern accepts whatever it
    // printed.
    EXPECT_EXIT(ReadHugeUnderCap(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
#endif
}

// Streams whose counts are modest but whose types, ids or record order break a rule. Cases that
// start from ClassStart first finish the member types and library id, so that the defect lies in
// what follows, or in the type bytes themselves.
TEST(NrbfReader, WrongTypesAndBrokenStructureAreRefused) {
    // Some values sit right at a limit. 3155378976000000000 ticks is the first instant after the
    // year 9999, and a null run of 3 is one more than the two members left. In the character case,
    // C0 announces a two-byte sequence but 20 is no continuation byte.
    ExpectRefused({
        {"typed primitive in a string member",
         [] { ByteStream s = ClassStart({"S"}); s.U8(1).I32(2).U8(8).U8(8).I32(1).End(); return s; },
         "member \"S\" of C is declared String but holds a primitive"},
        {"string member referring to an object",
         [] { ByteStream s = ClassStart({"S"}); s.U8(1).I32(2).Reference(3).U8(1).I32(3).I32(1).Null().End(); return s; },
         "reference to id 3 finds an object where String is declared"},
        {"Int32[] member referring to a string array",
         [] { ByteStream s = ClassStart({"A"}); s.U8(7).U8(8).I32(2).Reference(3).U8(17).I32(3).I32(0).End(); return s; },
         "reference to id 3 finds an array where Int32[] is declared"},
        {"object inside a string array",
         [] { ByteStream s = ClassStart({}); s.I32(2).U8(17).I32(3).I32(1).U8(1).I32(4).I32(1).End(); return s; },
         "item 0 of an array is declared String but holds an object"},
        {"string in a member of a user class",
         [] { ByteStream s = ClassStart({"O"}); s.U8(4).Lps("X").I32(2).I32(2).String(3, "s").End(); return s; },
         "member \"O\" of C is declared X but holds a string"},
        {"typed primitive in a member of a user class",
         [] { ByteStream s = ClassStart({"O"}); s.U8(4).Lps("X").I32(2).I32(2).U8(8).U8(8).I32(1).End(); return s; },
         "member \"O\" of C is declared X but holds a primitive"},
        {"boolean byte 2", [] { ByteStream s = ClassStart({"B"}); s.U8(0).U8(1).I32(2).U8(2).End(); return s; },
         "boolean byte 2 is neither 0 nor 1"},
        {"date past 9999",
         [] { ByteStream s = ClassStart({"D"}); s.U8(0).U8(13).I32(2).U64(3155378976000000000ULL).End(); return s; },
         "date-time past the year 9999"},
        {"unknown record type", [] { ByteStream s; s.Header().U8(32).End(); return s; }, "record unknown (32)"},
        {"method call record", [] { ByteStream s; s.Header().U8(21).End(); return s; }, "record MethodCall (21)"},
        {"no end record", [] { ByteStream s; s.Header().String(1, "x"); return s; }, "no end record"},
        {"unknown metadata id", [] { ByteStream s; s.Header().U8(1).I32(1).I32(7).End(); return s; },
         "metadata id 7, which no earlier class record defines"},
        {"library used before it is defined",
         [] { ByteStream s; s.Header().U8(5).ClassInfo(1, "C", {}).I32(9).Library(9, "L").End(); return s; },
         "class C names library 9, which no earlier record defines"},
        {"id defined twice", [] { ByteStream s; s.Header().String(1, "a").String(1, "b").End(); return s; },
         "id 1 defined twice"},
        {"dangling reference", [] { ByteStream s = ClassStart({"S"}); s.U8(1).I32(2).Reference(42).End(); return s; },
         "reference to id 42, which is not in the file"},
        {"reference to id -1", [] { ByteStream s = ClassStart({"S"}); s.U8(1).I32(2).Reference(-1).End(); return s; },
         "reference to id -1, which is not positive"},
        {"version 2.0", [] { ByteStream s; s.U8(0).I32(1).I32(-1).I32(2).I32(0).End(); return s; },
         "format version 2.0, expected 1.0"},
        {"root not in the file", [] { ByteStream s; s.Header(5).String(1, "x").End(); return s; },
         "root id 5 is not in the file"},
        {"binary type 9", [] { ByteStream s = ClassStart({"M"}); s.U8(9).End(); return s; },
         "member \"M\" has binary type 9, which does not exist"},
        {"primitive type 4", [] { ByteStream s = ClassStart({"M"}); s.U8(0).U8(4).End(); return s; },
         "primitive type 4 is no primitive type"},
        {"string as array primitive", [] { ByteStream s; s.Header().U8(15).I32(1).I32(1).U8(18).End(); return s; },
         "array element type 18 is no primitive type"},
        {"null run of 0", [] { ByteStream s; s.Header().U8(16).I32(1).I32(2).U8(13).U8(0).End(); return s; },
         "null run of 0"},
        {"null run past the members",
         [] { ByteStream s = ClassStart({"A", "B"}); s.Raw({2, 2}).I32(2).U8(13).U8(3).End(); return s; },
         "null run of 3 is longer than the 2 values left in the record"},
        {"character that is not UTF-8", [] { ByteStream s; s.Header().U8(15).I32(1).I32(1).U8(3).U8(0xC0).U8(0x20).End(); return s; },
         "a character that is not UTF-8"},
        {"decimal that is not a number", [] { ByteStream s = ClassStart({"M"}); s.U8(0).U8(5).I32(2).Lps("12a").End(); return s; },
         "decimal \"12a\" is not a number"},
        {"negative id at the top level", [] { ByteStream s; s.Header().U8(4).ClassInfo(-1, "C", {}).End(); return s; },
         "object id -1 at the top level is not positive"},
        {"array shape 6", [] { ByteStream s; s.Header().U8(7).I32(1).U8(6).End(); return s; },
         "array shape 6 does not exist"},
    });
}

// Value types nested in each other are read with an explicit stack, and refused past the depth limit.
TEST(NrbfReader, DeepInlineNestingIsRefusedPastTheLimit) {
    // Builds a chain in which each record is the member value of the one before it, written in
    // place and not by reference. This makes the reader nest, unlike the long reference chains
    // above.
    auto nested = [](int depth) {
        ByteStream s;
        s.Header().Library(2, "L").U8(5).ClassInfo(1, "C", {"In"}).U8(4).Lps("C").I32(2).I32(2);
        for (int i = 0; i < depth; ++i) {
            // The first inline record defines the layout under id -2. Later ones reuse it with ids
            // -3, -4 and so on, since an id may not be defined twice.
            if (i == 0) s.U8(5).ClassInfo(-2, "C", {"In"}).U8(4).Lps("C").I32(2).I32(2);
            else s.U8(1).I32(-2 - i).I32(-2);
        }
        // Closes the innermost record; the outer ones are complete once their single member is.
        s.Null();
        return s.End().Bytes;
    };
    ReadError error;
    // 1000 levels stay under the limit of 1024 and must still be read, so the limit is tested from
    // both sides.
    EXPECT_TRUE(Decode(nested(1000), error)) << error.Message;
    EXPECT_FALSE(Decode(nested(5000), error));
    EXPECT_EQ(error.Message, "records nested deeper than 1024");
}

}  // namespace
}  // namespace platform::nrbf
