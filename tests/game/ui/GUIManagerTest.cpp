// The GUI manager: touch groups per movement scheme and placement, the pause sequence (darken, switch, clear, on
// real time, a new call cancelling the old), the level name's delays and fades on game time, the HUD switches and
// the points format.

#include "game/ui/GUIManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/level/GameManager.h"
#include "game/localization/LocalizationController.h"
#include "game/localization/Localize.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"
#include "tests/support/TestLanguageSource.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;
using platform::GameObject;
using platform::OpacityGroup;
using platform::Time;

// Writes down every fader record with the pause screen's state at that moment.
class FadeRecorder : public EventListener<FadeInEvent>, public EventListener<FadeOutEvent> {
public:
    // One fader event as it arrived. ScreenActive is what lets a test tell whether the pause
    // screen was switched before or after the fade was asked for.
    struct Entry {
        std::string Kind;
        float Duration;
        bool ScreenActive;
        float RealTime;
    };
    // Listens to both fade events from construction on. The screen is kept by reference, so it has
    // to outlive the recorder; in the tests the recorder is a local and the screen belongs to the
    // fixture's world.
    explicit FadeRecorder(const GameObject& screen) : _screen(screen) {
        EventManager::AddListener<FadeInEvent>(*this);
        EventManager::AddListener<FadeOutEvent>(*this);
    }
    // Both registrations were made with this object by reference, so both are taken back before it
    // goes; later fade events must not reach a dead listener.
    ~FadeRecorder() override {
        EventManager::RemoveListener<FadeInEvent>(*this);
        EventManager::RemoveListener<FadeOutEvent>(*this);
    }
    // The state and the clock are read inside the handler, not afterwards, so an entry keeps the
    // moment of the event even when several arrive within one step.
    void OnKelEvent(FadeInEvent e) override { Entries.push_back({"in", e.Duration, Active(), Time::RealTime()}); }
    void OnKelEvent(FadeOutEvent e) override { Entries.push_back({"out", e.Duration, Active(), Time::RealTime()}); }
    // Reduces the entries to their order, so a whole sequence can be compared in one expectation.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Entry& e : Entries) out.push_back(e.Kind);
        return out;
    }
    std::vector<Entry> Entries;

private:
    bool Active() const { return _screen.ActiveSelf(); }
    const GameObject& _screen;
};

// Counts how often an object was switched on.
class EnableCounter : public platform::Component {
public:
    // Counts activations rather than the present state, so a screen shown briefly and hidden again
    // still leaves a trace.
    int Enables = 0;
    void OnEnable() override { ++Enables; }
};

// The order is shared with the slots array and with Groups in the fixture, and the names are the
// keys used in ControlsCase::Shown. Reordering one without the others would check the wrong group.
const char* const GroupNames[] = {"JoystickRight", "JoystickLeft", "ArrowsMixed", "ArrowsLeft", "ArrowsRight",
                                  "Buttons"};

// A GUI manager with its HUD, pause screen, time splash, two labels and six touch groups attached.
// Tests that need a missing reference clear it themselves or build a bare manager.
class GUIManagerTest : public ::testing::Test {
protected:
    GUIManagerTest() {
        // The batch lasts to the end of the constructor, so the references assigned to the manager
        // below are in place before the new objects wake.
        platform::Engine::CreationBatch batch(World.Engine());
        Hud = &World.Create("HUD");
        PauseScreen = &World.Create("Pause Screen");
        // Switched off before the counter is added, so the counter starts at 0 and any later count
        // comes from the manager showing the screen.
        PauseScreen->SetActive(false);
        PauseScreen->AddComponent<EnableCounter>();
        Splash = &World.Create("Time Splash");
        Points = &World.CreateWith<platform::Label>("Points");
        Level = &World.CreateWith<platform::RichLabel>("Level Name");
        // A colour with three different channels shows whether a fade changes only the alpha;
        // white would hide a mix-up.
        Level->Color = platform::Color(0.2f, 0.8f, 0.4f, 1.0f);
        Gui = &World.CreateWith<GUIManager>("GUI");
        Gui->HUD = Hud;
        Gui->PauseScreen = PauseScreen;
        Gui->TimeSplash = Splash;
        Gui->PointsText = Points;
        Gui->LevelText = Level;
        // Pointers to the manager's own reference fields, in the order of GroupNames, so that
        // index 1 is JoystickLeft and index 3 is ArrowsLeft.
        platform::Ref<OpacityGroup>* slots[] = {&Gui->JoystickRight, &Gui->JoystickLeft, &Gui->ArrowsMixed,
                                                &Gui->ArrowsLeft,     &Gui->ArrowsRight,  &Gui->Buttons};
        for (int i = 0; i < 6; ++i) {
            Groups[i] = &World.CreateWith<OpacityGroup>(GroupNames[i]);
            Groups[i]->Alpha = 0.5f;   // neither shown nor hidden: every call must set it
            *slots[i] = Groups[i];
        }
    }
    float LevelAlpha() const { return Level->Color.a; }
    bool Running(platform::SequenceHandle h) { return World.Engine().Sequences().IsRunning(h); }

    // The world creates the objects the pointers below name. A test that destroys one of them must
    // not follow its pointer afterwards.
    tesmora::test::TestWorld World;
    GameObject* Hud = nullptr;
    GameObject* PauseScreen = nullptr;
    GameObject* Splash = nullptr;
    platform::Label* Points = nullptr;
    platform::RichLabel* Level = nullptr;
    GUIManager* Gui = nullptr;
    OpacityGroup* Groups[6] = {};
};

TEST_F(GUIManagerTest, IsTheSceneSingletonAndOnlyFoundWhenItExists) {
    EXPECT_TRUE(GUIManager::InstanceExists());
    EXPECT_EQ(GUIManager::TryGetInstance(), Gui);
    // No step follows, so the singleton has to be gone as soon as the destroy call returns.
    GameObject::Destroy(Gui->GetGameObject());
    EXPECT_FALSE(GUIManager::InstanceExists());
    EXPECT_EQ(GUIManager::TryGetInstance(), nullptr);
}

// One call of SetMobileControlsActive and the names of the groups it should leave visible. An
// empty set means that all six are hidden.
struct ControlsCase {
    bool State;
    MovementControls Control;
    MovementControlsPosition Position;
    std::set<std::string> Shown;
};

class GUIManagerControls : public GUIManagerTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(GUIManagerControls, ShowsTheGroupsOfTheSchemeAndHidesTheRest) {
    const ControlsCase& c = GetParam();
    Gui->SetMobileControlsActive(c.State, c.Control, c.Position);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(GroupNames[i]);
        // Groups not named in Shown are checked as well, so a group left on by mistake fails the
        // case just as a missing one does.
        bool shown = c.Shown.count(GroupNames[i]) > 0;
        EXPECT_EQ(Groups[i]->GetGameObject().ActiveSelf(), shown);
        EXPECT_EQ(Groups[i]->Alpha, shown ? 1.0f : 0.0f);
    }
}

using MC = MovementControls;
using MP = MovementControlsPosition;
// Two states, two schemes and three placements give twelve combinations, listed in full.
INSTANTIATE_TEST_SUITE_P(
    Schemes, GUIManagerControls,
    ::testing::Values(
        // The joystick has no mixed layout of its own and uses the right-hand one.
        ControlsCase{true, MC::Joystick, MP::Mixed, {"JoystickRight", "Buttons"}},
        ControlsCase{true, MC::Joystick, MP::Right, {"JoystickRight", "Buttons"}},
        ControlsCase{true, MC::Joystick, MP::Left, {"JoystickLeft", "Buttons"}},
        ControlsCase{true, MC::Arrows, MP::Mixed, {"ArrowsMixed", "Buttons"}},
        ControlsCase{true, MC::Arrows, MP::Right, {"ArrowsRight", "Buttons"}},
        ControlsCase{true, MC::Arrows, MP::Left, {"ArrowsLeft", "Buttons"}},
        // Switched off, every group is hidden whatever the scheme.
        ControlsCase{false, MC::Joystick, MP::Mixed, {}}, ControlsCase{false, MC::Joystick, MP::Right, {}},
        ControlsCase{false, MC::Joystick, MP::Left, {}}, ControlsCase{false, MC::Arrows, MP::Mixed, {}},
        ControlsCase{false, MC::Arrows, MP::Right, {}}, ControlsCase{false, MC::Arrows, MP::Left, {}}));

TEST_F(GUIManagerTest, SwitchingSchemesLeavesOnlyTheNewOnesGroupsShown) {
    // The first call shows ArrowsLeft and Buttons. The second has to hide the arrows itself, since
    // nothing resets the groups in between.
    Gui->SetMobileControlsActive(true, MC::Arrows, MP::Left);
    Gui->SetMobileControlsActive(true, MC::Joystick, MP::Left);
    EXPECT_FALSE(Groups[3]->GetGameObject().ActiveSelf()) << "the arrows are hidden again";
    EXPECT_TRUE(Groups[1]->GetGameObject().ActiveSelf());
}

TEST_F(GUIManagerTest, ThePauseSequenceDarkensSwitchesAndClearsOnRealTime) {
    FadeRecorder recorder(*PauseScreen);
    // With game time standing still, any wait counted in game time would never end, so the steps
    // below can only pass on real time.
    Time::SetTimeScale(0.0f);
    Gui->SetPause(true);
    // Nothing has been stepped yet: the fade request is sent from within SetPause, not from the
    // first frame after it.
    ASSERT_EQ(recorder.Kinds(), std::vector<std::string>{"in"}) << "the screen starts to darken at once";
    EXPECT_FLOAT_EQ(recorder.Entries[0].Duration, 0.6f);

    // 0.5 s is still short of the 0.6 s darkening; the next 0.2 s brings the total to 0.7 s and
    // past it.
    World.StepSeconds(0.5f);
    EXPECT_FALSE(PauseScreen->ActiveSelf()) << "switched only once the screen is dark";
    World.StepSeconds(0.2f);
    EXPECT_TRUE(PauseScreen->ActiveSelf());
    ASSERT_EQ(recorder.Kinds(), (std::vector<std::string>{"in", "out"}));
    EXPECT_TRUE(recorder.Entries[1].ScreenActive) << "the screen clears over the pause screen, not before it";
    EXPECT_FLOAT_EQ(recorder.Entries[1].Duration, 2.0f);
    // The sequence can only go on at a frame, so the gap may differ from 0.6 s by up to two
    // frames.
    EXPECT_NEAR(recorder.Entries[1].RealTime - recorder.Entries[0].RealTime, 0.6f, 2 * tesmora::test::TestWorld::Dt);

    EXPECT_TRUE(Running(Gui->LastPauseSequence())) << "it waits out the clearing";
    // The clearing began at about 0.6 s and lasts 2 s, so the sequence ends near 2.6 s. At 0.7 s
    // it still runs; after these 2.1 s, at 2.8 s, it is over.
    World.StepSeconds(2.1f);
    EXPECT_FALSE(Running(Gui->LastPauseSequence()));

    // Unpausing runs the same steps towards the other state.
    Gui->SetPause(false);
    // Again 0.7 s passes the 0.6 s darkening, so the screen is off by now and entry 3, the second
    // \"out\", was sent with it already inactive.
    World.StepSeconds(0.7f);
    EXPECT_FALSE(PauseScreen->ActiveSelf());
    EXPECT_EQ(recorder.Kinds(), (std::vector<std::string>{"in", "out", "in", "out"}));
    EXPECT_FALSE(recorder.Entries[3].ScreenActive);
}

TEST_F(GUIManagerTest, ANewPauseCallCancelsTheSequenceStillRunning) {
    FadeRecorder recorder(*PauseScreen);
    Time::SetTimeScale(0.0f);
    Gui->SetPause(true);
    // Called before any step, while the first sequence still waits for the dark. That one must end
    // without switching or clearing, or the screen would flash up.
    Gui->SetPause(false);
    World.StepSeconds(3.0f);
    // The final state alone would not show a brief appearance, so the number of activations is
    // checked too.
    EXPECT_EQ(PauseScreen->GetComponent<EnableCounter>()->Enables, 0) << "the first call never shows the screen";
    EXPECT_FALSE(PauseScreen->ActiveSelf());
    // Each call darkens at once, which gives two \"in\" records; only the surviving sequence gets
    // as far as \"out\". The 3 s cover its whole 2.6 s.
    EXPECT_EQ(recorder.Kinds(), (std::vector<std::string>{"in", "in", "out"}));
    EXPECT_FALSE(Running(Gui->LastPauseSequence()));
}

TEST_F(GUIManagerTest, WithoutAPauseScreenSetPauseDoesNothing) {
    FadeRecorder recorder(*PauseScreen);
    // The recorder still watches the fixture's screen; only the manager's reference is cleared.
    Gui->PauseScreen = nullptr;
    Gui->SetPause(true);
    World.StepSeconds(1.0f);
    EXPECT_TRUE(recorder.Entries.empty());
    // A handle that converts to false means that no sequence was ever started, not that one has
    // ended.
    EXPECT_FALSE(Gui->LastPauseSequence());
}

TEST_F(GUIManagerTest, TheLevelNameWaitsFadesInHoldsAndFadesOutOnGameTime) {
    Gui->ShowLevelName("3", false);
    // Checked before any step, so hiding the text is part of the call itself and not of the delay
    // that follows.
    EXPECT_EQ(Level->Color, platform::Color(0.2f, 0.8f, 0.4f, 0.0f)) << "hidden at once, its colour kept";
    EXPECT_TRUE(Level->IsEnabled());

    // Defaults: shows from 2 s, fully visible from 3 s to 8 s, gone at 9 s (each a frame or two late at most).
    World.StepSeconds(1.9f);
    EXPECT_EQ(LevelAlpha(), 0.0f);
    World.StepSeconds(0.6f);   // 2.5 s
    EXPECT_GT(LevelAlpha(), 0.0f);
    EXPECT_LT(LevelAlpha(), 1.0f);

    // Paused halfway in, it holds.
    const float held = LevelAlpha();
    Time::SetTimeScale(0.0f);
    // Four seconds on real time would take the text from 2.5 s to 6.5 s, well into full
    // visibility, so an unchanged alpha shows that the fade follows game time.
    World.StepSeconds(4.0f);
    EXPECT_EQ(LevelAlpha(), held);
    Time::SetTimeScale(1.0f);

    // The paused seconds do not count: 2.5 s plus 0.6 s gives 3.1 s, just after the fade-in ends.
    World.StepSeconds(0.6f);   // 3.1 s of game time
    EXPECT_EQ(LevelAlpha(), 1.0f);
    World.StepSeconds(4.8f);   // 7.9 s
    EXPECT_EQ(LevelAlpha(), 1.0f);
    World.StepSeconds(0.6f);   // 8.5 s
    EXPECT_GT(LevelAlpha(), 0.0f);
    EXPECT_LT(LevelAlpha(), 1.0f);
    // The extra 0.2 s after the nominal end at 9 s leaves room for the frames by which each stage
    // may be late.
    World.StepSeconds(0.7f);   // 9.2 s
    EXPECT_EQ(Level->Color, platform::Color(0.2f, 0.8f, 0.4f, 0.0f));
    // The finished sequence must also leave the runner, not merely stop changing the colour.
    EXPECT_EQ(World.Engine().Sequences().RunningCount(), 0);
}

TEST_F(GUIManagerTest, TheLevelNameWaitsAreTakenWhenTheManagerIsCreated) {
    // The manager is already awake here, so this change comes too late for its stored waits. Had
    // the zero been taken, the one-second fade-in would be finished at 1.5 s and the alpha would
    // be 1, not 0.
    Gui->LevelTextStartDelay = 0.0f;
    Gui->ShowLevelName("1", false);
    World.StepSeconds(1.5f);
    EXPECT_EQ(LevelAlpha(), 0.0f) << "still the two seconds the manager was created with";
}

TEST_F(GUIManagerTest, ADisabledLevelNameStaysHiddenUnlessForced) {
    Level->SetEnabled(false);
    Gui->ShowLevelName("4", false);
    EXPECT_FALSE(Level->IsEnabled());
    // The alpha is still the fixture's 1, so the call returned before the step that hides the
    // text, and no sequence was started.
    EXPECT_EQ(LevelAlpha(), 1.0f);
    EXPECT_EQ(World.Engine().Sequences().RunningCount(), 0);

    // Forcing enables the label first and then runs the usual timing: 2 s of delay and 1 s of
    // fade-in are over by 3.1 s.
    Gui->ShowLevelName("4", true);
    EXPECT_TRUE(Level->IsEnabled());
    World.StepSeconds(3.1f);
    EXPECT_EQ(LevelAlpha(), 1.0f);
}

TEST_F(GUIManagerTest, TheLevelNameSequenceEndsWhenTheTextGoesAway) {
    Gui->ShowLevelName("5", false);
    // Halfway through the fade-in, when the sequence writes the label's colour frame by frame. It
    // has to notice that the label is gone instead of writing to it.
    World.StepSeconds(2.5f);
    GameObject::Destroy(Level->GetGameObject());
    // Together 9.5 s, beyond the usual end at 9 s, so no wait is left that could explain a running
    // sequence.
    World.StepSeconds(7.0f);
    EXPECT_EQ(World.Engine().Sequences().RunningCount(), 0);
}

TEST_F(GUIManagerTest, HideLevelNameDisablesTheText) {
    Gui->HideLevelName();
    EXPECT_FALSE(Level->IsEnabled());
}

TEST_F(GUIManagerTest, TheHudSwitchesTakeTheirParts) {
    // The points and level labels are objects of their own beside the HUD root, so hiding the root
    // would not reach them; the manager disables each label itself.
    Gui->SetHUDActive(false);
    EXPECT_FALSE(Hud->ActiveSelf());
    EXPECT_FALSE(Points->IsEnabled());
    EXPECT_FALSE(Level->IsEnabled());
    Gui->SetHUDActive(true);
    EXPECT_TRUE(Hud->ActiveSelf());
    EXPECT_TRUE(Points->IsEnabled());
    EXPECT_TRUE(Level->IsEnabled());

    // The HUD root was switched back on just before, so this call alone accounts for its being
    // off, and the labels keep the enabled state from that call.
    Gui->SetAvatarActive(false);
    EXPECT_FALSE(Hud->ActiveSelf());
    EXPECT_TRUE(Points->IsEnabled()) << "the avatar switch is the HUD root only";

    Gui->SetTimeSplash(true);
    EXPECT_TRUE(Splash->ActiveSelf());
    Gui->SetTimeSplash(false);
    EXPECT_FALSE(Splash->ActiveSelf());
}

TEST_F(GUIManagerTest, ThePointsCounterShowsTheGameManagersPointsAndKeepsItsTextWithoutOne) {
    // The world has no game manager yet, so there is no count to show and the authored text must
    // not be overwritten with a zero.
    Points->Text = "authored";
    Gui->PointsPattern = "0000";
    Gui->RefreshPoints();
    EXPECT_EQ(Points->Text, "authored") << "no game manager, no run points";

    GameManager& game = World.CreateWith<GameManager>("Game");
    game.AddPoints(42);   // the game manager asks the GUI manager to refresh
    // Compared through FormatPoints, because the pattern rules have their own cases below; here it
    // counts that the label follows the total.
    EXPECT_EQ(Points->Text, GUIManager::FormatPoints(42, "0000"));
    // Sets the total instead of adding to it, so the label shows 7 and not 49.
    game.SetPoints(7);
    EXPECT_EQ(Points->Text, GUIManager::FormatPoints(7, "0000"));
}

// A manager with no reference assigned gets nearly every switch in turn. The final 10 s outlast
// both the pause sequence and the level name's 9 s, so a sequence started by mistake would have
// run into its missing target.
TEST(GUIManagerAlone, EveryMissingReferenceIsSkipped) {
    tesmora::test::TestWorld world;
    auto& gui = world.CreateWith<GUIManager>("bare");
    gui.SetHUDActive(false);
    gui.SetAvatarActive(true);
    gui.SetTimeSplash(true);
    gui.SetMobileControlsActive(true, MC::Arrows, MP::Left);
    gui.SetPause(true);
    gui.ShowLevelName("1", true);
    gui.HideLevelName();
    gui.RefreshPoints();
    world.StepSeconds(10.0f);
    EXPECT_EQ(world.Engine().Sequences().RunningCount(), 0);
}

TEST(GUIManagerContent, WarnsOfAPointsPatternItCannotFollowAndOfAPauseScreenHoldingIt) {
    tesmora::test::TestWorld world;
    // Capturing starts before the objects are made, because the warnings come while they are
    // created.
    platform::LogCapture log;
    {
        // The inner scope ends the batch before the log is read. The pattern and the pause screen
        // are set after AddComponent, yet still before the manager wakes and checks them.
        platform::Engine::CreationBatch batch(world.Engine());
        GameObject& screen = world.Create("Pause Screen");
        GameObject& holder = world.Create("GUI");
        // Puts the manager under the very screen it has to switch on and off, which is the
        // arrangement the second warning names.
        holder.GetTransform().SetParent(&screen.GetTransform());
        auto& gui = holder.AddComponent<GUIManager>();
        gui.PointsPattern = "#,##0";
        gui.PauseScreen = &screen;
    }
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "PointsPattern '#,##0'"));
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "PauseScreen 'Pause Screen' holds the GUI manager"));
}

// A point count, the pattern and the exact text expected from the two.
struct PointsCase {
    long long Points;
    const char* Pattern;
    const char* Shown;
};

class GUIManagerPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(GUIManagerPoints, ThePatternIsAMinimumWidthNeverACut) {
    EXPECT_EQ(GUIManager::FormatPoints(GetParam().Points, GetParam().Pattern), GetParam().Shown);
}

// The zeros in the pattern set the minimum number of digits. 42 is padded to 000042, while
// seven-digit 1234567 is kept whole. The minus sign stands before the padding and is not counted
// in it. An empty pattern adds nothing, and in \"#00\" only the two zeros count, so 7 becomes 07.
INSTANTIATE_TEST_SUITE_P(Values, GUIManagerPoints,
                         ::testing::Values(PointsCase{42, "000000", "000042"}, PointsCase{0, "000000", "000000"},
                                           PointsCase{1234567, "000000", "1234567"},
                                           PointsCase{-42, "000000", "-000042"}, PointsCase{42, "", "42"},
                                           PointsCase{7, "#00", "07"}));

}  // namespace

namespace {

// A level card as the level screen carries it: a rich label with the level-name term, under a GUI manager.
class GUIManagerLevelCardTest : public ::testing::Test {
protected:
    // Each term has its English text first and its Turkish text second. The language is set here
    // because it is shared state and a test below leaves it on Turkish.
    GUIManagerLevelCardTest() {
        Source.Text("Game_GUI_Room", {"Room: <b>{0}</b>", "Oda: <b>{0}</b>"});
        Source.Text("LevelName_Level_f_001", {"The Lava Pool", "Lav Havuzu"});
        GameEngine::LocalizationController::SetLanguage(platform::Language::English);
    }
    // Makes a card with the given number of Localize components and a manager that points to it.
    // With 0 the card has no term and keeps its authored text; with 2 a test can see whether every
    // component is served. The batch ends on return, so the manager is usable as soon as the
    // caller has it.
    GUIManager& Make(int localizes) {
        platform::Engine::CreationBatch batch(World.Engine());
        Card = &World.CreateWith<platform::RichLabel>("Level Name");
        Card->Text = "<b>Level</b>";
        for (int i = 0; i < localizes; ++i) Card->GetGameObject().AddComponent<Localize>().Term = "Game_GUI_Room";
        GUIManager& gui = World.CreateWith<GUIManager>("GUI");
        gui.LevelText = Card;
        return gui;
    }
    // Declared before the world and so destroyed after it; the Localize components in the world
    // never outlive the source of their texts.
    tesmora::test::TestLanguageSource Source;
    tesmora::test::TestWorld World;
    platform::RichLabel* Card = nullptr;
};

}  // namespace

TEST_F(GUIManagerLevelCardTest, TheCardShowsTheLevelsOwnNameInTheCurrentLanguage) {
    GUIManager& gui = Make(1);
    // Two lookups are combined: the name becomes the term LevelName_Level_f_001, which gives The
    // Lava Pool, and that fills {0} in the card's own Game_GUI_Room text.
    gui.ShowLevelName("Level_f_001", false);
    EXPECT_EQ(Card->Text, "Room: <b>The Lava Pool</b>");
    GameEngine::LocalizationController::SetLanguage(platform::Language::Turkish);
    // The new language is checked after one frame, without a second ShowLevelName call, so the
    // card has to refresh itself.
    World.Step();
    // The card's term and the level's name both follow the language.
    EXPECT_EQ(Card->Text, "Oda: <b>Lav Havuzu</b>");
}

TEST_F(GUIManagerLevelCardTest, ANameWithoutATermIsShownAsGivenAndEveryLocalizeOfTheCardGetsIt) {
    GUIManager& gui = Make(2);
    // No LevelName term exists for \"3\", so the name itself goes into the placeholder.
    gui.SetLevelName("3");
    EXPECT_EQ(Card->Text, "Room: <b>3</b>");
    for (Localize* l : Card->GetGameObject().GetComponents<Localize>())
        EXPECT_EQ(l->DynamicTermValues, std::vector<std::string>{"3"});
    // Hiding keeps one value in the list and makes it empty, so the placeholder is still filled
    // and the old level's name does not linger.
    gui.HideLevelName();
    EXPECT_FALSE(Card->IsEnabled());
    for (Localize* l : Card->GetGameObject().GetComponents<Localize>())
        EXPECT_EQ(l->DynamicTermValues, std::vector<std::string>{""});
}

TEST_F(GUIManagerLevelCardTest, ACardWithoutATermKeepsItsText) {
    GUIManager& gui = Make(0);
    gui.ShowLevelName("Level_f_001", false);
    EXPECT_EQ(Card->Text, "<b>Level</b>");
    // The name can be looked up without any card, so the unchanged text above is due to the
    // missing Localize and not to a missing translation. An empty name stays empty.
    EXPECT_EQ(GUIManager::LevelDisplayName("Level_f_001"), "The Lava Pool");
    EXPECT_EQ(GUIManager::LevelDisplayName(""), "");
}
