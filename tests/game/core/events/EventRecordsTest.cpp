/*
 * Pins down the event records at two moments. While compiling, the static_asserts hold chosen
 * enumerators to their stored numbers, so a shifted value stops the build before a test can run.
 * At run time one test checks that the flat constructor of TimeScaleEvent fills its nested
 * property, and another sends two camera events through EventManager to two listeners. These keep
 * the boxed std::any values they receive, and the test then checks type and value in the second
 * one.
 */
#include <gtest/gtest.h>

#include <any>

#include "game/core/EventManager.h"
#include "game/core/Events.h"

using namespace GameEngine;

// Content, save files and the achievement rules store these numbers, so they may never move.
static_assert(static_cast<int>(EngineEventTypes::LevelStart) == 0);
static_assert(static_cast<int>(EngineEventTypes::Pause) == 3);
static_assert(static_cast<int>(EngineEventTypes::UnPause) == 4);
static_assert(static_cast<int>(EngineEventTypes::InputDisabled) == 13);
static_assert(static_cast<int>(PointsMethods::Set) == 1);
static_assert(static_cast<int>(CharacterEventTypes::Jump) == 1);
static_assert(static_cast<int>(MovementEventTypes::Idle) == 1);
static_assert(static_cast<int>(KeybindingEventTypes::Reassign) == 0);
// The end of a rotation is 0 and its start is 1, the reverse of their order in time. Sorting them
// would swap two stored meanings.
static_assert(static_cast<int>(CameraControllerEventTypes::RotationEnd) == 0);
static_assert(static_cast<int>(CameraControllerEventTypes::RotationStart) == 1);
static_assert(static_cast<int>(TimeScaleMethods::Unfreeze) == 3);
static_assert(static_cast<int>(GEPossibleSwipeDirections::Right) == 3);

TEST(TimeScaleEvent, FlatConstructorFillsThePropertiesInOrder) {
    // Distinct values in every slot, so a swapped pair of arguments shows.
    TimeScaleEvent e(TimeScaleMethods::For, 0.25f, 3.0f, true, 7.0f, false);

    EXPECT_EQ(e.TimeScaleMethod, TimeScaleMethods::For);
    EXPECT_FLOAT_EQ(e.TimeScaleProperty.TimeScale, 0.25f);
    EXPECT_FLOAT_EQ(e.TimeScaleProperty.Duration, 3.0f);
    EXPECT_TRUE(e.TimeScaleProperty.Lerp);
    EXPECT_FLOAT_EQ(e.TimeScaleProperty.LerpSpeed, 7.0f);
    EXPECT_FALSE(e.TimeScaleProperty.Infinite);
}

namespace {
class CameraNoticeListener : public EventListener<CameraControllerEvent> {
public:
    // Unsubscribing here also covers a failed ASSERT, which leaves the test early.
    ~CameraNoticeListener() override { EventManager::RemoveListener<CameraControllerEvent>(*this); }
    void OnKelEvent(CameraControllerEvent e) override {
        // The copy must be kept before the reset below empties the value.
        Received.push_back(e.EventValue);
        // Listeners get copies: emptying this one must not empty what the publisher or others hold.
        e.EventValue.reset();
    }
    std::vector<std::any> Received;
};
}  // namespace

TEST(CameraControllerEvent, BoxedValuesArriveWhole) {
    CameraNoticeListener first, second;
    EventManager::AddListener<CameraControllerEvent>(first);
    EventManager::AddListener<CameraControllerEvent>(second);

    EventManager::TriggerEvent(CameraControllerEvent(CameraControllerEventTypes::RotationStart, nullptr, -1.0f));
    EventManager::TriggerEvent(
        CameraControllerEvent(CameraControllerEventTypes::RotationEnd, nullptr, platform::Vector3(0, 90, 0)));

    ASSERT_EQ(second.Received.size(), 2u);
    // The type comes first because any_cast to a value throws on a mismatch, even float against
    // double.
    ASSERT_EQ(second.Received[0].type(), typeid(float));
    EXPECT_FLOAT_EQ(std::any_cast<float>(second.Received[0]), -1.0f);
    ASSERT_EQ(second.Received[1].type(), typeid(platform::Vector3));
    EXPECT_EQ(std::any_cast<platform::Vector3>(second.Received[1]), platform::Vector3(0, 90, 0));
}
