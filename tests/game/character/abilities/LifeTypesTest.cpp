// The health, pushable and small-ability types as content writes them: fields land in the components, the
// character kinds of a pushable are written as a list, and a wrong value is one clear error.

#include "game/character/abilities/LifeTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/character/abilities/CharacterGlow.h"
#include "game/character/abilities/CharacterGravity.h"
#include "game/character/abilities/CharacterKeyHolder.h"
#include "game/character/abilities/CharacterPush.h"
#include "game/character/abilities/CharacterPushable.h"
#include "game/character/abilities/CharacterRotationMovement.h"
#include "game/character/abilities/DamageOnTouch.h"
#include "game/character/abilities/Health.h"
#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;
using platform::GameObject;

// Each test hands a JSON fragment to Build, which reads it against the global type registry and
// builds live objects in World's engine, and then picks components out of the result with First.
// World is a member, so the engine is already up when the constructor body registers the types and
// stays up until the test has finished with its raw pointers.
class LifeTypesTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test while the registry is global, so both
    // registrations run again for every test in the process and have to tolerate being repeated.
    LifeTypesTest() {
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        RegisterGameTypes(platform::TypeRegistry::Global());
    }
    // The objects of a scene given as text, built in the test's engine; empty (with the errors) when it fails.
    std::vector<GameObject*> Build(const std::string& objects, std::vector<std::string>& errors) {
        platform::SceneReader reader(platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
        // The fragment goes inside the outer array, so callers pass bare objects separated by
        // commas, without brackets of their own.
        auto d = reader.ReadText("{\"objects\": [" + objects + "]}", "content/scenes/T.scene.json", "T", false, errors);
        // A failed read never reaches the builder. The empty vector then makes First return null,
        // so tests look at the errors or the pointer before using a component.
        return d ? platform::SceneBuilder::Build(*d, platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR)
                 : std::vector<GameObject*>{};
    }
    // Searches only the objects passed in, in their order, and returns the first match or null.
    // The pointer is borrowed from the object that holds the component.
    template <class T>
    T* First(const std::vector<GameObject*>& objects) {
        for (GameObject* o : objects)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    tesmora::test::TestWorld World;
};

TEST_F(LifeTypesTest, APushableListsTheKindsThatMayPushIt) {
    struct Case {
        const char* Kinds;
        int Flags;
    };
    // Player is bit 1 and AI is bit 2, so listing both gives 1 + 2 = 3. An empty list gives 0,
    // nobody may push, which differs from leaving the field out.
    for (const Case& c : {Case{"[\"Player\"]", 1}, Case{"[\"AI\"]", 2}, Case{"[\"Player\", \"AI\"]", 3}, Case{"[]", 0}}) {
        SCOPED_TRACE(c.Kinds);
        std::vector<std::string> errors;
        // The raw string stops right after the PushableBy key. The case's list follows, and the
        // tail closes the fields, the component, the component list and the object, in that order.
        auto objects = Build(std::string(R"({"id": "b", "components": [{"type": "CharacterPushable", "fields": {"MovementTime": 0.5, "PushableBy": )") +
                                 c.Kinds + "}}]}",
                             errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        CharacterPushable* p = First<CharacterPushable>(objects);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(static_cast<int>(p->PushableBy), c.Flags);
        // 0.5 has an exact binary form, so plain equality holds without a tolerance.
        EXPECT_EQ(p->MovementTime, 0.5f);
    }
    // Left out, every kind may push.
    std::vector<std::string> errors;
    auto objects = Build(R"({"id": "b", "components": [{"type": "CharacterPushable"}]})", errors);
    ASSERT_NE(First<CharacterPushable>(objects), nullptr);
    EXPECT_EQ(First<CharacterPushable>(objects)->PushableBy, CharacterPushable::AnyCharacter);
}

TEST_F(LifeTypesTest, AnUnknownCharacterKindIsOneErrorNamingTheField) {
    std::vector<std::string> errors;
    auto objects =
        Build(R"({"id": "b", "components": [{"type": "CharacterPushable", "fields": {"PushableBy": ["Robot"]}}]})", errors);
    // An assertion rather than an expectation, because the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PushableBy"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Robot"), std::string::npos) << errors[0];
    // One bad name rejects the whole scene; it is not dropped to leave an empty list behind.
    EXPECT_TRUE(objects.empty());
}

TEST_F(LifeTypesTest, EveryNewTypeTakesItsAuthoredFields) {
    std::vector<std::string> errors;
    // Object "r" exists to be referred to: the glow and the rotation ability on "a" both name it
    // by id.
    auto objects = Build(R"(
      {"id": "r", "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Cube"}}]},
      {"id": "a", "components": [
        {"type": "Health", "fields": {"InitialHealth": 3, "DeathForce": [1, 4], "DeathEffect": "DeathBurst", "VibrateOnDeath": true}},
        {"type": "CharacterPush", "fields": {"PushForce": 5, "MinimumPushSpeed": 0.2}},
        {"type": "CharacterPause"},
        {"type": "CharacterGravity", "fields": {"InitialGravityAngle": 90, "TransitionForcesMode": "Adapt"}},
        {"type": "CharacterGlow", "fields": {"RendererToGlow": "r", "TargetColor": "#FF8000", "SmoothTransition": true}},
        {"type": "CharacterRotationMovement", "fields": {"RotationOption": "MovableWhenInsideOfPlayerZone", "HorizontalMovementAxis": "Y", "ObjectsToRotate": ["r"]}},
        {"type": "CharacterKeyHolder", "fields": {"DestroyKeyOnUse": true, "KeyIDs": ["red", "red"]}},
        {"type": "DamageOnTouch", "fields": {"DamageCaused": 4, "DamageCausedKnockbackType": "AddForce", "TargetLayerMask": ["Player"]}}
      ]})",
                         errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* health = First<Health>(objects);
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->InitialHealth, 3);
    EXPECT_EQ(health->DeathForce.y, 4.0f);
    EXPECT_EQ(health->DeathEffect.Name, "DeathBurst");
    EXPECT_TRUE(health->VibrateOnDeath);
    EXPECT_EQ(First<CharacterPush>(objects)->PushForce, 5.0f);
    EXPECT_EQ(First<CharacterGravity>(objects)->TransitionForcesMode, CharacterGravity::TransitionForcesModes::Adapt);
    auto* glow = First<CharacterGlow>(objects);
    // The id names an object, yet the field ends up holding the MeshRenderer on it.
    EXPECT_EQ(glow->RendererToGlow.Get(), First<platform::MeshRenderer>(objects));
    EXPECT_TRUE(glow->SmoothTransition);
    auto* rotation = First<CharacterRotationMovement>(objects);
    EXPECT_EQ(rotation->RotationOption, CharacterMovement::MovementType::MovableWhenInsideOfPlayerZone);
    ASSERT_EQ(rotation->ObjectsToRotate.size(), 1u);
    // The same key written twice stays as two entries, so the list keeps duplicates.
    EXPECT_EQ(First<CharacterKeyHolder>(objects)->KeyIDs.size(), 2u);
    auto* damage = First<DamageOnTouch>(objects);
    EXPECT_EQ(damage->DamageCaused, 4);
    EXPECT_EQ(damage->DamageCausedKnockbackType, DamageOnTouch::KnockbackStyles::AddForce);
    // Left out, the settings keep their defaults.
    EXPECT_EQ(damage->DamageTakenKnockbackType, DamageOnTouch::KnockbackStyles::NoKnockback);
    EXPECT_EQ(damage->InvincibilityDuration, 0.5f);
    // Checks only that the layer name resolved to some bit, leaving the test independent of which
    // number the layer has.
    EXPECT_NE(damage->TargetLayerMask.Value, 0);
}

}  // namespace
