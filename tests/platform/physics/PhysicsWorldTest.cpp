#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/OrientedBox.h"
#include "platform/physics/Physics.h"
#include "tests/support/TestWorld.h"

using platform::BoxCollider;
using platform::Component;
using platform::GameObject;
using platform::PhysicsWorld;
using platform::Quaternion;
using platform::Vector3;

namespace {

using Log = std::vector<std::string>;

// Writes "<object>:<tag> enter|stay|exit <other object>" for every trigger call it hears; an optional action
// runs after the line is written, to poke at the world from inside a callback.
class TriggerRecorder : public Component {
public:
    TriggerRecorder(Log& log, std::string tag = "r") : _log(&log), _tag(std::move(tag)) {}
    std::function<void(const char* kind, BoxCollider& other)> Action;

    void OnTriggerEnter(BoxCollider& other) override { Record("enter", other); }
    void OnTriggerStay(BoxCollider& other) override { Record("stay", other); }
    void OnTriggerExit(BoxCollider& other) override { Record("exit", other); }

private:
    void Record(const char* kind, BoxCollider& other) {
        _log->push_back(GetGameObject().Name() + ":" + _tag + " " + kind + " " + other.GetGameObject().Name());
        if (Action) Action(kind, other);
    }
    Log* _log;
    std::string _tag;
};

// Moves its object to a target in FixedUpdate, the step just before the trigger pass.
class FixedMover : public Component {
public:
    Vector3 Target;
    bool Armed = false;
    void FixedUpdate() override {
        if (Armed) GetTransform().SetPosition(Target);
        Armed = false;
    }
};

class Triggers : public ::testing::Test {
protected:
    GameObject& Object(const std::string& name, Vector3 position, bool trigger, Vector3 size = {1, 1, 1}) {
        GameObject& o = world.Create(name);
        o.GetTransform().SetPosition(position);
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.Size = size;
        c.IsTrigger = trigger;
        c.SetSize(size);
        o.AddComponent<TriggerRecorder>(log);
        return o;
    }
    // The lines of one frame, then cleared.
    Log Frame() {
        world.Step();
        return Take();
    }
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }

    Log log;  // declared before the world: the world's teardown still delivers exits into it
    tesmora::test::TestWorld world;
};

}  // namespace

TEST_F(Triggers, EnterStayExitOverFrames) {
    GameObject& zone = Object("Zone", {0, 0, 0}, true, {2, 2, 2});
    GameObject& player = Object("Player", {5, 0, 0}, false);
    EXPECT_EQ(Frame(), Log{});
    player.GetTransform().SetPosition({0.5f, 0, 0});
    // Each side hears the other, the collider created first (the zone) first, once per frame.
    EXPECT_EQ(Frame(), (Log{"Zone:r enter Player", "Player:r enter Zone"}));
    EXPECT_EQ(Frame(), (Log{"Zone:r stay Player", "Player:r stay Zone"}));
    EXPECT_EQ(Frame(), (Log{"Zone:r stay Player", "Player:r stay Zone"}));
    // Touching counts as inside: the player's face at 1.0 meets the zone's.
    player.GetTransform().SetPosition({1.5f, 0, 0});
    EXPECT_EQ(Frame(), (Log{"Zone:r stay Player", "Player:r stay Zone"}));
    player.GetTransform().SetPosition({1.51f, 0, 0});
    EXPECT_EQ(Frame(), (Log{"Zone:r exit Player", "Player:r exit Zone"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(world.Engine().GetSystem<PhysicsWorld>().TriggerPairCount(), 0);
    (void)zone;
}

TEST_F(Triggers, EveryActiveComponentOfBothObjectsHears) {
    GameObject& zone = Object("Zone", {0, 0, 0}, true);
    auto& second = zone.AddComponent<TriggerRecorder>(log, "second");
    auto& off = zone.AddComponent<TriggerRecorder>(log, "off");
    off.SetEnabled(false);
    Object("Player", {0.2f, 0, 0}, false);
    EXPECT_EQ(Frame(), (Log{"Zone:r enter Player", "Zone:second enter Player", "Player:r enter Zone"}));
    second.SetEnabled(false);
    EXPECT_EQ(Frame(), (Log{"Zone:r stay Player", "Player:r stay Zone"}));
}

TEST_F(Triggers, OnlyPairsWithATriggerAndTheirOrientedBoxesCount) {
    Object("WallA", {0, 0, 0}, false);
    Object("WallB", {0.5f, 0, 0}, false);
    EXPECT_EQ(Frame(), Log{}) << "two solid boxes overlapping say nothing";

    // A unit zone turned 45 degrees about Y: its world AABB reaches 0.707 from the centre, the box itself only
    // along the diagonals. A small box in the AABB's corner is outside it.
    GameObject& diamond = Object("Diamond", {10, 0, 0}, true);
    diamond.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    GameObject& corner = Object("Corner", {10.55f, 0, 0.55f}, false, {0.1f, 0.1f, 0.1f});
    EXPECT_EQ(Frame(), Log{});
    corner.GetTransform().SetPosition({10.3f, 0, 0.3f});
    EXPECT_EQ(Frame(), (Log{"Diamond:r enter Corner", "Corner:r enter Diamond"}));
}

TEST_F(Triggers, TwoTriggersMakeOnePair) {
    Object("A", {0, 0, 0}, true);
    Object("B", {0.5f, 0, 0}, true);
    EXPECT_EQ(Frame(), (Log{"A:r enter B", "B:r enter A"}));
    EXPECT_EQ(Frame(), (Log{"A:r stay B", "B:r stay A"}));
}

TEST_F(Triggers, AMoveInFixedUpdateIsSeenByTheSameFramesPass) {
    Object("Zone", {0, 0, 0}, true);
    GameObject& player = Object("Player", {5, 0, 0}, false);
    auto& mover = player.AddComponent<FixedMover>();
    EXPECT_EQ(Frame(), Log{});
    mover.Target = {0, 0, 0};
    mover.Armed = true;
    EXPECT_EQ(Frame(), (Log{"Zone:r enter Player", "Player:r enter Zone"}));
}

TEST_F(Triggers, ExitsOnDisableDeactivateDestroyAndTeleport) {
    struct Case {
        const char* name;
        std::function<void(GameObject& player)> leave;
        Log atOnce;     // heard inside the call that made the player leave
        Log nextFrame;  // heard in the following frame's trigger pass
    };
    const Case cases[] = {
        // Only the collider goes: the player's object is still active, so its other components hear it too.
        {"disable",
         [](GameObject& p) { p.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"Zone:r exit Player", "Player:r exit Zone"},
         {}},
        {"destroy collider",
         [](GameObject& p) { GameObject::Destroy(*p.GetComponent<BoxCollider>()); },
         {"Zone:r exit Player", "Player:r exit Zone"},
         {}},
        // The whole object goes: it hears nothing, the zone hears the exit at once.
        {"deactivate", [](GameObject& p) { p.SetActive(false); }, {"Zone:r exit Player"}, {}},
        {"destroy", [](GameObject& p) { GameObject::Destroy(p); }, {"Zone:r exit Player"}, {}},
        // A move is found by the next pass.
        {"teleport",
         [](GameObject& p) {
             p.GetTransform().SetPosition({100, 0, 0});
         },
         {},
         {"Zone:r exit Player", "Player:r exit Zone"}},
    };
    for (const Case& c : cases) {
        tesmora::test::TestWorld local;
        Log l;
        GameObject& zone = local.Create("Zone");
        zone.AddComponent<BoxCollider>().SetTrigger(true);
        zone.AddComponent<TriggerRecorder>(l);
        GameObject& player = local.Create("Player");
        player.AddComponent<BoxCollider>();
        player.AddComponent<TriggerRecorder>(l);
        local.Step(2);
        l.clear();
        c.leave(player);
        EXPECT_EQ(l, c.atOnce) << c.name;
        l.clear();
        local.Step();
        EXPECT_EQ(l, c.nextFrame) << c.name;
        l.clear();
        local.Step();
        EXPECT_EQ(l, Log{}) << c.name << ": one exit only";
        EXPECT_EQ(local.Engine().GetSystem<PhysicsWorld>().TriggerPairCount(), 0) << c.name;
    }
}

TEST_F(Triggers, ReenablingEntersAgain) {
    Object("Zone", {0, 0, 0}, true);
    GameObject& player = Object("Player", {0, 0, 0}, false);
    Frame();
    player.SetActive(false);
    EXPECT_EQ(Take(), Log{"Zone:r exit Player"});
    EXPECT_EQ(Frame(), Log{});
    player.SetActive(true);
    EXPECT_EQ(Frame(), (Log{"Zone:r enter Player", "Player:r enter Zone"}));
}

TEST_F(Triggers, AnEnterCallbackDestroyingTheOtherObject) {
    // A kill zone destroys whatever enters: the victims never hear their enter, the zone hears each enter and
    // then at once its exit, and nothing is called on the destroyed objects in later frames.
    GameObject& zone = Object("Zone", {0, 0, 0}, true, {4, 4, 4});
    zone.GetComponent<TriggerRecorder>()->Action = [](const char* kind, BoxCollider& other) {
        if (std::string(kind) == "enter") GameObject::Destroy(other.GetGameObject());
    };
    Object("A", {0.5f, 0, 0}, false);
    Object("B", {-0.5f, 0, 0}, false);
    EXPECT_EQ(Frame(), (Log{"Zone:r enter A", "Zone:r exit A", "Zone:r enter B", "Zone:r exit B"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(world.Engine().ObjectCount(), 1);
}

TEST_F(Triggers, ACallbackDestroyingItsOwnObjectOrDisablingTheOther) {
    // The player's enter handler destroys the player itself; the zone heard its enter first (it was created
    // first) and now hears the exit; the player's second component is never called.
    GameObject& zone = Object("Zone", {0, 0, 0}, true);
    GameObject& player = Object("Player", {0, 0, 0}, false);
    player.GetComponent<TriggerRecorder>()->Action = [&player](const char*, BoxCollider&) {
        GameObject::Destroy(player);
    };
    player.AddComponent<TriggerRecorder>(log, "second");
    EXPECT_EQ(Frame(), (Log{"Zone:r enter Player", "Player:r enter Zone", "Zone:r exit Player"}));
    EXPECT_EQ(Frame(), Log{});

    // A stay handler that switches the other's collider off ends the pair at once, with one exit per side.
    GameObject& other = Object("Other", {0, 0, 0}, false);
    EXPECT_EQ(Frame(), (Log{"Zone:r enter Other", "Other:r enter Zone"}));
    zone.GetComponent<TriggerRecorder>()->Action = [](const char* kind, BoxCollider& o) {
        if (std::string(kind) == "stay") o.SetEnabled(false);
    };
    EXPECT_EQ(Frame(), (Log{"Zone:r stay Other", "Zone:r exit Other", "Other:r exit Zone"}));
    EXPECT_EQ(Frame(), Log{});
    (void)other;
}

TEST_F(Triggers, ACallbackMovingTheOtherAwayAndDestroyingAThirdObject) {
    GameObject& zone = Object("Zone", {0, 0, 0}, true, {3, 3, 3});
    GameObject& a = Object("A", {0, 0, 0}, false);
    GameObject& b = Object("B", {0.5f, 0, 0}, false);
    Frame();
    // A's stay handler throws A out and destroys B, whose stay has not been delivered yet this frame.
    a.GetComponent<TriggerRecorder>()->Action = [&](const char* kind, BoxCollider&) {
        if (std::string(kind) != "stay") return;
        a.GetTransform().SetPosition({50, 0, 0});
        GameObject::Destroy(b);
    };
    EXPECT_EQ(Frame(), (Log{"Zone:r stay A", "A:r stay Zone", "Zone:r exit B"}));
    a.GetComponent<TriggerRecorder>()->Action = nullptr;
    EXPECT_EQ(Frame(), (Log{"Zone:r exit A", "A:r exit Zone"}));
    EXPECT_EQ(Frame(), Log{});
    // The ray queries of a handler never see the destroyed box.
    EXPECT_FALSE(platform::Physics::Raycast({0.5f, 5, 0}, Vector3::Down(), 10.0f).has_value());
    (void)zone;
}

TEST_F(Triggers, TeardownWithLivePairsIsQuiet) {
    // Destroying the whole engine with overlaps standing must not call into freed objects.
    auto local = std::make_unique<tesmora::test::TestWorld>();
    Log l;
    GameObject& zone = local->Create("Zone");
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    zone.AddComponent<TriggerRecorder>(l);
    GameObject& player = local->Create("Player");
    player.AddComponent<BoxCollider>();
    player.AddComponent<TriggerRecorder>(l);
    local->Step();
    l.clear();
    local.reset();
    // The zone is destroyed first (created first): the player, still alive, hears the zone leave.
    EXPECT_EQ(l, Log{"Player:r exit Zone"});
}

namespace {

// A row of 40 unit boxes along X (at x = 0, 2, 4, ...), enough for the first frame to gather them into the
// static tree.
class StaticColliders : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            GameObject& o = world.Create(std::to_string(i));
            o.GetTransform().SetPosition({2.0f * static_cast<float>(i), 0, 0});
            boxes.push_back(&o.AddComponent<BoxCollider>());
        }
        world.Step();
    }
    PhysicsWorld& Physics() { return world.Engine().GetSystem<PhysicsWorld>(); }
    // The box hit by a ray straight down onto x.
    BoxCollider* Below(float x, int32_t mask = platform::LayerMask::AllLayers) {
        auto hit = platform::Physics::Raycast({x, 5, 0}, Vector3::Down(), 10.0f, mask);
        return hit ? hit->Collider : nullptr;
    }

    Log log;  // declared before the world: the world's teardown still delivers exits into it
    tesmora::test::TestWorld world;
    std::vector<BoxCollider*> boxes;
};

}  // namespace

TEST_F(StaticColliders, StillCollidersMoveToTheStaticTreeAndBackWhenMoved) {
    ASSERT_EQ(Physics().StaticColliderCount(), 40);
    EXPECT_EQ(Physics().Tree().ProxyCount(), 0);
    EXPECT_EQ(Below(10.0f), boxes[5]);
    // Moving one sends it back to the dynamic tree at once; the ray finds it at its new place and not at the old.
    boxes[5]->GetTransform().SetPosition({11.0f, 0, 0});
    EXPECT_EQ(Below(10.0f), nullptr) << "x = 10 is now in the gap between 9.5 and 10.5";
    EXPECT_EQ(Below(11.2f), boxes[5]);
    EXPECT_EQ(Physics().StaticColliderCount(), 39);
    EXPECT_EQ(Physics().Tree().ProxyCount(), 1);
    EXPECT_EQ(Physics().ColliderCount(), 40);
    // Still long enough, it may go back, but one collider alone is not worth a rebuild.
    world.Step(Physics().GetSettings().StillFrames + 5);
    EXPECT_EQ(Physics().StaticColliderCount(), 39);
    Physics().BakeStaticColliders();
    EXPECT_EQ(Physics().StaticColliderCount(), 40);
    EXPECT_EQ(Below(11.2f), boxes[5]);
}

TEST_F(StaticColliders, LayersEnabledStateAndDestructionCountAtOnce) {
    boxes[3]->GetGameObject().SetLayer(platform::LayerMask::NameToLayer("Platforms"));
    EXPECT_EQ(Below(6.0f, platform::LayerMask::GetMask("Platforms")), boxes[3]);
    EXPECT_EQ(Below(8.0f, platform::LayerMask::GetMask("Platforms")), nullptr);
    boxes[3]->SetEnabled(false);
    EXPECT_EQ(Below(6.0f), nullptr);
    boxes[3]->SetEnabled(true);
    EXPECT_EQ(Below(6.0f), boxes[3]) << "re-enabled, it is placed again";
    boxes[4]->GetGameObject().SetActive(false);
    EXPECT_EQ(Below(8.0f), nullptr);
    GameObject::Destroy(boxes[6]->GetGameObject());
    EXPECT_EQ(Below(12.0f), nullptr);
    world.Step();
    EXPECT_EQ(Below(12.0f), nullptr);
    EXPECT_EQ(Physics().ColliderCount(), 38);
    std::vector<BoxCollider*> found;
    // x in [5, 9] reaches box 3 (5.5..6.5) and box 4 (7.5..8.5), which is inactive.
    ASSERT_EQ(platform::Physics::OverlapBox({7, 0, 0}, {2, 1, 1}, found), 1);
    EXPECT_EQ(found[0], boxes[3]);
}

TEST_F(StaticColliders, ManyLeavingRebuildsTheStaticTree) {
    // When a quarter of the static leaves are stale the next frame rebuilds without them.
    for (int i = 0; i < 33; ++i) boxes[static_cast<size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(Physics().StaticColliderCount(), 7);
    EXPECT_EQ(Physics().Static().Count(), 40) << "stale leaves wait for the rebuild";
    world.Step();
    EXPECT_EQ(Physics().Static().Count(), 7);
    EXPECT_EQ(Below(70.0f), boxes[35]);
    EXPECT_EQ(Below(2.0f), nullptr);
}

TEST_F(StaticColliders, TriggerZonesInTheStaticTreeStillReport) {
    boxes[0]->SetTrigger(true);
    boxes[0]->GetGameObject().AddComponent<TriggerRecorder>(log);
    world.Step();
    GameObject& player = world.Create("Player");
    player.GetTransform().SetPosition({0, 0.5f, 0});
    player.AddComponent<BoxCollider>();
    player.AddComponent<TriggerRecorder>(log);
    world.Step();
    EXPECT_EQ(log, (Log{"0:r enter Player", "Player:r enter 0"}));
}

namespace {

// Keeps the set of colliders its object is currently told it overlaps, and checks every call against it.
class PairTracker : public Component {
public:
    std::set<BoxCollider*> Inside;
    int Errors = 0;
    void OnTriggerEnter(BoxCollider& other) override { Errors += Inside.insert(&other).second ? 0 : 1; }
    void OnTriggerStay(BoxCollider& other) override { Errors += Inside.count(&other) ? 0 : 1; }
    void OnTriggerExit(BoxCollider& other) override { Errors += Inside.erase(&other) ? 0 : 1; }
};

}  // namespace

TEST(TriggerPairs, MatchBruteForceOverFramesWithStillAndMovingColliders) {
    // 150 random boxes, a third of them triggers, half turned; 20 of them wander every frame while the rest
    // settle into the static tree. After every frame, each object's enter/exit history must add up to exactly
    // the colliders its box overlaps (with a trigger on at least one side), by a plain test of every pair.
    tesmora::test::TestWorld world;
    platform::Random rng(99);
    std::vector<BoxCollider*> all;
    std::vector<PairTracker*> trackers;
    for (int i = 0; i < 150; ++i) {
        GameObject& o = world.Create(std::to_string(i));
        o.GetTransform().SetPositionAndRotation(
            {rng.Range(0.0f, 20.0f), rng.Range(0.0f, 5.0f), rng.Range(0.0f, 20.0f)},
            i % 2 ? Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0.0f) : Quaternion::Identity());
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.SetSize({rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f)});
        c.SetTrigger(i % 3 == 0);
        all.push_back(&c);
        trackers.push_back(&o.AddComponent<PairTracker>());
    }
    PhysicsWorld& physics = world.Engine().GetSystem<PhysicsWorld>();
    int overlapsSeen = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int m = 0; m < 20; ++m)
            all[static_cast<size_t>(m * 7)]->GetTransform().Translate(
                {rng.Range(-0.6f, 0.6f), rng.Range(-0.2f, 0.2f), rng.Range(-0.6f, 0.6f)}, platform::Space::World);
        // Now and then a trigger flag flips on a still collider, which must refresh the cached static overlaps.
        if (frame == 20) all[31]->SetTrigger(!all[31]->IsTrigger);
        world.Step();
        if (frame == 1) {
            EXPECT_GT(physics.StaticColliderCount(), 100);
        }
        for (size_t i = 0; i < all.size(); ++i) {
            std::set<BoxCollider*> expected;
            for (size_t j = 0; j < all.size(); ++j) {
                if (i == j || !(all[i]->IsTrigger || all[j]->IsTrigger)) continue;
                if (platform::OrientedBox::Overlaps(all[i]->WorldBox(), all[j]->WorldBox())) expected.insert(all[j]);
            }
            overlapsSeen += static_cast<int>(expected.size());
            ASSERT_EQ(trackers[i]->Inside, expected) << "object " << i << " frame " << frame;
            ASSERT_EQ(trackers[i]->Errors, 0) << "object " << i << " frame " << frame;
        }
    }
    EXPECT_GT(overlapsSeen, 400) << "enough overlaps for the comparison to mean something";
}
