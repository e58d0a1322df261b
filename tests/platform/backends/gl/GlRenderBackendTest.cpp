// The GL renderer drawing real frames into a small window (under a virtual display in CI): world points projected
// with the scene's own camera must come out in the colours of what stands there, blending must follow its
// formula, shading and shadows must make boxes read as solid, the UI must land in its rects, and a steady frame
// must not allocate.

#include "platform/backends/gl/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIWorld.h"
#include "app/AllocationCounter.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

using namespace platform;


namespace {

struct Pixel {
    float r = 0, g = 0, b = 0;
    float Brightness() const { return (r + g + b) / 3.0f; }
};

// Colours come back as 8-bit values; two steps of slack covers rounding in the blend and the readback.
constexpr float ByteSlack = 2.5f / 255.0f;

void ExpectNear(Pixel actual, Pixel expected, float slack, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, slack) << what;
    EXPECT_NEAR(actual.g, expected.g, slack) << what;
    EXPECT_NEAR(actual.b, expected.b, slack) << what;
}

MaterialPtr Colored(Color c, BlendMode blend = BlendMode::Opaque) {
    MaterialPtr m = Material::Create("Test", "Standard");
    m->SetMainColor(c);
    m->SetBlendMode(blend);
    return m;
}

class GlRenderBackendTest : public tesmora::test::GlFrameTest {
protected:
    void SetUp() override {
        GlFrameTest::SetUp();
        if (!Ready()) return;
        camera = &AddMainCamera(Color(0.1f, 0.15f, 0.3f, 1.0f));
        camera->GetTransform().SetPosition({0, 4, -6});
        camera->GetTransform().SetEulerAngles({35, 0, 0});

        GameObject& sunObject = world.Create("Sun");
        sunObject.GetTransform().SetEulerAngles({50, -30, 0});
        sun = &sunObject.AddComponent<Light>();

        floor = &Box("Floor", {0, -0.5f, 0}, {12, 1, 12}, Color(0.2f, 0.7f, 0.25f));
        player = &Box("Player", {0, 0.5f, 0}, {1, 1, 1}, Color(0.85f, 0.15f, 0.1f));
    }

    MeshRenderer& Box(std::string name, Vector3 position, Vector3 scale, Color color,
                      BlendMode blend = BlendMode::Opaque) {
        GameObject& o = world.Create(std::move(name));
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(PrimitiveType::Cube, Colored(color, blend));
    }

    Pixel At(int x, int y) const {
        const uint8_t* p = Bytes(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // The pixel where the camera shows a world point (asserting it is on screen).
    Pixel AtWorld(Vector3 point) const {
        const Vector3 s = camera->WorldToScreenPoint(point);
        EXPECT_GT(s.z, 0.0f);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << "off screen: " << s.x << ", " << s.y;
        return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    }

    Camera* camera = nullptr;
    Light* sun = nullptr;
    MeshRenderer* floor = nullptr;
    MeshRenderer* player = nullptr;
};

}  // namespace

TEST_F(GlRenderBackendTest, FrameShowsTheFloorAndThePlayerWhereTheCameraLooks) {
    Render();
    // The top rows look over the far edge of the floor (the view's upper edge dips only 5 degrees): background.
    const Color bg = camera->BackgroundColor;
    ExpectNear(At(width / 2, height - 2), {bg.r, bg.g, bg.b}, ByteSlack, "sky");
    // A floor point well away from the player shows the floor's green; the player's front face its red.
    const Pixel ground = AtWorld({3, 0, 2});
    EXPECT_GT(ground.g, ground.r + 0.1f);
    EXPECT_GT(ground.g, ground.b + 0.1f);
    const Pixel front = AtWorld({0, 0.5f, -0.5f});
    EXPECT_GT(front.r, front.g + 0.2f);
    EXPECT_GT(front.r, front.b + 0.2f);

    // Moving the player moves its pixels: the same point now shows the floor behind, the new place shows red.
    player->GetTransform().SetPosition({-2.5f, 0.5f, 0});
    Render();
    const Pixel vacated = AtWorld({0, 0.5f, -0.5f});
    EXPECT_GT(vacated.g, vacated.r);
    const Pixel moved = AtWorld({-2.5f, 0.5f, -0.5f});
    EXPECT_GT(moved.r, moved.g + 0.2f);
}

TEST_F(GlRenderBackendTest, BlendedWallsShowWhatIsBehindThemByTheirOpacity) {
    // The wall stands between the camera and the player's front face (the sight line crosses z = -2 at y = 1.45).
    const Vector3 target{0, 0.5f, -0.5f};
    Render();
    const Pixel behind = AtWorld(target);
    MeshRenderer& wall = Box("Wall", {0, 0.8f, -2}, {3, 2, 0.1f}, Color(0.1f, 0.2f, 0.9f, 1.0f), BlendMode::Fade);
    Render();
    const Pixel solid = AtWorld(target);
    ASSERT_GT(solid.b, behind.b + 0.2f) << "the wall does not cover the player";

    struct Case {
        BlendMode Blend;
        float Alpha;
    };
    // Fade blends the lit colour by alpha; Transparent premultiplies it first and adds: the same result for a
    // surface without its own highlights, so both must give alpha * wall + (1 - alpha) * what is behind.
    for (const Case c : {Case{BlendMode::Fade, 0.6f}, Case{BlendMode::Fade, 0.25f}, Case{BlendMode::Transparent, 0.4f}}) {
        wall.SetMaterial(Colored(Color(0.1f, 0.2f, 0.9f, c.Alpha), c.Blend));
        Render();
        const Pixel seen = AtWorld(target);
        const float a = c.Alpha;
        ExpectNear(seen,
                   {a * solid.r + (1 - a) * behind.r, a * solid.g + (1 - a) * behind.g, a * solid.b + (1 - a) * behind.b},
                   2 * ByteSlack, "alpha " + std::to_string(a));
    }
    // An opaque wall of the same colour hides the player completely.
    wall.SetMaterial(Colored(Color(0.1f, 0.2f, 0.9f, 1.0f), BlendMode::Opaque));
    Render();
    ExpectNear(AtWorld(target), solid, 2 * ByteSlack, "opaque");
}

TEST_F(GlRenderBackendTest, ShadingAndTheSunsShadowMakeBoxesReadAsSolid) {
    MeshRenderer& pillar = Box("Pillar", {2, 1.5f, 0}, {0.5f, 3, 0.5f}, Color(0.6f, 0.6f, 0.6f));
    Render();
    // Faces of one box turned differently to the light differ: the top faces the sky and the sun more.
    const Pixel top = AtWorld({0, 1.0f, -0.2f});
    const Pixel front = AtWorld({0, 0.5f, -0.5f});
    EXPECT_GT(top.Brightness(), front.Brightness() + 0.04f);

    // Follow the sun's direction from a point high on the pillar down to the floor: that point lies in the
    // pillar's shadow. A floor point on the sunny side of it is the lit reference.
    const Vector3 d = sun->GetTransform().Forward();
    const Vector3 high{2, 2.5f, 0};
    const Vector3 shaded = high + d * (-high.y / d.y);
    const Pixel inShadow = AtWorld(shaded);
    const Pixel lit = AtWorld({3.5f, 0, -1});
    // Darkness 0.75 removes three quarters of the sun; with the default ambient that leaves well under 85%.
    EXPECT_LT(inShadow.Brightness(), 0.85f * lit.Brightness());

    // Without the pillar the same floor point is as bright as the lit one: the darkening was its shadow.
    pillar.GetGameObject().SetActive(false);
    Render();
    EXPECT_NEAR(AtWorld(shaded).Brightness(), lit.Brightness(), 0.03f);
}

TEST_F(GlRenderBackendTest, TheQualityLevelDecidesTheShadowMapItsFilteringAndTheBlur) {
    struct Restore {
        ~Restore() { QualitySettings::Reset(); }
    } restore;   // the next test starts at the default level, whatever fails here
    Box("Pillar", {2, 1.5f, 0}, {0.5f, 3, 0.5f}, Color(0.6f, 0.6f, 0.6f));
    const Vector3 d = sun->GetTransform().Forward();
    const Vector3 high{2, 2.5f, 0};
    const Vector3 shaded = high + d * (-high.y / d.y);   // where the pillar's top throws its shadow
    const Vector3 sunny{3.5f, 0, -1};
    Render();
    ASSERT_LT(AtWorld(shaded).Brightness(), 0.85f * AtWorld(sunny).Brightness()) << "the default draws the shadow";

    // "Low" draws no shadow map at all: the shaded floor point is as bright as the sunny one.
    ASSERT_TRUE(QualitySettings::SetQualityLevel(0));
    Render();
    EXPECT_EQ(renderer->Settings().ShadowMapSize, 0);
    EXPECT_FALSE(renderer->Settings().DepthOfField);
    EXPECT_NEAR(AtWorld(shaded).Brightness(), AtWorld(sunny).Brightness(), 0.03f);

    // "Ultra" builds a larger map and the shadow is back; "Medium" keeps it with one sample per pixel.
    ASSERT_TRUE(QualitySettings::SetQualityLevel(4));
    Render();
    EXPECT_EQ(renderer->Settings().ShadowMapSize, 4096);
    EXPECT_LT(AtWorld(shaded).Brightness(), 0.85f * AtWorld(sunny).Brightness());
    ASSERT_TRUE(QualitySettings::SetQualityLevel(1));
    Render();
    EXPECT_EQ(renderer->Settings().ShadowMapSize, 1024);
    EXPECT_FALSE(renderer->Settings().SoftShadows);
    EXPECT_LT(AtWorld(shaded).Brightness(), 0.85f * AtWorld(sunny).Brightness());
}

TEST_F(GlRenderBackendTest, MultisampledQualitySmoothsEdgesAndAReducedRenderScaleStillFillsTheWindow) {
    struct Restore {
        ~Restore() { QualitySettings::Reset(); }
    } restore;
    // Colours in the frame: a hard edge is two colours, a smoothed one adds the blends between them.
    auto colours = [&] {
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            seen.insert(uint32_t(pixels[i]) << 16 | uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]);
        return seen.size();
    };
    Render();
    const size_t high = colours();
    const Pixel player = AtWorld({0, 0.5f, -0.5f});
    ASSERT_TRUE(QualitySettings::SetQualityLevel(3));   // "Very High": the same shadows, 4 samples a pixel
    Render();
    EXPECT_EQ(renderer->Settings().Multisampling, 4);
    // Only the edges change, and a few hundred edge pixels among the frame's: a quarter more colours is plenty.
    EXPECT_GT(colours(), high + high / 4) << "edges blend with what is behind them";
    ExpectNear(AtWorld({0, 0.5f, -0.5f}), player, 2 * ByteSlack, "the middle of a face is the same colour");

    // "Low" draws three quarters of the pixels a side and stretches them: the whole window is still the world.
    ASSERT_TRUE(QualitySettings::SetQualityLevel(0));
    Render();
    EXPECT_FLOAT_EQ(renderer->Settings().RenderScale, 0.75f);
    const Pixel corner = At(width - 1, height - 1), sky = At(width / 2, height - 1);
    ExpectNear(corner, sky, 4 * ByteSlack, "the top right corner is sky, not an undrawn border");
    EXPECT_GT(AtWorld({0, 0.5f, -0.5f}).r, 0.3f) << "the player stands where he did";
}

TEST_F(GlRenderBackendTest, DepthOfFieldBlursWhatIsFarFromTheFocusAndKeepsTheFocusSharp) {
    Render();
    DrawList list = world.Engine().GetSystem<RenderWorld>().LastDrawList();
    // The steepest step between a pixel and the one below it in a band of rows, summed over the columns: the
    // floor's far edge against the sky is one big step when sharp; blur spreads it into many small ones.
    auto roughness = [&](int y0, int y1) {
        long sum = 0;
        const size_t row = static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            int steepest = 0;
            for (int y = y0; y < y1; ++y) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                int step = 0;
                for (int k = 0; k < 3; ++k) step += std::abs(pixels[i + k] - pixels[i + k - row]);
                steepest = std::max(steepest, step);
            }
            sum += steepest;
        }
        return sum;
    };
    // The player's front face, and the far edge of the floor against the sky: its row on screen.
    const Vector3 focus{0, 0.5f, -0.5f};
    const int farRow = static_cast<int>(camera->WorldToScreenPoint({0, 0, 6}).y);
    ASSERT_GT(farRow, 4);
    ASSERT_LT(farRow, height - 4);
    list.DepthOfField.Enabled = false;
    renderer->Draw(list);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    const Pixel sharpFocus = AtWorld(focus);
    const long sharpFar = roughness(farRow - 4, farRow + 4);

    list.DepthOfField.Enabled = true;
    list.DepthOfField.FocusDistance = Vector3::Distance(camera->GetTransform().Position(), focus);
    list.DepthOfField.Aperture = 1.4f;
    list.DepthOfField.FocalLength = 120.0f;
    renderer->Draw(list);
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    EXPECT_LT(roughness(farRow - 4, farRow + 4), sharpFar / 2) << "the far edge is not blurred";
    ExpectNear(AtWorld(focus), sharpFocus, 2 * ByteSlack, "in focus");

    // A focal length of 1 mm is the profiles' way of switching the blur off.
    list.DepthOfField.FocalLength = 1.0f;
    renderer->Draw(list);
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    EXPECT_EQ(roughness(farRow - 4, farRow + 4), sharpFar);
}

TEST_F(GlRenderBackendTest, SpritesAreSquareAndParticlesRoundInTheirTint) {
    Render();
    const DrawList base = world.Engine().GetSystem<RenderWorld>().LastDrawList();
    renderer->Draw(base);
    std::vector<uint8_t> before;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(before, w, h));

    // A quad turned to the camera, as the render model hands sprites and particles over.
    const Transform& view = camera->GetTransform();
    const Vector3 centre{2, 1, -2};
    const float size = 0.8f;
    const Vector3 corner = centre + view.Right() * (0.45f * size) + view.Up() * (0.45f * size);
    struct Case {
        DrawItemKind Kind;
        bool CoversCorner;
    };
    for (const Case c : {Case{DrawItemKind::Sprite, true}, Case{DrawItemKind::Particle, false}}) {
        DrawList list = base;
        DrawItem& item = list.Items.emplace_back();
        item.Kind = c.Kind;
        item.MeshData = Mesh::Primitive(PrimitiveType::Quad);
        item.World = Matrix4x4::TRS(centre, view.Rotation(), Vector3{size, size, size});
        item.Tint = Color(1.0f, 0.9f, 0.1f, 1.0f);
        item.Blend = BlendMode::Fade;
        item.RenderQueue = Shader::TransparentQueue;
        renderer->Draw(list);
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        const std::string what = c.Kind == DrawItemKind::Sprite ? "sprite" : "particle";
        ExpectNear(AtWorld(centre), {1.0f, 0.9f, 0.1f}, 3 * ByteSlack, what + " centre");
        const Vector3 s = camera->WorldToScreenPoint(corner);
        const size_t i = (static_cast<size_t>(s.y) * static_cast<size_t>(width) + static_cast<size_t>(s.x)) * 4;
        const int change = std::abs(pixels[i] - before[i]) + std::abs(pixels[i + 1] - before[i + 1]) +
                           std::abs(pixels[i + 2] - before[i + 2]);
        EXPECT_EQ(change > 30, c.CoversCorner) << what << " corner changed by " << change;
    }
}

TEST_F(GlRenderBackendTest, UiImagesCoverTheirRectsThroughTheirOpacityGroups) {
    Render();
    std::vector<uint8_t> worldOnly = pixels;
    auto worldAt = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Pixel{worldOnly[i] / 255.0f, worldOnly[i + 1] / 255.0f, worldOnly[i + 2] / 255.0f};
    };

    GameObject& canvasObject = world.Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& group = world.Create("Group");
    group.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    group.AddComponent<RectTransform>().Stretch();
    OpacityGroup& opacity = group.AddComponent<OpacityGroup>();
    GameObject& panel = world.Create("Panel");
    panel.GetTransform().SetParent(&group.GetTransform(), false);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = {0, 0};
    rect.Pivot = {0, 0};
    rect.SizeDelta = {80, 40};
    rect.AnchoredPosition = {20, 30};
    Image& image = panel.AddComponent<Image>();
    image.Color = Color(1.0f, 0.9f, 0.1f, 1.0f);

    for (float alpha : {1.0f, 0.5f}) {
        opacity.Alpha = alpha;
        Render();
        const Pixel inside = At(60, 50), outside = At(10, 50);
        const Pixel under = worldAt(60, 50);
        ExpectNear(inside,
                   {alpha * 1.0f + (1 - alpha) * under.r, alpha * 0.9f + (1 - alpha) * under.g,
                    alpha * 0.1f + (1 - alpha) * under.b},
                   ByteSlack, "group alpha " + std::to_string(alpha));
        ExpectNear(outside, worldAt(10, 50), ByteSlack / 2, "left of the rect");
        // The rect's last pixel row and column are inside, the next ones outside.
        ExpectNear(At(99, 69), inside, ByteSlack / 2, "upper-right corner pixel");
        ExpectNear(At(100, 70), worldAt(100, 70), ByteSlack / 2, "beyond the corner");
    }
}

TEST_F(GlRenderBackendTest, WorldSpaceImagesStandInTheSceneFilledAndHiddenLikeIt) {
    // A bar one unit wide and 0.4 high facing the camera, to the left of the player: 100 x 40 canvas units at
    // one hundredth of a unit each.
    GameObject& canvasObject = world.Create("Bar");
    canvasObject.GetTransform().SetPosition({-2.5f, 1.2f, -1});
    canvasObject.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvasObject.AddComponent<Canvas>().RenderMode = CanvasRenderMode::WorldSpace;
    canvasObject.AddComponent<RectTransform>().SizeDelta = {100, 40};
    GameObject& fill = world.Create("Fill");
    fill.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    fill.AddComponent<RectTransform>().Stretch();
    Image& image = fill.AddComponent<Image>();
    image.Color = Color(1.0f, 0.0f, 1.0f, 1.0f);
    image.Type = ImageType::Filled;
    image.FillMethod = ImageFillMethod::Horizontal;

    const Vector3 leftQuarter{-2.75f, 1.2f, -1}, rightQuarter{-2.25f, 1.2f, -1};
    image.SetFillAmount(1.0f);
    Render();
    ExpectNear(AtWorld(leftQuarter), {1, 0, 1}, ByteSlack, "full bar, left");
    ExpectNear(AtWorld(rightQuarter), {1, 0, 1}, ByteSlack, "full bar, right");

    // Half filled from the left edge: the right half shows the scene behind.
    image.SetFillAmount(0.5f);
    Render();
    ExpectNear(AtWorld(leftQuarter), {1, 0, 1}, ByteSlack, "half bar, left");
    const Pixel behind = AtWorld(rightQuarter);
    EXPECT_LT(behind.r + behind.b, 1.5f) << "the unfilled half still shows the bar";

    // A box between the camera and the bar hides it.
    Box("Screen", {-2.5f, 1.2f, -2.5f}, {2, 2, 0.2f}, Color(0.3f, 0.3f, 0.3f));
    Render();
    const Pixel hidden = AtWorld(leftQuarter);
    EXPECT_LT(hidden.r + hidden.b, 1.5f) << "the bar shows through the box in front of it";
}

TEST_F(GlRenderBackendTest, WorldSpaceLabelsStandInTheSceneAndAreHiddenLikeIt) {
    // A sign one unit wide and 0.4 high beside the player, facing the camera (100 x 40 canvas units at one
    // hundredth of a unit each), with white text across its middle.
    GameObject& canvasObject = world.Create("Sign");
    canvasObject.GetTransform().SetPosition({-2.5f, 1.2f, -1});
    canvasObject.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.RenderMode = CanvasRenderMode::WorldSpace;
    canvas.ScaleFactor = 2.0f;   // glyphs rasterised at two pixels per canvas unit
    canvasObject.AddComponent<RectTransform>().SizeDelta = {100, 40};
    GameObject& caption = world.Create("Caption");
    caption.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    caption.AddComponent<RectTransform>().Stretch();
    Label& label = caption.AddComponent<Label>();
    label.Text = "Tesmora";
    label.FontSize = 24;
    label.Alignment = TextAlignment::MiddleCenter;
    label.Color = Color::White();

    // The box around the sign's corners on screen (the camera looks down on it, so it is a trapezoid).
    Vector3 low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
    for (const Vector3 corner : {Vector3{-3, 1, -1}, Vector3{-2, 1, -1}, Vector3{-3, 1.4f, -1}, Vector3{-2, 1.4f, -1}}) {
        const Vector3 s = camera->WorldToScreenPoint(corner);
        low = Vector3::Min(low, s);
        high = Vector3::Max(high, s);
    }
    auto whiteBox = [&] {
        int minX = width, maxX = -1, minY = height, maxY = -1, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel p = At(x, y);
                if (std::min({p.r, p.g, p.b}) < 0.8f) continue;
                const bool in = x >= low.x - 1 && x <= high.x + 1 && y >= low.y - 1 && y <= high.y + 1;
                if (!in) {
                    ++outside;
                    continue;
                }
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        return std::array<int, 5>{minX, maxX, minY, maxY, outside};
    };
    Render();
    const auto shown = whiteBox();
    ASSERT_GE(shown[1], 0) << "no text on the sign";
    EXPECT_EQ(shown[4], 0) << "white pixels off the sign";
    // Seven letters across the middle: a wide, low line centred on the sign.
    EXPECT_GT(shown[1] - shown[0], 2 * (shown[3] - shown[2]));
    EXPECT_NEAR((shown[0] + shown[1]) * 0.5f, (low.x + high.x) * 0.5f, 3.0f);
    EXPECT_NEAR((shown[2] + shown[3]) * 0.5f, (low.y + high.y) * 0.5f, 3.0f);

    // A box between the camera and the sign hides its text (it covers the sight lines to all four corners).
    Box("Screen", {-2.5f, 1.2f, -2.5f}, {3, 3, 0.2f}, Color(0.3f, 0.3f, 0.3f));
    Render();
    EXPECT_LT(whiteBox()[1], 0) << "the text shows through the box in front of it";
}

TEST_F(GlRenderBackendTest, LabelsDrawTheirTextInsideTheirRectWhereTheyAreAligned) {
    Render();
    const std::vector<uint8_t> worldOnly = pixels;
    GameObject& canvasObject = world.Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& box = world.Create("Caption");
    box.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    auto& rect = box.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 0};
    rect.SizeDelta = {200, 100};
    rect.AnchoredPosition = {40, 40};
    Label& label = box.AddComponent<Label>();
    label.Text = "Tesmora";
    label.FontSize = 20;
    label.Color = Color::White();

    struct Case {
        TextAlignment Alignment;
        bool Left, Bottom;   // which half of the rect the text must sit in
    };
    for (const Case c : {Case{TextAlignment::LowerLeft, true, true}, Case{TextAlignment::UpperRight, false, false}}) {
        label.Alignment = c.Alignment;
        Render();
        // The box around every pixel the text changed.
        int minX = width, minY = height, maxX = -1, maxY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                if (std::abs(pixels[i] - worldOnly[i]) + std::abs(pixels[i + 1] - worldOnly[i + 1]) +
                        std::abs(pixels[i + 2] - worldOnly[i + 2]) < 24)
                    continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        const std::string what = "alignment " + std::to_string(static_cast<int>(c.Alignment));
        ASSERT_GE(maxX, 0) << what << ": no text drawn";
        EXPECT_GE(minX, 40) << what;
        EXPECT_LT(maxX, 240) << what;
        EXPECT_GE(minY, 40) << what;
        EXPECT_LT(maxY, 140) << what;
        // Seven glyphs at 20 pixels are wider than tall, and they hug the requested corner.
        EXPECT_GT(maxX - minX, maxY - minY) << what;
        EXPECT_EQ(maxX < 140, c.Left) << what;
        EXPECT_EQ(minX >= 140, !c.Left) << what;
        EXPECT_EQ(maxY < 90, c.Bottom) << what;
        EXPECT_EQ(minY >= 90, !c.Bottom) << what;
    }
}

TEST_F(GlRenderBackendTest, SteadyFramesAllocateNothingAndCacheWhatTheyDraw) {
    Box("Glass", {-1.5f, 0.5f, -1}, {1, 1, 1}, Color(0.5f, 0.8f, 1.0f, 0.4f), BlendMode::Fade);
    GameObject& trail = world.Create("Trail");
    auto& line = trail.AddComponent<LineRenderer>();
    line.SetPositions({{-3, 0.1f, -1}, {0, 0.1f, 1}, {3, 0.1f, -1}});
    GameObject& canvasObject = world.Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& caption = world.Create("Caption");
    caption.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    caption.AddComponent<RectTransform>().Stretch();
    caption.AddComponent<Label>().Text = "Level 1";

    if (!AllocationCountingActive()) GTEST_SKIP() << "the sanitizer owns operator new in this build";
    for (int i = 0; i < 5; ++i) Render();
    const size_t meshes = renderer->CachedMeshCount(), texts = renderer->CachedTextCount();
    ASSERT_GT(renderer->DrawSeconds(), 0.0);
    const DrawList list = world.Engine().GetSystem<RenderWorld>().LastDrawList();
    const std::vector<UIDrawItem> ui = UIWorld::Current()->DrawList();
    ASSERT_EQ(list.Items.size(), 4u);   // floor, player, glass, trail
    ASSERT_EQ(ui.size(), 1u);

    // The frame as the window run draws it, minus the engine step (which is the game's, not the renderer's).
    // Only this thread's allocations count: the GL driver's worker threads are not ours.
    const uint64_t before = t_threadAllocations;
    for (int i = 0; i < 10; ++i) {
        renderer->Draw(list);
        renderer->DrawUi(ui);
        renderer->EndFrame();
    }
    EXPECT_EQ(t_threadAllocations - before, 0u);
    EXPECT_EQ(renderer->CachedMeshCount(), meshes);
    EXPECT_EQ(renderer->CachedTextCount(), texts);
    EXPECT_EQ(meshes, 1u) << "every box shares the one cube mesh";
}
