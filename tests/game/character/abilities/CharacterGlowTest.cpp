/*
 * Checks how the glow ability turns input strength into the emission colour of a character's
 * material. A test feeds the two input axes, steps the scene and compares the colour with a blend
 * from black to the target colour. The blend either follows the input at once or moves towards it
 * over a set duration. Further tests cover the emission keyword, which is put back when the
 * ability is disabled, and characters that have no material to glow with.
 */
#include "game/character/abilities/CharacterGlow.h"

#include <gtest/gtest.h>

#include "game/character/abilities/CharacterMovement.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/character/abilities/LifeTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterGlow;
using platform::Color;
using platform::Material;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;

// Input comes from the input manager; the tests hand the two inputs in directly.
class FedGlow : public CharacterGlow {
public:
    // Fed values stay until the next Feed, which the tests that step many frames rely on.
    void Feed(float horizontal, float vertical) {
        _horizontalInput = horizontal;
        _verticalInput = vertical;
    }
};

constexpr Color Target{1.0f, 0.5f, 0.0f, 1.0f};

class CharacterGlowTest : public ::testing::Test {
protected:
    // Builds the character with its renderer, material and glow. The emission keyword is set
    // before the renderer gets the material, so the ability finds it already on. The configure
    // callback runs last during assembly and can therefore override the renderer and target colour
    // set here.
    FedGlow& Make(std::function<void(FedGlow&)> configure = {}, bool emissionOn = false) {
        CharacterParts c = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
            auto& renderer = p.Object->AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cube);
            auto material = Material::Create("Body");
            if (emissionOn) material->EnableKeyword(Material::EmissionKeyword);
            renderer.SetSharedMaterial(material);
            FedGlow& glow = p.Object->AddComponent<FedGlow>();
            glow.RendererToGlow = &renderer;
            glow.TargetColor = Target;
            if (configure) configure(glow);
        });
        Scene.Step();
        return *c.Object->GetComponent<FedGlow>();
    }
    // Reads the material the ability reports as its current one, rather than the one created in
    // Make.
    static Color Emission(const FedGlow& g) { return g.CurrentMaterial()->GetColor(Material::EmissionColorProperty); }

    LifeScene Scene;
};

TEST_F(CharacterGlowTest, FollowsTheInputStrengthDirectly) {
    FedGlow& glow = Make();
    EXPECT_EQ(Emission(glow), Color::Black());
    glow.Feed(0.2f, -0.5f);  // the stronger of the two counts
    Scene.Step();
    // The larger magnitude of 0.2 and 0.5 wins and the minus sign is dropped, so the strength is
    // 0.5: red 0.5 and green 0.25.
    EXPECT_TRUE(Color::Approximately(Emission(glow), Color::Lerp(Color::Black(), Target, 0.5f)));

    // An unchanged input writes nothing: a colour set meanwhile by someone else stays.
    glow.CurrentMaterial()->SetColor(Material::EmissionColorProperty, Color::Blue());
    Scene.Step();
    EXPECT_EQ(Emission(glow), Color::Blue());

    // The strength changes from 0.5 to 1, so the colour is written again and replaces the blue.
    glow.Feed(1.0f, 0.0f);
    Scene.Step();
    EXPECT_TRUE(Color::Approximately(Emission(glow), Target));
    glow.Feed(0.0f, 0.0f);
    Scene.Step();
    EXPECT_TRUE(Color::Approximately(Emission(glow), Color::Black()));
}

TEST_F(CharacterGlowTest, ASmoothGlowFadesInAndOutOverTheTransitionDuration) {
    FedGlow& glow = Make([](FedGlow& g) {
        g.SmoothTransition = true;
        g.TransitionDuration = 0.5f;
    });
    glow.Feed(1.0f, 0.0f);
    // Each frame moves the fade by dt / 0.5: halfway after 15 frames of 1/60 s, there after 30.
    Scene.Step(15);
    EXPECT_NEAR(glow.CurrentTransition(), 0.5f, 1e-4f);
    EXPECT_TRUE(Color::Approximately(Emission(glow), Color::Lerp(Color::Black(), Target, glow.CurrentTransition())));
    // One frame more than the 15 still needed, so rounding in the summed steps cannot leave the
    // fade just short. The exact comparison with 1 also shows that the fade stops there instead of
    // overshooting.
    Scene.Step(16);
    EXPECT_EQ(glow.CurrentTransition(), 1.0f);
    EXPECT_TRUE(Color::Approximately(Emission(glow), Target));

    glow.Feed(0.0f, 0.0f);
    Scene.Step(15);
    EXPECT_NEAR(glow.CurrentTransition(), 0.5f, 1e-4f);
    Scene.Step(16);
    EXPECT_EQ(glow.CurrentTransition(), 0.0f);
    EXPECT_TRUE(Color::Approximately(Emission(glow), Color::Black()));
}

TEST_F(CharacterGlowTest, MeasuresTheMappedInputWhenAskedTo) {
    FedGlow& glow = Make([](FedGlow& g) {
        g.GlowWithNormalizedInput = true;
        // The movement component must already be on the character when configure runs, as the
        // pointer is used unchecked. A raw input of 1 times the magnitude 0.5 gives a strength of
        // 0.5; measuring the raw input would give the full target colour.
        g.GetGameObject().GetComponent<GameEngine::CharacterMovement>()->HorizontalMovementMagnitude = 0.5f;
    });
    glow.Feed(1.0f, 0.0f);
    Scene.Step();
    EXPECT_TRUE(Color::Approximately(Emission(glow), Color::Lerp(Color::Black(), Target, 0.5f)));
}

TEST_F(CharacterGlowTest, SwitchesEmissionOnWhileEnabledAndRestoresWhatWasThere) {
    FedGlow& off = Make();
    EXPECT_TRUE(off.CurrentMaterial()->IsKeywordEnabled(Material::EmissionKeyword));
    off.SetEnabled(false);
    EXPECT_FALSE(off.CurrentMaterial()->IsKeywordEnabled(Material::EmissionKeyword));

    // This material had emission on before the ability started, so disabling the ability must
    // leave it on.
    FedGlow& on = Make({}, true);
    on.SetEnabled(false);
    EXPECT_TRUE(on.CurrentMaterial()->IsKeywordEnabled(Material::EmissionKeyword));
}

TEST_F(CharacterGlowTest, WithoutAMaterialTheAbilitySwitchesItselfOff) {
    CharacterParts c = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player, [](CharacterParts& p) {
        // Here the renderer exists but is never given a material; the second character below has
        // no renderer assigned at all. Both cases must end with the ability disabled.
        auto& renderer = p.Object->AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cube);
        p.Object->AddComponent<FedGlow>().RendererToGlow = &renderer;
    });
    CharacterParts none = Scene.MakeCharacter({3, 0, 0}, Character::CharacterTypes::AI,
                                              [](CharacterParts& p) { p.Object->AddComponent<FedGlow>(); });
    Scene.Step();
    EXPECT_FALSE(c.Object->GetComponent<FedGlow>()->IsEnabled());
    EXPECT_FALSE(none.Object->GetComponent<FedGlow>()->IsEnabled());
}

}  // namespace
