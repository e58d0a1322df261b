#include "platform/device/Vibration.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/NullVibrationBackend.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::NullVibrationBackend;
using platform::Vibration;

TEST(Vibration, PulsesReachADeviceWithAMotorInFrameOrder) {
    tesmora::test::TestWorld world;
    auto backend = std::make_unique<NullVibrationBackend>(true);
    NullVibrationBackend& device = *backend;
    Vibration::Current()->SetBackend(std::move(backend));

    world.Step();
    Vibration::Vibrate();
    world.Step(2);
    Vibration::Vibrate();

    ASSERT_EQ(device.PulseCount(), 2);
    EXPECT_LT(device.Pulses()[0], device.Pulses()[1]);
    EXPECT_EQ(Vibration::Current()->Requests(), 2);
}

TEST(Vibration, ADeviceWithoutAMotorIsNeverAsked) {
    tesmora::test::TestWorld world;
    auto backend = std::make_unique<NullVibrationBackend>(false);
    NullVibrationBackend& device = *backend;
    Vibration::Current()->SetBackend(std::move(backend));

    Vibration::Vibrate();

    EXPECT_EQ(device.PulseCount(), 0);
    // The request still counts: the game asked, the device could not.
    EXPECT_EQ(Vibration::Current()->Requests(), 1);
}

TEST(Vibration, EachEngineStartsWithItsOwnRecordingBackend) {
    // Outside any engine there is no device to ask: the call is simply nothing.
    EXPECT_EQ(Vibration::Current(), nullptr);
    Vibration::Vibrate();
    {
        tesmora::test::TestWorld first;
        Vibration::Vibrate();
        auto* device = dynamic_cast<NullVibrationBackend*>(&Vibration::Current()->Backend());
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->PulseCount(), 1);
    }
    tesmora::test::TestWorld second;
    auto* device = dynamic_cast<NullVibrationBackend*>(&Vibration::Current()->Backend());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->PulseCount(), 0);
    // Setting none puts a null backend back rather than leaving the service without one.
    Vibration::Current()->SetBackend(nullptr);
    Vibration::Vibrate();
    EXPECT_NE(dynamic_cast<NullVibrationBackend*>(&Vibration::Current()->Backend()), nullptr);
}

}  // namespace
