// Trigger zones run their enter actions with the entering collider, only for a holder of their key when they
// need one (a missing key spends no use), and their exit actions on leaving; content binds those actions to
// operations such as a door's.

#include "game/level/triggers/TriggerZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/abilities/CharacterKeyHolder.h"
#include "game/character/controller/MovingPlatform.h"
#include "game/level/triggers/DoorAnimator.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/game/level/triggers/TriggerTestScene.h"

namespace {

using GameEngine::CharacterKeyHolder;
using GameEngine::TriggerZone;
using tesmora::test::CharacterParts;
using tesmora::test::TriggerScene;

// Puts zones in front of a real player and records what their actions receive. MakeZone builds a
// zone in code and hooks listeners that fill Entered and Left, while Build turns scene text into
// objects whose actions are bound by the content itself. Tests then move the player with the
// scene's Enter and Leave and, where the zone does not activate on its own, press through the
// player's ability. The two lists belong to the fixture and not to a scene, so a test that runs
// several scenes has to clear them between runs.
class TriggerZoneTest : public ::testing::Test {
protected:
    // A zone with three uses whose actions record the colliders they were given.
    TriggerZone& MakeZone(TriggerScene& scene, bool requiresKey, std::string keyId) {
        // Moving keyId out inside the lambda works because the scene calls `configure` exactly
        // once.
        TriggerZone& zone = scene.MakeZone<TriggerZone>([&](TriggerZone& z) {
            z.RequiresKey = requiresKey;
            z.KeyID = std::move(keyId);
            z.UnlimitedActivations = false;
            z.MaxNumberOfActivations = 3;
        });
        // The zone is already awake at this point, but no frame has run since, so no entry can be
        // missed. The listeners keep `this`, which is fine because the fixture outlives the scenes
        // that the test bodies create.
        zone.EnterAction.AddListener([this](platform::BoxCollider& c) { Entered.push_back(&c); });
        zone.ExitAction.AddListener([this](platform::BoxCollider& c) { Left.push_back(&c); });
        return zone;
    }

    // The objects of a scene text, built as a load builds them; none, and a failure, when it does not read.
    static std::vector<platform::GameObject*> Build(const std::string& text) {
        std::vector<std::string> errors;
        platform::SceneReader reader(platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
        auto description = reader.ReadText(text, "content/scenes/T.scene.json", "T", false, errors);
        // ADD_FAILURE does not stop the test, so the empty list is returned for the caller's
        // ASSERT on the size to stop it before anything is indexed.
        if (!description) {
            ADD_FAILURE() << (errors.empty() ? "no description" : errors.front());
            return {};
        }
        return platform::SceneBuilder::Build(*description, platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
    }

    // Plain pointers to colliders owned by a scene: they may be compared only while that scene is
    // alive.
    std::vector<platform::BoxCollider*> Entered;
    std::vector<platform::BoxCollider*> Left;
};

TEST_F(TriggerZoneTest, ALockedZoneFiresOnlyForAHolderOfItsKey) {
    struct Case {
        const char* Name;
        bool RequiresKey;
        bool Holder;
        std::vector<std::string> Keys;
        bool DestroyKeyOnUse;
        bool Fires;
        std::vector<std::string> KeysAfter;
    };
    // "another key" sets DestroyKeyOnUse to show that a refusal takes no key. "the key, used up"
    // puts Blue before Red, so removing the first key instead of the matching one would leave Red
    // and fail. Of the 3 uses, a firing case leaves 2 and a refused one leaves 3.
    const Case cases[] = {
        {"no key holder", true, false, {}, false, false, {}},
        {"another key", true, true, {"Blue"}, true, false, {"Blue"}},
        {"the key, kept", true, true, {"Red", "Blue"}, false, true, {"Red", "Blue"}},
        {"the key, used up", true, true, {"Blue", "Red"}, true, true, {"Blue"}},
        {"no key needed", false, false, {}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The entries left from the previous case point into a scene that is gone and would also
        // spoil the count.
        Entered.clear();
        TriggerScene scene;
        TriggerZone& zone = MakeZone(scene, c.RequiresKey, "Red");
        // Without Holder the component is missing altogether, which is a different case from a
        // holder whose keys do not match. The keys are set before the character wakes.
        CharacterParts player = scene.MakeUser(GameEngine::Character::CharacterTypes::Player, true, [&](CharacterParts& p) {
            if (!c.Holder) return;
            auto& keys = p.Object->AddComponent<CharacterKeyHolder>();
            keys.KeyIDs = c.Keys;
            keys.DestroyKeyOnUse = c.DestroyKeyOnUse;
        });
        scene.Enter(player);
        // Entering alone does not fire this zone, because AutoActivation is not set. The press is
        // what runs the enter actions or is refused.
        TriggerScene::Ability(player).ButtonActivation();

        // Has to be an ASSERT, since Entered[0] is read next.
        ASSERT_EQ(Entered.size(), c.Fires ? 1u : 0u);
        if (c.Fires) {
            EXPECT_EQ(Entered[0], player.Box);
        }
        // A refused entry spends no use.
        EXPECT_EQ(zone.NumberOfActivationsLeft(), c.Fires ? 2 : 3);
        if (c.Holder) {
            EXPECT_EQ(player.Object->GetComponent<CharacterKeyHolder>()->KeyIDs, c.KeysAfter);
        }
    }
}

TEST_F(TriggerZoneTest, LeavingRunsTheExitActionsWithTheLastEnteringCollider) {
    TriggerScene scene;
    // No key is needed, so a player without a key holder is accepted. The button is never pressed,
    // which is why Entered must still be empty at the end.
    MakeZone(scene, false, "");
    CharacterParts player = scene.MakeUser();
    scene.Enter(player);
    EXPECT_TRUE(Left.empty());
    scene.Leave(player);
    ASSERT_EQ(Left.size(), 1u);
    EXPECT_EQ(Left[0], player.Box);
    // Leaving is no use.
    EXPECT_TRUE(Entered.empty());
}

TEST_F(TriggerZoneTest, AuthoredActionsOpenAndCloseADoor) {
    TriggerScene scene;
    // The zone fires on entry; its actions are bound by content to the door's operations.
    const std::string text = R"({"objects": [
      {"id": "door", "components": [{"type": "Animator"}, {"type": "DoorAnimator"}]},
      {"id": "zone", "position": [10, 3, 0], "components": [
        {"type": "BoxCollider", "fields": {"Size": [4, 6, 4], "IsTrigger": true}},
        {"type": "TriggerZone", "fields": {"RequiresKey": false, "AutoActivation": true,
          "EnterAction": [{"target": "door/DoorAnimator", "operation": "OpenDoor"}],
          "ExitAction": [{"target": "door", "operation": "CloseDoor"}]}}]}
    ]})";
    // The authored box has the same centre and size as TriggerScene's own zone, so Enter and Leave
    // work on it unchanged. The two bindings also cover both ways to write a target:
    // "door/DoorAnimator" names the component, while plain "door" names only the object and leaves
    // the component to be found by its operation.
    std::vector<platform::GameObject*> built = Build(text);
    ASSERT_EQ(built.size(), 2u);
    auto* animator = built[0]->GetComponent<platform::Animator>();
    auto controller = platform::AnimatorController::Create("Door");
    // Closed starts as true, so finding it false after the entry can only come from OpenDoor. The
    // content gives the animator no controller, so this one must be in place before the player
    // walks in.
    controller->AddBool("Closed", true).AddState("Close").AddState("Open");
    animator->Controller = controller;

    CharacterParts player = scene.MakeUser();
    scene.Enter(player);
    EXPECT_FALSE(animator->GetBool("Closed"));
    scene.Leave(player);
    EXPECT_TRUE(animator->GetBool("Closed"));
}

// A platform that moves only while ridden learns of its rider from a zone over it: the zone's authored
// actions hand the platform the collider that entered and, on leaving, the one that left.
TEST_F(TriggerZoneTest, AuthoredActionsHandTheEnteringColliderToARiderDrivenPlatform) {
    TriggerScene scene;
    const std::string text = R"({"objects": [
      {"id": "raft", "layer": "MovingPlatforms", "position": [10, -0.25, 0], "components": [
        {"type": "BoxCollider", "fields": {"Size": [4, 0.5, 4]}},
        {"type": "MovingPlatform", "fields": {"OnlyMovesWhenPlayerIsColliding": true, "MovementSpeed": 1,
          "PathElements": [{"PathElementPosition": [0, 0, 0]}, {"PathElementPosition": [0, 0, 2]}]}}]},
      {"id": "zone", "position": [10, 3, 0], "components": [
        {"type": "BoxCollider", "fields": {"Size": [4, 6, 4], "IsTrigger": true}},
        {"type": "TriggerZone", "fields": {"RequiresKey": false, "AutoActivation": true,
          "RequiresButtonActivationAbility": false, "ShowPromptWhenColliding": false,
          "EnterAction": [{"target": "raft", "operation": "CheckColliderOnEnter"}],
          "ExitAction": [{"target": "raft/MovingPlatform", "operation": "CheckColliderOnExit"}]}}]}
    ]})";
    // The raft's centre is at -0.25 and it is 0.5 high, so its top lies at 0, level with the feet
    // of a player placed at Inside. The zone asks for no ability and shows no prompt, so the entry
    // alone runs the actions.
    std::vector<platform::GameObject*> built = Build(text);
    ASSERT_EQ(built.size(), 2u);
    auto* raft = built[0]->GetComponent<GameEngine::MovingPlatform>();
    ASSERT_NE(raft, nullptr);

    CharacterParts player = scene.MakeUser();
    // Four idle frames give a raft that ignored its rider flag time to drift away from its
    // authored position.
    scene.Frames(4);
    const platform::Vector3 start = raft->GetTransform().Position();
    EXPECT_FALSE(raft->CollidingWithPlayer());
    EXPECT_EQ(start, platform::Vector3(10, -0.25f, 0)) << "nobody rides it yet";

    scene.Enter(player);
    ASSERT_TRUE(raft->CollidingWithPlayer());
    // At speed 1, four frames of 1/16 s cover at most 0.25 units, and the entry frame can add a
    // little. The limit of 0.1 leaves room for a slower start.
    scene.Frames(4);
    const platform::Vector3 ridden = raft->GetTransform().Position();
    EXPECT_GT(ridden.z, start.z + 0.1f) << "it moves while ridden";

    scene.Leave(player);
    EXPECT_FALSE(raft->CollidingWithPlayer());
    // Taken after Leave, whose single frame carries the exit call; the raft may still have moved
    // during that frame. The 8 frames that follow would carry a moving raft up to 0.5 units.
    const platform::Vector3 left = raft->GetTransform().Position();
    scene.Frames(8);
    EXPECT_EQ(raft->GetTransform().Position(), left) << "and stops when its rider leaves";
}

// The binding is checked while the text is read, so nothing has to be built or entered to find the
// mistake.
TEST_F(TriggerZoneTest, AnActionBoundToAnUnknownOperationIsAContentError) {
    const std::string text = R"({"objects": [
      {"id": "door", "components": [{"type": "DoorAnimator"}]},
      {"id": "zone", "components": [{"type": "TriggerZone", "fields": {
          "EnterAction": [{"target": "door", "operation": "Unlock"}]}}]}
    ]})";
    TriggerScene scene;
    std::vector<std::string> errors;
    platform::SceneReader reader(platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
    (void)reader.ReadText(text, "content/scenes/T.scene.json", "T", false, errors);
    // One bad binding gives exactly one line, and the ASSERT protects the index below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Unlock"), std::string::npos) << errors[0];
    // The message also has to offer an operation the door does have, so an author can correct the
    // name from it.
    EXPECT_NE(errors[0].find("OpenDoor"), std::string::npos) << errors[0];
}

TEST_F(TriggerZoneTest, ContentListsTheKindsOfCharacterAZoneIsFor) {
    struct Case {
        const char* Kinds;
        int Flags;
    };
    // The listed names combine as flags: Player is 1, AI is 2, and both together give 1 | 2 = 3.
    for (const Case& c : {Case{R"(["Player"])", 1}, Case{R"(["AI"])", 2}, Case{R"(["Player", "AI"])", 3}}) {
        SCOPED_TRACE(c.Kinds);
        TriggerScene scene;
        // The text is cut around the list of kinds. The tail after it closes, in order, the
        // fields, the component, the component list, the object, the object list and the root.
        const std::string text = std::string(R"({"objects": [{"id": "zone", "components": [{"type": "TriggerZone",
            "fields": {"RequiredCharacterType": )") + c.Kinds + "}}]}]}";
        std::vector<std::string> errors;
        platform::SceneReader reader(platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
        auto description = reader.ReadText(text, "content/scenes/T.scene.json", "T", false, errors);
        ASSERT_TRUE(description) << (errors.empty() ? "" : errors.front());
        auto built = platform::SceneBuilder::Build(*description, platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(static_cast<int>(built[0]->GetComponent<TriggerZone>()->RequiredCharacterType), c.Flags);
    }
}

}  // namespace
