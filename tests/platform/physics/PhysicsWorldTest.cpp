#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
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

    tesmora::test::TestWorld world;
    Log log;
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
        Log atOnce;      // heard inside the call that made the player leave
        Log nextFrame;   // heard in the following frame's trigger pass
    };
    const Case cases[] = {
        // Only the collider goes: the player's object is still active, so its other components hear it too.
        {"disable", [](GameObject& p) { p.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"Zone:r exit Player", "Player:r exit Zone"}, {}},
        {"destroy collider", [](GameObject& p) { GameObject::Destroy(*p.GetComponent<BoxCollider>()); },
         {"Zone:r exit Player", "Player:r exit Zone"}, {}},
        // The whole object goes: it hears nothing, the zone hears the exit at once.
        {"deactivate", [](GameObject& p) { p.SetActive(false); }, {"Zone:r exit Player"}, {}},
        {"destroy", [](GameObject& p) { GameObject::Destroy(p); }, {"Zone:r exit Player"}, {}},
        // A move is found by the next pass.
        {"teleport", [](GameObject& p) { p.GetTransform().SetPosition({100, 0, 0}); }, {},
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
