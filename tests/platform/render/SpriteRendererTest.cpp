// SpriteRenderer: a sized quad in the object's XY plane, tinted by its colour times the material's.

#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

TEST(SpriteRenderer, BoundsAreTheSizedQuad) {
    tesmora::test::TestWorld world;
    SpriteRenderer& s = world.CreateWith<SpriteRenderer>("Icon");
    s.Size = {2, 4};
    s.GetTransform().SetPosition({1, 1, 1});
    Bounds b = s.WorldBounds();
    EXPECT_EQ(b.Min(), Vector3(0, -1, 1));
    EXPECT_EQ(b.Max(), Vector3(2, 3, 1));
}

TEST(SpriteRenderer, DrawItemCarriesTintFlipAndSprite) {
    tesmora::test::TestWorld world;
    Camera& cam = world.CreateWith<Camera>("Camera");
    SpriteRenderer& s = world.CreateWith<SpriteRenderer>("Icon");
    s.Sprite = "Sprites/Key";
    s.SpriteColor = Color(1, 0.5f, 1, 1);
    s.FlipX = true;
    s.Size = {2, 1};
    s.GetMaterial()->SetMainColor(Color(0.5f, 1, 1, 0.5f));
    DrawList list;
    s.CollectDrawItems(cam, list);
    ASSERT_EQ(list.Items.size(), 1u);
    const DrawItem& item = list.Items[0];
    EXPECT_EQ(item.Kind, DrawItemKind::Sprite);
    EXPECT_EQ(item.Texture, "Sprites/Key");
    EXPECT_EQ(item.Tint, Color(0.5f, 0.5f, 1, 0.5f));
    // Flipped on X: the quad's right corner lands on the left, two units wide.
    EXPECT_EQ(item.World.MultiplyPoint3x4({0.5f, 0.5f, 0}), Vector3(-1, 0.5f, 0));
    EXPECT_EQ(item.Blend, BlendMode::Fade);
}

}  // namespace
