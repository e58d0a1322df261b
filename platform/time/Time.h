#pragma once
// The frame clock of the running engine: scaled and real frame time, the time scale, the game and real clocks
// and the frame count. Read anywhere on the main thread; the engine advances it at the start of each frame.

#include <cstdint>

namespace platform {

struct Clock {
    float DeltaTime = 0.0f;           ///< s, scaled frame time; 0 while the time scale is 0
    float UnscaledDeltaTime = 0.0f;   ///< s, real frame time
    float TimeScale = 1.0f;           ///< multiplier of game time; 0 pauses, negative values are refused
    double GameTime = 0.0;            ///< s of game time since start
    double RealTime = 0.0;            ///< s of real time since start
    uint64_t FrameCount = 0;          ///< frames stepped so far; the current frame's number
    int TargetFrameRate = 60;         ///< frames per second the window loop aims at; -1 for as fast as possible
    float FixedDeltaTime = 1.0f / 60; ///< s, step of headless runs
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative or NaN scales are refused with a warning; the scale stays as it was.
    static void SetTimeScale(float scale);
    static float GameTime();          // seconds of game time (float, as gameplay reads it)
    static float RealTime();          // seconds of real time since start
    static double GameTimeExact();
    static double RealTimeExact();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static float FixedDeltaTime();

    // The clock of the running engine (a fallback one when none runs, so tools and tests of pure code work).
    static Clock& Current();
};

}  // namespace platform
