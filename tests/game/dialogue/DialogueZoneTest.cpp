// Dialogue zones as the player meets them: a use plays the next list, messages are typed out and advance on the
// interact button or by themselves, one advance at a time, the player may be frozen for the length of a list,
// and the zone rests before it can be used again. The faults these tests pin down: bad lists used anyway,
// presses that skip lines, a dialogue started from code that needs a user, a disabled zone that never comes back
// or keeps the player frozen, and a language change that leaves the old words on screen.

#include "game/dialogue/DialogueZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/dialogue/DialogueBox.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/dialogue/DialogueTestScene.h"

namespace {

using GameEngine::DialogueItem;
using GameEngine::DialogueList;
using GameEngine::DialogueZone;
using tesmora::test::CharacterParts;
using tesmora::test::DialogueScene;
using Conditions = GameEngine::CharacterStates::CharacterConditions;
using Movement = GameEngine::CharacterStates::MovementStates;

// The text a term shows in English.
std::string Line(const std::string& term) { return tesmora::test::DialogueLanguage::Line(term); }

class DialogueZoneTest : public ::testing::Test {
protected:
    // The player walks in and presses interact: the dialogue opens on that press.
    CharacterParts WalkInAndTalk() {
        CharacterParts player = D.Scene.MakeUser();
        D.Scene.Enter(player);
        D.Press();
        return player;
    }
    // A zone that freezes its talker while it plays "One" and "Two", and a level manager that knows `player`.
    DialogueZone& MakeFreezingZone(const CharacterParts& player) {
        auto& level = D.Scene.Create("Level Manager").AddComponent<GameEngine::LevelManager>();
        DialogueZone& zone = D.MakeZone({DialogueScene::List({"One", "Two"})}, [](DialogueZone& z) {
            z.CanMoveWhileTalking = false;
            z.WriteTextOverTime = false;
        });
        // Once started (a level manager without a player template has spawned nobody), it is told who the player is.
        D.Scene.Frames(2);
        level.Player = player.Body;
        return zone;
    }
    // Frames until the box shows `text` whole.
    bool UntilShown(const DialogueZone& zone, const std::string& text) {
        return D.FramesUntil([&] { return DialogueScene::Shown(zone) == text; });
    }

    DialogueScene D;
};

TEST_F(DialogueZoneTest, BadListsAreReportedAndTheZoneIsNeverUsed) {
    struct Case {
        const char* Why;
        std::optional<std::vector<DialogueList>> Lists;
        const char* Logged;
    };
    std::vector<DialogueList> unnamed{DialogueScene::List({"One", ""})};
    const std::vector<Case> cases = {
        {"no lists assigned", std::nullopt, "Dialogues must be assigned!"},
        {"an assigned but empty list of lists", std::vector<DialogueList>{}, "DialogueList is empty"},
        {"a message without a term", unnamed, "DialogueList[0].Dialogues[1]: expected a term"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        DialogueScene d;
        platform::LogCapture log;
        DialogueZone& zone = d.Scene.MakeZone<DialogueZone>([&](DialogueZone& z) { z.DialogueList = c.Lists; });
        EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, c.Logged));
        EXPECT_FALSE(zone.Usable());
        CharacterParts player = d.Scene.MakeUser();
        d.Scene.Enter(player);
        EXPECT_EQ(zone.CurrentPrompt(), nullptr) << "an unusable zone offers nothing";
        d.Press();
        zone.StartDialogue();
        d.Scene.Frames(4);
        EXPECT_FALSE(zone.Playing());
        EXPECT_EQ(zone.Box(), nullptr);
    }
}

TEST_F(DialogueZoneTest, EachUsePlaysTheNextListAndTheLastListRepeats) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One"}), DialogueScene::List({"Two"})},
                                    [](DialogueZone& z) {
                                        z.WriteTextOverTime = false;
                                        z.InactiveTime = 0.5f;
                                    });
    CharacterParts player = D.Scene.MakeUser();
    for (const char* expected : {"One", "Two", "Two"}) {
        SCOPED_TRACE(expected);
        D.Scene.Enter(player);
        D.Press();
        EXPECT_EQ(DialogueScene::Shown(zone), Line(expected));
        D.Press();  // past the only message: the list ends
        ASSERT_TRUE(D.FramesUntil([&] { return !zone.Playing(); }));
        EXPECT_EQ(zone.Box(), nullptr);
        D.Scene.Leave(player);
        D.Scene.Seconds(1.0f);
    }
}

TEST_F(DialogueZoneTest, APressWhileTypingCompletesTheTextAndTheNextPressMovesOn) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"Long", "Two"})});
    WalkInAndTalk();
    // The press that opened the dialogue does not also count on its first message: typing has only begun.
    ASSERT_TRUE(zone.IsWritingDialogueText());
    EXPECT_LT(DialogueScene::Shown(zone).size(), Line("Long").size());
    D.Press();
    EXPECT_FALSE(zone.IsWritingDialogueText());
    EXPECT_EQ(DialogueScene::Shown(zone), Line("Long"));
    D.Press();
    EXPECT_TRUE(UntilShown(zone, Line("Two")));
}

TEST_F(DialogueZoneTest, APressInTheFrameAZoneOpensIsNotAPressOnItsFirstMessage) {
    // An automatic zone opens in the trigger step, before the updates read the button: a press in that frame was
    // not meant for a message the player has not seen yet.
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"Long"})},
                                    [](DialogueZone& z) { z.AutoActivation = true; });
    CharacterParts player = D.Scene.MakeUser();
    D.Keys().Feed(platform::InputEvent::KeyPress(platform::KeyCode::Space));
    D.Scene.Enter(player);
    ASSERT_TRUE(zone.Playing());
    EXPECT_TRUE(zone.IsWritingDialogueText());
    EXPECT_EQ(DialogueScene::Shown(zone), "A") << "one letter typed, the rest still to come";
}

TEST_F(DialogueZoneTest, ButtonMashingShowsEveryLineInOrder) {
    // A press on every other frame lands in typing, in the fade-out and in the transition wait: each may move
    // on by one step at most, so every line is seen whole before the next begins.
    const std::vector<std::string> terms{"One", "Two", "Three", "Four"};
    DialogueZone& zone = D.MakeZone({DialogueScene::List(terms)});
    WalkInAndTalk();
    std::vector<std::string> seen;
    for (int frame = 0; frame < 200 && zone.Playing(); ++frame) {
        const std::string shown = DialogueScene::Shown(zone);
        if (!zone.IsWritingDialogueText() && !shown.empty() && (seen.empty() || seen.back() != shown))
            seen.push_back(shown);
        if (frame % 2 == 0) D.Press();
        else D.Scene.Frames(1);
    }
    EXPECT_FALSE(zone.Playing());
    std::vector<std::string> expected;
    for (const std::string& term : terms) expected.push_back(Line(term));
    EXPECT_EQ(seen, expected);
}

TEST_F(DialogueZoneTest, PressesBesideTheAutomaticAdvanceNeverCutALineShort) {
    // Messages move on by themselves 1 s after they are typed out; presses cut the typing short. Mashed, each
    // press restarts nothing twice: every line is still seen whole for its full second.
    const std::vector<std::string> terms{"One", "Two", "Three"};
    DialogueZone& zone = D.MakeZone({DialogueScene::List(terms)}, [](DialogueZone& z) {
        z.ButtonHandled = false;
        z.MessageDuration = 1.0f;
    });
    WalkInAndTalk();
    std::vector<std::string> seen;
    std::vector<int> framesWhole;
    for (int frame = 0; frame < 300 && zone.Playing(); ++frame) {
        const std::string shown = DialogueScene::Shown(zone);
        if (!zone.IsWritingDialogueText() && !shown.empty()) {
            if (seen.empty() || seen.back() != shown) {
                seen.push_back(shown);
                framesWhole.push_back(0);
            }
            ++framesWhole.back();
        }
        if (frame % 2 == 0) D.Press();
        else D.Scene.Frames(1);
    }
    std::vector<std::string> expected;
    for (const std::string& term : terms) expected.push_back(Line(term));
    EXPECT_EQ(seen, expected);
    // 1 s is 16 frames; the samples above come every 1 or 2 frames, so a whole second gives at least 8 of them.
    for (int count : framesWhole) EXPECT_GE(count, 8);
}

TEST_F(DialogueZoneTest, APressDuringTheTransitionDoesNotSkipTheNextLine) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One", "Two", "Three"})}, [](DialogueZone& z) {
        z.WriteTextOverTime = false;
        z.TransitionTime = 0.5f;
    });
    WalkInAndTalk();
    D.Press();  // towards B: the box fades out and waits 0.5 s
    D.Press();  // inside that wait
    D.Press();
    ASSERT_TRUE(UntilShown(zone, Line("Two")));
    D.Scene.Seconds(1.0f);
    EXPECT_EQ(DialogueScene::Shown(zone), Line("Two")) << "a press made during the wait moved the dialogue on";
    EXPECT_EQ(zone.CurrentDialogItemIndex(), 2);
}

TEST_F(DialogueZoneTest, WithoutButtonsOrTypingEachMessageStaysItsDurationAndTheListEndsByItself) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One", "Two"})}, [](DialogueZone& z) {
        z.ButtonHandled = false;
        z.WriteTextOverTime = false;
        z.TransitionTime = 0.25f;
    });
    WalkInAndTalk();
    EXPECT_EQ(DialogueScene::Shown(zone), Line("One"));
    // MessageDuration 3 s, then the 0.25 s transition: B shows 3.25 s after A.
    D.Scene.Seconds(3.0f);
    EXPECT_EQ(DialogueScene::Shown(zone), Line("One"));
    D.Scene.Seconds(0.5f);
    EXPECT_EQ(DialogueScene::Shown(zone), Line("Two"));
    D.Scene.Seconds(3.5f);
    EXPECT_FALSE(zone.Playing());
    EXPECT_EQ(zone.Box(), nullptr);
}

TEST_F(DialogueZoneTest, TheEndOfAListIsToldOnceAfterItsLastLineAndNotBefore) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One", "Two"})}, [](DialogueZone& z) {
        z.ButtonHandled = false;
        z.WriteTextOverTime = false;
    });
    int ends = 0;
    bool boxGoneWhenTold = false;
    zone.OnDialogueEnd.Add(zone, [&] {
        ++ends;
        boxGoneWhenTold = zone.Box() == nullptr && !zone.Playing();
    });
    WalkInAndTalk();
    D.Scene.Seconds(3.5f);
    EXPECT_EQ(DialogueScene::Shown(zone), Line("Two"));
    EXPECT_EQ(ends, 0) << "the second line still shows";
    D.Scene.Seconds(3.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(boxGoneWhenTold);
}

TEST_F(DialogueZoneTest, ASkippableMessageIgnoresAnEarlyPressAndTakesALaterOne) {
    DialogueList list = DialogueScene::List({"One", "Two"});
    list.Dialogues[0].Skippable = true;
    list.Dialogues[0].SkippableAfter = 1.0f;
    DialogueZone& zone = D.MakeZone({list}, [](DialogueZone& z) {
        z.ButtonHandled = false;
        z.WriteTextOverTime = false;
        z.TransitionTime = 0.0f;
    });
    // The message shows in the frame of the opening press; a press goes down in the first of its two frames.
    WalkInAndTalk();  // 1/16 s since the message showed
    D.Scene.Seconds(0.375f);
    D.Press();  // down at 0.5 s: too early
    D.Scene.Frames(2);
    EXPECT_EQ(DialogueScene::Shown(zone), Line("One")) << "a press 0.5 s in is too early";
    D.Scene.Seconds(0.4375f);
    D.Press();  // down at 1.1875 s
    D.Scene.Frames(2);
    EXPECT_EQ(DialogueScene::Shown(zone), Line("Two"));
}

TEST_F(DialogueZoneTest, AFrozenTalkerStaysFrozenAndIdleForTheWholeListAndIsFreedAfter) {
    CharacterParts player = D.Scene.MakeUser();
    DialogueZone& zone = MakeFreezingZone(player);
    player.Body->MovementState->ChangeState(Movement::Walking);
    D.Scene.Enter(player);
    D.Press();
    ASSERT_TRUE(zone.Playing());
    EXPECT_EQ(player.Body->ConditionState->CurrentState(), Conditions::Frozen);
    EXPECT_EQ(player.Body->MovementState->CurrentState(), Movement::Idle);
    D.Press();
    ASSERT_TRUE(UntilShown(zone, Line("Two")));
    EXPECT_EQ(player.Body->ConditionState->CurrentState(), Conditions::Frozen);
    D.Press();
    ASSERT_TRUE(D.FramesUntil([&] { return !zone.Playing(); }));
    EXPECT_EQ(player.Body->ConditionState->CurrentState(), Conditions::Normal);
}

TEST_F(DialogueZoneTest, AfterAListThePromptStaysAwayForTheInactiveTime) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One"})}, [](DialogueZone& z) {
        z.WriteTextOverTime = false;
        z.InactiveTime = 2.0f;
    });
    CharacterParts player = WalkInAndTalk();
    D.Press();
    ASSERT_TRUE(D.FramesUntil([&] { return !zone.Playing(); }));
    // The zone's collider is off while it rests, so the player standing in it gets no prompt and no use.
    D.Scene.Seconds(1.75f);
    EXPECT_EQ(zone.CurrentPrompt(), nullptr);
    EXPECT_FALSE(zone.Activable());
    D.Press();
    EXPECT_FALSE(zone.Playing());
    D.Scene.Seconds(0.5f);
    EXPECT_TRUE(zone.Activable());
    EXPECT_NE(zone.CurrentPrompt(), nullptr) << "the player is still inside: the prompt comes back";
    D.Press();
    EXPECT_TRUE(zone.Playing());
    (void)player;
}

TEST_F(DialogueZoneTest, ADialogueStartedFromCodeNeedsNoUser) {
    // The player's own lines, a freeze and the end of the list all read "the character that used the zone";
    // started from code, nobody did.
    DialogueList list = DialogueScene::List({"One", "Two"});
    list.Dialogues[1].OwnerOfDialogue = false;
    DialogueZone& zone = D.MakeZone({list}, [](DialogueZone& z) {
        z.CanMoveWhileTalking = false;
        z.WriteTextOverTime = false;
    });
    D.Scene.Frames(2);
    zone.StartDialogue();
    ASSERT_TRUE(zone.Playing());
    EXPECT_EQ(DialogueScene::Shown(zone), Line("One"));
    D.Press();
    ASSERT_TRUE(UntilShown(zone, Line("Two")));
    // With nobody to speak for, the player's line floats over the zone: on top of its box.
    const platform::Vector3 at = zone.Box()->GetTransform().Position();
    EXPECT_NEAR(at.y, tesmora::test::TriggerScene::ZoneCenter.y + tesmora::test::TriggerScene::ZoneSize.y / 2, 1e-4f);
    D.Press();
    ASSERT_TRUE(D.FramesUntil([&] { return !zone.Playing(); }));
    EXPECT_EQ(zone.Box(), nullptr);
}

TEST_F(DialogueZoneTest, DisablingAZoneMidDialogueFreesThePlayerAndAReEnabledZonePlaysAgain) {
    CharacterParts player = D.Scene.MakeUser();
    DialogueZone& zone = MakeFreezingZone(player);
    D.Scene.Enter(player);
    D.Press();
    ASSERT_EQ(player.Body->ConditionState->CurrentState(), Conditions::Frozen);
    D.Press();
    ASSERT_TRUE(UntilShown(zone, Line("Two")));

    zone.SetEnabled(false);
    EXPECT_EQ(player.Body->ConditionState->CurrentState(), Conditions::Normal);
    EXPECT_FALSE(zone.Playing());
    D.Scene.Frames(2);
    EXPECT_EQ(platform::GameObject::Find("Dialogue Box"), nullptr) << "the box went with the dialogue";

    zone.SetEnabled(true);
    D.Scene.Leave(player);
    D.Scene.Enter(player);
    D.Press();
    ASSERT_TRUE(zone.Playing());
    EXPECT_EQ(DialogueScene::Shown(zone), Line("One")) << "a dialogue starts from its first message";
}

TEST_F(DialogueZoneTest, AZoneDisabledWhileItRestsIsUsableOnceEnabledAgain) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One"})}, [](DialogueZone& z) {
        z.WriteTextOverTime = false;
        z.InactiveTime = 5.0f;
    });
    CharacterParts player = WalkInAndTalk();
    D.Press();
    ASSERT_TRUE(D.FramesUntil([&] { return !zone.Playing(); }));
    ASSERT_FALSE(zone.Activable());
    // Switched off and on as a whole object: its rest (a sequence on the object) ends with it.
    zone.GetGameObject().SetActive(false);
    D.Scene.Frames(1);
    zone.GetGameObject().SetActive(true);
    D.Scene.Frames(2);
    EXPECT_TRUE(zone.Activable());
    EXPECT_TRUE(zone.GetComponent<platform::BoxCollider>()->IsEnabled());
    D.Press();
    EXPECT_TRUE(zone.Playing());
    (void)player;
}

TEST_F(DialogueZoneTest, AZoneUsableOnlyOnceSwitchesItselfOffAfterItsList) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One"})}, [](DialogueZone& z) {
        z.WriteTextOverTime = false;
        z.ActivableMoreThanOnce = false;
    });
    WalkInAndTalk();
    D.Press();
    ASSERT_TRUE(D.FramesUntil([&] { return !zone.Playing(); }));
    EXPECT_FALSE(zone.GetGameObject().ActiveSelf());
    EXPECT_TRUE(zone.Activated());
}

TEST_F(DialogueZoneTest, AuthoredCallsRunAfterEachMessageAndAtTheEndOfTheList) {
    std::vector<std::string> calls;
    DialogueList list = DialogueScene::List({"One", "Two"});
    platform::GameObject& target = D.Scene.Create("Target");
    list.Dialogues[0].DialogueShown.Add(target, [&] { calls.push_back("One shown"); });
    list.Dialogues[1].DialogueShown.Add(target, [&] { calls.push_back("Two shown"); });
    list.DialogueListShown.Add(target, [&] { calls.push_back("list shown"); });
    DialogueZone& zone = D.MakeZone({list}, [](DialogueZone& z) { z.WriteTextOverTime = false; });
    WalkInAndTalk();
    EXPECT_TRUE(calls.empty()) << "a message's calls run when it has been shown, not when it appears";
    D.Press();
    ASSERT_TRUE(UntilShown(zone, Line("Two")));
    D.Press();
    ASSERT_TRUE(D.FramesUntil([&] { return !zone.Playing(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"One shown", "Two shown", "list shown"}));
}

}  // namespace

namespace {

using GameEngine::LocalizationController;
using tesmora::test::DialogueLanguage;

// True when `text` ends on a whole UTF-8 letter: its last lead byte has all of its continuation bytes.
bool EndsOnAWholeLetter(const std::string& text) {
    std::size_t lead = text.size();
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0u) == 0x80u) --lead;
    if (lead == 0) return text.empty();
    const auto byte = static_cast<unsigned char>(text[lead - 1]);
    const std::size_t length = byte < 0x80u ? 1 : byte < 0xE0u ? 2 : byte < 0xF0u ? 3 : 4;
    return text.size() - (lead - 1) == length;
}

TEST_F(DialogueZoneTest, TurkishIsTypedOutWholeLetterByWholeLetter) {
    LocalizationController::SetLanguage(platform::Language::Turkish);
    D.Scene.Frames(1);
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"Turkish"})});
    WalkInAndTalk();
    const std::string full = DialogueLanguage::Line("Turkish", true);
    int frames = 0;
    std::size_t previous = 0;
    while (zone.IsWritingDialogueText() && frames++ < 100) {
        const std::string shown = DialogueScene::Shown(zone);
        EXPECT_TRUE(EndsOnAWholeLetter(shown)) << "a broken letter after " << shown.size() << " bytes";
        EXPECT_EQ(full.compare(0, shown.size(), shown), 0);
        EXPECT_LE(shown.size() - previous, 2u) << "more than one letter in a frame";
        previous = shown.size();
        D.Scene.Frames(1);
    }
    EXPECT_EQ(DialogueScene::Shown(zone), full);
}

TEST_F(DialogueZoneTest, ALanguageChangeRewritesTheMessageEvenWithoutAFontTerm) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"Long", "Two"})});
    WalkInAndTalk();
    ASSERT_TRUE(zone.IsWritingDialogueText());
    ASSERT_TRUE(zone.ZoneDialogueBoxProperties.TextFont.IsEmpty());
    LocalizationController::SetLanguage(platform::Language::Turkish);
    D.Scene.Frames(2);  // the controller refreshes the handlers on the frame after the change
    EXPECT_FALSE(zone.IsWritingDialogueText()) << "the old words go on being typed";
    EXPECT_EQ(DialogueScene::Shown(zone), DialogueLanguage::Line("Long", true));
    D.Press();
    ASSERT_TRUE(UntilShown(zone, DialogueLanguage::Line("Two", true))) << "the next message is in the new language";
}

TEST_F(DialogueZoneTest, ALanguageChangeSwapsTheFontTheBoxPropertiesName) {
    DialogueZone& zone = D.MakeZone({DialogueScene::List({"One"})}, [](DialogueZone& z) {
        z.WriteTextOverTime = false;
        z.ZoneDialogueBoxProperties.TextFont = DialogueLanguage::FontTerm;
    });
    WalkInAndTalk();
    const platform::TextGraphic* text = zone.Box()->DialogueText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Font, "DejaVu Sans:Bold");
    LocalizationController::SetLanguage(platform::Language::Turkish);
    D.Scene.Frames(2);
    EXPECT_EQ(text->Font, "DejaVu Sans:Oblique");
    EXPECT_EQ(text->Text, DialogueLanguage::Line("One", true));
}

}  // namespace
