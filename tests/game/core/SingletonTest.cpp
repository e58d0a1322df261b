// Tests of the three singleton bases: Singleton<T>, PersistentSingleton<T>, PersistentHumbleSingleton<T>.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/core/EventRegister.h"
#include "game/core/PersistentHumbleSingleton.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/events/GameEvent.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;
using platform::Engine;
using platform::GameObject;

namespace {

// Replaces the active scene by a new empty one, as a scene load does: objects kept across loads stay.
int LoadEmptyScene(Engine& engine, const char* name) {
    int previous = engine.ActiveScene();
    int next = engine.CreateScene(name);
    engine.SetActiveScene(next);
    engine.UnloadScene(previous);
    return next;
}

class LevelBoss : public Singleton<LevelBoss> {
public:
    int State = 0;
};

// A reader that asks for the level manager from its own creation hook, before that manager's hook has run.
class EarlyReader : public platform::Component {
public:
    void Awake() override { Seen = &LevelBoss::Instance(); }
    LevelBoss* Seen = nullptr;
};

// Hooks are counted in statics because a copy that gives way is freed before the counts could be read on it.
struct HookCounts {
    int Awakes = 0;
    int Winners = 0;
    int Enables = 0;
    int Starts = 0;
};

class RunManager : public PersistentSingleton<RunManager>, public EventListener<GameEvent> {
public:
    static inline HookCounts Counts;

    void Awake() override {
        PersistentSingleton::Awake();
        ++Counts.Awakes;
        if (_enabled) ++Counts.Winners;
    }
    void OnEnable() override {
        ++Counts.Enables;
        EventRegister::KelEventStartListening<GameEvent>(this);
    }
    void Start() override { ++Counts.Starts; }
    void OnDisable() override { EventRegister::KelEventStopListening<GameEvent>(this); }
    void OnKelEvent(GameEvent) override { ++Heard; }

    bool WonCreation() const { return _enabled; }
    int State = 0;
    int Heard = 0;
};

class NewestWins : public PersistentHumbleSingleton<NewestWins> {
public:
    int State = 0;
};

}  // namespace

// ---- Singleton<T> ----

TEST(Singleton, InstanceCreatesAManagerOnlyWhenAskedAndTheExistenceTestsNeverDo) {
    tesmora::test::TestWorld world;
    int before = world.Engine().ObjectCount();

    EXPECT_FALSE(LevelBoss::InstanceExists());
    EXPECT_EQ(LevelBoss::TryGetInstance(), nullptr);
    EXPECT_EQ(world.Engine().ObjectCount(), before);

    LevelBoss& boss = LevelBoss::Instance();
    EXPECT_EQ(world.Engine().ObjectCount(), before + 1);
    EXPECT_EQ(boss.GetGameObject().Name(), "LevelBoss");
    EXPECT_TRUE(LevelBoss::InstanceExists());
    EXPECT_EQ(LevelBoss::TryGetInstance(), &boss);
    EXPECT_EQ(&LevelBoss::Instance(), &boss);
    EXPECT_FALSE(boss.GetGameObject().IsPersistent());
}

TEST(Singleton, TheCopyCreatedLastWinsAndNoneIsDestroyed) {
    tesmora::test::TestWorld world;
    LevelBoss& first = world.CreateWith<LevelBoss>("First");
    LevelBoss& second = world.CreateWith<LevelBoss>("Second");

    EXPECT_EQ(&LevelBoss::Instance(), &second);
    EXPECT_TRUE(first.IsAlive());
}

TEST(Singleton, AfterItsSceneIsUnloadedInstanceNeverReturnsTheDestroyedManager) {
    tesmora::test::TestWorld world;
    Engine& engine = world.Engine();
    LevelBoss& old = world.CreateWith<LevelBoss>("OldLevel");
    old.State = 1;

    // The next level brings its own manager.
    int previous = engine.ActiveScene();
    engine.SetActiveScene(engine.CreateScene("Level2"));
    LevelBoss& next = world.CreateWith<LevelBoss>("NewLevel");
    engine.UnloadScene(previous);
    EXPECT_EQ(&LevelBoss::Instance(), &next);

    // A level without one: the registered instance reads as gone, and Instance makes a fresh manager.
    LoadEmptyScene(engine, "Level3");
    EXPECT_FALSE(LevelBoss::InstanceExists());
    LevelBoss& fresh = LevelBoss::Instance();
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_EQ(fresh.State, 0);
}

TEST(Singleton, InstanceReadBeforeTheManagersHookFindsTheScenesCopy) {
    // During a scene's creation the hooks run in object order, so a reader can come before the manager.
    tesmora::test::TestWorld world;
    Engine& engine = world.Engine();
    EarlyReader* reader = nullptr;
    LevelBoss* boss = nullptr;
    {
        Engine::CreationBatch batch(engine);
        reader = &world.CreateWith<EarlyReader>("Reader");
        boss = &world.CreateWith<LevelBoss>("Boss");
    }
    int objects = engine.ObjectCount();

    EXPECT_EQ(reader->Seen, boss);
    EXPECT_EQ(&LevelBoss::Instance(), boss);
    EXPECT_EQ(engine.ObjectCount(), objects);   // no stray second manager was made
}

// ---- PersistentSingleton<T> ----

class PersistentSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { RunManager::Counts = {}; }
    tesmora::test::TestWorld world;
};

TEST_F(PersistentSingletonTest, ExistsOnlyAfterTheFirstReadAndThatReadSurvivesASceneLoad) {
    EXPECT_FALSE(RunManager::InstanceExists());
    EXPECT_EQ(RunManager::TryGetInstance(), nullptr);

    RunManager& manager = RunManager::Instance();
    manager.State = 42;
    EXPECT_TRUE(RunManager::InstanceExists());
    EXPECT_TRUE(manager.WonCreation());
    EXPECT_TRUE(manager.GetGameObject().IsPersistent());

    LoadEmptyScene(world.Engine(), "Next");
    world.Step();

    ASSERT_TRUE(RunManager::InstanceExists());
    EXPECT_EQ(&RunManager::Instance(), &manager);
    EXPECT_EQ(manager.State, 42);
}

TEST_F(PersistentSingletonTest, ASceneCopyGivesWayBeforeItIsEverEnabled) {
    RunManager& living = RunManager::Instance();
    living.State = 7;
    world.Step();
    ASSERT_EQ(RunManager::Counts.Enables, 1);
    ASSERT_EQ(RunManager::Counts.Starts, 1);

    // The same situation reached both ways the engine creates objects: one by one, and as a scene loads them.
    for (bool asSceneLoad : {false, true}) {
        SCOPED_TRACE(asSceneLoad ? "created in a batch" : "created alone");
        RunManager::Counts = {};
        Engine& engine = world.Engine();
        int previous = engine.ActiveScene();
        engine.SetActiveScene(engine.CreateScene("Level"));
        platform::Ref<GameObject> copyObject;
        {
            std::optional<Engine::CreationBatch> batch;
            if (asSceneLoad) batch.emplace(engine);
            GameObject& holder = world.Create("SceneCopy");
            copyObject = &holder;
            holder.AddComponent<RunManager>();
        }
        engine.UnloadScene(previous);
        world.Step(2);

        EXPECT_TRUE(copyObject.IsNone());
        EXPECT_EQ(RunManager::Counts.Awakes, 1);
        EXPECT_EQ(RunManager::Counts.Winners, 0);
        EXPECT_EQ(RunManager::Counts.Enables, 0);
        EXPECT_EQ(RunManager::Counts.Starts, 0);
        EXPECT_EQ(&RunManager::Instance(), &living);
        EXPECT_EQ(living.State, 7);
        // Only the living manager hears the bus.
        EXPECT_EQ(EventManager::ListenerCount<GameEvent>(), 1);
        EventManager::TriggerEvent(GameEvent("Save"));
    }
    EXPECT_EQ(living.Heard, 2);
}

TEST_F(PersistentSingletonTest, TheFirstSceneCopyBecomesTheInstanceWhenNoneLives) {
    RunManager& fromScene = world.CreateWith<RunManager>("GameManager");

    EXPECT_TRUE(RunManager::InstanceExists());
    EXPECT_EQ(&RunManager::Instance(), &fromScene);
    EXPECT_TRUE(fromScene.WonCreation());
    EXPECT_TRUE(fromScene.GetGameObject().IsPersistent());
}

TEST_F(PersistentSingletonTest, InstanceCreatedInsideABatchStillBecomesPersistent) {
    // Inside a batch the new copy's hook runs later; it must still recognise itself as the instance.
    Engine& engine = world.Engine();
    RunManager* manager = nullptr;
    {
        Engine::CreationBatch batch(engine);
        manager = &RunManager::Instance();
    }
    EXPECT_TRUE(manager->IsAlive());
    EXPECT_TRUE(manager->WonCreation());
    EXPECT_TRUE(manager->GetGameObject().IsPersistent());
    EXPECT_EQ(RunManager::Counts.Enables, 1);
}

// ---- PersistentHumbleSingleton<T> ----

TEST(PersistentHumbleSingleton, ALaterCopyReplacesTheOlderOne) {
    tesmora::test::TestWorld world;
    NewestWins& older = world.CreateWith<NewestWins>("Older");
    EXPECT_TRUE(older.GetGameObject().IsPersistent());
    EXPECT_EQ(&NewestWins::Instance(), &older);

    world.Step(3);   // the game clock moves on, so the next copy is strictly newer
    NewestWins& newer = world.CreateWith<NewestWins>("Newer");

    EXPECT_FALSE(older.IsAlive());
    EXPECT_GT(newer.InitializationTime, 0.0f);
    EXPECT_TRUE(NewestWins::InstanceExists());
    EXPECT_EQ(&NewestWins::Instance(), &newer);
}

TEST(PersistentHumbleSingleton, CopiesOfTheSameMomentBothStayAndTheFirstIsTheInstance) {
    tesmora::test::TestWorld world;
    NewestWins& first = world.CreateWith<NewestWins>("A");
    NewestWins& second = world.CreateWith<NewestWins>("B");

    EXPECT_TRUE(first.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(NewestWins::TryGetInstance(), &first);
}

TEST(PersistentHumbleSingleton, InstanceCreatesAPersistentManagerWhenMissing) {
    tesmora::test::TestWorld world;
    EXPECT_FALSE(NewestWins::InstanceExists());

    NewestWins& made = NewestWins::Instance();
    LoadEmptyScene(world.Engine(), "Next");

    EXPECT_TRUE(made.IsAlive());
    EXPECT_EQ(NewestWins::TryGetInstance(), &made);
}
