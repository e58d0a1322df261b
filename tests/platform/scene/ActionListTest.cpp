// Authored action lists: operations bound with their arguments to objects of the scene, run in order by
// Invoke, with targets destroyed in the meantime skipped.

#include "platform/scene/ActionList.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

// The fixture loads a scene whose caller holds seven bound actions aimed at a lamp, a bell and a
// door; its tests run that list and read the effects back from the targets. Two of its tests read
// a scene of their own instead, one to see what subject an operation receives and one to see a
// faulty entry refused while reading. The ActionListCode tests skip the reader and fill a list
// with Add and AddWithSubject. In both groups Invoke runs the entries in order and passes over
// those whose target has been destroyed.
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
        // Stops before the description is dereferenced below; a fatal failure in SetUp also keeps
        // the test body from running.
        ASSERT_TRUE(errors.empty()) << errors.front();
        Objects = SceneBuilder::Build(*description, TypeRegistry::Global(), Root());
        // The accessors below index by position without a check, so the build must return all four
        // objects, in the order the scene text lists them.
        ASSERT_EQ(Objects.size(), 4u);
    }
    const ActionList& List() { return Objects[0]->GetComponent<Probe>()->OnPoke; }
    Probe& Lamp() { return *Objects[1]->GetComponent<Probe>(); }
    Marker& Bell() { return *Objects[2]->GetComponent<Marker>(); }
    GameObject& Door() { return *Objects[3]; }

    // Plain pointers that the fixture does not own: once an object is destroyed and the world has
    // stepped, its entry here dangles and its accessor must not be called.
    std::vector<GameObject*> Objects;
};

TEST_F(ActionListTest, BindsOperationsOfComponentsBasesAndTheObject) {
    ASSERT_EQ(List().Count(), 7u);
    EXPECT_EQ(Lamp().Pokes, 0) << "binding calls nothing";
    List().Invoke();
    EXPECT_EQ(Lamp().Pokes, 3);
    EXPECT_EQ(Lamp().LastWord, "abab");
    EXPECT_EQ(Lamp().Boosts, 1);  // an operation of the registered base type
    // One Hit comes before SetEnabled(false) in the list and one after it, so a count of 2 proves
    // that the second also landed.
    EXPECT_EQ(Bell().Hits, 2);    // a disabled component still takes a direct call, as it would from code
    EXPECT_FALSE(Bell().IsEnabled());
    EXPECT_FALSE(Door().ActiveSelf());
    List().Invoke();
    EXPECT_EQ(Lamp().Pokes, 6) << "the bound argument is kept for every call";
}

TEST_F(ActionListTest, SkipsTargetsDestroyedSinceBinding) {
    // Three of the seven actions aim at the lamp. They must already be skipped in the Invoke
    // below, while the object is marked destroyed but not yet freed.
    GameObject::Destroy(*Objects[1]);
    List().Invoke();
    EXPECT_EQ(Bell().Hits, 2) << "the actions after a dead target still run";
    EXPECT_FALSE(Door().ActiveSelf());
    World.Step();  // frees the dead lamp: its actions must not reach freed memory
    List().Invoke();
    // Two hits from the run before the step and two from this one.
    EXPECT_EQ(Bell().Hits, 4);
}

// An operation taking an engine object is written without an argument and is handed what set the list off.
TEST_F(ActionListTest, AnOperationTakingAnObjectIsHandedTheSubjectOfEachRun) {
    std::vector<std::string> errors;
    SceneReader reader(TypeRegistry::Global(), Root());
    auto description = reader.ReadText(R"({"objects": [
        {"id": "caller", "components": [{"type": "Probe", "fields": {"OnPoke": [
            {"target": "catcher", "operation": "TouchedByProbe"},
            {"target": "lamp", "operation": "Poke", "argument": 1}
        ]}}]},
        {"id": "lamp", "components": [{"type": "Probe"}]},
        {"id": "catcher", "components": [{"type": "Catcher"}]}
    ]})", "content/scenes/S.scene.json", "S", false, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::vector<GameObject*> built = SceneBuilder::Build(*description, TypeRegistry::Global(), Root());
    ASSERT_EQ(built.size(), 3u);
    const ActionList& list = built[0]->GetComponent<Probe>()->OnPoke;
    Probe& lamp = *built[1]->GetComponent<Probe>();
    Catcher& catcher = *built[2]->GetComponent<Catcher>();
    list.Invoke(&lamp);
    // Not a probe, and no subject at all: the operation hears null rather than nothing.
    list.Invoke(&catcher);
    list.Invoke();
    EXPECT_EQ(catcher.TouchedBy, (std::vector<Probe*>{&lamp, nullptr, nullptr}));
    // One poke in each of the three runs, including the two where the catcher was handed null.
    EXPECT_EQ(lamp.Pokes, 3) << "the other actions run as before";
}

TEST_F(ActionListTest, AnArgumentForAnOperationTakingTheSubjectIsAContentError) {
    std::vector<std::string> errors;
    SceneReader reader(TypeRegistry::Global(), Root());
    (void)reader.ReadText(R"({"objects": [
        {"id": "caller", "components": [{"type": "Probe", "fields": {"OnPoke": [
            {"target": "catcher", "operation": "TouchedByProbe", "argument": "lamp"}
        ]}}]},
        {"id": "lamp", "components": [{"type": "Probe"}]},
        {"id": "catcher", "components": [{"type": "Catcher"}]}
    ]})", "content/scenes/S.scene.json", "S", false, errors);
    // The lamp named as argument does exist in the scene, so the one error is about giving an
    // argument at all, not about an unknown object.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("S.scene.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'TouchedByProbe'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("takes no argument"), std::string::npos) << errors[0];
}

TEST(ActionListCode, ASubjectDestroyedByAnEarlierActionIsHandedOnAsNull) {
    tesmora::test::TestWorld world;
    GameObject& a = world.Create("a");
    GameObject& subject = world.Create("subject");
    ActionList list;
    std::vector<Object*> seen;
    // The target stays alive throughout, so only the subject's destruction can change what the
    // third action sees.
    list.AddWithSubject(a, [&](Object* s) { seen.push_back(s); });
    list.Add(a, [&] { GameObject::Destroy(subject); });
    list.AddWithSubject(a, [&](Object* s) { seen.push_back(s); });
    list.Invoke(&subject);
    // The null arrives within the same Invoke, with no world step in between: the subject is
    // looked at again for each action, not once at the start.
    EXPECT_EQ(seen, (std::vector<Object*>{&subject, nullptr}));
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
        // Bound to the first object, so this entry is guarded by that object's life, not by that
        // of the one whose action added it.
        list.Add(a, [&] { calls.push_back("late"); });  // grows the list while it runs
    });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "an action added during Invoke waits for the next";
    // The list now holds three entries, two of them bound to this object: the first and the late
    // one. Both fall away, leaving only "b". Without a world step the object is not freed yet, so
    // the second run can still name it when it adds another entry.
    GameObject::Destroy(a);
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace tesmora::test::scene
