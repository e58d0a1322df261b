// Many scene loads in one process, the levels in turn as a long session loads them: after the first round (the
// caches filled, the persistent managers made), a round leaves the same live objects and no more heap in use.
// A load that leaks an object, a listener, a clip or a cached copy shows as growth from round to round. The
// default build loads each of them 30 times (about a thousand loads, a few seconds), the sanitizer build 8 times;
// TESMORA_SOAK_LOADS=10000 (any count) runs that many loads. The time per load is measured in bench/SceneLoadBench.cpp.

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/FileManager.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppData.h"
#include "tests/support/SessionScenes.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has this; the compiler here ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;

std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Enough rounds for the heap's warm-up (caches and the allocator's own per-thread stores fill over the first
// eight or so) to end well inside the first half. The sanitizer counts the bytes its own allocator hands out, with
// no cache to fill, and a load there costs about 0.2 s: 8 rounds keep it near half a minute.
#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultRounds = 8;
#else
constexpr int DefaultRounds = 30;
#endif

struct Round {
    int Objects = 0;
    std::size_t Heap = 0;
};

TEST(SceneLoadSoak, RoundsOfLoadsAfterTheFirstGrowNothing) {
    tesmora::test::ShippedContent content;
    tesmora::test::TempFolder data;
    platform::AppData::SetOverride(data.Path());
    const std::vector<std::string> scenes = tesmora::test::SessionScenes(TESMORA_CONTENT_DIR);
    ASSERT_GE(scenes.size(), 19u);
    int rounds = DefaultRounds;
    if (const char* loads = std::getenv("TESMORA_SOAK_LOADS"))
        rounds = std::max(6, (std::atoi(loads) + static_cast<int>(scenes.size()) - 1) / static_cast<int>(scenes.size()));

    std::vector<Round> seen;
    seen.reserve(static_cast<std::size_t>(rounds));   // the test's own record must not grow the heap it measures
    {
        tesmora::test::TestWorld world;
        world.Engine().GetClock().FixedDeltaTime = tesmora::test::TestWorld::Dt;
        for (int round = 0; round < rounds; ++round) {
            for (const std::string& scene : scenes) {
                ASSERT_TRUE(platform::SceneManager::LoadScene(scene)) << scene;
                // The load lands at the end of the first frame; the second runs the scene's first Update.
                world.Step(2);
                ASSERT_EQ(platform::SceneManager::ActiveSceneName(), scene);
            }
            GameEngine::FileManager::Flush();   // the saves the levels wrote are on disk, not queued
            // The headless audio backend remembers every voice for the tests' sake (up to its room, then folded),
            // and with them their clips: a device keeps no such history, so it is not the game's to count.
            if (auto* audio = dynamic_cast<platform::NullAudioBackend*>(&world.Engine().GetSystem<platform::AudioWorld>().Backend()))
                audio->Clear();
            seen.push_back({world.Engine().ObjectCount(), HeapBytesInUse()});
        }
    }
    GameEngine::FileManager::Flush();
    platform::AppData::SetOverride({});
    platform::AppData::Reset();
    // Round 1 makes what is made once: from round 2 on, the same objects live after each round. The heap in use
    // wanders by a few kilobytes while caches settle (and the allocator's per-thread stores hold freed blocks), so
    // it is held to its high-water mark: past the first half of the rounds it never rises more than 8 KB above the
    // highest it reached in the first half. A leak of 30 bytes a load (one small string) climbs past that within
    // the default 15 rounds of the second half; a 10,000-load run ends below the mark.
    constexpr std::size_t Slack = 8 * 1024;
    const std::size_t half = seen.size() / 2;
    std::size_t high = 0;
    for (std::size_t r = 1; r < half; ++r) high = std::max(high, seen[r].Heap);
    for (std::size_t r = 1; r < seen.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1) + " of " + std::to_string(seen.size()));
        EXPECT_EQ(seen[r].Objects, seen[1].Objects);
        if (r >= half) {
            EXPECT_LE(seen[r].Heap, high + Slack) << "the most in use in the first half: " << high << " bytes";
        }
    }
    std::printf("soak: %zu loads, %d live objects after each round, heap at most %zu bytes in the first half, %zu "
                "after the last round\n",
                seen.size() * scenes.size(), seen.back().Objects, high, seen.back().Heap);
}

}  // namespace
