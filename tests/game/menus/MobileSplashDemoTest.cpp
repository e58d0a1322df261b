// The still-image splash of touch devices: it hides and locks the cursor while it runs and gives it back, shown and free, when it
// hands over to the start menu (before, nothing released it and the menus could not be pointed at).

#include "game/menus/MobileSplashDemo.h"

#include <gtest/gtest.h>

#include "platform/input/Mouse.h"
#include "platform/input/Touches.h"
#include "tests/support/ShippedLevel.h"

namespace {

class MobileSplashDemoTest : public tesmora::test::ShippedLevel {};

TEST_F(MobileSplashDemoTest, TheCursorIsHiddenDuringTheSplashAndReleasedWhenItEnds) {
    platform::Touches::Current().SetSupported(true);
    const platform::Mouse& mouse = platform::Mouse::Current();
    ASSERT_TRUE(platform::SceneManager::LoadScene("_Splash"));
    world->Step(60);
    EXPECT_FALSE(mouse.CursorVisible());
    EXPECT_TRUE(mouse.CursorLocked());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_Splash");
    // 0.2 s wait, 0.4 s in, 1.8 s held, 0.4 s out, 0.5 s before the start menu comes in: 3.3 s in all.
    world->StepSeconds(2.4f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_StartMenu");
    EXPECT_TRUE(mouse.CursorVisible());
    EXPECT_FALSE(mouse.CursorLocked());
    platform::Touches::Current().SetSupported(false);
}

}  // namespace
