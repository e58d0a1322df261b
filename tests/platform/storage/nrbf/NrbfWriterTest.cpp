#include "platform/storage/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/nrbf/NrbfReader.h"
#include "tests/platform/storage/nrbf/ByteStream.h"
#include "tests/platform/storage/nrbf/NrbfCorpus.h"
#include "tests/platform/storage/nrbf/SampleRecords.h"

namespace platform::nrbf {
namespace {

namespace samples = tesmora::test::samples;
namespace corpus = tesmora::test::corpus;

using tesmora::test::bytes::ByteStream;

std::vector<std::uint8_t> MustWrite(const Object& root) {
    std::string error;
    auto bytes = NrbfWriter::Write(root, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::vector<std::uint8_t> MustWrite(const Value& root) {
    std::string error;
    auto bytes = NrbfWriter::Write(root, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::string Hex(const std::vector<std::uint8_t>& b) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t c : b) {
        s += digits[c >> 4];
        s += digits[c & 15];
        s += ' ';
    }
    return s;
}

// The header, one library record before the first class of the library, a full class record with member names,
// binary types and their extra bytes, primitive values written raw in member order, and the end record.
TEST(NrbfWriter, SoundSettingsAreHeaderLibraryClassRecordAndRawBooleans) {
    ByteStream expected;
    expected.Header(1).Library(2, LibraryName);
    expected.U8(5).ClassInfo(1, "GameEngine.SoundSettings", {"MusicOn", "SfxOn", "MuteSfxOnPause"});
    expected.Raw({0, 0, 0}).Raw({1, 1, 1}).I32(2);  // three Primitive members, each Boolean, in library 2
    expected.Raw({1, 0, 1}).End();
    EXPECT_EQ(Hex(MustWrite(samples::SoundSettings(true, false, true))), Hex(expected.Bytes));
}

// The header alone is fixed by the format: record 0, root id 1, header id -1, version 1.0.
TEST(NrbfWriter, HeaderIsSeventeenFixedBytes) {
    const auto bytes = MustWrite(Value(std::string("x")));
    const std::vector<std::uint8_t> header = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 17), header);
}

// Slots: the array member is a reference, the array follows as a BinaryArray of the record class, the slots follow
// it in queue order, the second slot reuses the first one's metadata, the empty slot is one null record, and the
// date-time is eight raw bytes with the Local kind (2) in the top two bits.
TEST(NrbfWriter, SlotFileLaysOutArrayOfRecordsNullsAndDateTimes) {
    const std::int64_t t1 = samples::SampleTicks;
    const std::int64_t t2 = samples::SampleTicks + 36000000000LL;
    ByteStream e;
    e.Header(1).Library(2, LibraryName);
    e.U8(5).ClassInfo(1, "GameEngine.SlotProgress", {"LastPlayedSlotIndex", "Slots"});
    e.Raw({0, 4}).U8(8).Lps("GameEngine.SaveSlot[]").I32(2).I32(2);  // Primitive Int32; Class SaveSlot[] of lib 2
    e.I32(2).Reference(3);
    e.U8(7).I32(3).U8(0).I32(1).I32(3).U8(4).Lps("GameEngine.SaveSlot").I32(2);  // Single, rank 1, [3], Class
    e.Reference(4).Null().Reference(5);
    e.U8(5).ClassInfo(4, "GameEngine.SaveSlot", {"LastPlayTime", "LastWingName", "LastSceneName"});
    e.Raw({0, 1, 1}).U8(13).I32(2);  // DateTime, String, String
    e.U64(static_cast<std::uint64_t>(t1) | (std::uint64_t{2} << 62)).String(6, "Wing1").String(7, "Wing1_Level3");
    e.U8(1).I32(5).I32(4);  // ClassWithId: object 5 with the metadata of object 4
    e.U64(static_cast<std::uint64_t>(t2) | (std::uint64_t{2} << 62)).String(8, "Wing2").String(9, "Wing2_Level1");
    e.End();
    EXPECT_EQ(Hex(MustWrite(samples::SlotProgress())), Hex(e.Bytes));
}

// Every id request advances the one counter, except a repeat of the object asked for just before: "a" then "a"
// costs one id, while "a" again after "b" costs another (5) even though it is written as a reference to 3.
TEST(NrbfWriter, RepeatedStringsBecomeReferencesWithTheFormattersIdCounting) {
    Object o("GameEngine.Names");
    o.Set("s1", String("a")).Set("s2", String("a")).Set("s3", String("b")).Set("s4", String("a")).Set("s5", String("c"));
    ByteStream e;
    e.Header(1).Library(2, LibraryName);
    e.U8(5).ClassInfo(1, "GameEngine.Names", {"s1", "s2", "s3", "s4", "s5"}).Raw({1, 1, 1, 1, 1}).I32(2);
    e.String(3, "a").Reference(3).String(4, "b").Reference(3).String(6, "c").End();
    EXPECT_EQ(Hex(MustWrite(o)), Hex(e.Bytes));
}

// Null runs in arrays: one null is ObjectNull, 2..255 ObjectNullMultiple256 with a byte count, more than 255
// ObjectNullMultiple with an int count; a primitive in an object array carries its type (MemberPrimitiveTyped).
TEST(NrbfWriter, ObjectArrayCollapsesNullRunsAndTypesBoxedPrimitives) {
    std::vector<Value> items;
    items.emplace_back();
    items.push_back(Int32(1));
    items.emplace_back();
    items.emplace_back();
    items.push_back(String("s"));
    for (int i = 0; i < 300; ++i) items.emplace_back();
    ByteStream e;
    e.Header(1).U8(16).I32(1).I32(static_cast<std::int32_t>(items.size()));
    e.Null().U8(8).U8(8).I32(1).U8(13).U8(2).String(2, "s").U8(14).I32(300).End();
    EXPECT_EQ(Hex(MustWrite(Value(Array::OfObjects(std::move(items))))), Hex(e.Bytes));
}

TEST(NrbfWriter, PrimitiveAndStringArraysUseTheirSingleRecords) {
    ByteStream ints;
    ints.Header(1).U8(15).I32(1).I32(3).U8(8).I32(1).I32(-2).I32(3).End();
    EXPECT_EQ(Hex(MustWrite(Value(Array::OfPrimitives(PrimitiveType::Int32, {Int32(1), Int32(-2), Int32(3)})))),
              Hex(ints.Bytes));

    ByteStream strings;
    strings.Header(1).U8(17).I32(1).I32(3).String(2, "a").Null().Reference(2).End();
    EXPECT_EQ(Hex(MustWrite(Value(Array::OfStrings({String("a"), Null(), String("a")})))), Hex(strings.Bytes));
}

// A nullable is declared as the system class Nullable`1 of its type; a value travels as a typed primitive, no
// value as a null record. An enumeration (nullable or not) is written in place as a class with `value__`, with
// the negated counter as its id; the second one reuses the first one's metadata.
TEST(NrbfWriter, NullablesAndEnumsAreWrittenAsTheFormatterWritesThem) {
    Object o("GameEngine.Tiny");
    o.SetNullableEnum("Language", LanguageTypeName, 37);
    o.SetNullable<float>("Volume", std::nullopt);
    o.SetNullable<bool>("Full", true);
    o.SetEnum("Fallback", LanguageTypeName, 10);
    const std::string mscorlib(SystemLibraryName);
    ByteStream e;
    e.Header(1).Library(2, LibraryName);
    e.U8(5).ClassInfo(1, "GameEngine.Tiny", {"Language", "Volume", "Full", "Fallback"});
    e.Raw({3, 3, 3, 4});
    e.Lps("System.Nullable`1[[GameEngine.Language, " + std::string(LibraryName) + "]]");
    e.Lps("System.Nullable`1[[System.Single, " + mscorlib + "]]");
    e.Lps("System.Nullable`1[[System.Boolean, " + mscorlib + "]]");
    e.Lps("GameEngine.Language").I32(2);
    e.I32(2);
    e.U8(5).ClassInfo(-3, "GameEngine.Language", {"value__"}).U8(0).U8(8).I32(2).I32(37);
    e.Null();
    e.U8(8).U8(1).U8(1);
    e.U8(1).I32(-4).I32(-3).I32(10);
    e.End();
    EXPECT_EQ(Hex(MustWrite(o)), Hex(e.Bytes));
}

// Two instances of one class name with different members: the second is written in full again, since a
// ClassWithId would make the reader apply the first layout to it.
TEST(NrbfWriter, ClassWithAnotherLayoutIsWrittenInFullAgain) {
    Object a("GameEngine.Thing");
    a.Set("X", Int32(1));
    Object b("GameEngine.Thing");
    b.Set("Y", Bool(true));
    Object root("GameEngine.Pair");
    root.Set("A", a).Set("B", b);
    const auto bytes = MustWrite(root);
    ReadError error;
    auto graph = NrbfReader::Read(bytes, error);
    ASSERT_TRUE(graph) << error.Message;
    EXPECT_EQ(graph->RootObject()->GetObject("A")->GetInt32("X"), 1);
    EXPECT_EQ(graph->RootObject()->GetObject("B")->GetBool("Y"), true);
}

TEST(NrbfWriter, ValuesThatDoNotFitTheirDeclaredTypeAreRefused) {
    struct Case {
        const char* Name;
        std::function<Value()> Root;
        const char* Fragment;
    };
    const std::vector<Case> cases = {
        {"int in a date-time member",
         [] {
             Object o("GameEngine.SaveSlot");
             o.Set("LastPlayTime", Int32(3), MemberType::OfPrimitive(PrimitiveType::DateTime));
             return Value(std::move(o));
         },
         "GameEngine.SaveSlot.LastPlayTime: Int32 value where DateTime is declared"},
        {"object in a string member",
         [] {
             Object o("GameEngine.SaveSlot");
             o.Set("LastWingName", Value(Object("GameEngine.Other")), MemberType::OfString());
             return Value(std::move(o));
         },
         "GameEngine.SaveSlot.LastWingName: GameEngine.Other value where String is declared"},
        {"string in a primitive array", [] { return Value(Array::OfPrimitives(PrimitiveType::Int32, {String("x")})); },
         "array: String value where Int32 is declared"},
        {"primitive root", [] { return Int32(5); }, "only an object, an array or a string can be a root"},
        {"class without library",
         [] {
             Object o("GameEngine.SaveSlot");
             o.Set("Other", Null(), MemberType::OfClass("GameEngine.Other", ""));
             return Value(std::move(o));
         },
         "declared as a class without a name or a library"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NrbfWriter::Write(c.Root(), error)) << c.Name;
        EXPECT_NE(error.find(c.Fragment), std::string::npos) << c.Name << ": " << error;
    }
}

TEST(NrbfWriter, LoggingOverloadWritesOneErrorLine) {
    LogCapture capture;
    EXPECT_FALSE(NrbfWriter::Write(Int32(5), "Progress/0_Progress.binary"));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "nrbf: cannot write Progress/0_Progress.binary: the root is Int32"));
}

// A value type that contains itself can only come from a damaged graph; writing it in place would never end.
TEST(NrbfWriter, ValueTypeContainingItselfIsRefused) {
    auto inner = std::make_shared<Object>("GameEngine.Loop");
    inner->IsValueType = true;
    inner->Set("Self", Null(), MemberType::OfClass("GameEngine.Loop"));
    inner->MutableMemberValue(0) = Value(inner);
    Object root("GameEngine.Root");
    root.Set("Loop", Value(inner), MemberType::OfClass("GameEngine.Loop"));
    std::string error;
    EXPECT_FALSE(NrbfWriter::Write(root, error));
    EXPECT_NE(error.find("a value type that contains itself"), std::string::npos) << error;
    inner->MutableMemberValue(0) = Value();  // let the test free it
}

// ---- the corpus ----

class NrbfWriterCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!corpus::Present()) GTEST_SKIP() << "no corpus at " << corpus::Folder();
    }

    void ExpectSameBytes(const std::string& name, const Value& built) {
        const std::vector<std::uint8_t> expected = corpus::Payload(name);
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(Hex(MustWrite(built)), Hex(expected)) << name;
    }
};

// Every payload decoded and written again gives the serializer's bytes exactly: layout, record choice, null runs,
// library placement and every id of the formatter's counter.
TEST_F(NrbfWriterCorpus, EveryDecodedPayloadIsWrittenBackByteForByte) {
    const auto names = corpus::Names();
    EXPECT_EQ(names.size(), 30u);
    for (const std::string& name : names) {
        const std::vector<std::uint8_t> bytes = corpus::Payload(name);
        ReadError error;
        auto graph = NrbfReader::Read(bytes, error);
        ASSERT_TRUE(graph) << name << ": " << error.Message;
        EXPECT_EQ(Hex(MustWrite(graph->Root)), Hex(bytes)) << name;
    }
}

// The same graphs built by hand through the owner API, for the payloads whose members are of the kinds the game's
// records use (primitives, strings, date-times, enumerations, arrays).
TEST_F(NrbfWriterCorpus, HandBuiltPrimitiveFieldsMatch) {
    Object o("TestData.Primitives", "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    o.Set("bool_v", Bool(true));
    o.Set("byte_v", Byte(75));
    o.Set("sbyte_v", Value(std::int8_t{-39}));
    o.Set("short_v", Value(std::int16_t{-30754}));
    o.Set("ushort_v", Value(std::uint16_t{61937}));
    o.Set("int_v", Int32(-2019964829));
    o.Set("uint_v", UInt32(4082738291u));
    o.Set("long_v", Int64(-9122372936854775843LL));
    o.Set("ulong_v", UInt64(17446744973709521615ULL));
    o.Set("float_v", Single(745.01f));
    o.Set("double_v", Double(829.0192));
    o.Set("decimal_v", Value(Decimal{"4310865659943.575646355933126"}));
    o.Set("datetime_v", Date(DateTime::Local(1010101010)));
    o.Set("timespan_v", Value(TimeSpan{324161010}));
    ExpectSameBytes("tv_class_primitive_fields", Value(std::move(o)));
}

TEST_F(NrbfWriterCorpus, HandBuiltClassesWithStringsAndNullsMatch) {
    Object entity("TestData.Entity", "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    entity.Set("entityName", String("")).Set("level", Int32(1)).Set("xp", UInt64(2));
    ExpectSameBytes("tv_class_entity_empty_string", Value(std::move(entity)));

    Object sealed("BinaryFormatTests.FormatterTests.SealedObjectWithIntStringFields",
                  "BinaryFormatTests, Version=9.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
    sealed.Set("Member1", Int32(42)).Set("Member2", Null(), MemberType::OfString()).Set("Member3", String("84"));
    ExpectSameBytes("bf_class_int_null_string", Value(std::move(sealed)));

    Object date = Object::SystemClass("System.DateTime");
    date.Set("ticks", Int64(627949152000000000LL)).Set("dateData", UInt64(627949152000000000ULL));
    ExpectSameBytes("bf_datetime_1990_11_23", Value(std::move(date)));
}

TEST_F(NrbfWriterCorpus, HandBuiltArraysMatch) {
    std::vector<Value> ints;
    for (int i = 1; i <= 5; ++i) ints.push_back(Int32(i));
    ExpectSameBytes("bf_int32_array_1_to_5", Value(Array::OfPrimitives(PrimitiveType::Int32, std::move(ints))));
    ExpectSameBytes("bf_bool_array_true_false", Value(Array::OfPrimitives(PrimitiveType::Boolean, {Bool(true), Bool(false)})));
    ExpectSameBytes("bf_single_array_1p2_3p4", Value(Array::OfPrimitives(PrimitiveType::Single, {Single(1.2f), Single(3.4f)})));
    std::vector<Value> chars;
    for (char32_t c = U'a'; c <= U'e'; ++c) chars.emplace_back(Char{c});
    ExpectSameBytes("bf_char_array_abcde", Value(Array::OfPrimitives(PrimitiveType::Char, std::move(chars))));
    ExpectSameBytes("bf_string_array_hello_world", Value(Array::OfStrings({String("hello"), String("world")})));
    ExpectSameBytes("tv_string_array_nulls_repeats",
                    Value(Array::OfStrings({String("Hello World"), String("This is a test string"), Null(), String(""),
                                            Null(), Null(), Null(), String("Hello World"), String("")})));
    // The kinds from the README's raw values: Local (2), Utc (1), Unspecified (0).
    ExpectSameBytes("bf_datetime_array_three_kinds",
                    Value(Array::OfPrimitives(PrimitiveType::DateTime,
                                              {Date(DateTime::FromRaw(0x88B6ED3668618000ULL)),
                                               Date(DateTime::FromRaw(0x48B6EDFF92CB4000ULL)),
                                               Date(DateTime::FromRaw(0x08B6EEC8BD350000ULL))})));
    ExpectSameBytes("bf_string_utf8_cjk", String("\xE4\xBD\xA0\xE5\xA5\xBD"));
}

TEST_F(NrbfWriterCorpus, HandBuiltEnumsMatch) {
    ExpectSameBytes("bf_enum_dayofweek_monday", Value(Object::Enum("System.DayOfWeek", Int32(1), "")));
    std::vector<Object> days;
    for (int d = 1; d <= 5; ++d) days.push_back(Object::Enum("System.DayOfWeek", Int32(d), ""));
    ExpectSameBytes("bf_enum_array_dayofweek", Value(Array::OfClass("System.DayOfWeek", std::move(days), "")));
}

}  // namespace
}  // namespace platform::nrbf
