// The character kind against Level_f_003 with the player walking right at WalkSpeed 3 toward the key block: each
// form that holds, each that does not (saying what was found), and each malformed or unlookable line.

#include "game/character/abilities/CharacterReplayExpectations.h"

#include <gtest/gtest.h>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/Health.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Transform.h"
#include "tests/support/ShippedLevel.h"

namespace {

using GameEngine::Character;
using tesmora::test::VerdictCase;

// WalkRight leaves the level in its state after the last frame, with player pointing at the
// walking character. The tests then hand expectation lines to Verdict or ExpectVerdicts and
// compare the answers. The pointer stays null until WalkRight has run, so a test that changes the
// player calls it first.
class CharacterReplayExpectationsTest : public tesmora::test::ShippedLevel {
protected:
    // The input of the level is allowed from frame 152; D held from 160 walks the player right along x.
    void WalkRight() {
        // D goes down at frame 160 and is not released, so the player is still walking when the
        // 200 frames end. A release before the end would upset the Walking and speed cases.
        ASSERT_TRUE(Play("Level_f_003", "frames 200\nframe 160 key down D\n").empty());
        for (Character* c : world->Engine().FindObjectsOfType<Character>(true))
            if (c->CharacterType == Character::CharacterTypes::Player) player = c;
        ASSERT_NE(player, nullptr);
    }
    Character* player = nullptr;
};

TEST_F(CharacterReplayExpectationsTest, ReadsTheStatesOfAWalkingPlayer) {
    WalkRight();
    // "holds" is a pass, a text starting with "problem:" is a line that cannot be judged, and any
    // other text says what was found. In the speed cases, the target (3, 0, 0.5) misses by 0.5 on
    // z: a single tolerance of 0.1 rejects it, while the box 0.01, 0, 1 accepts it because z may
    // differ by 1. Some expected texts stop early, as in "(2.9", so they match only part of the
    // answer.
    const VerdictCase cases[] = {
        {"expect end character player movement Walking", "holds"},
        {"expect end character player movement Idle", "the player's movement is Walking"},
        {"expect end character player condition Normal", "holds"},
        {"expect end character player condition Dead", "the player's condition is Normal"},
        {"expect end character player facing Forward", "holds"},
        {"expect end character player facing Left", "the player's facing is Forward"},
        {"expect end character player grounded", "holds"},
        {"expect end character player airborne", "the player is grounded"},
        {"expect end character player health 10", "holds"},
        {"expect end character player health 9", "the player's health is 10"},
        // WalkSpeed 3 along x, nothing across or up: one tolerance is a sphere, three a box.
        {"expect end character player speed 3 0 0", "holds"},
        {"expect end character player speed 3 0 0.5 0.1", "the player's speed is (2.9"},
        {"expect end character player speed 3 0 0.5 0.01 0 1", "holds"},
        {"expect end character player speed 2 0 0 0.5 0 0", "the player's speed is (2.9"},
        {"expect end character KeyBlock key GateKey", "holds"},
        {"expect end character KeyBlock key DoorKey", "KeyBlock holds the keys: GateKey"},
        {"expect end character KeyBlock keys 1", "holds"},
        {"expect end character KeyBlock keys 2", "KeyBlock holds the keys: GateKey"},
        {"expect end character KeyBlock movement Idle", "holds"},
        {"expect end character player key GateKey", "problem: the player has no key holder"},
        {"expect end character Door health 1", "problem: there is no character named \"Door\" in the scenes"},
        {"expect end character KeyBlock health 1", "problem: KeyBlock has no health"},
        {"expect end character player movement Running",
         "problem: unknown movement \"Running\" (expected Null, Idle, Walking, Falling, Jumping, Pushing, Crouching or "
         "FollowingPath)"},
        {"expect end character player facing Up", "problem: unknown facing \"Up\" (expected Left, Right, Forward or Back)"},
        {"expect end character player condition Sleepy", "problem: unknown condition \"Sleepy\""},
        {"expect end character player health lots", "problem: malformed (expected: character WHO health N"},
        {"expect end character player speed 3 0", "problem: malformed"},
        {"expect end character player grounded now", "problem: malformed"},
        {"expect end character player dancing", "problem: malformed"},
        {"expect end character player", "problem: malformed"},
    };
    ExpectVerdicts(cases);
}

TEST_F(CharacterReplayExpectationsTest, FollowsWhatTheLevelChanges) {
    WalkRight();
    // These three changes are made directly and no frame runs afterwards, so the verdicts must
    // come from the character's present state and not from anything recorded during the replay.
    player->CharacterHealth()->CurrentHealth = 7;
    player->Face(Character::FacingDirections::Left);
    player->ConditionState->ChangeState(Character::CharacterConditions::Frozen);
    const VerdictCase cases[] = {
        {"expect end character player health 7", "holds"},
        {"expect end character player facing Left", "holds"},
        {"expect end character player condition Frozen", "holds"},
        {"expect end character player condition Normal", "the player's condition is Frozen"},
    };
    ExpectVerdicts(cases);
    // Between two facings the body has none of the four names.
    player->GetTransform().SetRotation(platform::Quaternion::Euler({0.0f, 45.0f, 0.0f}));
    // Face(Left) was the last facing asked for, yet the answer follows the rotation. A yaw of 45
    // lies midway between two quarter turns, so no name fits.
    EXPECT_EQ(Verdict("expect end character player facing Left"),
              "the player faces none of the four directions (yaw 45)");
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins that way. An unknown name is reported as such even while the body has no nameable
    // facing.
    EXPECT_EQ(Verdict("expect end character player facing Up").rfind("problem: unknown facing", 0), 0u);
}

// WalkRight is not called here, so no player exists. The answer is a problem and not a failed
// comparison with health 10.
TEST_F(CharacterReplayExpectationsTest, BeforeTheLevelPlacesAPlayerThereIsNoneToLookAt) {
    EXPECT_EQ(Verdict("expect end character player health 10"), "problem: there is no player character in the level");
}

}  // namespace
