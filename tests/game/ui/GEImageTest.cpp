// Flicker: alternates the renderer's material between two colours on game time for its duration and leaves it
// on the first colour; without a renderer, a "_Color" or two different colours it does nothing.

#include "game/ui/GEImage.h"

#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::GEImage;
using platform::Color;
using platform::Component;
using platform::Material;
using platform::MeshRenderer;

const Color Initial = Color::White();
const Color Hurt = Color::Red();

class FlickerTest : public ::testing::Test {
protected:
    FlickerTest()
        : Host(World.Create("host").AddComponent<Component>()), Renderer(World.CreateWith<MeshRenderer>("body")) {
        Renderer.SetMaterial(Material::Create("body"));
        Renderer.GetMaterial()->SetMainColor(Initial);
    }
    Color Now() { return Renderer.GetMaterial()->MainColor(); }
    bool Running(platform::SequenceHandle h) { return World.Engine().Sequences().IsRunning(h); }

    tesmora::test::TestWorld World;
    Component& Host;
    MeshRenderer& Renderer;
};

TEST_F(FlickerTest, AlternatesForItsDurationAndEndsOnTheInitialColour) {
    // Phases of 0.1 s: hurt from 0, initial from 0.1, hurt from 0.2, ... A hurt phase starts while the game
    // clock is below 0.5, so at 0, 0.2 and 0.4: three of them; the loop ends when it next looks, at about 0.6.
    auto flicker = Host.StartSequence(GEImage::Flicker(&Renderer, Initial, Hurt, 0.1f, 0.5f));
    ASSERT_TRUE(flicker);
    int hurtPhases = Now() == Hurt ? 1 : 0;
    bool wasHurt = Now() == Hurt;
    for (int frame = 0; frame < 60; ++frame) {
        World.Step();
        bool hurt = Now() == Hurt;
        EXPECT_TRUE(hurt || Now() == Initial);
        if (hurt && !wasHurt) ++hurtPhases;
        wasHurt = hurt;
    }
    EXPECT_EQ(hurtPhases, 3);
    EXPECT_EQ(Now(), Initial);
    EXPECT_FALSE(Running(flicker));
}

TEST_F(FlickerTest, WaitsOnGameTime) {
    platform::Time::SetTimeScale(0.0f);
    auto flicker = Host.StartSequence(GEImage::Flicker(&Renderer, Initial, Hurt, 0.1f, 0.5f));
    World.StepSeconds(2.0f);
    EXPECT_EQ(Now(), Hurt) << "paused, the first phase never ends";
    EXPECT_TRUE(Running(flicker));
}

TEST_F(FlickerTest, DoesNothingWithoutSomethingToFlicker) {
    EXPECT_FALSE(Host.StartSequence(GEImage::Flicker(nullptr, Initial, Hurt, 0.1f, 0.5f)));
    EXPECT_FALSE(Host.StartSequence(GEImage::Flicker(&Renderer, Hurt, Hurt, 0.1f, 0.5f)));
    EXPECT_EQ(Now(), Initial) << "equal colours change nothing";

    // A shader without a main colour: writing one would be remembered but never drawn.
    platform::Shader plain;
    plain.Name = "FlickerTestPlain";
    platform::Shader::Register(plain);
    auto& other = World.CreateWith<MeshRenderer>("plain");
    other.SetMaterial(Material::Create("plain", "FlickerTestPlain"));
    EXPECT_FALSE(Host.StartSequence(GEImage::Flicker(&other, Initial, Hurt, 0.1f, 0.5f)));
    EXPECT_EQ(other.GetMaterial()->GetColor(Material::MainColorProperty), Color());
}

TEST_F(FlickerTest, EndsQuietlyWhenTheRendererIsDestroyed) {
    auto flicker = Host.StartSequence(GEImage::Flicker(&Renderer, Initial, Hurt, 0.1f, 5.0f));
    World.StepSeconds(0.25f);
    platform::GameObject::Destroy(Renderer.GetGameObject());
    World.StepSeconds(0.3f);
    EXPECT_FALSE(Running(flicker));
}

}  // namespace
