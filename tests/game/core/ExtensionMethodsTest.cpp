/*
 * Checks the static helpers one group at a time: box geometry, component lookup, layer and flag
 * bits, animator parameters, angles, rectangles and camera visibility. Tests that need objects
 * build a fresh world of their own, so no scene state passes between them, while the pure
 * arithmetic runs on literal values or tables of cases. Where a helper is expected to report a
 * problem, a log capture is opened before the call and searched afterwards, next to a check of the
 * fallback result.
 */
#include "game/core/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/CharacterStates.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;
using platform::LogCapture;
using platform::LogLevel;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

namespace {

// Compares each axis on its own, since rotated corners carry rounding errors that exact equality
// would reject. The trace adds the name of the point to a failure, which would otherwise show only
// this helper's line.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Each value apart from None is a single bit, so sums such as 5 = Walk + Glow stand for sets.
enum class Abilities : int32_t { None = 0, Walk = 1, Push = 2, Glow = 4 };

// A base and a derived component, to tell a lookup that accepts derived types from one that wants
// the exact type.
class Marker : public platform::Component {};
class SpecialMarker : public Marker {};

}  // namespace

// ---- bounds ----

TEST(ExtensionMethodsBounds, UnitBoxScaledTwiceAtTheOrigin) {
    tesmora::test::TestWorld world;
    platform::Transform& t = world.Create("Box").GetTransform();
    t.SetLocalScale({2, 2, 2});

    BoundInfos b = ExtensionMethods::GetBoundInfos(t, Vector3::Zero(), Vector3::One());

    EXPECT_FLOAT_EQ(b.BoundsWidth, 2.0f);
    EXPECT_FLOAT_EQ(b.BoundsHeight, 2.0f);
    EXPECT_FLOAT_EQ(b.BoundsDepth, 2.0f);
    // Half the unit size, doubled by the scale.
    ExpectNear(b.LeftTopFront, {-1, 1, 1}, "LeftTopFront");
    // The corner diagonally opposite the one above. Together the two show that all three axes are
    // scaled about the centre.
    ExpectNear(b.RightBottomBack, {1, -1, -1}, "RightBottomBack");
    ExpectNear(b.BoundsBottom, {0, -1, 0}, "BoundsBottom");
}

TEST(ExtensionMethodsBounds, FacesAndCornersFollowTheBoxFrameWhenTurned) {
    tesmora::test::TestWorld world;
    platform::Transform& t = world.Create("Box").GetTransform();
    t.SetPosition({10, 0, 0});
    // A quarter turn about up carries local +X to world -Z and local +Z to world +X.
    t.SetRotation(platform::Quaternion::AngleAxis(90, Vector3::Up()));

    // The box is centred one unit up and has a different size on each axis, so an axis mixed up by
    // the turn gives a wrong number instead of passing by symmetry.
    BoundInfos b = ExtensionMethods::GetBoundInfos(t, {0, 1, 0}, {2, 4, 6});

    ExpectNear(b.BoundsCenter, {10, 1, 0}, "BoundsCenter");
    ExpectNear(b.BoundsLeft, {10, 1, 1}, "BoundsLeft");      // local (-1, 1, 0)
    ExpectNear(b.BoundsFront, {13, 1, 0}, "BoundsFront");    // local (0, 1, 3)
    ExpectNear(b.BoundsTop, {10, 3, 0}, "BoundsTop");        // local (0, 3, 0)
    // Local (1, 3, 3): the 3 along Z becomes +3 on world X, giving 13, and the 1 along X becomes
    // -1 on world Z.
    ExpectNear(b.RightTopFront, {13, 3, -1}, "RightTopFront");
    ExpectNear(b.LeftBottomBack, {7, -1, 1}, "LeftBottomBack");
    // Sizes stay tied to the box's own axes: the width is still 2 although that side now runs
    // along world Z.
    EXPECT_FLOAT_EQ(b.BoundsWidth, 2.0f);
    EXPECT_FLOAT_EQ(b.BoundsDepth, 6.0f);
}

TEST(ExtensionMethodsBounds, SizesUseTheLocalScaleWhileCornersUseTheWholeChain) {
    tesmora::test::TestWorld world;
    platform::GameObject& parent = world.Create("Parent");
    platform::GameObject& child = world.Create("Child");
    parent.GetTransform().SetLocalScale({3, 3, 3});
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // Set after parenting, so the local scale is exactly this when the bounds are taken, whatever
    // attaching to a scaled parent does to it.
    child.GetTransform().SetLocalScale({2, 1, 1});

    BoundInfos b = ExtensionMethods::GetBoundInfos(child.GetTransform(), Vector3::Zero(), Vector3::One());

    EXPECT_FLOAT_EQ(b.BoundsWidth, 2.0f);   // 1 x local 2; the parent's 3 is not in it
    EXPECT_FLOAT_EQ(b.BoundsHeight, 1.0f);
    ExpectNear(b.RightTopFront, {3, 1.5f, 1.5f}, "RightTopFront");   // 0.5 x 2 x 3, 0.5 x 3, 0.5 x 3
}

TEST(ExtensionMethodsBounds, ObjectBoundsComeFromItsBoxCollider) {
    tesmora::test::TestWorld world;
    platform::GameObject& o = world.Create("Crate");
    o.GetTransform().SetPosition({0, 5, 0});
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.SetCenter({0, 0.5f, 0});
    box.SetSize({1, 1, 1});

    BoundInfos b = ExtensionMethods::GetBoundInfos(o);

    ExpectNear(b.BoundsCenter, {0, 5.5f, 0}, "BoundsCenter");
    ExpectNear(b.BoundsBottom, {0, 5, 0}, "BoundsBottom");   // the collider sits on the object's origin
    // Height 5, plus the collider's centre at 0.5, plus half its size, gives 6. Back is the
    // negative Z side, hence -0.5.
    ExpectNear(b.RightTopBack, {0.5f, 6, -0.5f}, "RightTopBack");
}

TEST(ExtensionMethodsBounds, ObjectWithoutBoxColliderIsReportedAndGetsAPointBox) {
    tesmora::test::TestWorld world;
    platform::GameObject& o = world.Create("Ghost");
    o.GetTransform().SetPosition({1, 2, 3});
    LogCapture log;

    BoundInfos b = ExtensionMethods::GetBoundInfos(o);

    EXPECT_TRUE(log.Has(LogLevel::Error, "GetBoundInfos: object 'Ghost' has no BoxCollider; expected one"));
    // With no collider to measure, the box has no width and its corner falls on the object's own
    // position.
    EXPECT_FLOAT_EQ(b.BoundsWidth, 0.0f);
    ExpectNear(b.LeftTopFront, {1, 2, 3}, "LeftTopFront");
}

// ---- components ----

TEST(ExtensionMethods, GetComponentNoAllocFindsTheFirstLiveMatch) {
    tesmora::test::TestWorld world;
    platform::GameObject& o = world.Create("Holder");
    // The derived component is added first on purpose: a search that accepts derived types stops
    // here, while the exact search for Marker has to pass over it to reach the second one.
    SpecialMarker& special = o.AddComponent<SpecialMarker>();
    Marker& plain = o.AddComponent<Marker>();

    EXPECT_EQ(ExtensionMethods::GetComponentNoAlloc<Marker>(o), &special);   // derived types match
    EXPECT_EQ(ExtensionMethods::GetComponentNoAlloc(o, typeid(Marker)), &plain);   // exact type only
    EXPECT_EQ(ExtensionMethods::GetComponentNoAlloc(o, typeid(SpecialMarker)), &special);

    // No world step follows, so the lookups must skip a destroyed component at once, not only
    // after the world has cleaned it up.
    platform::GameObject::Destroy(special);
    EXPECT_EQ(ExtensionMethods::GetComponentNoAlloc<Marker>(o), &plain);
    EXPECT_EQ(ExtensionMethods::GetComponentNoAlloc(o, typeid(SpecialMarker)), nullptr);
    // The plain Marker is still attached, but a base object does not satisfy a search for the
    // derived type.
    EXPECT_EQ(ExtensionMethods::GetComponentNoAlloc<SpecialMarker>(o), nullptr);
}

// ---- layer masks ----

TEST(ExtensionMethods, ContainsTakesTheLayerModulo32) {
    struct Case {
        // Unsigned, because bit 31 does not fit a positive 32-bit int. The cast in the loop hands
        // the same bits over as the signed mask.
        uint32_t mask;
        int layer;
        bool expected;
    };
    const Case cases[] = {
        {1u << 5, 5, true},   {1u << 5, 4, false},
        {1u << 1, 33, true},  // 33 mod 32 = 1
        {1u << 31, -1, true}, // -1 mod 32, as a non-negative remainder, = 31
        {1u << 31, 31, true}, {0xFFFFFFFEu, 0, false},
        {1u << 0, -32, true}, {1u << 30, -34, true},   // -34 = -2 x 32 + 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " layer " << c.layer);
        EXPECT_EQ(ExtensionMethods::Contains(static_cast<int32_t>(c.mask), c.layer), c.expected);
    }
}

TEST(ExtensionMethods, ContainsReadsTheObjectsLayer) {
    tesmora::test::TestWorld world;
    platform::GameObject& o = world.Create("Platform");
    o.SetLayer(8);

    // Layer 8 is an index, not a mask: it is found in 1 << 8 = 256 and not in the neighbouring bit
    // 512.
    EXPECT_TRUE(ExtensionMethods::Contains(1 << 8, o));
    EXPECT_FALSE(ExtensionMethods::Contains(1 << 9, o));
    EXPECT_TRUE(ExtensionMethods::Contains(platform::LayerMask(1 << 8), o));
}

// ---- animator parameters ----

TEST(ExtensionMethods, HasParameterOfTypeWantsNameAndTypeBoth) {
    using Type = platform::AnimatorControllerParameterType;
    tesmora::test::TestWorld world;
    auto& animator = world.CreateWith<platform::Animator>("Body");
    auto controller = platform::AnimatorController::Create();
    // Three parameters of different types, so a lookup can fail on the type while the name is
    // right, and on the name while the type is right.
    controller->AddBool("Grounded").AddFloat("Speed").AddTrigger("Jump");
    animator.Controller = controller;

    EXPECT_TRUE(ExtensionMethods::HasParameterOfType(&animator, "Grounded", Type::Bool));
    EXPECT_TRUE(ExtensionMethods::HasParameterOfType(&animator, "Jump", Type::Trigger));
    EXPECT_FALSE(ExtensionMethods::HasParameterOfType(&animator, "Speed", Type::Int));   // wrong type
    EXPECT_FALSE(ExtensionMethods::HasParameterOfType(&animator, "speed", Type::Float)); // names are exact
    EXPECT_FALSE(ExtensionMethods::HasParameterOfType(&animator, "", Type::Float));
    // A null animator is an accepted input and answers false, so callers may ask before they have
    // one.
    EXPECT_FALSE(ExtensionMethods::HasParameterOfType(nullptr, "Grounded", Type::Bool));
}

// ---- flags ----

TEST(ExtensionMethods, HasFlagNeedsEveryBitOfTheValue) {
    // 3 is binary 11, so it holds both 1 and 2. The test is whether all bits asked for are
    // present, not whether some overlap.
    EXPECT_TRUE(ExtensionMethods::HasFlag(3, 1));
    EXPECT_TRUE(ExtensionMethods::HasFlag(3, 2));
    EXPECT_FALSE(ExtensionMethods::HasFlag(1, 2));
    EXPECT_FALSE(ExtensionMethods::HasFlag(1, 3));   // one of two bits is not enough

    // 5 is Walk (1) plus Glow (4). No enumerator has that value, so the cast is needed to build
    // the combination.
    auto walkAndGlow = static_cast<Abilities>(5);
    EXPECT_TRUE(ExtensionMethods::HasFlag(walkAndGlow, Abilities::Glow));
    EXPECT_FALSE(ExtensionMethods::HasFlag(walkAndGlow, Abilities::Push));
    EXPECT_TRUE(ExtensionMethods::HasFlag(walkAndGlow, Abilities::None));   // no bits asked, none missing
}

TEST(ExtensionMethods, HasFlagOfAnotherEnumerationIsLoggedAndFalse) {
    LogCapture log;

    // Same bits (Frozen = 2 in both readings) so only the type check can give the answer false.
    bool result = ExtensionMethods::HasFlag(CharacterStates::CharacterConditions::Frozen, Abilities::Push);

    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Enumeration type mismatch.  The flag is of type '(anonymous namespace)::Abilities', "
                        "was expecting 'GameEngine::CharacterStates::CharacterConditions'."));
}

// ---- angles and rectangles ----

TEST(ExtensionMethods, NormalizeAngleLandsInHalfOpenTurn) {
    struct Case {
        float in, out;
    };
    // Whole turns drop out in both directions: 725 - 720 = 5 and -30 + 360 = 330. The last case is
    // a rounding trap: -1e-7 + 360 in float rounds to exactly 360, which lies outside the range,
    // so it has to come out as 0.
    const Case cases[] = {{-30, 330}, {720, 0}, {360, 0}, {0, 0}, {359.5f, 359.5f}, {-720, 0}, {725, 5}, {-1e-7f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        float got = ExtensionMethods::NormalizeAngle(c.in);
        EXPECT_NEAR(got, c.out, 1e-4f);
        // The tolerance above would let a tiny negative result pass for 0. These two bounds hold
        // the range exactly: 0 is included, 360 is not.
        EXPECT_GE(got, 0.0f);
        EXPECT_LT(got, 360.0f);
    }
}

TEST(ExtensionMethods, RotateTurnsCounterClockwise) {
    Vector2 r = ExtensionMethods::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);

    // (2, 1) turned by 30 degrees: (2 cos30 - sin30, 2 sin30 + cos30).
    Vector2 s = ExtensionMethods::Rotate({2, 1}, 30);
    // About (1.232, 1.866). Both input components are nonzero, so a wrong sign in either sine term
    // shows up, which the unit vector above cannot reveal for both.
    EXPECT_NEAR(s.x, 2 * 0.8660254f - 0.5f, 1e-5f);
    EXPECT_NEAR(s.y, 2 * 0.5f + 0.8660254f, 1e-5f);
}

TEST(ExtensionMethods, IntersectsCountsTouchingEdges) {
    const Rect a(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool expected;
    };
    // Rectangles are given as x, y, width, height. The first one ends at 0 + 10 = 10, so a
    // neighbour starting at 10 touches it and one at 10.01 does not. The last case ends at -6 + 5
    // = -1, short of the lower edge at 0.
    const Case cases[] = {
        {{5, 5, 10, 10}, true},     // overlap
        {{10, 0, 5, 5}, true},      // shares the right edge
        {{10, 10, 1, 1}, true},     // shares only a corner
        {{10.01f, 0, 5, 5}, false}, // just beyond
        {{2, 2, 1, 1}, true},       // inside
        {{0, -6, 10, 5}, false},    // below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y);
        EXPECT_EQ(ExtensionMethods::Intersects(a, c.other), c.expected);
        EXPECT_EQ(ExtensionMethods::Intersects(c.other, a), c.expected);   // symmetric
    }
}

TEST(ExtensionMethods, IsVisibleFromAsksTheCamerasViewVolume) {
    tesmora::test::TestWorld world;
    platform::GameObject& eye = world.Create("Camera");
    platform::Camera& camera = eye.AddComponent<platform::Camera>();
    // A square view makes the horizontal spread equal to the vertical one, so the sideways
    // estimate below can use the vertical angle.
    camera.SetAspect(1.0f);
    // The camera sits at the origin looking down +Z.
    platform::MeshRenderer& ahead = world.CreateWith<platform::MeshRenderer>("Ahead");
    ahead.GetTransform().SetPosition({0, 0, 10});
    platform::MeshRenderer& behind = world.CreateWith<platform::MeshRenderer>("Behind");
    behind.GetTransform().SetPosition({0, 0, -10});
    // 60 degrees of vertical view at 10 units covers about +-5.8 units: 50 to the side is well out.
    platform::MeshRenderer& aside = world.CreateWith<platform::MeshRenderer>("Aside");
    aside.GetTransform().SetPosition({50, 0, 10});

    EXPECT_TRUE(ExtensionMethods::IsVisibleFrom(ahead, camera));
    EXPECT_FALSE(ExtensionMethods::IsVisibleFrom(behind, camera));
    EXPECT_FALSE(ExtensionMethods::IsVisibleFrom(aside, camera));

    eye.GetTransform().SetRotation(platform::Quaternion::AngleAxis(180, Vector3::Up()));   // turn round
    // The half turn swaps the two answers with no world step in between, so visibility has to
    // follow the camera's rotation at the time of the call.
    EXPECT_TRUE(ExtensionMethods::IsVisibleFrom(behind, camera));
    EXPECT_FALSE(ExtensionMethods::IsVisibleFrom(ahead, camera));
}
