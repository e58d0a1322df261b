/*
 * Covers the slot record in the same file format: its declared members, a round trip through
 * writer and reader, and the refusal of members with the wrong type. What matters most is the
 * difference between kinds of "nothing": an empty slot is a null element that keeps its place, and
 * a missing slot array is not the same as an array of length zero.
 */
#include "game/level/progress/SlotProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/nrbf/NrbfReader.h"
#include "platform/storage/nrbf/NrbfWriter.h"

using namespace GameEngine;
namespace nrbf = platform::nrbf;

namespace {

SlotProgress Sample() {
    // 5 March 2025 14:07 local: 739314 days after 0001-01-01 at 864000000000 ticks a day, plus the time of day.
    const nrbf::DateTime played = nrbf::DateTime::Local(638767296000000000 + (14LL * 3600 + 7 * 60) * 10000000LL);
    // The empty slot sits between two filled ones, so dropping it would shift the third and break
    // the comparison. The third slot adds an empty wing name and a time of a single tick.
    return SlotProgress{2, SaveSlots{SaveSlot{played, "Wing_1", "Level_f_012"}, std::nullopt,
                                     SaveSlot{nrbf::DateTime::Local(1), "", "_StartCorridor"}}};
}

// Only FromGraph writes to the error text. If writing or reading fails, the result is empty and
// the text stays as the caller passed it.
std::optional<SlotProgress> ThroughTheFormat(const SlotProgress& slots, std::string& error) {
    auto bytes = nrbf::NrbfWriter::Write(slots.ToGraph(), "test slots");
    if (!bytes) return std::nullopt;
    auto graph = nrbf::NrbfReader::Read(*bytes, "test slots");
    if (!graph || !graph->RootObject()) return std::nullopt;
    return SlotProgress::FromGraph(*graph->RootObject(), &error);
}

}  // namespace

TEST(SlotProgress, RecordsCarryTheirDeclaredMembersInOrder) {
    nrbf::Object root = Sample().ToGraph();
    EXPECT_EQ(root.ClassName(), "GameEngine.SlotProgress");
    ASSERT_EQ(root.MemberCount(), 2u);
    EXPECT_EQ(root.MemberName(0), "LastPlayedSlotIndex");
    EXPECT_EQ(root.MemberTypeAt(0), nrbf::MemberType::OfPrimitive(nrbf::PrimitiveType::Int32));
    EXPECT_EQ(root.MemberName(1), "Slots");
    EXPECT_EQ(root.MemberTypeAt(1),
              nrbf::Array::OfClass("GameEngine.SaveSlot", std::vector<nrbf::Value>{}).DeclaredType());

    auto slots = root.GetObjectArray("Slots");
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->size(), 3u);
    EXPECT_EQ((*slots)[1], nullptr);  // the empty slot is a null element
    const nrbf::Object& slot = *(*slots)[0];
    EXPECT_EQ(slot.ClassName(), "GameEngine.SaveSlot");
    ASSERT_EQ(slot.MemberCount(), 3u);
    EXPECT_EQ(slot.MemberName(0), "LastPlayTime");
    EXPECT_EQ(slot.MemberTypeAt(0), nrbf::MemberType::OfPrimitive(nrbf::PrimitiveType::DateTime));
    EXPECT_EQ(slot.MemberName(1), "LastWingName");
    EXPECT_EQ(slot.MemberName(2), "LastSceneName");
    EXPECT_EQ(slot.GetDateTime("LastPlayTime")->Kind, nrbf::DateTimeKind::Local);
}

TEST(SlotProgress, RoundTripsThroughTheFileFormat) {
    std::string error;
    const SlotProgress sample = Sample();
    std::optional<SlotProgress> back = ThroughTheFormat(sample, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, sample);

    // A null slot array is kept apart from an empty one: the manager treats "none" as a fresh slot list.
    SlotProgress none{0, std::nullopt};
    back = ThroughTheFormat(none, error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->Slots);
    SlotProgress empty{0, SaveSlots{}};
    back = ThroughTheFormat(empty, error);
    // Tests the outer and the inner optional together, because the next line dereferences both.
    ASSERT_TRUE(back && back->Slots) << error;
    EXPECT_TRUE(back->Slots->empty());
}

TEST(SlotProgress, ASlotOfAnotherShapeIsRefused) {
    nrbf::Object badSlot{"GameEngine.SaveSlot"};
    badSlot.Set("LastPlayTime", nrbf::Int64(5));  // ticks as a plain number: not a date-time
    badSlot.Set("LastWingName", nrbf::String("w")).Set("LastSceneName", nrbf::String("s"));
    nrbf::Object root{"GameEngine.SlotProgress"};
    root.Set("LastPlayedSlotIndex", nrbf::Int32(0));
    // With a null first, the bad slot stands at index 1, and the message must say Slots[1]: null
    // elements count towards the reported position.
    root.SetArray("Slots", "GameEngine.SaveSlot", std::vector<nrbf::Value>{nrbf::Null(), nrbf::Value(badSlot)});
    std::string error;
    EXPECT_FALSE(SlotProgress::FromGraph(root, &error));
    EXPECT_NE(error.find("Slots[1] member LastPlayTime of GameEngine.SaveSlot holds Int64 (expected DateTime)"),
              std::string::npos)
        << error;

    nrbf::Object wrongIndex{"GameEngine.SlotProgress"};
    // The text "0" would convert to a valid index, but it must be refused because the member has
    // to hold an Int32.
    wrongIndex.Set("LastPlayedSlotIndex", nrbf::String("0"));
    wrongIndex.SetArray("Slots", "GameEngine.SaveSlot", std::vector<nrbf::Value>{});
    EXPECT_FALSE(SlotProgress::FromGraph(wrongIndex, &error));
    EXPECT_NE(error.find("LastPlayedSlotIndex"), std::string::npos) << error;
}
