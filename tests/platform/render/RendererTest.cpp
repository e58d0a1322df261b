// Renderer: the material slot. A renderer's own instance is copied from the shared template on first access,
// and edits through it never reach the other renderers that share the template.

#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

// Two cubes share one template, so a test can change one and watch the other. The declaration
// order matters: world and shared must be built before a and b, whose initializers use both.
class RendererFixture : public ::testing::Test {
protected:
    RendererFixture()
        : shared(Material::Create("Stone")),
          a(world.CreateWith<MeshRenderer>("A", PrimitiveType::Cube, shared)),
          b(world.CreateWith<MeshRenderer>("B", PrimitiveType::Cube, shared)) {}

    tesmora::test::TestWorld world;
    MaterialPtr shared;
    MeshRenderer& a;
    MeshRenderer& b;
};

TEST_F(RendererFixture, InstanceChangeNeverReachesAnotherRenderer) {
    MaterialPtr own = a.GetMaterial();
    ASSERT_NE(own, nullptr);
    // The first GetMaterial call makes the copy. Colour, keyword and blend mode are then all
    // changed, as a copy that still shared any one of them with the template would leak through b.
    EXPECT_NE(own, shared);
    own->SetMainColor(Color::Red());
    own->EnableKeyword("_EMISSION");
    own->SetBlendMode(BlendMode::Fade);

    EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::White());
    EXPECT_FALSE(b.SharedMaterial()->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(b.SharedMaterial()->GetBlendMode(), BlendMode::Opaque);
    EXPECT_EQ(shared->MainColor(), Color::White());
    // And b's own instance, made later, copies the untouched template, not a's edits.
    EXPECT_EQ(b.GetMaterial()->MainColor(), Color::White());
}

TEST_F(RendererFixture, InstanceIsMadeOnceAndThenKept) {
    MaterialPtr first = a.GetMaterial();
    MaterialPtr second = a.GetMaterial();
    // A fresh copy on each call would throw away edits made through the earlier pointer.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(a.HasOwnMaterial());
    // After instancing, the slot holds the instance: what the renderer draws is what GetMaterial edits.
    EXPECT_EQ(a.SharedMaterial(), first);
}

TEST_F(RendererFixture, TemplateChangesReachRenderersWithoutAnInstance) {
    // Neither renderer has a copy yet, so both read the template itself and see the change at
    // once.
    shared->SetMainColor(Color::Green());
    EXPECT_EQ(a.SharedMaterial()->MainColor(), Color::Green());
    EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::Green());

    MaterialPtr own = a.GetMaterial();   // copies the green template
    shared->SetMainColor(Color::Blue());
    // The copy is a snapshot: a stays green when the template turns blue, while b, still on the
    // template, follows it.
    EXPECT_EQ(own->MainColor(), Color::Green());
    EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::Blue());
}

TEST_F(RendererFixture, SettingTheSharedMaterialDropsTheInstance) {
    MaterialPtr own = a.GetMaterial();
    own->SetMainColor(Color::Red());
    auto other = Material::Create("Metal");
    // Replaces the red instance as a whole; none of its edits carry over. The next GetMaterial
    // copies the new template and adds a suffix to its name, so Metal becomes Metal (Instance).
    a.SetSharedMaterial(other);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.SharedMaterial(), other);
    MaterialPtr again = a.GetMaterial();
    EXPECT_NE(again, other);
    EXPECT_EQ(again->Name(), "Metal (Instance)");
}

TEST_F(RendererFixture, SetMaterialIsUsedAsTheRenderersOwn) {
    auto given = Material::Create("Given");
    a.SetMaterial(given);
    // Unlike a shared material, one passed to SetMaterial already counts as the renderer's own, so
    // the same pointer comes back and no copy is made.
    EXPECT_EQ(a.GetMaterial(), given);
}

TEST(Renderer, NoMaterialGivesNone) {
    tesmora::test::TestWorld world;
    MeshRenderer& r = world.CreateWith<MeshRenderer>("Bare");
    EXPECT_FALSE(r.HasMaterial());
    // With an empty slot there is nothing to copy, and GetMaterial returns null instead of making
    // up a material. Callers have to allow for that.
    EXPECT_EQ(r.GetMaterial(), nullptr);
}

TEST(Renderer, SpriteRenderersShareTheDefaultSpriteMaterialUntilInstanced) {
    tesmora::test::TestWorld world;
    SpriteRenderer& s1 = world.CreateWith<SpriteRenderer>("S1");
    SpriteRenderer& s2 = world.CreateWith<SpriteRenderer>("S2");
    EXPECT_EQ(s1.SharedMaterial(), SpriteRenderer::DefaultMaterial());
    EXPECT_TRUE(s1.SharedMaterial()->HasProperty("_Color"));
    // Without the copy, this zero alpha would land in the default material and make every sprite
    // that uses it invisible.
    s1.GetMaterial()->SetMainColor(Color::White().WithAlpha(0.0f));
    EXPECT_EQ(s2.SharedMaterial()->MainColor(), Color::White());
    EXPECT_EQ(SpriteRenderer::DefaultMaterial()->MainColor(), Color::White());
}

}  // namespace
