// The quality levels: their names and order (the settings file stores the index), a refused index, and the
// revision the drawing backend watches.

#include "platform/render/QualitySettings.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace {

using platform::QualitySettings;

// Both tests drive one process-wide quality state through static calls. The first walks the level
// table and compares neighbours; the second reads the revision once and measures later calls
// against that value. Because the state outlives a single test, the fixture resets it after each
// one.
class QualitySettingsTest : public ::testing::Test {
protected:
    void TearDown() override { QualitySettings::Reset(); }
};

TEST_F(QualitySettingsTest, LevelsRunFromLowToUltraEachCostingAtLeastAsMuchAsTheOneBefore) {
    const char* names[] = {"Low", "Medium", "High", "Very High", "Ultra"};
    // Stops the test on a wrong count, before the loop indexes the table up to 4.
    ASSERT_EQ(QualitySettings::Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const platform::QualityLevel& level = QualitySettings::Levels()[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.Name, names[i]);
        if (i == 0) continue;
        const platform::QualityLevel& below = QualitySettings::Levels()[static_cast<std::size_t>(i - 1)];
        // Greater or equal, not strictly greater: neighbouring levels may share a value.
        EXPECT_GE(level.ShadowMapSize, below.ShadowMapSize) << level.Name;
        EXPECT_GE(level.Multisampling, below.Multisampling) << level.Name;
        EXPECT_GE(level.RenderScale, below.RenderScale) << level.Name;
    }
    EXPECT_EQ(QualitySettings::Current().Name, "High") << "a fresh run starts at the authored look";
}

TEST_F(QualitySettingsTest, AnIndexOutOfRangeIsRefusedAndOnlyARealChangeMovesTheRevision) {
    const auto start = QualitySettings::Revision();
    platform::LogCapture log;
    // With five levels the valid indexes are 0 to 4, which makes -1 and 5 the nearest refused
    // values on either side.
    for (int bad : {-1, 5, 1000}) EXPECT_FALSE(QualitySettings::SetQualityLevel(bad)) << bad;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 3);
    EXPECT_EQ(QualitySettings::Revision(), start);
    EXPECT_TRUE(QualitySettings::SetQualityLevel(QualitySettings::DefaultLevel));
    EXPECT_EQ(QualitySettings::Revision(), start) << "the same level again costs the backend no rebuild";
    // Level 0 differs from the default, hence exactly one step of the revision.
    EXPECT_TRUE(QualitySettings::SetQualityLevel(0));
    EXPECT_EQ(QualitySettings::Revision(), start + 1);
    EXPECT_EQ(QualitySettings::Current().ShadowMapSize, 0);
}

}  // namespace
