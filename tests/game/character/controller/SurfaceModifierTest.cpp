/*
 * Stands a character on slabs with different friction values and reads back the friction its
 * controller reports. Each case builds its own scene, lets it run for a few steps so that the
 * controller can find the ground, and then compares.
 */
#include "game/character/controller/SurfaceModifier.h"

#include <gtest/gtest.h>

#include "game/character/controller/CharacterControllerAbility.h"
#include "tests/game/character/abilities/CharacterTestScene.h"

namespace {

using tesmora::test::CharacterParts;
using tesmora::test::CharacterScene;

TEST(SurfaceModifier, TheControllerTakesTheLargestFrictionUnderItsFeet) {
    // Two slabs meeting at x = 0 with friction 0.5 (left) and 2 (right), and a plain one far off.
    struct Case {
        const char* Name;
        float X;
        float Friction;
    };
    for (Case c : {Case{"across both", 0.0f, 2.0f}, Case{"left only", -2.0f, 0.5f}, Case{"right only", 2.0f, 2.0f},
                   Case{"plain ground", 20.0f, 0.0f}}) {
        CharacterScene scene;
        // Centre -5 and width 10 make this slab span x from -10 to 0, with its top at y = 0. The
        // plain slab spans 15 to 25.
        scene.Box("Slippery", {-5, -0.5f, 0}, {10, 1, 4}).AddComponent<GameEngine::SurfaceModifier>().Friction = 0.5f;
        scene.Box("Sticky", {5, -0.5f, 0}, {10, 1, 4}).AddComponent<GameEngine::SurfaceModifier>().Friction = 2.0f;
        scene.Box("Plain", {20, -0.5f, 0}, {10, 1, 4});
        CharacterParts walker = scene.MakeCharacter({c.X, CharacterScene::RayOffset, 0},
                                                    GameEngine::Character::CharacterTypes::Player, {}, false);
        scene.Step(3);
        // Without this check, the 0 expected on plain ground could not be told from a walker that
        // never touched down.
        ASSERT_TRUE(walker.Controller->State().IsCollidingBelow) << c.Name;
        EXPECT_FLOAT_EQ(walker.Controller->Friction(), c.Friction) << c.Name;
    }
}

}  // namespace
