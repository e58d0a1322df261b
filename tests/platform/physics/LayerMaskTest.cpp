/*
 * Checks how layer names, layer numbers and 32-bit masks convert into one another. The tests go
 * from the default name table, through masks built from names, to renaming layers and resetting
 * them. Bad input is expected to give a neutral result: an empty string for a number without a
 * name, -1 for an unknown name, and no bit in a mask.
 */
#include "platform/physics/LayerMask.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

using platform::LayerMask;

namespace {
// Renaming touches the process-wide table; put it back whatever the test did.
class LayerNames : public ::testing::Test {
protected:
    void TearDown() override { LayerMask::ResetLayerNames(); }
};
}  // namespace

TEST_F(LayerNames, DefaultTableHasTheEngineAndGameLayers) {
    struct Case {
        int layer;
        const char* name;
    };
    const Case cases[] = {{0, "Default"},
                          {1, "TransparentFX"},
                          {2, "Ignore Raycast"},
                          {4, "Water"},
                          {5, "UI"},
                          {8, "Platforms"},
                          {9, "OneWayPlatforms"},
                          {10, "MovingPlatforms"},
                          {11, "MovingOneWayPlatforms"},
                          {12, "MidHeightOneWayPlatforms"},
                          {13, "Player"},
                          {14, "Enemies"},
                          {15, "Triggers"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // Layer 3 is in range but unnamed, while 32 and -1 lie outside 0 to 31. Callers get the same
    // empty string for both cases.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::NameToLayer("platforms"), -1) << "names are case-sensitive";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
}

TEST_F(LayerNames, MasksAreUnionsOfLayerBits) {
    EXPECT_EQ(LayerMask::GetMask("Platforms"), 1 << 8);
    EXPECT_EQ(LayerMask::GetMask("Platforms", "OneWayPlatforms", std::string("Player")),
              (1 << 8) | (1 << 9) | (1 << 13));
    // Bits are combined with OR, not added: naming layer 0 twice gives 1, where a sum would give 2
    // and select layer 1.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Default"}), 1);
    platform::LogCapture capture;
    EXPECT_EQ(LayerMask::GetMask("Platforms", "Lava"), 1 << 8) << "an unknown name adds nothing";
    EXPECT_TRUE(capture.HasContaining(platform::LogLevel::Warning, "'Lava'"));

    EXPECT_TRUE(LayerMask::Contains(LayerMask::AllLayers, 31));
    // This mask is negative as a signed int, so membership must be tested as a nonzero bit, not as
    // a value above zero.
    EXPECT_TRUE(LayerMask::Contains(1 << 31, 31)) << "the sign bit is layer 31";
    // Even a mask with every bit set holds no layer outside 0 to 31.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::AllLayers, 32));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::AllLayers, -1));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::GetMask("Platforms"), 9));
    LayerMask m = LayerMask::GetMask("Water");
    EXPECT_TRUE(LayerMask::Contains(m, 4));
    EXPECT_EQ(LayerMask::Bit(31), static_cast<int32_t>(0x80000000u));
}

TEST_F(LayerNames, ContentCanRenameLayers) {
    LayerMask::SetLayerName(20, "Lava");
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), 20);
    EXPECT_EQ(LayerMask::GetMask("Lava"), 1 << 20);
    // A layer has one name at a time, so the new name replaces the old one and looking up
    // "Platforms" then fails.
    LayerMask::SetLayerName(8, "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("Platforms"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    platform::LogCapture capture;
    // An out-of-range layer is logged as an error and its name is not stored.
    LayerMask::SetLayerName(40, "Nowhere");
    EXPECT_TRUE(capture.HasContaining(platform::LogLevel::Error, "layer 40"));
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Platforms"), 8);
}
