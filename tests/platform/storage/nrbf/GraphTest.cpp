#include "platform/storage/nrbf/Graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/nrbf/NrbfReader.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/platform/storage/nrbf/SampleRecords.h"

namespace platform::nrbf {
namespace {

namespace samples = tesmora::test::samples;

// The 8 bytes of a date-time: ticks in the low 62 bits, the kind in the top two (0 unspecified, 1 UTC, 2 local);
// kind 3 is a local time in the repeated hour at the end of daylight saving and still reads as local.
TEST(NrbfDateTime, RawKeepsTicksLowAndKindHigh) {
    struct Case {
        std::uint64_t Raw;
        std::int64_t Ticks;
        DateTimeKind Kind;
    };
    const std::vector<Case> cases = {
        {0x88B6ED3668618000ULL, 627950016000000000LL, DateTimeKind::Local},
        {0x48B6EDFF92CB4000ULL, 627950880000000000LL, DateTimeKind::Utc},
        {0x08B6EEC8BD350000ULL, 627951744000000000LL, DateTimeKind::Unspecified},
        {0xC8B6ED3668618000ULL, 627950016000000000LL, DateTimeKind::Local},
    };
    for (const Case& c : cases) {
        const DateTime d = DateTime::FromRaw(c.Raw);
        EXPECT_EQ(d.Ticks, c.Ticks);
        EXPECT_EQ(d.Kind, c.Kind);
    }
    EXPECT_EQ(DateTime::Local(627950016000000000LL).Raw(), 0x88B6ED3668618000ULL);
    EXPECT_EQ(DateTime::Utc(627950880000000000LL).Raw(), 0x48B6EDFF92CB4000ULL);
}

// 1970-01-01 is day 719162 after 0001-01-01: 719162 * 864e9 ticks.
TEST(NrbfDateTime, UnixSecondsConvertAtTheEpochOffset) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks, 621355968000000000LL);
    EXPECT_EQ(DateTime::FromUnixSeconds(1.5).Ticks, 621355968015000000LL);
    EXPECT_DOUBLE_EQ(DateTime::Local(621355968000000000LL + 864000000000LL).ToUnixSeconds(), 86400.0);
}

TEST(NrbfObject, SetKeepsDeclarationOrderAndReplacesInPlace) {
    Object o("GameEngine.SaveSlot");
    o.Set("A", Int32(1)).Set("B", String("x")).Set("A", Bool(true));
    ASSERT_EQ(o.MemberCount(), 2u);
    EXPECT_EQ(o.MemberName(0), "A");
    EXPECT_EQ(o.MemberTypeAt(0), MemberType::OfPrimitive(PrimitiveType::Boolean));
    EXPECT_EQ(o.GetBool("A"), true);
    EXPECT_EQ(o.GetString("B"), "x");
    // A null keeps the type the member already had, so a string set to null is still written as a string.
    o.Set("B", Null());
    EXPECT_EQ(o.MemberTypeAt(1), MemberType::OfString());
    EXPECT_TRUE(o.IsNullMember("B"));
}

// More members than fit in the object itself move to the heap without losing order or values.
TEST(NrbfObject, ManyMembersKeepTheirOrder) {
    Object o("GameEngine.Wide");
    for (int i = 0; i < 11; ++i) o.Set("M" + std::to_string(i), Int32(i * 7));
    ASSERT_EQ(o.MemberCount(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(o.MemberName(static_cast<std::size_t>(i)), "M" + std::to_string(i));
        EXPECT_EQ(o.GetInt32("M" + std::to_string(i)), i * 7);
    }
}

TEST(NrbfObject, GettersRefuseOtherTypesWithoutConverting) {
    Object o("GameEngine.Mixed");
    o.Set("I", Int32(3)).Set("F", Single(0.5f)).Set("S", String("3")).Set("D", Date(DateTime::Local(5)));
    EXPECT_FALSE(o.GetFloat("I"));
    EXPECT_FALSE(o.GetInt64("I"));
    EXPECT_FALSE(o.GetInt32("S"));
    EXPECT_FALSE(o.GetInt32("F"));
    EXPECT_FALSE(o.GetString("I"));
    EXPECT_FALSE(o.GetDateTime("I"));
    EXPECT_FALSE(o.GetInt32("Missing"));
    EXPECT_EQ(o.GetObject("I"), nullptr);
    EXPECT_FALSE(o.GetObjectArray("I"));
    EXPECT_EQ(o.Describe("F"), "Single");
    EXPECT_EQ(o.Describe("Missing"), "missing");
}

TEST(NrbfObject, ObjectArrayGivesNullsAndRefusesOtherElements) {
    Object o = samples::SlotProgress();
    const auto slots = o.GetObjectArray("Slots");
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->size(), 3u);
    EXPECT_EQ((*slots)[1], nullptr);
    EXPECT_EQ((*slots)[0]->ClassName(), "GameEngine.SaveSlot");

    Object strings("GameEngine.Names");
    strings.Set("List", Value(Array::OfStrings({String("a")})));
    EXPECT_FALSE(strings.GetObjectArray("List"));
    Object mixed("GameEngine.Mixed");
    mixed.Set("List", Value(Array::OfObjects({Value(Object("GameEngine.X")), Int32(1)})));
    EXPECT_FALSE(mixed.GetObjectArray("List"));
}

// The declared types the formatter gives arrays: primitive arrays as PrimitiveArray except the three system value
// types, arrays of records as their class with "[]", rectangular ones with a comma per extra dimension.
TEST(NrbfArray, DeclaredTypesFollowTheFormatter) {
    EXPECT_EQ(Array::OfPrimitives(PrimitiveType::Int32, {}).DeclaredType(), MemberType::OfPrimitiveArray(PrimitiveType::Int32));
    EXPECT_EQ(Array::OfPrimitives(PrimitiveType::DateTime, {}).DeclaredType(), MemberType::OfSystemClass("System.DateTime[]"));
    EXPECT_EQ(Array::OfStrings({}).DeclaredType(), MemberType::OfStringArray());
    EXPECT_EQ(Array::OfObjects({}).DeclaredType(), MemberType::OfObjectArray());
    EXPECT_EQ(Array::OfClass("GameEngine.SaveSlot", std::vector<Value>{}).DeclaredType(),
              MemberType::OfClass("GameEngine.SaveSlot[]"));
    Array grid;
    grid.Record = ArrayRecord::Binary;
    grid.Shape = BinaryArrayKind::Rectangular;
    grid.Lengths = {2, 3};
    grid.ElementType = MemberType::OfPrimitive(PrimitiveType::Int32);
    EXPECT_EQ(grid.DeclaredType(), MemberType::OfSystemClass("System.Int32[,]"));
}

TEST(NrbfMemberType, NullableNamesTheUnderlyingTypeWithItsLibrary) {
    EXPECT_EQ(MemberType::OfNullable(PrimitiveType::Single).TypeName,
              "System.Nullable`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    EXPECT_EQ(MemberType::OfNullableEnum(LanguageTypeName).TypeName,
              "System.Nullable`1[[GameEngine.Language, Tesmora.Game, Version=1.0.0.0, Culture=neutral, "
              "PublicKeyToken=null]]");
    EXPECT_EQ(MemberType::OfNullable(PrimitiveType::Int32).Type, BinaryType::SystemClass);
}

// A decoded object copied out of its graph stays whole after the graph is gone (it takes its own metadata).
TEST(NrbfObject, CopyOfADecodedObjectOutlivesItsGraph) {
    std::string error;
    const auto bytes = NrbfWriter::Write(samples::SoundSettings(true, false, true), error);
    ASSERT_TRUE(bytes) << error;
    std::optional<Object> copy;
    {
        ReadError readError;
        auto graph = NrbfReader::Read(*bytes, readError);
        ASSERT_TRUE(graph);
        copy.emplace(*graph->RootObject());
    }
    EXPECT_EQ(copy->ClassName(), "GameEngine.SoundSettings");
    EXPECT_EQ(copy->GetBool("SfxOn"), false);
    copy->Set("Extra", Int32(1));
    EXPECT_EQ(copy->MemberCount(), 4u);
}

}  // namespace
}  // namespace platform::nrbf
