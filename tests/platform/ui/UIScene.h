#pragma once
// Fixture for UI tests: a fresh engine with an 800 x 600 screen and helpers that build canvases and rects in code.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/math/Rect.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

class UISceneTest : public ::testing::Test {
protected:
    UISceneTest() { platform::Screen::SetResolution(800, 600); }
    ~UISceneTest() override {
        platform::Screen::Reset();
        platform::Log::SetPrintEnabled(true);
    }

    platform::Canvas& MakeCanvas(std::string name = "Canvas", int sortOrder = 0) {
        platform::Canvas& c = world.CreateWith<platform::Canvas>(std::move(name));
        c.SortOrder = sortOrder;
        return c;
    }

    // A child of `parent` with a RectTransform placed by anchors, pivot, size and position.
    platform::RectTransform& MakeRect(platform::Component& parent, std::string name, platform::Vector2 anchorMin,
                                      platform::Vector2 anchorMax, platform::Vector2 pivot, platform::Vector2 size,
                                      platform::Vector2 position = {}) {
        return MakeRect(parent.GetTransform(), std::move(name), anchorMin, anchorMax, pivot, size, position);
    }
    platform::RectTransform& MakeRect(platform::Transform& parent, std::string name, platform::Vector2 anchorMin,
                                      platform::Vector2 anchorMax, platform::Vector2 pivot, platform::Vector2 size,
                                      platform::Vector2 position = {}) {
        platform::GameObject& o = world.Create(std::move(name));
        o.GetTransform().SetParent(&parent, false);
        auto& rt = o.AddComponent<platform::RectTransform>();
        rt.AnchorMin = anchorMin;
        rt.AnchorMax = anchorMax;
        rt.Pivot = pivot;
        rt.SizeDelta = size;
        rt.AnchoredPosition = position;
        return rt;
    }

    // A graphic of type G on a child rect whose lower-left corner is at `rect`'s position (canvas units).
    template <class G>
    G& MakeGraphic(platform::Component& parent, std::string name, platform::Rect rect) {
        platform::RectTransform& rt =
            MakeRect(parent, std::move(name), {0, 0}, {0, 0}, {0, 0}, rect.Size(), rect.Position());
        return rt.GetGameObject().AddComponent<G>();
    }

    TestWorld world;
};

// Exact comparison is right for these rects: every value is a sum of small binary fractions.
inline void ExpectRect(const platform::Rect& actual, const platform::Rect& expected, const std::string& what = {}) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

}  // namespace tesmora::test
