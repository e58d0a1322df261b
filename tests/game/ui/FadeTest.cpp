// The fade helpers: every target kind reaches its goal on game time and holds still while the game is paused,
// the opacity-group fade can run on real time, a zero duration lands on its second step, and a target destroyed
// midway ends the fade without a crash.

#include "game/ui/Fade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/object/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::Fade;
using platform::Color;
using platform::Component;
using platform::GameObject;
using platform::Material;
using platform::MaterialPtr;
using platform::Ref;
using platform::Sequence;
using platform::SequenceHandle;
using platform::Time;

constexpr float StartAlpha = 0.2f;
constexpr float GoalAlpha = 0.9f;
constexpr float Duration = 0.5f;
// Red, so the colour fades also show their red, green and blue reaching the goal.
constexpr Color Goal{1.0f, 0.0f, 0.0f, GoalAlpha};

// One target of a fade, built in the test's world, seen only through what the test needs.
struct Target {
    std::function<Sequence(float duration)> MakeFade;   // a fade of this target to GoalAlpha (Goal for colours)
    std::function<float()> Alpha;                       // the target's alpha now
    std::function<void()> Destroy;                      // makes the target go away
};

struct FadeKind {
    std::string Name;
    std::function<Target(tesmora::test::TestWorld&)> Make;
};

template <class G>
Target GraphicTarget(tesmora::test::TestWorld& world, Sequence (*fade)(G*, float, Color)) {
    G& graphic = world.CreateWith<G>("graphic");
    graphic.Color = Color::White().WithAlpha(StartAlpha);
    Ref<G> ref = &graphic;
    return {[ref, fade](float d) { return fade(ref.Get(), d, Goal); }, [ref] { return ref->Color.a; },
            [ref] { GameObject::Destroy(ref->GetGameObject()); }};
}

// A renderer that owns its material; destroying the renderer lets the material go.
Target RendererTarget(tesmora::test::TestWorld& world, std::function<Sequence(platform::Renderer*, float)> fade) {
    auto& renderer = world.CreateWith<platform::MeshRenderer>("mesh");
    renderer.SetMaterial(Material::Create("faded"));
    renderer.GetMaterial()->SetMainColor(Color::White().WithAlpha(StartAlpha));
    Ref<platform::MeshRenderer> ref = &renderer;
    return {[ref, fade](float d) { return fade(ref.Get(), d); }, [ref] { return ref->GetMaterial()->MainColor().a; },
            [ref] { GameObject::Destroy(ref->GetGameObject()); }};
}

const FadeKind Kinds[] = {
    {"Image", [](auto& w) { return GraphicTarget<platform::Image>(w, &Fade::FadeImage); }},
    {"Label", [](auto& w) { return GraphicTarget<platform::Label>(w, &Fade::FadeText); }},
    {"RichLabel", [](auto& w) { return GraphicTarget<platform::RichLabel>(w, &Fade::FadeRichText); }},
    {"Sprite",
     [](auto& w) {
         auto& sprite = w.template CreateWith<platform::SpriteRenderer>("sprite");
         sprite.GetMaterial()->SetMainColor(Color::White().WithAlpha(StartAlpha));
         Ref<platform::SpriteRenderer> ref = &sprite;
         return Target{[ref](float d) { return Fade::FadeSprite(ref.Get(), d, Goal); },
                       [ref] { return ref->GetMaterial()->MainColor().a; },
                       [ref] { GameObject::Destroy(ref->GetGameObject()); }};
     }},
    {"MaterialColour",
     [](auto&) {
         // The test holds the only owner, so dropping it is the material going away.
         auto material = std::make_shared<MaterialPtr>(Material::Create("faded"));
         (*material)->SetMainColor(Color::White().WithAlpha(StartAlpha));
         std::weak_ptr<Material> weak = *material;
         return Target{[material](float d) { return Fade::FadeMaterial(*material, d, Goal, false); },
                       [weak] { return weak.lock()->MainColor().a; }, [material] { material->reset(); }};
     }},
    {"MaterialColourEaseOut",
     [](auto&) {
         auto material = std::make_shared<MaterialPtr>(Material::Create("faded"));
         (*material)->SetMainColor(Color::White().WithAlpha(StartAlpha));
         std::weak_ptr<Material> weak = *material;
         return Target{[material](float d) { return Fade::FadeMaterial(*material, d, Goal, true); },
                       [weak] { return weak.lock()->MainColor().a; }, [material] { material->reset(); }};
     }},
    {"MaterialAlpha",
     [](auto&) {
         auto material = std::make_shared<MaterialPtr>(Material::Create("faded"));
         (*material)->SetMainColor(Color::White().WithAlpha(StartAlpha));
         std::weak_ptr<Material> weak = *material;
         return Target{[material](float d) { return Fade::FadeMaterial(*material, d, GoalAlpha); },
                       [weak] { return weak.lock()->MainColor().a; }, [material] { material->reset(); }};
     }},
    {"RendererColour",
     [](auto& w) {
         return RendererTarget(w, [](platform::Renderer* r, float d) { return Fade::FadeRenderer(r, d, Goal); });
     }},
    {"RendererAlpha",
     [](auto& w) {
         return RendererTarget(w, [](platform::Renderer* r, float d) { return Fade::FadeRenderer(r, d, GoalAlpha); });
     }},
    {"OpacityGroupGameTime",
     [](auto& w) {
         auto& group = w.template CreateWith<platform::OpacityGroup>("group");
         group.Alpha = StartAlpha;
         Ref<platform::OpacityGroup> ref = &group;
         return Target{[ref](float d) { return Fade::FadeCanvasGroup(ref.Get(), d, GoalAlpha, false); },
                       [ref] { return ref->Alpha; }, [ref] { GameObject::Destroy(ref->GetGameObject()); }};
     }},
};

class FadeKinds : public ::testing::TestWithParam<FadeKind> {
protected:
    FadeKinds() : _host(World.Create("host").AddComponent<Component>()), Subject(GetParam().Make(World)) {}

    SequenceHandle Start(float duration) { return _host.StartSequence(Subject.MakeFade(duration)); }
    bool Running(SequenceHandle h) { return World.Engine().Sequences().IsRunning(h); }

    tesmora::test::TestWorld World;

private:
    Component& _host;

public:
    Target Subject;
};

TEST_P(FadeKinds, ReachesItsGoalExactlyAfterItsDurationInGameTime) {
    SequenceHandle fade = Start(Duration);
    ASSERT_TRUE(fade);
    EXPECT_FLOAT_EQ(Subject.Alpha(), StartAlpha) << "the first step starts where the target is";

    World.StepSeconds(Duration / 2);
    float halfway = Subject.Alpha();
    EXPECT_GT(halfway, StartAlpha);
    EXPECT_LT(halfway, GoalAlpha);

    // The duration, plus a frame for the step that lands on the goal and one for the sprite's extra step.
    World.StepSeconds(Duration / 2);
    World.Step(2);
    EXPECT_EQ(Subject.Alpha(), GoalAlpha);
    EXPECT_FALSE(Running(fade));
}

TEST_P(FadeKinds, HoldsStillWhileTheGameIsPausedAndGoesOnAfterwards) {
    Time::SetTimeScale(0.0f);
    SequenceHandle fade = Start(Duration);
    World.StepSeconds(2 * Duration);
    EXPECT_FLOAT_EQ(Subject.Alpha(), StartAlpha) << "game time stands still, so the fade does too";
    EXPECT_TRUE(Running(fade));

    Time::SetTimeScale(1.0f);
    World.StepSeconds(Duration);
    World.Step(2);
    EXPECT_EQ(Subject.Alpha(), GoalAlpha);
    EXPECT_FALSE(Running(fade));
}

TEST_P(FadeKinds, AZeroDurationLandsOnTheGoalOnItsSecondStepEvenWhilePaused) {
    // Paused, the frame's share would be 0 / 0; a zero duration must still mean "at once".
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Target target = GetParam().Make(World);
        Time::SetTimeScale(scale);
        Component& host = World.Create("zero host").AddComponent<Component>();
        host.StartSequence(target.MakeFade(0.0f));
        World.Step();
        // Float: the sprite's second step lands on start + (goal - start), which may be one unit off the goal.
        EXPECT_FLOAT_EQ(target.Alpha(), GoalAlpha);
    }
}

TEST_P(FadeKinds, EndsQuietlyWhenTheTargetGoesAwayMidway) {
    SequenceHandle fade = Start(Duration);
    World.StepSeconds(Duration / 4);
    Subject.Destroy();
    World.Step(2);
    EXPECT_FALSE(Running(fade));
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FadeKinds, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<FadeKind>& info) { return info.param.Name; });

class FadeTest : public ::testing::Test {
protected:
    FadeTest() : Host(World.Create("host").AddComponent<Component>()) {}
    tesmora::test::TestWorld World;
    Component& Host;
};

TEST_F(FadeTest, AMissingTargetEndsAtOnce) {
    EXPECT_FALSE(Host.StartSequence(Fade::FadeImage(nullptr, 1, Goal)));
    EXPECT_FALSE(Host.StartSequence(Fade::FadeSprite(nullptr, 1, Goal)));
    EXPECT_FALSE(Host.StartSequence(Fade::FadeMaterial(nullptr, 1, Goal, false)));
    EXPECT_FALSE(Host.StartSequence(Fade::FadeMaterial(nullptr, 1, 0.5f)));
    EXPECT_FALSE(Host.StartSequence(Fade::FadeRenderer(nullptr, 1, Goal)));
    EXPECT_FALSE(Host.StartSequence(Fade::FadeRenderer(nullptr, 1, 0.5f)));
    EXPECT_FALSE(Host.StartSequence(Fade::FadeCanvasGroup(nullptr, 1, 0.5f, true)));
}

TEST_F(FadeTest, AnImageTakesTheGoalsColourAtOnceAndOnlyItsAlphaMoves) {
    auto& image = World.CreateWith<platform::Image>("image");   // white, opaque
    Host.StartSequence(Fade::FadeImage(&image, 1.0f, Color(1, 0, 0, 0)));
    EXPECT_EQ(image.Color, Color(1, 0, 0, 1)) << "red at once, the alpha not yet moved";
    for (int frame = 0; frame < 30; ++frame) {
        World.Step();
        EXPECT_EQ(image.Color.r, 1.0f);
        EXPECT_EQ(image.Color.g, 0.0f);
        EXPECT_EQ(image.Color.b, 0.0f);
    }
    // Halfway through a smooth step from 1 to 0.
    EXPECT_NEAR(image.Color.a, 0.5f, 0.05f);
}

TEST_F(FadeTest, AnOpacityGroupOnRealTimeRunsWhileTheGameIsPausedAndOnGameTimeWaits) {
    auto& realTime = World.CreateWith<platform::OpacityGroup>("real");
    auto& gameTime = World.CreateWith<platform::OpacityGroup>("game");
    realTime.Alpha = gameTime.Alpha = 0.0f;
    Time::SetTimeScale(0.0f);
    Host.StartSequence(Fade::FadeCanvasGroup(&realTime, 1.0f, 1.0f, true));
    Host.StartSequence(Fade::FadeCanvasGroup(&gameTime, 1.0f, 1.0f, false));
    World.StepSeconds(0.5f);
    // Smooth step at (about) half way is half the distance.
    EXPECT_NEAR(realTime.Alpha, 0.5f, 0.05f);
    World.StepSeconds(0.5f);
    World.Step(2);
    EXPECT_EQ(realTime.Alpha, 1.0f);
    EXPECT_EQ(gameTime.Alpha, 0.0f);
}

TEST_F(FadeTest, AMaterialAlphaFadeKeepsItsRedGreenAndBlue) {
    MaterialPtr material = Material::Create("tinted");
    material->SetMainColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    Host.StartSequence(Fade::FadeMaterial(material, 0.5f, 0.0f));
    World.StepSeconds(0.25f);
    EXPECT_EQ(material->MainColor().WithAlpha(1), Color(0.2f, 0.4f, 0.6f, 1.0f));
    World.StepSeconds(0.5f);
    EXPECT_EQ(material->MainColor(), Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(FadeTest, EaseOutStartsSlowerThanTheLinearBlend) {
    MaterialPtr linear = Material::Create("linear");
    MaterialPtr eased = Material::Create("eased");
    linear->SetMainColor(Color::Black());
    eased->SetMainColor(Color::Black());
    Host.StartSequence(Fade::FadeMaterial(linear, 1.0f, Color::White(), false));
    Host.StartSequence(Fade::FadeMaterial(eased, 1.0f, Color::White(), true));
    // Three frames in, the linear blend has covered t = 2/60 of the way; the eased one covers a smooth step of t
    // of what is left each frame, and 3t^2 - 2t^3 is far below t this early (0.003 at t = 2/60).
    World.Step(3);
    EXPECT_LT(eased->MainColor().r, linear->MainColor().r / 4);
    EXPECT_GT(eased->MainColor().r, 0.0f);
    World.StepSeconds(1.0f);
    EXPECT_EQ(eased->MainColor(), Color::White());
    EXPECT_EQ(linear->MainColor(), Color::White());
}

TEST_F(FadeTest, ARendererFadeChangesOnlyThatRenderersOwnMaterial) {
    MaterialPtr shared = Material::Create("shared");
    shared->SetMainColor(Color::White());
    auto& faded = World.CreateWith<platform::MeshRenderer>("faded");
    auto& other = World.CreateWith<platform::MeshRenderer>("other");
    faded.SetSharedMaterial(shared);
    other.SetSharedMaterial(shared);
    Host.StartSequence(Fade::FadeRenderer(&faded, 0.2f, 0.0f));
    World.StepSeconds(0.5f);
    EXPECT_EQ(faded.GetMaterial()->MainColor().a, 0.0f);
    EXPECT_EQ(shared->MainColor(), Color::White());
    EXPECT_EQ(other.SharedMaterial()->MainColor(), Color::White());
}

TEST(FadeProgress, IsTheFramesShareOfThePositiveDurationAndEverythingOtherwise) {
    EXPECT_FLOAT_EQ(Fade::Progress(0.5f, 2.0f), 0.25f);
    EXPECT_EQ(Fade::Progress(0.0f, 2.0f), 0.0f);
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_TRUE(std::isinf(Fade::Progress(0.0f, bad))) << bad;
        EXPECT_TRUE(std::isinf(Fade::Progress(0.1f, bad))) << bad;
    }
}

}  // namespace
