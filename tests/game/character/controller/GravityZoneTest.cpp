#include "game/character/controller/GravityZone.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using platform::Vector3;

TEST(GravityZone, TheDirectionIsDownTurnedAboutZByTheAngle) {
    tesmora::test::TestWorld world;
    auto& zone = world.CreateWith<GameEngine::GravityZone>("Zone");
    struct Case {
        float Angle;
        Vector3 Direction;
    };
    // A positive turn about z takes +x towards +y, so it takes -y (down) towards +x.
    for (Case c : {Case{0, {0, -1, 0}}, Case{90, {1, 0, 0}}, Case{180, {0, 1, 0}}, Case{-90, {-1, 0, 0}}}) {
        zone.GravityDirectionAngle = c.Angle;
        EXPECT_TRUE(Vector3::Approximately(zone.GravityDirectionVector(), c.Direction)) << c.Angle;
    }
}

}  // namespace
