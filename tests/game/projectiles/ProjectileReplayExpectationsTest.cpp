// The pool replay kind: copies out and made, what it reports when they differ, and the statements it cannot check.

#include "game/projectiles/ProjectileReplayExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/projectiles/SimpleObjectPooler.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/object/GameObject.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

// The "pool" statement is registered only while a test runs: SetUp adds it before Check() parses
// anything, and TearDown removes it so that it doesn't reach other tests.
class PoolExpectations : public ::testing::Test {
protected:
    void SetUp() override { GameEngine::RegisterProjectileReplayExpectations(); }
    void TearDown() override { GameEngine::UnregisterProjectileReplayExpectations(); }

    // One frame with a pool of 3 on "Turret", `out` of them handed out, then the statement checked at the end.
    std::vector<std::string> Check(const std::string& statement, int out) {
        auto& pool = world.Create("Turret").AddComponent<GameEngine::SimpleObjectPooler>();
        pool.ObjectToPool.Name = "Projectile";
        pool.PoolSize = 3;
        world.Create("Lamp");
        // Filled by hand because copies are handed out below, before the replay has run a frame.
        pool.FillPool();
        // Apart, or the shots would end on each other in the trigger pass.
        for (int i = 0; i < out; ++i) {
            // The copy is used without a null check, so `out` has to stay within the pool's size
            // of 3; the cases use 0 and 2.
            platform::GameObject* copy = pool.GetPooledObject();
            copy->GetTransform().SetPosition({5.0f * static_cast<float>(i + 1), 0, 0});
            copy->SetActive(true);
        }
        auto parsed = platform::Replay::Parse("frames 1\nexpect end " + statement + "\n", "test.replay");
        // Malformed pool statements have to get through parsing as well: "pool Turret in 1" gives
        // no error here and is reported only by the run.
        EXPECT_TRUE(parsed.Errors.empty()) << (parsed.Errors.empty() ? "" : parsed.Errors.front());
        // The placeholder matches none of the expected texts, so a case that didn't parse fails
        // and shows this word.
        if (!parsed.Result) return {"unparsed"};
        return platform::RunReplay(world.Engine(), *parsed.Result);
    }

    tesmora::test::ShippedContent content;
    tesmora::test::TestWorld world;
};

TEST_F(PoolExpectations, EachStatementHoldsOrSaysWhatWasFound) {
    struct Case {
        const char* statement;
        int out;
        const char* says;  // empty: it holds
    };
    // "Lamp" exists but has no pool, while "Ghost" is never created, so the two failures must be
    // told apart. The malformed ones lack the number, use an unknown word or give a fraction.
    const Case cases[] = {
        {"pool Turret out 2", 2, ""},
        {"pool Turret copies 3", 2, ""},
        {"pool Turret out 1", 2, "\"Turret\" has 2 copies out"},
        {"pool Turret copies 4", 0, "\"Turret\" has 3 copies"},
        {"pool Lamp out 0", 0, "\"Lamp\" has no object pool"},
        {"pool Ghost out 0", 0, "there is no active object named \"Ghost\""},
        {"pool Turret out", 0, "malformed (expected: pool OBJECT out|copies N)"},
        {"pool Turret in 1", 0, "malformed (expected: pool OBJECT out|copies N)"},
        {"pool Turret out 1.5", 0, "malformed (expected: pool OBJECT out|copies N)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const auto failures = Check(c.statement, c.out);
        if (std::string(c.says).empty()) {
            EXPECT_TRUE(failures.empty()) << failures.front();
        } else {
            // This must stop the test, since front() below needs an entry. It also holds the
            // checker to one message per statement.
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures.front().find(c.says), std::string::npos) << failures.front();
        }
        // Check() makes a new "Turret" and "Lamp" for each case. Any left over would share the
        // name, and the statement could then be answered by an earlier case's pool.
        for (const char* name : {"Turret", "Lamp"})
            while (platform::GameObject* o = platform::GameObject::Find(name)) platform::GameObject::Destroy(*o);
    }
}

}  // namespace
