// Lifecycle order, deferred Start, execution order, destruction and handles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using tesmora::test::TestWorld;

namespace {

// Shared by every Recorder, which appends its id and the hook name. The tests compare it with an
// exact sequence, so both a missing and an extra hook show up.
std::vector<std::string> g_log;

// Logs each lifecycle hook it receives. The id tells instances apart, and derived components call
// these hooks first to keep their own entries in the log.
struct Recorder : Component {
    std::string Id = "r";
    explicit Recorder(std::string id = "r") : Id(std::move(id)) {}
    void Awake() override { g_log.push_back(Id + ".Awake"); }
    void OnEnable() override { g_log.push_back(Id + ".OnEnable"); }
    void Start() override { g_log.push_back(Id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(Id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(Id + ".Update"); }
    void LateUpdate() override { g_log.push_back(Id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(Id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(Id + ".OnDestroy"); }
};

struct Early : Recorder {
    using Recorder::Recorder;
    // Lower values run first; a plain Recorder keeps the default order.
    int ExecutionOrder() const override { return -10; }
};

// Destroys its own object while waking, as a duplicate manager does.
struct SelfDestroyer : Recorder {
    using Recorder::Recorder;
    // The base call comes first so that Awake is logged before Destroy, which runs OnDestroy
    // immediately.
    void Awake() override {
        Recorder::Awake();
        GameObject::Destroy(GetGameObject());
    }
};

// Adds a component to another object during Update; that one must start next frame, not this one.
struct Spawner : Recorder {
    using Recorder::Recorder;
    // Limits the spawning to one child, so later frames do not add further "late" entries.
    bool spawned = false;
    void Update() override {
        Recorder::Update();
        if (!spawned) {
            spawned = true;
            GameObject::Create("child").AddComponent<Recorder>("late");
        }
    }
};

// Each test gets a fresh fixture and so its own world. That world is torn down after the test body
// and its shutdown hooks still write to the log, which is why SetUp clears it before the next
// test.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    TestWorld world;
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    world.Create("a").AddComponent<Recorder>("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                               "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchSetsEveryFieldBeforeTheFirstAwake) {
    {
        // While the batch lives, added components are held back; leaving the inner scope ends it
        // and runs the pending hooks. The braces are therefore part of the test.
        Engine::CreationBatch batch(world.Engine());
        auto& a = world.Create("a");
        a.AddComponent<Recorder>("a1");
        a.AddComponent<Recorder>("a2");
        world.Create("b").AddComponent<Recorder>("b1");
        EXPECT_TRUE(g_log.empty());
    }
    // Every Awake of the batch runs before any OnEnable.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a1.Awake", "a2.Awake", "b1.Awake", "a1.OnEnable", "a2.OnEnable",
                                               "b1.OnEnable"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    world.Create("x").AddComponent<Recorder>("first");
    world.Create("y").AddComponent<Early>("early");
    world.Create("z").AddComponent<Recorder>("second");
    world.Step();
    // Dropping the first frame removes the Awake, OnEnable and Start entries. In the second frame
    // three FixedUpdate entries fill indices 0 to 2, so the three Update entries start at 3.
    g_log.clear();
    world.Step();
    EXPECT_EQ(g_log[3], "early.Update");
    EXPECT_EQ(g_log[4], "first.Update");
    EXPECT_EQ(g_log[5], "second.Update");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    world.Create("s").AddComponent<Spawner>("s");
    world.Step();
    auto startIndex = std::find(g_log.begin(), g_log.end(), "late.Start");
    EXPECT_EQ(startIndex, g_log.end()) << "Start must wait for the next frame's start step";
    // Clearing here proves that the entries found below come from the second frame.
    g_log.clear();
    world.Step();
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "late.Start"), g_log.end());
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "late.Update"), g_log.end());
}

TEST_F(LifecycleTest, DestroyedDuringAwakeGetsNoOnEnableNorStart) {
    world.Create("dup").AddComponent<SelfDestroyer>("dup");
    world.Step(2);
    // There is no OnDisable, because the object was destroyed before it was ever enabled. The two
    // steps show that nothing arrives later either.
    EXPECT_EQ(g_log, (std::vector<std::string>{"dup.Awake", "dup.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyInABatchSkipsTheRestOfTheObject) {
    {
        // The batch lets both components be attached before either wakes. Without it the first
        // would destroy the object inside its own AddComponent call.
        Engine::CreationBatch batch(world.Engine());
        auto& o = world.Create("dup");
        o.AddComponent<SelfDestroyer>("dup");
        o.AddComponent<Recorder>("other");
    }
    world.Step();
    // The second component never woke, so it hears nothing at all.
    EXPECT_EQ(g_log, (std::vector<std::string>{"dup.Awake", "dup.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivateCallsOnDisableAndReactivateOnEnableWithoutSecondAwakeOrStart) {
    auto& o = world.Create("o");
    o.AddComponent<Recorder>("o");
    world.Step();
    g_log.clear();
    o.SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.OnDisable"}));
    world.Step();
    EXPECT_EQ(g_log.size(), 1u) << "an inactive object gets no updates";
    o.SetActive(true);
    world.Step();
    // Start is absent because it already ran in the first step, and Awake because it runs once per
    // component.
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.OnDisable", "o.OnEnable", "o.FixedUpdate", "o.Update",
                                               "o.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& o = world.Create("o");
    // The object is switched off before the component is added, so Awake has to wait for
    // activation instead of running inside AddComponent.
    o.SetActive(false);
    o.AddComponent<Recorder>("o");
    EXPECT_TRUE(g_log.empty());
    o.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto& parent = world.Create("p");
    auto& child = world.Create("c");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Recorder>("c");
    g_log.clear();
    parent.SetActive(false);
    // ActiveSelf is the child's own switch and stays on; ActiveInHierarchy also takes the parent
    // into account, and it is what decides whether hooks run.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartUntilEnabled) {
    auto& r = world.Create("o").AddComponent<Recorder>("o");
    // The component is disabled after waking but before its first step, so Start is still pending.
    // It must be kept for later, not dropped.
    r.SetEnabled(false);
    world.Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "o.Start"), 0);
    r.SetEnabled(true);
    world.Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "o.Start"), 1);
}

TEST_F(LifecycleTest, DestroyRunsHooksAtOnceAndHandlesReadNone) {
    auto& o = world.Create("o");
    auto& r = o.AddComponent<Recorder>("o");
    // The handles are taken while the objects live. After Destroy only they are used, since the
    // plain references o and r may dangle once a later step frees the memory.
    Ref<GameObject> objRef(o);
    Ref<Recorder> compRef(r);
    world.Step();
    g_log.clear();
    GameObject::Destroy(o);
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    // The count drops at once, before any step has run.
    EXPECT_EQ(world.Engine().ObjectCount(), 0);
    world.Step();
    EXPECT_EQ(g_log.size(), 2u) << "no hook after destruction";
    EXPECT_EQ(objRef.Get(), nullptr) << "a handle stays none after the memory is freed";
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndSparesSiblings) {
    auto& parent = world.Create("p");
    auto& child = world.Create("c");
    auto& other = world.Create("other");
    child.GetTransform().SetParent(&parent.GetTransform());
    Ref<GameObject> c(child), s(other);
    GameObject::Destroy(parent);
    world.Step();
    EXPECT_FALSE(c);
    EXPECT_TRUE(s);
    // Parent and child are both gone, leaving only the object that was never attached to them.
    EXPECT_EQ(world.Engine().ObjectCount(), 1);
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
    auto& o = world.Create("o");
    auto& r = o.AddComponent<Recorder>("o");
    GameObject::Destroy(r);
    // Lookups stop finding the component immediately, while the component list is checked only
    // after a step.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    world.Step();
    EXPECT_EQ(o.Components().size(), 0u);
    EXPECT_TRUE(o.IsAlive());
}

TEST_F(LifecycleTest, EngineShutdownDisablesBeforeDestroying) {
    {
        TestWorld inner;
        inner.Create("o").AddComponent<Recorder>("o");
        // Clearing inside the scope drops the Awake and OnEnable entries, so what remains was
        // written by the inner world's shutdown at the closing brace.
        g_log.clear();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.OnDisable", "o.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneUnloadDestroysItsObjectsAndKeepsPersistentOnes) {
    Engine& e = world.Engine();
    int level = e.CreateScene("Level");
    // New objects go into the active scene, so manager and door both start out in Level.
    // DontDestroyOnLoad is what lets manager outlive the unload.
    e.SetActiveScene(level);
    auto& manager = world.Create("manager");
    manager.DontDestroyOnLoad();
    auto& door = world.Create("door");
    Ref<GameObject> m(manager), d(door);
    e.UnloadScene(level);
    EXPECT_TRUE(m);
    EXPECT_FALSE(d);
    EXPECT_TRUE(manager.IsPersistent());
}
