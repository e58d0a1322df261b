#include "game/character/controller/CharacterControllerAbility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterManager.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/controller/CharacterControllerPhysicsVolume.h"
#include "game/character/controller/SurfaceModifier.h"
#include "game/core/ExtensionMethods.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/time/Time.h"
#include "tests/game/character/controller/CharacterControllerTestScene.h"

namespace {

using GameEngine::CharacterControllerAbility;
using platform::Vector3;
using tesmora::test::ControllerScene;

constexpr float kRayOffset = 0.05f;   // the controller's default skin distance
constexpr float kEps = 1e-4f;

// ----------------------------------------------------------------------------------------------------------
// Ray grids

TEST(CharacterControllerAbility, RayCountsFollowTheSpacingAndTheBufferFitsTheLargestGrid) {
    struct Case {
        Vector3 size;
        int x, y, z, buffer;
    };
    // Spacing 0.5: an extent of 1 is exactly 2 spaces → 3 rays; 2 → 5; 1.25 (2.5 spaces) → 4; anything below
    // the spacing still gets its two end rays. The buffer is largest × (largest + 1).
    const Case cases[] = {
        {{1.0f, 2.0f, 1.0f}, 3, 5, 3, 30},
        {{0.2f, 0.3f, 0.4f}, 2, 2, 2, 6},
        {{1.25f, 0.5f, 0.75f}, 4, 2, 3, 20},
    };
    for (const Case& c : cases) {
        ControllerScene scene;
        CharacterControllerAbility& ch = scene.Character({0, 5, 0}, {}, {}, c.size);
        SCOPED_TRACE(testing::Message() << "size " << c.size.x << "," << c.size.y << "," << c.size.z);
        EXPECT_EQ(ch.NumberOfRaysForSurfaceX(), c.x);
        EXPECT_EQ(ch.NumberOfRaysForSurfaceY(), c.y);
        EXPECT_EQ(ch.NumberOfRaysForSurfaceZ(), c.z);
        EXPECT_EQ(ch.RaycastBufferSize(), c.buffer);
    }
}

// A level whose spacing is not positive would ask for unbounded grids.
class ControllerWithSpacing : public CharacterControllerAbility {
public:
    static inline float Spacing = 0.0f;
    float CurrentRaycastSpace() const override { return Spacing; }
};

TEST(CharacterControllerAbility, NonPositiveRaycastSpaceWarnsOnceAndUsesHalfAUnit) {
    for (float spacing : {0.0f, -1.0f}) {
        ControllerScene scene;
        platform::LogCapture log;
        ControllerWithSpacing::Spacing = spacing;
        scene.Floor();
        platform::Engine::CreationBatch* batch = new platform::Engine::CreationBatch(scene.Engine());
        platform::GameObject& o = scene.Create("Spaced");
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = {1, 2, 1};
        box.Center = {0, 1, 0};
        auto& c = o.AddComponent<ControllerWithSpacing>();
        c.PlatformMask = platform::LayerMask::GetMask("Platforms");
        delete batch;
        scene.Driver().Entries.push_back({&c, {}});
        scene.Step(30);
        // Same counts as the 0.5 fallback gives a 1 × 2 × 1 box, and one warning however many refreshes ran.
        EXPECT_EQ(c.NumberOfRaysForSurfaceX(), 3);
        EXPECT_EQ(c.NumberOfRaysForSurfaceY(), 5);
        EXPECT_EQ(c.NumberOfRaysForSurfaceZ(), 3);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
        EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "RaycastSpace"));
        EXPECT_TRUE(c.State().IsGrounded());
    }
}

// A spacing of a millionth, or a scale of 1e19 (whose ratio does not fit an integer), would ask for millions of
// rays per frame: each side stops at MaxRaysPerSide, said once. A side within the cap keeps its exact count.
TEST(CharacterControllerAbility, RayCountsStopAtTheCapWithOneWarning) {
    constexpr int Cap = CharacterControllerAbility::MaxRaysPerSide;
    struct Case {
        float spacing;
        Vector3 scale;
        int x, y, z;
    };
    const Case cases[] = {
        // 1 / 1e-6 = a million spaces on every side.
        {1e-6f, {1, 1, 1}, Cap, Cap, Cap},
        // 1e19 × 1 / 0.5: far past any integer; y stays at 2 / 0.5 = 4 spaces → 5 rays.
        {0.5f, {1e19f, 1, 1}, Cap, 5, 3},
        // 127 spaces is exactly the cap (127 × 0.5 = 63.5), one more space is over it.
        {0.5f, {63.5f, 1, 1}, Cap, 5, 3},
        {0.5f, {64.0f, 1, 1}, Cap, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << " scale x " << c.scale.x);
        ControllerScene scene;
        platform::LogCapture log;
        ControllerWithSpacing::Spacing = c.spacing;
        platform::Engine::CreationBatch* batch = new platform::Engine::CreationBatch(scene.Engine());
        platform::GameObject& o = scene.Create("Huge");
        o.GetTransform().SetLocalScale(c.scale);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = {1, 2, 1};
        auto& ch = o.AddComponent<ControllerWithSpacing>();
        delete batch;
        scene.Driver().Entries.push_back({&ch, {}});
        scene.Step(3);
        EXPECT_EQ(ch.NumberOfRaysForSurfaceX(), c.x);
        EXPECT_EQ(ch.NumberOfRaysForSurfaceY(), c.y);
        EXPECT_EQ(ch.NumberOfRaysForSurfaceZ(), c.z);
        EXPECT_LE(ch.RaycastBufferSize(), Cap * (Cap + 1));
        const bool over = c.scale.x > 63.5f || c.spacing < 0.01f;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), over ? 1 : 0);
        if (over) {
            EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "rays along a side; using 128"));
        }
    }
}

// ----------------------------------------------------------------------------------------------------------
// Falling and landing

TEST(CharacterControllerAbility, FastFallsLandOnTopAtTheSkinDistanceWithJustGotGroundedThatFrame) {
    const float heights[] = {0.5f, 3.0f, 20.0f, 80.0f};
    const float steps[] = {1.0f / 240.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 10.0f};
    for (float height : heights) {
        for (float dt : steps) {
            SCOPED_TRACE(testing::Message() << "height " << height << " dt " << dt);
            ControllerScene scene;
            // A thin floor: a fall of many times its thickness per frame must still stop on it.
            scene.Floor(0.0f, {20.0f, 0.2f, 20.0f});
            CharacterControllerAbility& c = scene.Character({0, height, 0});
            int landings = 0;
            float maxFallPerFrame = 0.0f;
            const int frames = static_cast<int>(8.0f / dt);
            for (int i = 0; i < frames; ++i) {
                const float before = ControllerScene::Feet(c);
                scene.Step(1, dt);
                const float feet = ControllerScene::Feet(c);
                maxFallPerFrame = std::max(maxFallPerFrame, before - feet);
                // Never below the floor's top, and never closer to it than the skin distance.
                ASSERT_GE(feet, kRayOffset - kEps) << "frame " << i;
                if (c.State().JustGotGrounded) {
                    ++landings;
                    // The landing frame ends with the bottom exactly RayOffset above the floor.
                    EXPECT_NEAR(feet, kRayOffset, kEps);
                }
            }
            EXPECT_EQ(landings, 1);
            EXPECT_TRUE(c.State().IsGrounded());
            EXPECT_NEAR(ControllerScene::Feet(c), kRayOffset, kEps);
            EXPECT_EQ(c.Speed(), Vector3::Zero());
            if (height >= 20.0f && dt >= 1.0f / 30.0f) {
                // These falls move many skin distances a frame (at 1/10 s, falling at 30 units/s after one
                // second, 3 units a frame is 60 times RayOffset): the case the ray extension exists for.
                EXPECT_GT(maxFallPerFrame, 10.0f * kRayOffset);
            }
        }
    }
}

// ----------------------------------------------------------------------------------------------------------
// Standing still

TEST(CharacterControllerAbility, IdleOnFlatGroundAndGentleSlopesDoesNotDriftOrFlicker) {
    struct Case {
        const char* name;
        float slope;   // 0 = flat floor
    };
    const Case cases[] = {{"flat", 0.0f}, {"10 degrees", 10.0f}, {"20 degrees", 20.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ControllerScene scene;
        scene.Floor();
        float feetY = kRayOffset;
        if (k.slope > 0.0f) {
            scene.Ramp(k.slope, 0.0f, 12.0f);
            // Stand at x = 4; the highest ground under the box is its uphill edge, 0.49 further on.
            feetY = ControllerScene::RampHeightAt(k.slope, 0.0f, 4.49f) + kRayOffset;
        }
        CharacterControllerAbility& c = scene.Character({4.0f, feetY + 0.3f, 0.0f});
        scene.StepSeconds(1.0f);   // settle
        ASSERT_TRUE(c.State().IsGrounded());
        const Vector3 settled = c.CurrentPosition();
        EXPECT_NEAR(ControllerScene::Feet(c), feetY, 2e-3f);
        for (int i = 0; i < 600; ++i) {   // 10 s at 60 frames/s
            scene.Step();
            ASSERT_TRUE(c.State().IsGrounded()) << "frame " << i;
            ASSERT_EQ(c.Speed(), Vector3::Zero()) << "frame " << i;
        }
        EXPECT_EQ(c.CurrentPosition(), settled);
    }
}

// ----------------------------------------------------------------------------------------------------------
// Walking

TEST(CharacterControllerAbility, WalkingAcrossFlushBoxesKeepsItsSpeedWithoutSnagging) {
    struct Case {
        const char* name;
        float secondTopY;   // top of the second box; the first is at 0
    };
    // 0: truly flush; 0.001: a rounding-sized step. Both are below the lowest side ray (RayOffset + RayInset
    // = 0.06 above the ground), so the below pass climbs them instead of the side pass blocking.
    const Case cases[] = {{"flush", 0.0f}, {"1 mm step", 0.001f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ControllerScene scene;
        scene.Box("A", {-5.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 4.0f});
        scene.Box("B", {5.0f, k.secondTopY - 0.5f, 0.0f}, {10.0f, 1.0f, 4.0f});
        const float speed = 4.0f;
        CharacterControllerAbility& c =
            scene.Character({-3.0f, kRayOffset, 0.0f}, {}, [&](CharacterControllerAbility& cc) { cc.SetAxisXForce(speed); });
        scene.Step(2);
        for (int i = 0; i < 90; ++i) {   // 1.5 s: from x = -3 across the seam at 0 to about x = 3
            const Vector3 before = c.CurrentPosition();
            scene.Step();
            const Vector3 moved = c.CurrentPosition() - before;
            ASSERT_NEAR(moved.x, speed * tesmora::test::TestWorld::Dt, 1e-4f) << "frame " << i;
            ASSERT_FALSE(c.State().IsCollidingRight) << "frame " << i;
            ASSERT_TRUE(c.State().IsGrounded()) << "frame " << i;
        }
        EXPECT_GT(c.CurrentPosition().x, 2.0f);
        EXPECT_NEAR(ControllerScene::Feet(c), k.secondTopY + kRayOffset, 1e-3f);
    }
}

TEST(CharacterControllerAbility, StopsTwoSkinDistancesFromAWallAndSetsTheSideFlag) {
    // Moving right at 5 units/s with dt 0.02 plans 0.1 a frame. The ray reaches 0.1 + half width + 0.1 from
    // the centre plane: a wall 0.1 beyond the side is hit, and the character stops where it is (gap 0.1 −
    // 2 × RayOffset = 0); a wall 0.3 beyond is out of reach and the full 0.1 is moved.
    struct Case {
        float wallGap;
        float expectedMove;
        bool colliding;
    };
    const Case cases[] = {{0.1f, 0.0f, true}, {0.3f, 0.1f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wallGap);
        ControllerScene scene;
        scene.Floor();
        // The character's right side is at x = 0.5; the wall's face is wallGap beyond it.
        scene.Box("Wall", {0.5f + k.wallGap + 0.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
        CharacterControllerAbility& c = scene.Character({0.0f, kRayOffset, 0.0f});
        scene.Step(3, 0.02f);
        ASSERT_TRUE(c.State().IsGrounded());
        scene.SetBeforeFrame(c, [](CharacterControllerAbility& cc) { cc.SetAxisXForce(5.0f); });
        const float x0 = c.CurrentPosition().x;
        scene.Step(1, 0.02f);
        EXPECT_NEAR(c.CurrentPosition().x - x0, k.expectedMove, 1e-4f);
        EXPECT_EQ(c.State().IsCollidingRight, k.colliding);
        EXPECT_NEAR(c.Speed().x, k.colliding ? 0.0f : 5.0f, 1e-3f);
        if (k.colliding) {
            EXPECT_EQ(c.CollidingXAxisTo.Get()->Name(), "Wall");
        }
    }
}

TEST(CharacterControllerAbility, ClimbsSlopesUnderTheLimitAndIsBlockedBySteeperOnes) {
    struct Case {
        float angle;
        bool climbs;
    };
    // The default limit is 30°: 10° and 20° are walked up, 45° and 60° stop the character at their foot.
    const Case cases[] = {{10.0f, true}, {20.0f, true}, {45.0f, false}, {60.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        ControllerScene scene;
        scene.Floor();
        scene.Ramp(k.angle, 2.0f, 10.0f);
        CharacterControllerAbility& c = scene.Character(
            {0.0f, kRayOffset, 0.0f}, {}, [](CharacterControllerAbility& cc) { cc.SetAxisXForce(3.0f); });
        scene.Step(150);
        if (k.climbs) {
            // 3 units/s for 2.5 s from x = 0: well onto the ramp; the feet follow its surface (under the box's
            // uphill edge, 0.49 ahead of the centre, plus the skin distance).
            const float x = c.CurrentPosition().x;
            EXPECT_GT(x, 4.0f);
            EXPECT_NEAR(ControllerScene::Feet(c), ControllerScene::RampHeightAt(k.angle, 2.0f, x + 0.49f) + kRayOffset,
                        0.08f);
            EXPECT_FALSE(c.State().IsCollidingRight);
        } else {
            // Stopped before the foot at x = 2: the box's right side (x + 0.5) stays short of it.
            EXPECT_LT(c.CurrentPosition().x + 0.5f, 2.0f);
            EXPECT_GT(c.CurrentPosition().x + 0.5f, 1.7f);
            EXPECT_TRUE(c.State().IsCollidingRight);
            // The speed is the achieved displacement over dt: the gap left is zero up to rounding.
            EXPECT_NEAR(c.Speed().x, 0.0f, 1e-4f);
            EXPECT_NEAR(ControllerScene::Feet(c), kRayOffset, kEps);
        }
    }
}

TEST(CharacterControllerAbility, SideRaysMeasureSlopesAndOnlySteepOnesBlockOrBecomeContacts) {
    struct Case {
        float angle;
        bool blocks;
    };
    const Case cases[] = {{20.0f, false}, {45.0f, true}, {90.0f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        ControllerScene scene;
        // A character floating beside the ramp (gravity off) with its lowest side ray, 1.31 up, meeting the
        // surface 0.58 from the centre plane: within the ray's reach of 1/60 + 0.5 + 0.1.
        const float lowestRay = 1.31f;
        const float hitX = k.angle < 90.0f ? lowestRay / std::tan(k.angle * platform::Mathf::Deg2Rad) : 1.0f;
        if (k.angle < 90.0f) scene.Ramp(k.angle, 0.0f, 10.0f);
        else scene.Box("Wall", {hitX + 0.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
        CharacterControllerAbility& c = scene.Character({hitX - 0.58f, 1.3f, 0.0f}, [](CharacterControllerAbility& cc) {
            cc.GravityActive(false);
        });
        scene.SetBeforeFrame(c, [](CharacterControllerAbility& cc) { cc.SetAxisXForce(1.0f); });
        scene.Step(1);
        EXPECT_NEAR(c.State().LateralSlopeAngle, k.angle, 0.01f);
        EXPECT_EQ(c.State().IsCollidingRight, k.blocks);
        EXPECT_EQ(c.ContactList().empty(), !k.blocks);
        EXPECT_EQ(c.State().DistanceToRightCollider < 0.0f, !k.blocks);
    }
}

// What a wall thinner than the ray spacing does. The side rays are segments from the centre plane as long as
// this frame's motion plus half the box and two skin distances, so a wall of any thickness across the whole
// face is met, however fast the character goes. What the grid can miss is a post narrower than the gap
// between two rays (0.49 on a 1-deep box with spacing 0.5): such a post slips between the rays and the
// character walks through it. Level content keeps posts at least as wide as the spacing.
TEST(CharacterControllerAbility, ThinWallsBlockButPostsBetweenRaysAreWalkedThrough) {
    struct Case {
        const char* name;
        Vector3 size;      // of the obstacle, whose near face is at x = 3
        float centerZ;
        float speed;
        bool blocks;
    };
    const Case cases[] = {
        {"2 cm wall", {0.02f, 3.0f, 4.0f}, 0.0f, 3.0f, true},
        {"2 cm wall, 50 units/s (0.83 a frame)", {0.02f, 3.0f, 4.0f}, 0.0f, 50.0f, true},
        // Rays run at z = -0.49, 0 and +0.49: a 10 cm post centred at z = 0.25 lies between two of them.
        {"10 cm post between rays", {0.1f, 3.0f, 0.1f}, 0.25f, 3.0f, false},
        // The same post on the centre ray is met.
        {"10 cm post on a ray", {0.1f, 3.0f, 0.1f}, 0.0f, 3.0f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ControllerScene scene;
        scene.Floor();
        scene.Box("Obstacle", {3.0f + k.size.x * 0.5f, k.size.y * 0.5f, k.centerZ}, k.size);
        const float speed = k.speed;
        CharacterControllerAbility& c = scene.Character(
            {0.0f, kRayOffset, 0.0f}, {}, [speed](CharacterControllerAbility& cc) { cc.SetAxisXForce(speed); });
        scene.StepSeconds(k.speed > 10.0f ? 0.5f : 3.0f);
        if (k.blocks) {
            // Stopped with the two skin distances left (within one frame's rounding).
            EXPECT_NEAR(c.CurrentPosition().x + 0.5f, 3.0f - 2.0f * kRayOffset, 1e-3f);
            EXPECT_TRUE(c.State().IsCollidingRight);
        } else {
            EXPECT_GT(c.CurrentPosition().x, 4.0f);
        }
    }
}

// ----------------------------------------------------------------------------------------------------------
// One-way and mid-height platforms

TEST(CharacterControllerAbility, RisesThroughAOneWayPlatformAndLandsOnIt) {
    // The game has no jump: an upward force of 14 units/s (an ability's launch) against gravity 30 rises
    // 14² / 60 ≈ 3.3, enough for the feet to clear the platform's top at 2.5 before falling back.
    const char* layers[] = {"OneWayPlatforms", "MovingOneWayPlatforms"};
    for (const char* layer : layers) {
        SCOPED_TRACE(layer);
        ControllerScene scene;
        scene.Floor();
        scene.Box("One Way", {0.0f, 2.4f, 0.0f}, {4.0f, 0.2f, 4.0f}, layer);   // 2.3 .. 2.5
        CharacterControllerAbility& c = scene.Character({0.0f, kRayOffset, 0.0f});
        scene.Step(5);
        ASSERT_TRUE(c.State().IsGrounded());
        bool launched = false;
        scene.SetBeforeFrame(c, [&launched](CharacterControllerAbility& cc) {
            if (!launched) cc.SetAxisYForce(14.0f);
            launched = true;
        });
        float highest = 0.0f;
        int landings = 0;
        for (int i = 0; i < 180; ++i) {
            scene.Step();
            highest = std::max(highest, ControllerScene::Feet(c));
            // The head passes the platform's underside: nothing above stopped the rise.
            ASSERT_FALSE(c.State().IsCollidingAbove) << "frame " << i;
            if (c.State().JustGotGrounded) {
                ++landings;
                EXPECT_NEAR(ControllerScene::Feet(c), 2.5f + kRayOffset, kEps);
            }
        }
        EXPECT_GT(highest, 2.5f);
        EXPECT_EQ(landings, 1);
        EXPECT_NEAR(ControllerScene::Feet(c), 2.5f + kRayOffset, kEps);
        EXPECT_EQ(c.StandingOn.Get()->Name(), "One Way");
    }
}

TEST(CharacterControllerAbility, StandingUnderAOneWayPlatformAtHeadHeightDoesNotShake) {
    struct Case {
        const char* name;
        float gapAboveHead;   // between the head (2.05) and the platform's underside
    };
    const Case cases[] = {{"touching", 0.0f}, {"1 cm", 0.01f}, {"overlapping the head by 5 cm", -0.05f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ControllerScene scene;
        scene.Floor();
        const float underside = kRayOffset + ControllerScene::CharacterHeight + k.gapAboveHead;
        scene.Box("One Way", {0.0f, underside + 0.1f, 0.0f}, {4.0f, 0.2f, 4.0f}, "OneWayPlatforms");
        CharacterControllerAbility& c = scene.Character({0.0f, kRayOffset, 0.0f});
        scene.Step(10);
        const Vector3 start = c.CurrentPosition();
        for (int i = 0; i < 600; ++i) {
            scene.Step();
            ASSERT_EQ(c.CurrentPosition(), start) << "frame " << i;
            ASSERT_TRUE(c.State().IsGrounded()) << "frame " << i;
        }
        EXPECT_NEAR(start.y, kRayOffset, kEps);
    }
}

TEST(CharacterControllerAbility, MidHeightPlatformsAreIgnoredBelowWhileStandingOnOtherGround) {
    // A platform whose top is at knee height (0.5) appears around a character standing on the floor: an
    // ordinary platform there is ground under the box's centre, so the character is lifted onto it (the half
    // unit snapped in one frame becomes an achieved speed of 30 units/s, so it hops before settling there);
    // a mid-height one is not seen below while the character stands on other ground, so it stays put.
    struct Case {
        const char* layer;
        float expectedFeet;
    };
    const Case cases[] = {{"Platforms", 0.5f + kRayOffset}, {"MidHeightOneWayPlatforms", kRayOffset}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layer);
        ControllerScene scene;
        scene.Floor();
        CharacterControllerAbility& c = scene.Character({0.0f, kRayOffset, 0.0f});
        scene.Step(5);
        scene.Box("Knee Platform", {0.0f, 0.3f, 0.0f}, {3.0f, 0.4f, 3.0f}, k.layer);   // 0.1 .. 0.5
        scene.StepSeconds(4.0f);
        EXPECT_NEAR(ControllerScene::Feet(c), k.expectedFeet, kEps);
        EXPECT_TRUE(c.State().IsGrounded());
    }
}

// A level's shelf level with the floor it adjoins: walking off the floor onto it, the character loses the floor
// for a frame, is falling by then, and the shelf holds it whatever its kind. Levels rely on this (a mid-height
// shelf walked onto from stone is ground, not a trap door), so a change that drops the walker must show here.
TEST(CharacterControllerAbility, ShelvesLevelWithTheFloorHoldAWalkerOfEveryKind) {
    const char* layers[] = {"Platforms", "OneWayPlatforms", "MidHeightOneWayPlatforms", "MovingPlatforms"};
    for (const char* layer : layers) {
        SCOPED_TRACE(layer);
        ControllerScene scene;
        scene.Floor(0.0f, {10.0f, 1.0f, 10.0f}, {-5.0f, 0.0f, 0.0f});          // x -10 .. 0
        scene.Box("Shelf", {5.0f, -0.25f, 0.0f}, {10.0f, 0.5f, 10.0f}, layer);   // x 0 .. 10, top at 0
        CharacterControllerAbility& c = scene.Character(
            {-3.0f, kRayOffset, 0.0f}, {}, [](CharacterControllerAbility& cc) { cc.SetAxisXForce(4.0f); });
        float lowestFeet = ControllerScene::Feet(c);
        for (int i = 0; i < 120; ++i) {   // 2 s: about 5 units onto the shelf
            scene.Step();
            lowestFeet = std::min(lowestFeet, ControllerScene::Feet(c));
        }
        EXPECT_GT(c.GetTransform().Position().x, 3.0f);
        EXPECT_TRUE(c.State().IsGrounded());
        EXPECT_NEAR(ControllerScene::Feet(c), kRayOffset, kEps);
        EXPECT_GT(lowestFeet, kRayOffset - 0.05f);   // a dip of a frame at most, never a fall
    }
}

TEST(CharacterControllerAbility, MidHeightPlatformIsLandedOnWhenFallingAndKeepsItsLayer) {
    ControllerScene scene;
    scene.Floor();
    platform::GameObject& mid = scene.Box("Mid", {0.0f, 1.4f, 0.0f}, {4.0f, 0.2f, 4.0f}, "MidHeightOneWayPlatforms");
    CharacterControllerAbility& c = scene.Character({0.0f, 4.0f, 0.0f});
    const int midLayer = ControllerScene::Layer("MidHeightOneWayPlatforms");
    for (int i = 0; i < 120; ++i) {
        scene.Step();
        // Moved to "Platforms" only inside the controller's frame; every frame ends with its own layer.
        ASSERT_EQ(mid.Layer(), midLayer) << "frame " << i;
    }
    EXPECT_TRUE(c.State().IsGrounded());
    EXPECT_NEAR(ControllerScene::Feet(c), 1.5f + kRayOffset, kEps);
}

// The layer of the object stood on is given back only when this frame's below pass changed it. A frame whose
// below pass returned early (positive gravity, not falling) must not write an older frame's layer onto it.
TEST(CharacterControllerAbility, FrameExitRestoresOnlyALayerThisFramesPassChanged) {
    ControllerScene scene;
    scene.Floor();
    platform::GameObject& mid = scene.Box("Mid", {0.0f, 0.9f, 0.0f}, {4.0f, 0.2f, 4.0f}, "MidHeightOneWayPlatforms");
    CharacterControllerAbility& c = scene.Character({0.0f, 1.0f + kRayOffset, 0.0f});
    scene.Step(10);
    ASSERT_TRUE(c.State().IsGrounded());
    ASSERT_EQ(c.StandingOn.Get(), &mid);

    // A script moves the platform to another layer, and gravity turns upward: the next below pass returns
    // at once, saving nothing.
    const int scripted = ControllerScene::Layer("Default");
    mid.SetLayer(scripted);
    c.DefaultParameters.Gravity = 30.0f;
    c.SetForce(Vector3::Zero());
    scene.Step(1);
    EXPECT_FALSE(c.State().IsGrounded());
    EXPECT_EQ(mid.Layer(), scripted);
}

TEST(CharacterControllerAbility, MissingPlatformsLayerLogsOneErrorAndSkipsTheSwap) {
    struct LayerNamesRestorer {
        ~LayerNamesRestorer() { platform::LayerMask::ResetLayerNames(); }
    } restore;
    ControllerScene scene;
    platform::LogCapture log;
    scene.Floor();
    platform::GameObject& mid = scene.Box("Mid", {0.0f, 0.9f, 0.0f}, {4.0f, 0.2f, 4.0f}, "MidHeightOneWayPlatforms");
    CharacterControllerAbility& c = scene.Character({0.0f, 1.0f + kRayOffset, 0.0f});
    // Layer 8 keeps its bit in the masks but no layer is called "Platforms" any more.
    platform::LayerMask::SetLayerName(ControllerScene::Layer("Platforms"), "Solid");
    const int midLayer = mid.Layer();
    for (int i = 0; i < 60; ++i) {
        scene.Step();
        ASSERT_EQ(mid.Layer(), midLayer);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "\"Platforms\""));
    // Without the swap the mid-height platform still holds the character up (the below mask keeps
    // mid-height layers while one is stood on).
    EXPECT_TRUE(c.State().IsGrounded());
    EXPECT_NEAR(ControllerScene::Feet(c), 1.0f + kRayOffset, kEps);
}

// ----------------------------------------------------------------------------------------------------------
// Moving platforms

TEST(CharacterControllerAbility, RidersStayOnPlatformsMovingInAnyDirection) {
    struct Case {
        const char* name;
        Vector3 velocity;
    };
    const Case cases[] = {
        {"up", {0.0f, 2.0f, 0.0f}},
        {"down", {0.0f, -2.0f, 0.0f}},
        {"sideways", {2.0f, 0.0f, 0.0f}},
        {"along z", {0.0f, 0.0f, -2.0f}},
        {"diagonally down", {1.5f, -1.5f, 1.0f}},
        {"fast down (5 units/s, 0.08 a frame)", {0.0f, -5.0f, 0.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ControllerScene scene;
        auto& platformBox = scene.MovingBox({0.0f, 9.75f, 0.0f}, {3.0f, 0.5f, 3.0f}, Vector3::Zero());
        CharacterControllerAbility& c = scene.Character({0.0f, 10.0f + kRayOffset, 0.0f});
        scene.Step(5);
        ASSERT_TRUE(c.State().IsGrounded());
        platformBox.Velocity = k.velocity;
        for (int i = 0; i < 120; ++i) {   // 2 s
            scene.Step();
            const Vector3 p = platformBox.GetTransform().Position();
            const Vector3 rider = c.CurrentPosition();
            // Feet on the platform's top (its centre + 0.25) at the skin distance, and no slide on it.
            ASSERT_NEAR(ControllerScene::Feet(c), p.y + 0.25f + kRayOffset, 2e-3f) << "frame " << i;
            ASSERT_NEAR(rider.x - p.x, 0.0f, 1e-3f) << "frame " << i;
            ASSERT_NEAR(rider.z - p.z, 0.0f, 1e-3f) << "frame " << i;
            ASSERT_TRUE(c.State().IsGrounded()) << "frame " << i;
        }
        EXPECT_TRUE(c.State().OnAMovingPlatform);
    }
}

TEST(CharacterControllerAbility, AStoppedPlatformCarriesNoOne) {
    ControllerScene scene;
    auto& platformBox = scene.MovingBox({0.0f, 9.75f, 0.0f}, {3.0f, 0.5f, 3.0f}, {2.0f, 0.0f, 0.0f});
    CharacterControllerAbility& c = scene.Character({0.0f, 10.0f + kRayOffset, 0.0f});
    scene.Step(30);
    ASSERT_TRUE(c.State().OnAMovingPlatform);
    platformBox.Velocity = Vector3::Zero();
    scene.Step(1);
    const Vector3 rest = c.CurrentPosition();
    scene.Step(120);
    EXPECT_EQ(c.CurrentPosition(), rest);
    EXPECT_EQ(c.Speed(), Vector3::Zero());
}

// The platform's speed is a world velocity. A character turned to face Right (a quarter turn about y) is
// carried along the platform's motion, not at right angles to it.
TEST(CharacterControllerAbility, PlatformCarryIsInWorldSpaceWhateverTheFacing) {
    const GameEngine::Character::FacingDirections facings[] = {
        GameEngine::Character::FacingDirections::Forward, GameEngine::Character::FacingDirections::Right,
        GameEngine::Character::FacingDirections::Left, GameEngine::Character::FacingDirections::Back};
    for (auto facing : facings) {
        SCOPED_TRACE(static_cast<int>(facing));
        ControllerScene scene;
        auto& platformBox = scene.MovingBox({0.0f, 9.75f, 0.0f}, {3.0f, 0.5f, 3.0f}, Vector3::Zero());
        CharacterControllerAbility& c = scene.Character({0.0f, 10.0f + kRayOffset, 0.0f});
        c.SetSpawnFacing(facing);
        scene.Step(5);
        platformBox.Velocity = {2.0f, 0.0f, 0.0f};
        scene.StepSeconds(1.0f);
        // One second at 2 units/s along +x; the platform's own first frame of motion is carried a frame
        // late, so the rider is within one frame's move (2/60) of the platform.
        EXPECT_NEAR(c.CurrentPosition().x, platformBox.GetTransform().Position().x, 2.0f / 60.0f + 1e-3f);
        EXPECT_NEAR(c.CurrentPosition().z, 0.0f, 1e-4f);
        EXPECT_GT(c.CurrentPosition().x, 1.9f);
    }
}

TEST(CharacterControllerAbility, PlatformReportingNaNSpeedNeitherMovesNorMarksTheRider) {
    ControllerScene scene;
    auto& platformBox = scene.MovingBox({0.0f, 9.75f, 0.0f}, {3.0f, 0.5f, 3.0f}, Vector3::Zero());
    // A path mover stepped with dt 0 divides by zero; riders must not read that as a velocity.
    platformBox.ReportNaN = true;
    CharacterControllerAbility& c = scene.Character({0.0f, 10.0f + kRayOffset, 0.0f});
    scene.Step(30);
    // Standing on it (the below pass attaches whatever path mover it finds) ...
    EXPECT_EQ(c.MovingPlatform(), &platformBox);
    EXPECT_TRUE(c.State().IsGrounded());
    // ... but never riding: no carry, gravity still on, position unchanged.
    EXPECT_FALSE(c.State().OnAMovingPlatform);
    EXPECT_TRUE(c.GravityEnabled());
    EXPECT_NEAR(ControllerScene::Feet(c), 10.0f + kRayOffset, kEps);
    EXPECT_EQ(c.CurrentPosition().x, 0.0f);
}

// ----------------------------------------------------------------------------------------------------------
// Forces and gravity

TEST(CharacterControllerAbility, SetForceThenOneAxisKeepsTheOtherAxesOfTheFirstCall) {
    ControllerScene scene;
    CharacterControllerAbility& c = scene.Character({0, 5, 0});
    c.SetForce({1.0f, 2.0f, 3.0f});
    c.SetAxisYForce(7.0f);
    EXPECT_EQ(c.Speed(), Vector3(1.0f, 7.0f, 3.0f));
    EXPECT_EQ(c.ExternalForce(), Vector3(1.0f, 7.0f, 3.0f));
    c.AddForce({1.0f, 1.0f, 1.0f});
    c.AddAxisZForce(-4.0f);
    EXPECT_EQ(c.Speed(), Vector3(2.0f, 8.0f, 0.0f));
    EXPECT_EQ(c.ExternalForce(), Vector3(2.0f, 8.0f, 0.0f));
    scene.Step();
    // The external force lives for one frame.
    EXPECT_EQ(c.ExternalForce(), Vector3::Zero());
}

TEST(CharacterControllerAbility, GravityMultipliersApplyOnlyWhileMovingUpOrDown) {
    // Gravity -30, FallMultiplier 2, AscentMultiplier 4, dt 1/60, in the air. From rest the plain gravity
    // applies: -30/60 = -0.5. Falling at -0.5 it is doubled: -0.5 - 60/60 = -1.5. Rising at 6 it is quartered:
    // 6 - 7.5/60 = 5.875.
    struct Case {
        float startY;
        float expectedY;
    };
    const Case cases[] = {{0.0f, -0.5f}, {-0.5f, -1.5f}, {6.0f, 5.875f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.startY);
        ControllerScene scene;
        CharacterControllerAbility& c = scene.Character({0, 50, 0}, [](CharacterControllerAbility& cc) {
            cc.DefaultParameters.FallMultiplier = 2.0f;
            cc.DefaultParameters.AscentMultiplier = 4.0f;
        });
        c.SetForce({0.0f, k.startY, 0.0f});
        scene.Step();
        EXPECT_NEAR(c.Speed().y, k.expectedY, 1e-4f);
    }
}

TEST(CharacterControllerAbility, SlowFallScalesTheVerticalSpeedEveryFrameEvenWithoutGravity) {
    ControllerScene scene;
    CharacterControllerAbility& c = scene.Character({0, 50, 0});
    c.GravityActive(false);
    c.SlowFall(0.5f);
    c.SetForce({0.0f, -8.0f, 0.0f});
    for (float expected : {-4.0f, -2.0f, -1.0f, -0.5f}) {
        scene.Step();
        EXPECT_NEAR(c.Speed().y, expected, 1e-4f);
    }
    c.SlowFall(0.0f);
    scene.Step();
    EXPECT_NEAR(c.Speed().y, -0.5f, 1e-4f);   // off: kept as it was, gravity still off
}

TEST(CharacterControllerAbility, MaxVelocityClampsExceptWhileRidingAPlatform) {
    struct Case {
        const char* ground;
        float expectedX;
    };
    // Walking at 8 with MaxVelocity 5: clamped to 5 on plain ground, kept at 8 on a moving platform.
    const Case cases[] = {{"floor", 5.0f}, {"moving platform", 8.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ground);
        ControllerScene scene;
        const bool riding = std::string(k.ground) == "moving platform";
        if (riding) scene.MovingBox({0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, Vector3::Zero());
        else scene.Floor();
        CharacterControllerAbility& c = scene.Character(
            {0, kRayOffset, 0}, [](CharacterControllerAbility& cc) { cc.DefaultParameters.MaxVelocity = {5, 5, 5}; },
            [](CharacterControllerAbility& cc) { cc.SetAxisXForce(8.0f); });
        scene.Step(10);
        EXPECT_EQ(c.State().OnAMovingPlatform, riding);
        EXPECT_NEAR(c.Speed().x, k.expectedX, 1e-3f);
    }
}

// ----------------------------------------------------------------------------------------------------------
// Ceilings and sides

TEST(CharacterControllerAbility, CeilingStopsTheRiseTwoSkinDistancesBelowAndNeverPullsDown) {
    struct Case {
        const char* name;
        float headroom;       // between the head (2.05) and the ceiling's underside
        float expectedTopHead;
    };
    // With room, the rise ends with the head two skin distances under the ceiling. A ceiling already inside
    // that distance (0.05 of room) stops the rise where the head is: the pass never moves the character down.
    const Case cases[] = {{"room", 0.6f, 2.65f - 2.0f * kRayOffset}, {"inside the skin", 0.05f, 2.05f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ControllerScene scene;
        scene.Floor();
        const float ceiling = 2.05f + k.headroom;
        scene.Box("Ceiling", {0.0f, ceiling + 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
        CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0});
        scene.Step(5);
        bool launched = false;
        scene.SetBeforeFrame(c, [&launched](CharacterControllerAbility& cc) {
            if (!launched) cc.SetAxisYForce(10.0f);
            launched = true;
        });
        float highestHead = 0.0f;
        bool touched = false;
        for (int i = 0; i < 60; ++i) {
            scene.Step();
            highestHead = std::max(highestHead, c.ColliderTopPosition().y);
            touched = touched || c.State().IsCollidingAbove;
        }
        EXPECT_TRUE(touched);
        EXPECT_NEAR(highestHead, k.expectedTopHead, 1e-3f);
        EXPECT_LE(highestHead, ceiling);
    }
}

TEST(CharacterControllerAbility, StandingStillCastsNoSideRaysUnlessBothSidesAreProbed) {
    for (bool bothSides : {false, true}) {
        SCOPED_TRACE(bothSides);
        ControllerScene scene;
        scene.Floor();
        // Walls 0.05 from either side: within reach of a side ray (half width + two skin distances).
        scene.Box("Left Wall", {-1.05f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
        scene.Box("Right Wall", {1.05f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
        CharacterControllerAbility& c = scene.Character(
            {0, kRayOffset, 0}, [bothSides](CharacterControllerAbility& cc) { cc.CastRaysOnBothSides = bothSides; });
        scene.Step(5);
        EXPECT_EQ(c.State().IsCollidingLeft, bothSides);
        EXPECT_EQ(c.State().IsCollidingRight, bothSides);
        if (bothSides) {
            // Measured from the centre plane: half the width plus the 0.05 gap.
            EXPECT_NEAR(c.State().DistanceToLeftCollider, 0.55f, 1e-4f);
            EXPECT_NEAR(c.State().DistanceToRightCollider, 0.55f, 1e-4f);
        }
        EXPECT_EQ(c.CurrentPosition().x, 0.0f);
    }
}

TEST(CharacterControllerAbility, ProbingBothSidesNeverProbesTheCeiling) {
    ControllerScene scene;
    scene.Floor();
    scene.Box("Ceiling", {0.0f, 3.15f, 0.0f}, {4.0f, 0.2f, 4.0f});   // underside at 3.05
    CharacterControllerAbility& c =
        scene.Character({0, kRayOffset, 0}, [](CharacterControllerAbility& cc) { cc.CastRaysOnBothSides = true; });
    scene.Step(5);
    bool launched = false;
    scene.SetBeforeFrame(c, [&launched](CharacterControllerAbility& cc) {
        if (!launched) cc.SetAxisYForce(10.0f);
        launched = true;
    });
    float highestHead = 0.0f;
    for (int i = 0; i < 60; ++i) {
        scene.Step();
        ASSERT_FALSE(c.State().IsCollidingAbove);
        highestHead = std::max(highestHead, c.ColliderTopPosition().y);
    }
    // 10 units/s against gravity 30 rises 10² / 60 ≈ 1.67: the head passes the ceiling's underside at 3.05.
    EXPECT_GT(highestHead, 3.05f);
}

TEST(CharacterControllerAbility, HeadOnControllersYieldToTheHigherPriority) {
    struct Case {
        int priorityA, priorityB;
        bool aStops, bStops;
    };
    // The rule stops the one whose partner has the lower priority; equal priorities stop neither.
    const Case cases[] = {{2, 1, true, false}, {1, 2, false, true}, {1, 1, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.priorityA << " vs " << k.priorityB);
        ControllerScene scene;
        scene.Floor();
        auto configure = [](int priority) {
            return [priority](CharacterControllerAbility& cc) {
                cc.CollisionPriority = priority;
                cc.PlatformMask = cc.PlatformMask | platform::LayerMask::GetMask("Enemies");
            };
        };
        // Faces 0.2 apart, walking at 6 towards each other: each side ray (6/60 + 0.5 + 0.1 long) just reaches
        // the other's face, 0.7 from its centre plane.
        CharacterControllerAbility& a = scene.Character({0.0f, kRayOffset, 0.0f}, configure(k.priorityA));
        CharacterControllerAbility& b = scene.Character({1.2f, kRayOffset, 0.0f}, configure(k.priorityB));
        a.GetGameObject().SetLayer(ControllerScene::Layer("Enemies"));
        b.GetGameObject().SetLayer(ControllerScene::Layer("Enemies"));
        scene.Step(5);
        scene.Driver().Entries.clear();
        a.SetAxisXForce(6.0f);
        b.SetAxisXForce(-6.0f);
        a.EveryFrame();
        b.EveryFrame();
        a.ChangeMovementWithPriorityIfNeeded();
        b.ChangeMovementWithPriorityIfNeeded();
        // Without the rule each keeps its gap: 0.2 between the faces less two skin distances.
        EXPECT_NEAR(a.NewPosition().x, k.aStops ? 0.0f : 0.1f, 1e-4f);
        EXPECT_NEAR(b.NewPosition().x, k.bStops ? 0.0f : -0.1f, 1e-4f);
    }
}

// ----------------------------------------------------------------------------------------------------------
// Collision switches

TEST(CharacterControllerAbility, CollisionsOffFallsThroughEverythingAndOnRestoresAllKinds) {
    ControllerScene scene;
    scene.Floor();
    CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0});
    scene.Step(5);
    const int32_t full = c.PlatformMask;
    c.CollisionsOff();
    scene.Step(10);
    EXPECT_LT(ControllerScene::Feet(c), 0.0f);
    EXPECT_FALSE(c.State().IsGrounded());
    c.CollisionsOffWithMovingPlatformsLayer();
    c.CollisionsOn();
    EXPECT_EQ(c.PlatformMask, full);
    using platform::LayerMask;
    EXPECT_EQ(full, LayerMask::GetMask("Platforms", "OneWayPlatforms", "MovingPlatforms", "MovingOneWayPlatforms",
                                       "MidHeightOneWayPlatforms"));
}

TEST(CharacterControllerAbility, TimedOneWayDetachmentByLayerDropsThroughForItsDuration) {
    ControllerScene scene;
    scene.Floor();
    scene.Box("One Way", {0.0f, 0.9f, 0.0f}, {4.0f, 0.2f, 4.0f}, "OneWayPlatforms");   // top at 1.0
    CharacterControllerAbility& c = scene.Character({0, 1.0f + kRayOffset, 0});
    scene.Step(5);
    ASSERT_TRUE(c.State().IsGrounded());
    c.StartSequence(c.DisableCollisionsWithOneWayPlatforms(0.5f));
    EXPECT_FALSE(platform::LayerMask::Contains(c.PlatformMask, ControllerScene::Layer("OneWayPlatforms")));
    scene.StepSeconds(0.4f);
    EXPECT_NEAR(ControllerScene::Feet(c), kRayOffset, kEps);   // dropped onto the floor
    scene.StepSeconds(0.2f);
    EXPECT_TRUE(platform::LayerMask::Contains(c.PlatformMask, ControllerScene::Layer("OneWayPlatforms")));
}

// The shelf lies less than half the character's height above the floor: while the rays start above the
// shelf, the ignored shelf must not hide the floor behind it, or the character would sink into the floor.
TEST(CharacterControllerAbility, TimedDetachmentByObjectIgnoresExactlyTheColliderStoodOn) {
    ControllerScene scene;
    scene.Floor();
    // A solid platform: the object method ignores the collider whatever its layer.
    platform::GameObject& shelf = scene.Box("Shelf", {0.0f, 0.9f, 0.0f}, {4.0f, 0.2f, 4.0f});
    CharacterControllerAbility& c = scene.Character(
        {0, 1.0f + kRayOffset, 0},
        [](CharacterControllerAbility& cc) { cc.DetachmentMethod = CharacterControllerAbility::DetachmentMethods::Object; });
    scene.Step(5);
    ASSERT_EQ(c.StandingOnCollider(), shelf.GetComponent<platform::BoxCollider>());
    c.StartSequence(c.DisableCollisionsWithOneWayPlatforms(0.5f));
    for (int i = 0; i < 24; ++i) {   // 0.4 s
        scene.Step();
        ASSERT_GE(ControllerScene::Feet(c), kRayOffset - kEps) << "frame " << i;
    }
    // Through the shelf and onto the floor, which is not ignored.
    EXPECT_NEAR(ControllerScene::Feet(c), kRayOffset, kEps);
    EXPECT_TRUE(c.State().IsGrounded());
    scene.StepSeconds(0.2f);
    // After 0.5 s the shelf counts again: put back above it, the character lands on it.
    c.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    scene.StepSeconds(1.0f);
    EXPECT_NEAR(ControllerScene::Feet(c), 1.0f + kRayOffset, kEps);
}

// ----------------------------------------------------------------------------------------------------------
// Collider sizing

TEST(CharacterControllerAbility, ResizingKeepsTheBottomAndResetRestoresSizeAndCentre) {
    struct Case {
        Vector3 originalCenter;
    };
    // A centre off the vertical axis is dropped by the resize and comes back with the reset.
    const Case cases[] = {{{0.0f, 1.0f, 0.0f}}, {{0.2f, 1.0f, 0.0f}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.originalCenter.x);
        ControllerScene scene;
        scene.Floor();
        platform::LogCapture log;
        CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0}, [&](CharacterControllerAbility& cc) {
            cc.GetComponent<platform::BoxCollider>()->Center = k.originalCenter;
        });
        platform::BoxCollider& box = *c.GetBoxCollider();
        scene.Step(5);
        ASSERT_EQ(c.RaycastBufferSize(), 30);
        c.ResizeCollider({1.0f, 1.0f, 1.0f});
        // Original (1, 2, 1) centred at y = 1: half the lost height, 0.5, comes off the centre.
        EXPECT_EQ(box.Center, Vector3(0.0f, 0.5f, 0.0f));
        EXPECT_NEAR(ControllerScene::Feet(c), kRayOffset, kEps);
        EXPECT_TRUE(c.State().ColliderResized);
        EXPECT_EQ(c.NumberOfRaysForSurfaceY(), 3);
        EXPECT_EQ(c.RaycastBufferSize(), 12);   // 3 × 4
        scene.Step(10);
        // Still resized frames later: the walking ability reports crouching from this flag.
        EXPECT_TRUE(c.State().ColliderResized);
        EXPECT_NEAR(ControllerScene::Feet(c), kRayOffset, kEps);
        c.ResetColliderSize();
        EXPECT_EQ(box.Center, k.originalCenter);
        EXPECT_EQ(box.Size, Vector3(1.0f, 2.0f, 1.0f));
        EXPECT_FALSE(c.State().ColliderResized);
        EXPECT_EQ(c.RaycastBufferSize(), 30);
    }
}

TEST(CharacterControllerAbility, CanGrowBackUnlessSomethingSolidIsOverhead) {
    struct Case {
        const char* overhead;   // layer of a slab 1.6 above the feet, or none
        bool canGrow;
    };
    // Crouched to height 1, the grow-back rays reach the original height (2) above the head: a slab at 1.6
    // is within reach. One-way platforms never prevent growing back.
    const Case cases[] = {{nullptr, true}, {"OneWayPlatforms", true}, {"Platforms", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.overhead ? k.overhead : "nothing");
        ControllerScene scene;
        scene.Floor();
        if (k.overhead) scene.Box("Overhead", {0.0f, 1.6f + kRayOffset + 0.1f, 0.0f}, {4.0f, 0.2f, 4.0f}, k.overhead);
        CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0});
        scene.Step(2);
        EXPECT_TRUE(c.CanGoBackToOriginalSize());   // at original size: always
        c.ResizeCollider({1.0f, 1.0f, 1.0f});
        scene.Step(2);
        EXPECT_EQ(c.CanGoBackToOriginalSize(), k.canGrow);
    }
}

// ----------------------------------------------------------------------------------------------------------
// Facing

// A walking ability whose input direction a test sets directly.
class ScriptedMovement : public GameEngine::CharacterMovement {
public:
    void SetInputDirection(Vector3 input) { _inputDirection = input; }
    void CheckMovementRelatedToPlayer() override {}
};

TEST(CharacterControllerAbility, AutomaticTurnFollowsTheStrongerInputAxisWithXWinningTies) {
    using Facing = GameEngine::Character::FacingDirections;
    struct Case {
        Vector3 input;
        Facing expected;
    };
    const Case cases[] = {
        {{0.5f, 0.0f, -0.5f}, Facing::Right},   // x is checked first; z needs a strictly larger value
        {{0.2f, 0.0f, -0.7f}, Facing::Back},
        {{-0.3f, 0.0f, 0.3f}, Facing::Left},
        {{0.1f, 0.0f, 0.9f}, Facing::Forward},
        {{0.0f, 0.0f, 0.0f}, Facing::Left},      // no input keeps the previous facing (set to Left below)
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.input.x << "," << k.input.z);
        ControllerScene scene;
        scene.Floor();
        ScriptedMovement* movement = nullptr;
        CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0}, [&](CharacterControllerAbility& cc) {
            cc.ChangeRotationOnDirectionChange = true;
            movement = &cc.GetGameObject().AddComponent<ScriptedMovement>();
        });
        c.SetSpawnFacing(Facing::Left);
        // Set before each controller frame: the ability clears its input when it starts.
        scene.SetBeforeFrame(c, [&](CharacterControllerAbility&) { movement->SetInputDirection(k.input); });
        scene.Step();
        const platform::Quaternion expected = GameEngine::Character::GetFacingRotation(k.expected);
        EXPECT_NEAR(std::fabs(platform::Quaternion::Dot(c.GetTransform().Rotation(), expected)), 1.0f, 1e-5f);
    }
}

TEST(CharacterControllerAbility, TurningCanBeForbiddenForAFrameAndIsLeftAloneWhenOff) {
    using Facing = GameEngine::Character::FacingDirections;
    ControllerScene scene;
    scene.Floor();
    ScriptedMovement* movement = nullptr;
    CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0}, [&](CharacterControllerAbility& cc) {
        cc.ChangeRotationOnDirectionChange = true;
        movement = &cc.GetGameObject().AddComponent<ScriptedMovement>();
    });
    c.SetSpawnFacing(Facing::Back);
    scene.SetBeforeFrame(c, [&](CharacterControllerAbility& cc) {
        movement->SetInputDirection({1.0f, 0.0f, 0.0f});
        cc.SetCanRotate(false);
    });
    scene.Step();
    auto facing = [&](Facing f) {
        return std::fabs(platform::Quaternion::Dot(c.GetTransform().Rotation(), GameEngine::Character::GetFacingRotation(f)));
    };
    EXPECT_NEAR(facing(Facing::Back), 1.0f, 1e-5f);
    scene.SetBeforeFrame(c, [&](CharacterControllerAbility&) { movement->SetInputDirection({1.0f, 0.0f, 0.0f}); });
    scene.Step();   // permission comes back at every frame end
    EXPECT_NEAR(facing(Facing::Right), 1.0f, 1e-5f);

    // With the automatic turn off, the frame never touches the rotation.
    c.ChangeRotationOnDirectionChange = false;
    c.GetTransform().SetRotation(platform::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    const platform::Quaternion tilted = c.GetTransform().Rotation();
    scene.Step(5);
    EXPECT_EQ(c.GetTransform().Rotation(), tilted);
}

// ----------------------------------------------------------------------------------------------------------
// Surfaces and physics volumes

TEST(CharacterControllerAbility, FrictionIsTheLargestAmongTheGroundUnderTheBox) {
    struct Case {
        float characterX;
        float expected;
    };
    // Two slabs meet at x = 0, friction 0.5 on the left and 2 on the right; a third, plain slab lies beyond.
    const Case cases[] = {{-3.0f, 0.5f}, {0.0f, 2.0f}, {3.0f, 2.0f}, {8.0f, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.characterX);
        ControllerScene scene;
        scene.Box("Slippery", {-2.5f, -0.5f, 0.0f}, {5.0f, 1.0f, 4.0f}).AddComponent<GameEngine::SurfaceModifier>().Friction =
            0.5f;
        scene.Box("Sticky", {2.5f, -0.5f, 0.0f}, {5.0f, 1.0f, 4.0f}).AddComponent<GameEngine::SurfaceModifier>().Friction = 2.0f;
        scene.Box("Plain", {10.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 4.0f});
        CharacterControllerAbility& c = scene.Character({k.characterX, kRayOffset, 0});
        scene.Step(3);
        EXPECT_EQ(c.Friction(), k.expected);
    }
}

TEST(CharacterControllerAbility, FrictionFollowsSurfacesAddedToAndRemovedFromTheGroundStoodOn) {
    ControllerScene scene;
    platform::GameObject& floor = scene.Floor();
    CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0});
    scene.Step(3);
    EXPECT_EQ(c.Friction(), 0.0f);
    auto& surface = floor.AddComponent<GameEngine::SurfaceModifier>();
    surface.Friction = 0.7f;
    scene.Step();
    EXPECT_EQ(c.Friction(), 0.7f);
    platform::GameObject::Destroy(surface);
    scene.Step();   // gone at once for lookups, although freed only at the end of the frame
    EXPECT_EQ(c.Friction(), 0.0f);
    scene.Step(2);
    EXPECT_EQ(c.Friction(), 0.0f);
}

TEST(CharacterControllerAbility, PhysicsVolumesOverrideTheParametersWhileInsideAndDoNotStack) {
    ControllerScene scene;
    scene.Floor();
    auto volume = [&](const char* name, float fromX, float toX, float gravity) -> GameEngine::CharacterControllerPhysicsVolume& {
        platform::GameObject& o = scene.Box(name, {(fromX + toX) * 0.5f, 2.0f, 0.0f}, {toX - fromX, 4.0f, 4.0f}, "Triggers");
        o.GetComponent<platform::BoxCollider>()->SetTrigger(true);
        auto& v = o.AddComponent<GameEngine::CharacterControllerPhysicsVolume>();
        v.ControllerParameters.Gravity = gravity;
        return v;
    };
    volume("Outer", 2.0f, 12.0f, -20.0f);
    volume("Inner", 5.0f, 7.0f, -10.0f);
    CharacterControllerAbility& c = scene.Character({0, kRayOffset, 0}, {}, [](CharacterControllerAbility& cc) {
        cc.SetAxisXForce(3.0f);
    });
    // Gravity as seen at each point of the walk; the volumes' boxes are touched once the character's box
    // (half a unit either side of its centre) reaches them.
    struct Probe {
        float x;
        float gravity;
    };
    // Leaving the inner volume while still inside the outer one returns to the character's own parameters.
    const Probe probes[] = {{1.0f, -30.0f}, {3.0f, -20.0f}, {6.0f, -10.0f}, {8.5f, -30.0f}};
    for (const Probe& p : probes) {
        while (c.CurrentPosition().x < p.x) scene.Step();
        EXPECT_EQ(c.Parameters().Gravity, p.gravity) << "at x " << c.CurrentPosition().x;
    }
    c.ResetParameters();
    EXPECT_EQ(&c.Parameters(), &c.DefaultParameters);
}

TEST(CharacterControllerAbility, VolumeEntryCanScaleTheSpeedPerAxis) {
    ControllerScene scene;
    platform::GameObject& o = scene.Box("Water", {0.0f, 0.0f, 0.0f}, {20.0f, 10.0f, 20.0f}, "Triggers");
    o.GetComponent<platform::BoxCollider>()->SetTrigger(true);
    auto& v = o.AddComponent<GameEngine::CharacterControllerPhysicsVolume>();
    v.MultiplyForcesOnEntry = true;
    v.ForceMultiplierOnEntry = {1.0f, 0.0f, 1.0f};
    v.ControllerParameters.Gravity = -6.0f;
    CharacterControllerAbility& c = scene.Character({0.0f, 12.0f, 0.0f}, {}, [](CharacterControllerAbility& cc) {
        cc.SetAxisXForce(2.0f);
    });
    while (&c.Parameters() == &c.DefaultParameters) scene.Step();
    // Falling at many units/s when the box touched the water: the entry kept x and stopped the vertical
    // motion, so this frame's vertical speed is just one frame of the water's gravity, -6/60.
    EXPECT_NEAR(c.Speed().y, -6.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(c.Speed().x, 2.0f, 1e-4f);
}

// ----------------------------------------------------------------------------------------------------------
// Start-up and wiring

TEST(CharacterControllerAbility, BoundsMatchTheSharedBoxHelperOnTurnedScaledCharacters) {
    ControllerScene scene;
    CharacterControllerAbility& c = scene.Character({1.0f, 2.0f, 3.0f},
                                                    [](CharacterControllerAbility& cc) { cc.AutomaticGravitySettings = false; });
    c.GetTransform().SetLocalScale({1.5f, 1.0f, 0.8f});
    c.GetTransform().SetRotation(platform::Quaternion::Euler(10.0f, 35.0f, -5.0f));
    c.SetRaysParameters();
    const GameEngine::BoundInfos expected = GameEngine::ExtensionMethods::GetBoundInfos(*c.GetBoxCollider());
    const GameEngine::BoundInfos& got = c.BoundInfo();
    EXPECT_EQ(got.BoundsWidth, expected.BoundsWidth);
    EXPECT_EQ(got.BoundsHeight, expected.BoundsHeight);
    EXPECT_EQ(got.BoundsDepth, expected.BoundsDepth);
    const Vector3 GameEngine::BoundInfos::*points[] = {
        &GameEngine::BoundInfos::BoundsCenter,     &GameEngine::BoundInfos::BoundsLeft,
        &GameEngine::BoundInfos::BoundsRight,      &GameEngine::BoundInfos::BoundsTop,
        &GameEngine::BoundInfos::BoundsBottom,     &GameEngine::BoundInfos::BoundsFront,
        &GameEngine::BoundInfos::BoundsBack,       &GameEngine::BoundInfos::LeftTopFront,
        &GameEngine::BoundInfos::RightTopFront,    &GameEngine::BoundInfos::LeftTopBack,
        &GameEngine::BoundInfos::RightTopBack,     &GameEngine::BoundInfos::LeftBottomFront,
        &GameEngine::BoundInfos::RightBottomFront, &GameEngine::BoundInfos::LeftBottomBack,
        &GameEngine::BoundInfos::RightBottomBack};
    for (auto point : points) EXPECT_LT(Vector3::Distance(got.*point, expected.*point), 1e-5f);
}

TEST(CharacterControllerAbility, PushForceIsTheUnitHorizontalExternalForceTimesThePushStrength) {
    ControllerScene scene;
    CharacterControllerAbility& c = scene.Character({0, 5, 0});
    c.DefaultParameters.PhysicsPushForce = 2.0f;
    c.SetForce({3.0f, 5.0f, 4.0f});
    // (3, 0, 4) has length 5: unit (0.6, 0, 0.8), times 2.
    EXPECT_LT(Vector3::Distance(c.ColliderHitPushForce(), {1.2f, 0.0f, 1.6f}), 1e-6f);
    c.SetForce({0.000005f, 3.0f, 0.0f});   // length 0.000005: too short to give a direction
    EXPECT_EQ(c.ColliderHitPushForce(), Vector3::Zero());
}

TEST(CharacterControllerAbility, StartUpWarnsAboutABoxOffTheVerticalAxisWhenAsked) {
    for (bool display : {true, false}) {
        ControllerScene scene;
        platform::LogCapture log;
        scene.Character({0, 5, 0}, [display](CharacterControllerAbility& cc) {
            cc.GetComponent<platform::BoxCollider>()->Center = {0.0f, 1.0f, 0.3f};
            cc.DefaultParameters.DisplayWarnings = display;
        });
        EXPECT_EQ(log.Has(platform::LogLevel::Warning,
                          "The boxcollider for Character should have an x and z center set to zero. Right now this may "
                          "cause issues when you change direction close to a wall."),
                  display);
    }
}

TEST(CharacterControllerAbility, WithoutABoxColliderItReportsOnceAndStaysInert) {
    ControllerScene scene;
    platform::LogCapture log;
    platform::GameObject& o = scene.Create("Boxless");
    auto& c = o.AddComponent<CharacterControllerAbility>();
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "no BoxCollider"));
    const Vector3 start = o.GetTransform().Position();
    c.ExecuteController();
    c.ExecuteController();
    EXPECT_EQ(o.GetTransform().Position(), start);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST(CharacterControllerAbility, RegistersItsCharacterSoTheRegistryRunsIt) {
    ControllerScene scene;
    scene.Floor();
    CharacterControllerAbility* controller = nullptr;
    {
        platform::Engine::CreationBatch batch(scene.Engine());
        platform::GameObject& o = scene.Create("Registered");
        o.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = {1, 2, 1};
        box.Center = {0, 1, 0};
        o.AddComponent<GameEngine::Character>();
        controller = &o.AddComponent<CharacterControllerAbility>();
        controller->PlatformMask = platform::LayerMask::GetMask("Platforms");
    }
    ASSERT_TRUE(GameEngine::CharacterManager::InstanceExists());
    scene.StepSeconds(2.0f);
    // No driver lists this one: the registry ran it, so it fell the 3 units and landed.
    EXPECT_TRUE(controller->State().IsGrounded());
    EXPECT_NEAR(ControllerScene::Feet(*controller), kRayOffset, kEps);
}

}  // namespace
