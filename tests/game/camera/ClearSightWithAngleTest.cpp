// The per-angle lists: the list of the angle the camera turns to fades out as the step starts, the previous
// angle's list fades back in, an object on both ends opaque, an angle with no list only restores, and a step
// about another axis switches nothing.

#include <gtest/gtest.h>

#include <vector>

#include "game/camera/AutoTransparent.h"
#include "game/camera/CameraController.h"
#include "game/camera/ClearSightWithAngle.h"
#include "platform/log/Log.h"
#include "tests/game/camera/CameraTestRig.h"
#include "tests/game/camera/FadingWall.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::AutoTransparent;
using GameEngine::AutoTransparentStatus;
using GameEngine::CameraController;
using GameEngine::ClearSightAngle;
using GameEngine::ClearSightWithAngle;
using tesmora::test::CameraTestRig;
using tesmora::test::MakeWall;
using tesmora::test::TestWorld;

class ClearSightWithAngleTest : public ::testing::Test {
protected:
    // A rig with the driver next to the controller; `lists` names, per angle, indices into `walls`.
    void Make(const std::vector<std::vector<int>>& lists, int wallCount,
              const std::function<void(CameraController&)>& configure = {}) {
        for (int i = 0; i < wallCount; ++i)
            walls.push_back(MakeWall("Wall " + std::to_string(i), {static_cast<float>(i) * 3.0f, 0, 0}, {1, 1, 1}, stone)
                                .GetComponent<AutoTransparent>());
        rig = CameraTestRig::Make(world, [&](CameraController& c) {
            c.GetGameObject().AddComponent<ClearSightWithAngle>();
            if (configure) configure(c);
        });
        sight = rig.Pivot->GetComponent<ClearSightWithAngle>();
        for (const auto& list : lists) {
            ClearSightAngle angle;
            for (int w : list) angle.ObjectsToFade.emplace_back(walls[static_cast<std::size_t>(w)]);
            sight->Angles.push_back(angle);
        }
    }
    void TurnAndSettle(int direction) {
        rig.Controller->Rotate(direction);
        for (int i = 0; i < 200 && rig.Controller->IsRotating(); ++i) world.Step();
        world.StepSeconds(1.0f);   // every fade done
    }
    std::vector<AutoTransparentStatus> Statuses() const {
        std::vector<AutoTransparentStatus> out;
        for (const AutoTransparent* w : walls) out.push_back(w->FadeStatus);
        return out;
    }
    // 'o' faded out (low alpha), 'i' opaque.
    std::string Looks() const {
        std::string out;
        for (const AutoTransparent* w : walls)
            out += tesmora::test::WallAlpha(w->GetGameObject()) < 0.5f ? 'o' : 'i';
        return out;
    }

    TestWorld world;
    platform::MaterialPtr stone = tesmora::test::StoneMaterial();
    std::vector<AutoTransparent*> walls;
    CameraTestRig rig;
    ClearSightWithAngle* sight = nullptr;
};

TEST_F(ClearSightWithAngleTest, EachTargetAngleFadesItsOwnListAndRestoresThePrevious) {
    Make({{0}, {1}, {2}, {3}}, 4);
    world.Step();
    EXPECT_EQ(sight->PreviousAngleIndex(), 0);
    EXPECT_EQ(walls[0]->FadeStatus, AutoTransparentStatus::FadingOut);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Looks(), "oiii");
    // Left turns add 90° each: angles 1, 2, 3 and back to 0. The switch comes with the step's start, not its end.
    const int order[] = {1, 2, 3, 0};
    int previous = 0;
    for (int expected : order) {
        SCOPED_TRACE(expected);
        rig.Controller->Rotate(-1);
        world.Step();
        EXPECT_EQ(sight->PreviousAngleIndex(), expected);
        EXPECT_EQ(walls[static_cast<std::size_t>(expected)]->FadeStatus, AutoTransparentStatus::FadingOut);
        EXPECT_EQ(walls[static_cast<std::size_t>(previous)]->FadeStatus, AutoTransparentStatus::FadingIn);
        for (int i = 0; i < 200 && rig.Controller->IsRotating(); ++i) world.Step();
        world.StepSeconds(1.0f);
        std::string looks = "iiii";
        looks[static_cast<std::size_t>(expected)] = 'o';
        EXPECT_EQ(Looks(), looks);
        previous = expected;
    }
}

TEST_F(ClearSightWithAngleTest, ARightTurnFromTheStartReachesTheLastAngle) {
    Make({{0}, {1}, {2}, {3}}, 4);
    world.Step();
    TurnAndSettle(+1);
    // −90° is 270°: the fourth angle.
    EXPECT_EQ(sight->PreviousAngleIndex(), 3);
    EXPECT_EQ(Looks(), "iiio");
}

TEST_F(ClearSightWithAngleTest, AnglesBetweenTwoIndicesRoundToTheEvenOne) {
    // Steps of 60° from a pivot at 30°: every target lies halfway between two indices (30 / 60 = 0.5, 90 / 60 =
    // 1.5, ...), so each rounds to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4, 4.5 -> 4, 5.5 -> 6,
    // and 390° is 30° again.
    Make({}, 0, [](CameraController& c) {
        c.RotationAmount = {0.0f, 60.0f, 0.0f};
        c.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    });
    world.Step();
    std::vector<int> seen{sight->PreviousAngleIndex()};
    for (int step = 0; step < 6; ++step) {
        TurnAndSettle(-1);
        seen.push_back(sight->PreviousAngleIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 2, 4, 4, 6, 0}));
}

TEST_F(ClearSightWithAngleTest, AnObjectOnBothListsEndsOpaque) {
    Make({{0, 1}, {1, 2}}, 3);
    world.Step();
    world.StepSeconds(1.0f);
    EXPECT_EQ(Looks(), "ooi");
    TurnAndSettle(-1);
    // Wall 1 is first told to fade out for the new angle, then to fade in for the old one.
    EXPECT_EQ(Looks(), "iio");
}

TEST_F(ClearSightWithAngleTest, AnAngleWithoutAListOnlyRestoresThePrevious) {
    Make({{0}, {1}}, 2);
    world.Step();
    TurnAndSettle(-1);
    EXPECT_EQ(Looks(), "io");
    TurnAndSettle(-1);   // angle 2 has no entry
    EXPECT_EQ(sight->PreviousAngleIndex(), 2);
    EXPECT_EQ(Looks(), "ii");
    TurnAndSettle(-1);   // nor has 3; nothing was faded for 2, so nothing changes
    EXPECT_EQ(Looks(), "ii");
    TurnAndSettle(-1);
    EXPECT_EQ(Looks(), "oi");
}

TEST_F(ClearSightWithAngleTest, TheDurationsComeFromTheDriverOrFromTheCamerasStep) {
    for (bool useRotation : {false, true}) {
        SCOPED_TRACE(useRotation);
        TestWorld local;
        AutoTransparent* wall =
            MakeWall("Wall", {}, {1, 1, 1}, stone).GetComponent<AutoTransparent>();
        (void)CameraTestRig::Make(local, [&](CameraController& c) {
            c.RotationDuration = 0.75f;
            auto& s = c.GetGameObject().AddComponent<ClearSightWithAngle>();
            s.UseRotationDurationForFading = useRotation;
            s.FadeInDuration = 0.4f;
            s.FadeOutDuration = 0.3f;
            ClearSightAngle angle;
            angle.ObjectsToFade.emplace_back(wall);
            s.Angles = {angle};
        });
        local.Step();
        EXPECT_FLOAT_EQ(wall->FadeOutDuration, useRotation ? 0.75f : 0.3f);
        EXPECT_FLOAT_EQ(wall->FadeInDuration, useRotation ? 0.75f : 0.4f);
    }
}

TEST_F(ClearSightWithAngleTest, AStepAboutAnotherAxisIsReportedOnceAndSwitchesNothing) {
    platform::LogCapture log;
    Make({{0}, {1}}, 2, [](CameraController& c) { c.RotationAmount = {90.0f, 0.0f, 0.0f}; });
    world.Step();
    TurnAndSettle(-1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "ClearSightWithAngle on \"Camera Pivot\""));
    EXPECT_EQ(sight->PreviousAngleIndex(), -1);
    EXPECT_EQ(Statuses(), (std::vector<AutoTransparentStatus>{AutoTransparentStatus::Idle, AutoTransparentStatus::Idle}));
    EXPECT_EQ(Looks(), "ii");
}

}  // namespace
