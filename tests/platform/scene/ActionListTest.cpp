// Authored action lists: operations bound with their arguments to objects of the scene, run in order by
// Invoke, with targets destroyed in the meantime skipped.

#include "platform/scene/ActionList.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

class ActionListTest : public SceneTest {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        SceneReader reader(TypeRegistry::Global(), Root());
        auto description = reader.ReadText(R"({"objects": [
            {"id": "caller", "components": [{"type": "Probe", "fields": {"OnPoke": [
                {"target": "lamp", "operation": "Poke", "argument": 3},
                {"target": "lamp/Probe", "operation": "SayTwice", "argument": ["ab", 2]},
                {"target": "lamp", "operation": "Boost"},
                {"target": "bell", "operation": "Hit"},
                {"target": "bell/Marker", "operation": "SetEnabled", "argument": false},
                {"target": "door", "operation": "SetActive", "argument": false},
                {"target": "bell", "operation": "Hit"}
            ]}}]},
            {"id": "lamp", "components": [{"type": "Probe"}]},
            {"id": "bell", "components": [{"type": "Marker"}]},
            {"id": "door"}
        ]})", "content/scenes/T.scene.json", "T", false, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        Objects = SceneBuilder::Build(*description, TypeRegistry::Global(), Root());
        ASSERT_EQ(Objects.size(), 4u);
    }
    const ActionList& List() { return Objects[0]->GetComponent<Probe>()->OnPoke; }
    Probe& Lamp() { return *Objects[1]->GetComponent<Probe>(); }
    Marker& Bell() { return *Objects[2]->GetComponent<Marker>(); }
    GameObject& Door() { return *Objects[3]; }

    std::vector<GameObject*> Objects;
};

TEST_F(ActionListTest, BindsOperationsOfComponentsBasesAndTheObject) {
    ASSERT_EQ(List().Count(), 7u);
    EXPECT_EQ(Lamp().Pokes, 0) << "binding calls nothing";
    List().Invoke();
    EXPECT_EQ(Lamp().Pokes, 3);
    EXPECT_EQ(Lamp().LastWord, "abab");
    EXPECT_EQ(Lamp().Boosts, 1);  // an operation of the registered base type
    EXPECT_EQ(Bell().Hits, 2);    // a disabled component still takes a direct call, as it would from code
    EXPECT_FALSE(Bell().IsEnabled());
    EXPECT_FALSE(Door().ActiveSelf());
    List().Invoke();
    EXPECT_EQ(Lamp().Pokes, 6) << "the bound argument is kept for every call";
}

TEST_F(ActionListTest, SkipsTargetsDestroyedSinceBinding) {
    GameObject::Destroy(*Objects[1]);
    List().Invoke();
    EXPECT_EQ(Bell().Hits, 2) << "the actions after a dead target still run";
    EXPECT_FALSE(Door().ActiveSelf());
    World.Step();  // frees the dead lamp: its actions must not reach freed memory
    List().Invoke();
    EXPECT_EQ(Bell().Hits, 4);
}

TEST(ActionListCode, ActionsAddedInCodeAreGuardedTheSameWay) {
    tesmora::test::TestWorld world;
    GameObject& a = world.Create("a");
    GameObject& b = world.Create("b");
    ActionList list;
    std::vector<std::string> calls;
    list.Add(a, [&] { calls.push_back("a"); });
    list.Add(b, [&] {
        calls.push_back("b");
        list.Add(a, [&] { calls.push_back("late"); });  // grows the list while it runs
    });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "an action added during Invoke waits for the next";
    GameObject::Destroy(a);
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace tesmora::test::scene
