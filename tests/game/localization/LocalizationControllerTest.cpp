// The localization service: which language a run starts in, what a lookup gives (and what it gives when the
// source is short or the term holds another kind), and how a language change reaches every handler: once, on
// the next frame, active or not.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/localization/ILanguageHandler.h"
#include "game/localization/LocalizationController.h"
#include "game/localization/LocalizeTargets.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLanguageSource.h"
#include "tests/support/TestWorld.h"

using GameEngine::LocalizationController;
using GameEngine::TermType;
using platform::Language;
using platform::LogLevel;

namespace {

// Records each refresh it is handed.
class RecordingHandler : public platform::Component, public GameEngine::ILanguageHandler {
public:
    std::vector<bool> Calls;   // the force flag of each call
    // Left null by the tests that only count refreshes. The handler does not own the vector, so
    // whoever sets it keeps it alive for as long as refreshes can come.
    std::vector<std::string>* Order = nullptr;
    void OnLanguageChanged(bool force) override {
        Calls.push_back(force);
        if (Order) Order->push_back("handler");
    }
};

}  // namespace

// Each row builds its own source with the same list, English then Turkish, and sets the device
// flag and the forced language before the first question is asked. The rows differ in one or two
// inputs, so a failing row points at the rule that broke.
TEST(LocalizationController, StartsInTheDeviceLanguageWhenTheSourceListsIt) {
    struct Case {
        const char* device;
        bool ignoreDevice;
        const char* forced;       // the run's --language, or null
        Language expected;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", false, nullptr, Language::Turkish},
        {"ja_JP", false, nullptr, Language::English},     // not listed: the source's first
        {"tr_TR", true, nullptr, Language::English},      // the source ignores the device
        {"en_US", false, "Turkish", Language::Turkish},   // a forced language wins over the device...
        {"en_US", true, "Turkish", Language::Turkish},    // ...and over IgnoreDeviceLanguage
    };
    for (const Case& c : cases) {
        tesmora::test::TestLanguageSource source({Language::English, Language::Turkish}, c.device);
        source.Source().IgnoreDeviceLanguage = c.ignoreDevice;
        // Rows without a name leave the forced language alone, so they test the choice made from
        // the device and the source.
        if (c.forced) LocalizationController::SetForcedLanguage(platform::Languages::FromName(c.forced));
        EXPECT_EQ(LocalizationController::CurrentLanguage(), c.expected) << c.device << " " << c.ignoreDevice;
        // The index is the position in the source's list, which is also how a term's values are
        // ordered. For "tr_TR.UTF-8" the answer is Turkish at 1; for "ja_JP" it is English at 0.
        EXPECT_EQ(LocalizationController::GetCurrentLanguageIndex(), c.expected == Language::English ? 0 : 1);
    }
}

// Turkish stands first in this list, so a fall back to the first entry can be told apart from a
// fall back to English.
TEST(LocalizationController, ALanguageTheSourceDoesNotListFallsBackToItsFirstWithOneLine) {
    // A stored or forced choice the source does not list would otherwise blank every text.
    tesmora::test::TestLanguageSource source({Language::Turkish, Language::English});
    // Values follow the order of the source's list, so "Geri" belongs to index 0 here, while in
    // most of the other tests it belongs to index 1.
    source.Text("Menu_Back", {"Geri", "Back"});
    platform::LogCapture log;
    LocalizationController::SetForcedLanguage(Language::Japanese);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::Turkish);
    EXPECT_EQ(LocalizationController::GetTermText("Menu_Back"), "Geri");
    // The language was asked for directly and needed again by the text lookup, yet the fall back
    // is reported once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Localization: the language source does not list Japanese; using Turkish"));
    LocalizationController::SetLanguage(Language::English);
    // English is listed, so switching to it adds no warning. Thai is not, and the controller goes
    // to the first entry, Turkish, instead of staying on English; that second unlisted choice
    // brings the count to 2.
    LocalizationController::SetLanguage(Language::Thai);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::Turkish);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// Taking the source away is not enough, because the controller may then read one from the content
// folder. The root is therefore pointed at an empty folder as well, and both steps come before the
// first lookup.
TEST(LocalizationController, WithoutASourceEveryAnswerIsEmpty) {
    tesmora::test::TestLanguageSource source;
    LocalizationController::SetSource(nullptr);
    // The content root is shared by the whole process, so the old one is kept here and put back at
    // the end. The checks between are EXPECTs, which let the test run on to that last line after a
    // failure.
    const std::filesystem::path root = platform::ContentFolder::Root();
    tesmora::test::TempFolder empty;
    platform::ContentFolder::SetRoot(empty.Path());
    // The capture has to start before the first lookup, since the single error is logged by
    // whichever call first finds no source.
    platform::LogCapture log;
    EXPECT_FALSE(LocalizationController::CurrentLanguage());
    EXPECT_EQ(LocalizationController::GetSource(), nullptr);
    EXPECT_EQ(LocalizationController::GetLanguageIndex(Language::English), -1);
    EXPECT_FALSE(LocalizationController::HasLanguage(Language::English));
    EXPECT_EQ(LocalizationController::GetCurrentLanguage(), nullptr);
    EXPECT_FALSE(LocalizationController::GetTermText("Menu_Back"));
    EXPECT_EQ(LocalizationController::GetTermData("Menu_Back"), nullptr);
    // A term cannot be added without a source to hold it, so callers of AddTerm have to be ready
    // for null.
    EXPECT_EQ(LocalizationController::AddTerm("Menu_Back", TermType::Text), nullptr);
    EXPECT_TRUE(LocalizationController::GetTermList().empty());
    // Read once and said once, not on every lookup.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    platform::ContentFolder::SetRoot(root);
}

TEST(LocalizationController, TermKeysFoldAsciiCaseEvenInTurkish) {
    // In a Turkish locale a locale-aware lower-casing turns "I" into a dotless ı: "GAME_GUI_ROOM" would miss.
    tesmora::test::TestLanguageSource source({Language::English, Language::Turkish}, "tr_TR.UTF-8");
    source.Text("Game_GUI_Room", {"Room {0}", "Oda {0}"});
    source.Text("Menu_Back", {"Back", "Geri"});
    // The texts expected below are the Turkish ones. If the language were wrong they would all
    // fail for a reason that has nothing to do with letter case, so the test stops here.
    ASSERT_EQ(LocalizationController::CurrentLanguage(), Language::Turkish);
    EXPECT_EQ(LocalizationController::GetTermText("GAME_GUI_ROOM"), "Oda {0}");
    EXPECT_EQ(LocalizationController::GetTermText("game_gui_room"), "Oda {0}");
    EXPECT_EQ(LocalizationController::GetTermText("menu_back"), "Geri");
    // The bytes C4 B1 are the UTF-8 form of ı. The hex escape ends at the underscore because that
    // is not a hex digit; a letter from a to f in its place would be read as part of the escape.
    EXPECT_FALSE(LocalizationController::GetTermText("game_gu\xC4\xB1_room")) << "a dotless i is not an i";
    // The flag counts at lookup time: turning it off changes the answer for a term that was added
    // while it was on. The exact spelling still finds the term.
    source.Source().CaseInsensitiveTerms = false;
    EXPECT_FALSE(LocalizationController::GetTermText("menu_back"));
    EXPECT_EQ(LocalizationController::GetTermText("Menu_Back"), "Geri");
}

// Menu_Start has one value for two languages. English reads index 0; Turkish would read index 1,
// past the end of the values, and gets an empty answer instead of the English text.
TEST(LocalizationController, ATermShorterThanTheLanguageListHasNothingForTheRest) {
    tesmora::test::TestLanguageSource source({Language::English, Language::Turkish});
    source.Text("Menu_Start", {"Start"});
    LocalizationController::SetLanguage(Language::English);
    EXPECT_EQ(LocalizationController::GetTermValue<std::string>("Menu_Start"), "Start");
    LocalizationController::SetLanguage(Language::Turkish);
    EXPECT_FALSE(LocalizationController::GetTermValue<std::string>("Menu_Start"));
    EXPECT_FALSE(LocalizationController::GetTermText("Menu_Start"));
    // Turkish is current here, so this shows that the language passed in decides which value is
    // read, not the current one.
    EXPECT_EQ(LocalizationController::GetTermValueForLanguage<std::string>("Menu_Start", Language::English), "Start");
    // No language and no term name are both accepted as input and give an empty answer, so callers
    // need not test for them first.
    EXPECT_FALSE(LocalizationController::GetTermValueForLanguage<std::string>("Menu_Start", std::nullopt));
    EXPECT_FALSE(LocalizationController::GetTermValueForLanguage<std::string>("", Language::English));
}

// Wrong reads are counted per term, not per requested type: three different wrong types asked of
// Flag make one error.
TEST(LocalizationController, AValueOfAnotherKindGivesNothingAndIsLoggedOncePerTerm) {
    tesmora::test::TestLanguageSource source({Language::English});
    source.Object("Flag", TermType::Texture, {"Textures/Flag_en.png"});
    source.Object("Title_Font", TermType::Font, {"DejaVu Sans:Bold"});
    platform::LogCapture log;
    EXPECT_FALSE(LocalizationController::GetTermValue<platform::MaterialPtr>("Flag"));
    EXPECT_FALSE(LocalizationController::GetTermValue<platform::TemplateRef>("Flag"));
    EXPECT_FALSE(LocalizationController::GetTermValue<GameEngine::FontName>("Flag"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The message names the type that was asked for first, a material. Reordering the three reads
    // above would change the expected text.
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Localization: term \"Flag\" holds a Texture value, not a material; nothing is applied"));
    // The right kind still reads, and another term is reported on its own.
    EXPECT_EQ(LocalizationController::GetTermValue<platform::AssetPath>("Flag")->Path, "Textures/Flag_en.png");
    EXPECT_EQ(LocalizationController::GetTermValue<GameEngine::FontName>("Title_Font")->Name, "DejaVu Sans:Bold");
    // Title_Font was just read as a font, which logged nothing. This is its first wrong read, and
    // it raises the count from 1 to 2.
    EXPECT_FALSE(LocalizationController::GetTermValue<platform::AssetPath>("Title_Font"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // Any term reads as text: a font term has no text value.
    EXPECT_FALSE(LocalizationController::GetTermValue<std::string>("Title_Font"));
    // Reading a font term as a string is not treated as a wrong kind: the answer is empty and the
    // count stays at 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(LocalizationController, TheCurrentLanguagesFontsAreThereForTheTextBackend) {
    tesmora::test::TestLanguageSource source({Language::English, Language::Turkish});
    // Fonts are set on the language entry itself, here index 1, Turkish. English has none set, so
    // switching between the two shows that the answer follows the current language.
    source.Source().Languages[1].Font = "DejaVu Sans:Book";
    source.Source().Languages[1].RichTextFont = "DejaVu Sans:Bold";
    LocalizationController::SetLanguage(Language::English);
    EXPECT_EQ(LocalizationController::CurrentFont(), "");
    LocalizationController::SetLanguage(Language::Turkish);
    EXPECT_EQ(LocalizationController::CurrentFont(), "DejaVu Sans:Book");
    EXPECT_EQ(LocalizationController::CurrentRichTextFont(), "DejaVu Sans:Bold");
    // The next line reads through this pointer, so a null has to end the test here.
    ASSERT_NE(LocalizationController::GetCurrentLanguage(), nullptr);
    EXPECT_EQ(LocalizationController::GetCurrentLanguage()->Language, Language::Turkish);
}

// Gives each refresh test a running world in English and one handler whose record is still empty,
// so every entry in Calls comes from a change the test itself made.
class LocalizationRefreshTest : public ::testing::Test {
protected:
    LocalizationRefreshTest() {
        LocalizationController::SetLanguage(Language::English);
        // The step comes before the handler is created. In the other order the start-up refresh
        // would be the first entry in Calls and every count below would be one too high.
        World.Step();   // the start-up refresh
        Handler = &World.CreateWith<RecordingHandler>("handler");
    }
    // Members are built in this order and destroyed in reverse, so the source is there before the
    // world starts and is still there while the world is taken down.
    tesmora::test::TestLanguageSource Source;
    tesmora::test::TestWorld World;
    RecordingHandler* Handler = nullptr;
};

// The frame ends in the language it began with, and the refresh still comes: going back does not
// cancel what the first change scheduled. It is left to each handler to find that it has nothing
// to do.
TEST_F(LocalizationRefreshTest, TwoChangesInOneFrameRefreshOnceOnTheNextFrame) {
    LocalizationController::SetLanguage(Language::Turkish);
    LocalizationController::SetLanguage(Language::English);
    EXPECT_TRUE(Handler->Calls.empty()) << "nothing happens within the frame of the change";
    EXPECT_TRUE(LocalizationController::LocalizeIsScheduled());
    World.Step();
    EXPECT_EQ(Handler->Calls, std::vector<bool>{false});
    EXPECT_FALSE(LocalizationController::LocalizeIsScheduled());
    // Three more frames add no call, so the schedule is used up by the refresh it caused.
    World.Step(3);
    EXPECT_EQ(Handler->Calls.size(), 1u);
}

// The flags of one frame are combined, not overwritten: false, true, false gives true. If the last
// call won, the forced request in the middle would be lost.
TEST_F(LocalizationRefreshTest, TheRefreshIsForcedWhenAnyChangeOfTheFrameWas) {
    LocalizationController::SetLanguage(Language::Turkish, false);
    LocalizationController::SetLanguage(Language::English, true);
    LocalizationController::SetLanguage(Language::Turkish, false);
    World.Step();
    EXPECT_EQ(Handler->Calls, std::vector<bool>{true});
}

// Asking for the current language without force schedules nothing at all, while the forced request
// schedules a refresh even though the language is the same.
TEST_F(LocalizationRefreshTest, TheSameLanguageAgainRefreshesOnlyWhenForced) {
    LocalizationController::SetLanguage(Language::English, false);
    EXPECT_FALSE(LocalizationController::LocalizeIsScheduled());
    World.Step();
    EXPECT_TRUE(Handler->Calls.empty());
    LocalizationController::SetLanguage(Language::English, true);
    World.Step();
    EXPECT_EQ(Handler->Calls, std::vector<bool>{true});
}

// The controller calls handlers whether or not they are active, so a handler that should wait has
// to check this for itself. Localize does so: it keeps its old text while disabled and catches up
// when enabled.
TEST_F(LocalizationRefreshTest, InactiveAndDisabledHandlersAreRefreshedToo) {
    RecordingHandler& hidden = World.CreateWith<RecordingHandler>("hidden");
    hidden.GetGameObject().SetActive(false);
    RecordingHandler& disabled = World.CreateWith<RecordingHandler>("disabled");
    disabled.SetEnabled(false);
    LocalizationController::SetLanguage(Language::Turkish);
    World.Step();
    EXPECT_EQ(hidden.Calls.size(), 1u);
    EXPECT_EQ(disabled.Calls.size(), 1u);
    EXPECT_EQ(Handler->Calls.size(), 1u);
}

TEST_F(LocalizationRefreshTest, TheRefreshSurvivesASceneChangeAndTheCallbacksFrameTheHandlers) {
    std::vector<std::string> order;
    Handler->Order = &order;
    // The lambdas hold a reference to the local vector, while the events belong to the controller.
    // The returned ids are what allows them to be removed before the vector goes away.
    const int pre = LocalizationController::OnPreLocalizeEvent().Add([&] { order.push_back("pre"); });
    const int post = LocalizationController::OnLocalizeEvent().Add([&] { order.push_back("post"); });
    LocalizationController::SetLanguage(Language::Turkish);
    World.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "handler", "post"}));
    LocalizationController::OnPreLocalizeEvent().Remove(pre);
    LocalizationController::OnLocalizeEvent().Remove(post);
    LocalizationController::SetLanguage(Language::English);
    World.Step();
    // The first refresh left three entries. The second adds just "handler", which makes four; with
    // the callbacks still in place it would be six.
    EXPECT_EQ(order.size(), 4u) << "removed callbacks are not called";
}

// No TestWorld is created here, so there is no next frame to wait for. SetLanguage runs the
// refresh before it returns and leaves nothing scheduled.
TEST(LocalizationController, WithoutARunningGameTheRefreshHappensAtOnce) {
    tesmora::test::TestLanguageSource source;
    int refreshes = 0;
    LocalizationController::OnLocalizeEvent().Add([&] { ++refreshes; });
    LocalizationController::SetLanguage(Language::Turkish);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(LocalizationController::LocalizeIsScheduled());
}

namespace {

// A target kind that matches no object. Registering it in the shared list therefore cannot change
// which kind a Localize picks, and its CreateTarget has nothing to build.
class NeverDescriptor : public GameEngine::ILocalizeTargetDescriptor {
public:
    NeverDescriptor(std::string name, int priority) {
        // Name and Priority are inherited, so they cannot stand in the initializer list and are
        // assigned in the body.
        Name = std::move(name);
        Priority = priority;
    }
    bool CanLocalize(const GameEngine::Localize&) const override { return false; }
    std::unique_ptr<GameEngine::ILocalizeTarget> CreateTarget(GameEngine::Localize&) const override { return nullptr; }
};

// Copies the names in list order. The result is a snapshot and has to be taken again after a
// registration.
std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& d : LocalizationController::Targets()) names.push_back(d->Name);
    return names;
}

}  // namespace

TEST(LocalizationController, TargetKindsStaySortedByPriorityAndNamesAreRegisteredOnce) {
    // However often the shipped kinds were registered earlier in the process, the exact comparison
    // below requires each name once and in this order.
    GameEngine::LocalizeTargets::RegisterAll();
    const std::vector<std::string> shipped{"Text", "RichText", "Image", "RawImage", "SpriteRenderer",
                                           "Material", "AudioSource", "Child", "Template"};
    std::vector<std::string> names = TargetNames();
    // Leaves out the kinds this test adds itself, so the comparison also holds when they are
    // already in the list, for example when the test is repeated in one process.
    std::erase_if(names, [](const std::string& n) { return n.starts_with("Test_"); });
    EXPECT_EQ(names, shipped);
    // Registered in falling order of priority, 150 before 100, so that plain registration order
    // would put them the wrong way round. Starting from the nine shipped names, AudioSource is at
    // 6, Test_100 lands at 7, Test_150 at 8 and Child moves to 9.
    LocalizationController::RegisterTarget(std::make_unique<NeverDescriptor>("Test_150", 150));
    LocalizationController::RegisterTarget(std::make_unique<NeverDescriptor>("Test_100", 100));
    LocalizationController::RegisterTarget(std::make_unique<NeverDescriptor>("Text", 0));   // taken: ignored
    names = TargetNames();
    // Reads the refreshed list through the reference. A name that is not there gives the size of
    // the list, not -1.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_EQ(at("Test_100"), at("AudioSource") + 1) << "equal priorities keep their registration order";
    EXPECT_EQ(at("Test_150"), at("Child") - 1);
    EXPECT_EQ(at("Text"), 0);
    // The position check stops at the first match and would not notice a second "Text", so the
    // names are counted too.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Text"), 1);
}
