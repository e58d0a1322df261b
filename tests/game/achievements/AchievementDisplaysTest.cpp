// The two achievement displays on a small row template: the pop-up (a row per unlock, its words from the terms,
// its sound, its fade, and gone once the fade ends, so rows never pile up) and the list (locked, unlocked with
// its date, hidden with the hidden title whether unlocked or not).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementDisplayItem.h"
#include "game/achievements/AchievementDisplayer.h"
#include "game/achievements/AchievementManager.h"
#include "game/achievements/AchievementsDisplay.h"
#include "game/core/FileManager.h"
#include "game/GameTypes.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/AppData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/game/character/abilities/SeamRecorders.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLanguageSource.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// The tests index rows by position, so this order is part of what they check: Plain is row 0,
// Secret row 1, Count row 2. Plain is the only one with a sound, Secret the only hidden one and
// Count the only one with progress.
constexpr std::string_view List = R"({"Achievements": [
  {"AchievementID": "Plain", "Title": "T_Plain", "Description": "D_Plain", "LockedImage": "Locked.png",
   "UnlockedImage": "Plain.png", "UnlockedSound": "Audio/Unlock.ogg", "UnlockedSoundVolume": 0.5},
  {"AchievementID": "Secret", "HiddenAchievement": true, "Title": "T_Secret", "Description": "D_Secret",
   "LockedImage": "Locked.png", "UnlockedImage": "Secret.png"},
  {"AchievementID": "Count", "AchievementType": "Progress", "ProgressTarget": 2, "Title": "T_Count",
   "LockedImage": "Locked.png", "UnlockedImage": "Count.png"}
]})";

// A row: the item on the root, labels and an icon below it, a bar to show or hide.
constexpr std::string_view Row = R"({"objects": [
  {"id": "row", "components": [{"type": "RectTransform"}, GROUP
    {"type": "AchievementDisplayItem", "fields": {"Icon": "icon/Image", "Title": "title/RichLabel",
     "Description": "description/RichLabel", "UnlockedDateTime": "date/RichLabel", "ProgressBarDisplay": "bar"}}]},
  {"id": "icon", "parent": "row", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"id": "title", "parent": "row", "components": [{"type": "RectTransform"}, {"type": "RichLabel"}]},
  {"id": "description", "parent": "row", "components": [{"type": "RectTransform"}, {"type": "RichLabel"}]},
  {"id": "date", "parent": "row", "components": [{"type": "RectTransform"}, {"type": "RichLabel"}]},
  {"id": "bar", "parent": "row", "components": [{"type": "RectTransform"}]}
]})";

// GROUP in the row text is not valid JSON, so it must be replaced either way. The OpacityGroup
// text carries its own trailing comma because another component follows it. If the marker were
// gone, find would return npos and replace would throw std::out_of_range.
std::string RowTemplate(bool withGroup) {
    std::string text(Row);
    text.replace(text.find("GROUP"), 5, withGroup ? R"({"type": "OpacityGroup"},)" : "");
    return text;
}

class AchievementDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before any template is used, since the templates name their
        // components by type.
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        RegisterGameTypes(platform::TypeRegistry::Global());
        platform::AppData::SetOverride(data.Path());
        // Remembered before SetRoot replaces it, so that TearDown can put it back for the tests
        // that follow.
        _contentRoot = platform::ContentFolder::Root();
        fs::create_directories(content / "resources" / "Achievements");
        fs::create_directories(content / "templates");
        WriteFile(content / "resources" / "Achievements" / "AchievementList.json", List);
        WriteFile(content / "templates" / "Row.template.json", RowTemplate(true));
        WriteFile(content / "templates" / "BareRow.template.json", RowTemplate(false));
        platform::ContentFolder::SetRoot(content.Path());
        // Needs the list file on disk and the content root already pointing at the temporary
        // folder.
        AchievementManager::LoadAchievementList();
        // Each term holds its English text first and its Turkish text second. The list test
        // switches language and expects the second one.
        terms.Text("T_Plain", {"First Steps", "İlk Adımlar"});
        terms.Text("D_Plain", {"Walk a little.", "Biraz yürü."});
        terms.Text("T_Secret", {"Secret", "Gizli"});
        terms.Text("T_Count", {"Counting", "Sayıyor"});
        terms.Text("Achievement_Hidden_Title", {"Hidden achievement", "Gizli başarım"});
        canvas = &world.Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }
    // Flushing comes first, while the data folder is still overridden, so that pending saves land
    // in the temporary folder. Both global roots are restored last.
    void TearDown() override {
        FileManager::Flush();
        AchievementManager::Clear();
        platform::AppData::Reset();
        platform::ContentFolder::SetRoot(_contentRoot);
    }

    // Sets the template and both durations, then runs one frame before the caller raises an
    // unlock. The numeric checks in the tests below are built on 2 s of display and 0.5 s of fade.
    AchievementDisplayer& Popups(const char* row = "Row") {
        auto& displayer = world.Create("Popups").AddComponent<AchievementDisplayer>();
        displayer.GetTransform().SetParent(&canvas->GetTransform(), false);
        displayer.AchievementDisplayTemplate.Name = row;
        displayer.AchievementDisplayDuration = 2.0f;
        displayer.AchievementFadeDuration = 0.5f;
        world.Step();
        return displayer;
    }
    // Keeps the order of the children, which rows[0] and rows[1] rely on. Children without the
    // item are passed over, and so are objects no longer alive, so a destroyed row does not count
    // even if it is still attached.
    static std::vector<AchievementDisplayItem*> Rows(const platform::Component& under) {
        std::vector<AchievementDisplayItem*> rows;
        for (platform::Transform* child : under.GetTransform().Children())
            if (auto* item = child->GetGameObject().GetComponent<AchievementDisplayItem>();
                item && child->GetGameObject().IsAlive())
                rows.push_back(item);
        return rows;
    }

    tesmora::test::TestWorld world;
    tesmora::test::TestLanguageSource terms;
    TempFolder data;
    TempFolder content;
    // Not owned: the object belongs to the world and is created anew by each SetUp.
    platform::GameObject* canvas = nullptr;

private:
    fs::path _contentRoot;
};

TEST_F(AchievementDisplaysTest, AnUnlockPopsUpARowWithItsWordsAndSoundThatFadesAndGoes) {
    // Created before the unlock so that it is there when the row plays its sound.
    tesmora::test::SoundRecorder sounds;
    AchievementDisplayer& popups = Popups();
    AchievementManager::UnlockAchievement("Plain");
    world.Step();
    std::vector<AchievementDisplayItem*> rows = Rows(popups);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Title->Text, "First Steps");
    EXPECT_EQ(rows[0]->Description->Text, "Walk a little.");
    EXPECT_EQ(rows[0]->Icon->Sprite, "Plain.png");
    EXPECT_FALSE(rows[0]->ProgressBarDisplay->ActiveSelf()) << "a simple achievement shows no bar";
    ASSERT_NE(sounds.Find("Audio/Unlock.ogg"), nullptr);
    EXPECT_FLOAT_EQ(sounds.Find("Audio/Unlock.ogg")->Volume, 0.5f);

    platform::OpacityGroup* group = rows[0]->GetGameObject().GetComponent<platform::OpacityGroup>();
    // One frame has run out of a 0.5 s fade, so the alpha must still be low.
    EXPECT_LT(group->Alpha, 0.5f) << "it fades in";
    // 0.6 s is longer than the 0.5 s fade, so the row is fully opaque afterwards.
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    // The row is now about 2.6 s old. That is past 2.5 s counted from the unlock, yet it is still
    // opaque, so the hold must begin only after the fade-in.
    world.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f) << "kept for the display time and one fade";
    // About 3.8 s in total, against 0.5 in + 2.5 held + 0.5 out = 3.5 s. From here on rows[0] and
    // group point at a destroyed row, so the checks ask for the rows again.
    world.StepSeconds(1.2f);
    EXPECT_TRUE(Rows(popups).empty()) << "a faded-out row is destroyed, not left in place";
    // RowsShown is a running total and stays at 1, while RowsAlive falls back to 0 with the row.
    EXPECT_EQ(popups.RowsShown(), 1);
    EXPECT_EQ(popups.RowsAlive(), 0);

    // Unlocked already: the unlock is logged but not shown again.
    AchievementManager::UnlockAchievement("Plain");
    world.Step();
    EXPECT_TRUE(Rows(popups).empty());
}

TEST_F(AchievementDisplaysTest, TwoUnlocksInOneFrameShowTwoRowsEachWithItsFade) {
    AchievementDisplayer& popups = Popups();
    AchievementManager::UnlockAchievement("Plain");
    // The target is 2, so this single call meets it and unlocks Count in the same frame as Plain.
    AchievementManager::AddProgress("Count", 2);
    world.Step();
    std::vector<AchievementDisplayItem*> rows = Rows(popups);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->Title->Text, "Counting");
    EXPECT_TRUE(rows[1]->ProgressBarDisplay->ActiveSelf()) << "a progress achievement shows its bar";
    // A shared group would make one row's fade change the other's opacity.
    EXPECT_NE(rows[0]->GetGameObject().GetComponent<platform::OpacityGroup>(),
              rows[1]->GetGameObject().GetComponent<platform::OpacityGroup>());
    // Longer than the 3.5 s that a row with both fades lasts.
    world.StepSeconds(4.0f);
    EXPECT_TRUE(Rows(popups).empty());
}

TEST_F(AchievementDisplaysTest, ARowWithoutAnOpacityGroupShowsAtOnceAndGoesAfterTheDisplayTime) {
    // With no group there is no fade to wait for, yet the fade time still counts once: the row
    // lasts 2 + 0.5 = 2.5 s.
    AchievementDisplayer& popups = Popups("BareRow");
    AchievementManager::UnlockAchievement("Plain");
    world.Step();
    ASSERT_EQ(Rows(popups).size(), 1u);
    // 2.3 s is past the display time alone but short of 2.5 s, so the row must still be there.
    world.StepSeconds(2.3f);
    EXPECT_EQ(Rows(popups).size(), 1u);
    world.StepSeconds(0.4f);  // display 2 s + fade 0.5 s
    EXPECT_TRUE(Rows(popups).empty());
}

TEST_F(AchievementDisplaysTest, TheListShowsLockedUnlockedAndHiddenRowsInListOrder) {
    AchievementManager::UnlockAchievement("Plain");
    AchievementManager::UnlockAchievement("Secret");
    // The unlock stamped the current time, which differs on every run. Writing through this
    // pointer changes the manager's own entry, so the date drawn below is fixed.
    Achievement* plain = AchievementManager::AchievementManagerContains("Plain");
    // 2027-03-09 14:05 local wall-clock time, as the file keeps it.
    plain->UnlockedDateTime = platform::nrbf::DateTime::FromUnixSeconds(1804601100.0);

    auto& list = world.Create("List").AddComponent<AchievementsDisplay>();
    list.GetTransform().SetParent(&canvas->GetTransform(), false);
    list.AchievementDisplayTemplate.Name = "Row";
    // Called directly, and the rows are read without running a frame, so they must exist when it
    // returns.
    list.RedrawUI();
    std::vector<AchievementDisplayItem*> rows = Rows(list);
    ASSERT_EQ(rows.size(), 3u);

    EXPECT_EQ(rows[0]->Title->Text, "First Steps");
    // Day, month and two-digit year, without the time of day: 9 March 2027 gives 09/03/27.
    EXPECT_EQ(rows[0]->UnlockedDateTime->Text, "09/03/27");
    EXPECT_EQ(rows[0]->Icon->Sprite, "Plain.png");
    // Hidden, even though unlocked: only the hidden title.
    EXPECT_EQ(rows[1]->Title->Text, "Hidden achievement");
    // Secret has a description and was unlocked above, but both labels stay empty so that the row
    // gives nothing away.
    EXPECT_EQ(rows[1]->Description->Text, "");
    EXPECT_EQ(rows[1]->UnlockedDateTime->Text, "");
    // Locked: the locked image, no date, and its bar.
    EXPECT_EQ(rows[2]->Icon->Sprite, "Locked.png");
    EXPECT_EQ(rows[2]->UnlockedDateTime->Text, "");
    EXPECT_TRUE(rows[2]->ProgressBarDisplay->ActiveSelf());

    // Drawn again (another language), it replaces its rows instead of adding to them.
    LocalizationController::SetLanguage(platform::Language::Turkish);
    world.Step(2);
    // Collected again because the redraw replaced the rows the old pointers referred to. Three
    // rows, not six, shows that the old ones are gone.
    rows = Rows(list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Title->Text, "İlk Adımlar");
    EXPECT_EQ(rows[1]->Title->Text, "Gizli başarım");
}

}  // namespace
